/*
 * Draws a shape's pixel runs in batches. AddRect and AddRun pass pieces to Gather, which notes
 * each run and writes its pixels' offsets from the centre. Flush then has Coverage evaluated for
 * the whole batch, turns the result into integer alphas, and Plot hands these out to the runs in
 * the order they were gathered. The pixel mode is read at each flush, so the bitmap must keep its
 * mode, and stay alive, until the last one.
 */
#include "graphics/dib/shape_plotter.h"

#include <algorithm>

#include <xmmintrin.h>

#include "graphics/dib/pixel_kernels.h"

namespace tidewell {

ShapePlotter::ShapePlotter(TDIB& bitmap, float centerX, float centerY, TPixelColor color,
                           float opacity)
    : bitmap_(bitmap), centerX_(centerX), centerY_(centerY), color_(color), opacity_(opacity) {}

void ShapePlotter::AddRun(int y, int left, int right) {
  while (left < right) {
    // At least 1, because a full batch is flushed at once; so runs_ never needs more entries than
    // there are pixels. With 10 places left, a run of 25 gives 10 to this batch and 15 to later
    // ones.
    const int count = std::min(right - left, Samples::kCapacity - pixelCount_);
    Gather({left, y, count});
    left += count;
    if (pixelCount_ == Samples::kCapacity) Flush();
  }
}

void ShapePlotter::AddRect(const TRect& rect) {
  for (int y = rect.Top; y < rect.Bottom; ++y) AddRun(y, rect.Left, rect.Right);
}

void ShapePlotter::AddGreyDirectly() {
  const unsigned level = color_.Alpha();
  addsGrey_ = bitmap_.BitCount() == 32 && bitmap_.PixelMode() == TDIBPixelMode::Add &&
              color_ == TPixelColor::FromChannels(level, level, level, level);
}

void ShapePlotter::Gather(Run run) {
  __m128 columns = _mm_add_ps(_mm_set1_ps(static_cast<float>(run.X)), _mm_setr_ps(0, 1, 2, 3));
  const __m128 down = _mm_set1_ps(static_cast<float>(run.Y) - centerY_);
  // The last step may write up to three offsets past the run. The spare lanes at the end of the
  // arrays take them, and the next run overwrites them.
  for (int i = pixelCount_; i < pixelCount_ + run.Count; i += kLanes) {
    _mm_storeu_ps(&offsetsX_[i], _mm_sub_ps(columns, _mm_set1_ps(centerX_)));
    _mm_storeu_ps(&offsetsY_[i], down);
    columns = _mm_add_ps(columns, _mm_set1_ps(kLanes));
  }
  runs_[runCount_++] = run;
  pixelCount_ += run.Count;
}

// Calls the virtual Coverage, so the last batch must be flushed from the derived destructor; in
// the base destructor the override is already gone.
void ShapePlotter::Flush() {
  if (pixelCount_ == 0) return;
  Samples coverage = Coverage({Samples::CopyOf(offsetsX_.data(), pixelCount_),
                               Samples::CopyOf(offsetsY_.data(), pixelCount_)});
  coverage.RaiseTo(0);
  // A directly added grey of level 128 at coverage 0.5 and opacity 1 becomes 64, which Plot adds
  // as it is.
  coverage *= opacity_ * static_cast<float>(addsGrey_ ? color_.Alpha() : kFullAlpha);

  std::array<std::int32_t, Samples::kCapacity> alphas{};
  IppFunctionTable.ippsConvert_32f32s_Sfs(coverage.Data(), alphas.data(), pixelCount_, ippRndNear,
                                          0);
  IppFunctionTable.ippsThreshold_GT_32s_I(alphas.data(), pixelCount_, kFullAlpha);

  const std::int32_t* next = alphas.data();
  for (const Run& run : std::span(runs_).first(runCount_)) {
    Plot(run, next);
    next += run.Count;
  }
  runCount_ = 0;
  pixelCount_ = 0;
}

void ShapePlotter::Plot(Run run, const std::int32_t* alphas) {
  if (bitmap_.BitCount() != 32) {
    for (int i = 0; i < run.Count; ++i) {
      if (alphas[i] > 0) bitmap_.BlendPixel(run.X + i, run.Y, color_, alphas[i]);
    }
    return;
  }
  std::uint8_t* pixels = bitmap_.GetPixelAddr(run.X, run.Y);
  if (addsGrey_) return AddLevelsRow32(pixels, pixels, run.Count, alphas);
  switch (bitmap_.PixelMode()) {
    case TDIBPixelMode::Add: return AddColorRow32(pixels, run.Count, color_, alphas);
    case TDIBPixelMode::Subtract: return SubColorRow32(pixels, run.Count, color_, alphas);
    default: return BlendColorRow32(pixels, run.Count, color_, alphas);
  }
}

}  // namespace tidewell
