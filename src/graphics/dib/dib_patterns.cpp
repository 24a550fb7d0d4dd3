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

using RowColor = std::array<float, 4>;  // blue, green, red, alpha

// Four pixels from `cell` on, counted from the dither origin, of a row colour at `alpha`. Each
// channel runs through the sixteen thresholds of a cell in another order, which turns the noise
// from light and dark into faint hues.
TPixelPattern Dither(const RowColor& color, int alpha, TPoint cell) {
  constexpr std::array kCoarseThresholds{0.25, 0.0, 0.75, 0.5};
  std::array<std::array<std::uint8_t, 4>, kCell> pixels;
  for (int channel = 0; channel < 4; ++channel) {
    const int phase = (cell.Y + channel) & kCellMask;
    for (int column = 0; column < kCell; ++column) {
      // In double: in single precision a white end, 255 less the constant, would tie and round to
      // 254.
      const double value = double{color[channel]} * alpha / kFullAlpha + phase / 16.0 -
                           kAlmostHalf +
                           kCoarseThresholds[(cell.X + 2 * phase + column) & kCellMask];
      pixels[column][channel] = static_cast<std::uint8_t>(std::clamp(Round(value), 0, 255));
    }
  }
  return std::bit_cast<TPixelPattern>(pixels);
}

// The colours of a pattern's 4 × 4 cell, column j = (x − DX) mod 4 and row i counted from the
// dither origin (DX, DY): downward, i = (y − DY) mod 4, or upward, i = (DY − y) mod 4.
enum PatternColor : std::uint8_t { C1, C2, C3 };
struct PatternCell {
  bool RowsUpward;
  PatternColor Rows[kCell][kCell];
};

// In the order of FillPattern. The first two are (x − DX) − (y − DY): even or odd for the
// checkerboard, and 0, 1, 2, 3 → C1, C3, C2, C3 mod 4 for the stripes.
constexpr PatternCell kPatternCells[] = {
    {.RowsUpward = false,
     .Rows = {{C1, C2, C1, C2}, {C2, C1, C2, C1}, {C1, C2, C1, C2}, {C2, C1, C2, C1}}},
    {.RowsUpward = false,
     .Rows = {{C1, C3, C2, C3}, {C3, C1, C3, C2}, {C2, C3, C1, C3}, {C3, C2, C3, C1}}},
    {.RowsUpward = true,
     .Rows = {{C2, C3, C1, C3}, {C3, C2, C3, C2}, {C1, C3, C2, C3}, {C3, C2, C3, C2}}},
    {.RowsUpward = true,
     .Rows = {{C1, C3, C1, C1}, {C3, C2, C3, C1}, {C1, C3, C1, C1}, {C1, C1, C1, C1}}},
    {.RowsUpward = false,
     .Rows = {{C1, C1, C1, C1}, {C1, C2, C3, C1}, {C1, C3, C3, C1}, {C1, C1, C1, C1}}},
};

}  // namespace

void TDIB::FillGradientRect(TRect rect, TPixelColor top, TPixelColor bottom, int alpha,
                            Flags<GradientFlag> flags) {
  const bool ownDither = !flags.Has(GradientFlag::KeepDitherOrigin);
  const TPoint ditherOrigin = ownDither ? rect.TopLeft() : dither_;
  if (ownDither) ResetDitherOrigin();

  // The ramp runs in single precision, from the row before the first one with EndsOutside.
  const bool beyond = flags.Has(GradientFlag::EndsOutside);
  const int baseRow = beyond ? rect.Top - 1 : rect.Top;
  const float step = 1.0f / std::max(beyond ? rect.Height() + 1 : rect.Height() - 1, 1);
  if (alpha <= 0 || bitCount_ != 32 || !IntersectWithClip(rect)) return;
  // An alpha above full would brighten the colours instead of covering with them.
  if (pixelMode_ == TDIBPixelMode::Normal) alpha = std::min(alpha, kFullAlpha);

  const auto from = BytesOf(top);
  const auto to = BytesOf(bottom);
  for (int y = rect.Top; y < rect.Bottom; ++y) {
    float position = static_cast<float>(y - baseRow) * step;
    if (flags.Has(GradientFlag::Quadratic)) position *= position;
    RowColor color;
    for (std::size_t i = 0; i < color.size(); ++i) {
      color[i] = from[i] + static_cast<float>(to[i] - from[i]) * position;
    }
    StampRow(*this, rect, y, Dither(color, alpha, TPoint{rect.Left, y} - ditherOrigin), alpha);
  }
}

void TDIB::FillPatternRect(TRect rect, TPixelColor first, TPixelColor second, TPixelColor third,
                           FillPattern pattern) {
  if (bitCount_ != 32 || !IntersectWithClip(rect)) return;
  const std::array colors{first, second, third};
  const auto kind = static_cast<std::size_t>(pattern);
  const auto& cell = kPatternCells[kind < std::size(kPatternCells) ? kind : 0];
  for (int y = rect.Top; y < rect.Bottom; ++y) {
    const auto& cellRow = cell.Rows[(cell.RowsUpward ? dither_.Y - y : y - dither_.Y) & kCellMask];
    TPixelPattern pixels;
    for (int column = 0; column < kCell; ++column) {
      pixels[column] = colors[cellRow[(rect.Left + column - dither_.X) & kCellMask]];
    }
    StampRow(*this, rect, y, pixels, kFullAlpha);
  }
}

}  // namespace tidewell
