// Fills in which every row repeats four pixels: dithered gradients and small patterns.

#include <algorithm>
#include <array>
#include <bit>

#include "core/base/rounding.h"
#include "graphics/dib/ipp_area.h"
#include "graphics/dib/pixel_kernels.h"

namespace tidewell {
namespace {

constexpr int kCell = 4;
constexpr int kCellMask = kCell - 1;

// Puts a pattern that is already scaled by `alpha` on one row of `rect`, in the pixel mode.
void StampRow(TDIB& bitmap, const TRect& rect, int y, const TPixelPattern& pattern, int alpha) {
  std::uint8_t* row = bitmap.GetPixelAddr(rect.Left, y);
  const int count = rect.Width();
  switch (bitmap.PixelMode()) {
    case TDIBPixelMode::Normal:
      if (alpha >= kFullAlpha) return FillPatternRow32(pattern, row, count);
      ScalePixels32(row, row, count, kFullAlpha - alpha);
      [[fallthrough]];
    case TDIBPixelMode::Add: return AddPatternRow32(row, row, count, pattern);
    case TDIBPixelMode::Subtract: return SubPatternRow32(row, row, count, pattern);
    case TDIBPixelMode::Area: return;
  }
}

using ExactColor = std::array<double, 4>;  // blue, green, red, alpha

// Four pixels from `cell` on, counted from the dither origin. Each channel runs through the sixteen
// thresholds of a cell in another order, which turns the noise from light and dark into faint hues.
TPixelPattern Dither(const ExactColor& color, TPoint cell) {
  constexpr std::array kCoarseThresholds{0.25, 0.0, 0.75, 0.5};
  std::array<std::array<std::uint8_t, 4>, kCell> pixels;
  for (int channel = 0; channel < 4; ++channel) {
    const int phase = (cell.Y + channel) & kCellMask;
    for (int column = 0; column < kCell; ++column) {
      const double threshold =
          phase / 16.0 + kCoarseThresholds[(cell.X + 2 * phase + column) & kCellMask];
      pixels[column][channel] =
          static_cast<std::uint8_t>(std::clamp(RoundDown(color[channel] + threshold), 0, 255));
    }
  }
  return std::bit_cast<TPixelPattern>(pixels);
}

// Which of the three colours each pixel of a cell has, top row first, in the order of FillPattern.
constexpr std::uint8_t kPatternCells[][kCell][kCell] = {
    {{0, 1, 0, 1}, {1, 0, 1, 0}, {0, 1, 0, 1}, {1, 0, 1, 0}},
    {{0, 2, 1, 2}, {2, 0, 2, 1}, {1, 2, 0, 2}, {2, 1, 2, 0}},
    {{1, 2, 0, 2}, {2, 1, 2, 1}, {0, 2, 1, 2}, {2, 1, 2, 1}},
    {{0, 2, 0, 0}, {0, 0, 0, 0}, {0, 2, 0, 0}, {2, 1, 2, 0}},
    {{0, 0, 0, 0}, {0, 1, 2, 0}, {0, 2, 2, 0}, {0, 0, 0, 0}},
};

}  // namespace

void TDIB::FillGradientRect(TRect rect, TPixelColor top, TPixelColor bottom, int alpha,
                            Flags<GradientFlag> flags) {
  const bool ownDither = !flags.Has(GradientFlag::KeepDitherOrigin);
  const TPoint ditherOrigin = ownDither ? rect.TopLeft() : dither_;
  if (ownDither) ResetDitherOrigin();

  const double beyond = flags.Has(GradientFlag::EndsOutside) ? 1 : 0;
  const double firstRow = rect.Top - beyond;
  const double rowSpan = std::max(rect.Bottom - 1.0 + beyond - firstRow, 1.0);
  if (alpha <= 0 || bitCount_ != 32 || !IntersectWithClip(rect)) return;
  if (pixelMode_ == TDIBPixelMode::Normal) alpha = std::min(alpha, kFullAlpha);

  const auto from = BytesOf(top);
  const auto to = BytesOf(bottom);
  for (int y = rect.Top; y < rect.Bottom; ++y) {
    double position = (y - firstRow) / rowSpan;
    if (flags.Has(GradientFlag::Quadratic)) position *= position;
    ExactColor color;
    for (std::size_t i = 0; i < color.size(); ++i) {
      color[i] = (from[i] + (to[i] - from[i]) * position) * alpha / kFullAlpha;
    }
    StampRow(*this, rect, y, Dither(color, TPoint{rect.Left, y} - ditherOrigin), alpha);
  }
}

void TDIB::FillPatternRect(TRect rect, TPixelColor first, TPixelColor second, TPixelColor third,
                           FillPattern pattern) {
  if (bitCount_ != 32 || !IntersectWithClip(rect)) return;
  const std::array colors{first, second, third};
  const auto kind = static_cast<std::size_t>(pattern);
  const auto& cell = kPatternCells[kind < std::size(kPatternCells) ? kind : 0];
  for (int y = rect.Top; y < rect.Bottom; ++y) {
    const auto& cellRow = cell[(y - dither_.Y) & kCellMask];
    TPixelPattern pixels;
    for (int column = 0; column < kCell; ++column) {
      pixels[column] = colors[cellRow[(rect.Left + column - dither_.X) & kCellMask]];
    }
    StampRow(*this, rect, y, pixels, kFullAlpha);
  }
}

}  // namespace tidewell
