/*
 * Draws one cell of a glyph strip, or a mix of two, at the top left of the painter's rectangle.
 * Cell, CrossFade and Sweep all cut their cells to that rectangle through Source and work straight
 * on the target bitmap; only a fade between 32-bit translucent cells is mixed in a scratch bitmap
 * first. No picture is kept between calls, so an animation draws the whole mix again at each step.
 */
#include "controls/buttons/glyph_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "graphics/dib/scratch_pool.h"

namespace tidewell {
namespace {

constexpr int kOpaqueByte = 255;

// `position` runs from 0, the top row, to 1.
int SweepAlpha(double position, double amount) {
  // At amount 0 no row's phase exceeds 0, so nothing shows. At 1 the band peaks at position 0.2,
  // where 0.25 + 0.25 gives 0.5, and ends at 0.6.
  const double phase = std::clamp(position * 1.25 - (1 - amount) * 1.5 + 0.25, 0.0, 1.0);
  // A sine of 1 gives (3 - 1) / 2 = 1 and a sine of 0 gives 0, so the band stays between 0 and 1.
  const double band = (std::pow(3, std::sin(phase * std::numbers::pi)) - 1) / 2;
  return Round(band * amount * kOpaqueByte);
}

}  // namespace

TRect GlyphPainter::Source(int index) const {
  const TRect cell = strip_.GetFrameRect(index);
  return Intersection(cell, TRect::Sized(cell.Left, cell.Top, rect_.Width(), rect_.Height()));
}

void GlyphPainter::Cell(int index) { strip_.DrawTo(bitmap_, rect_.Left, rect_.Top, Source(index)); }

void GlyphPainter::CrossFade(int first, int second, int weight) {
  if (weight <= 0) return Cell(first);
  if (weight >= kFullAlpha) return Cell(second);
  if (strip_.DrawMode == dmAlphaBlend && strip_.BitCount() == 32) {
    return CrossFadeTranslucent(first, second, weight);
  }
  Cell(first);
  Blend(Source(second), rect_.Top, weight);
}

// The cells meet apart from the background, which would otherwise be covered twice.
void GlyphPainter::CrossFadeTranslucent(int first, int second, int weight) {
  const TRect upper = Source(first);
  const TRect lower = Source(second);
  const TRect both{0, 0, std::min(upper.Width(), lower.Width()), upper.Height()};
  if (RectIsEmpty(both)) return;
  const ScratchDIB mix = GetScratchDIB(both.Width(), both.Height(), Storage::MemoryOnly);
  mix->FillRectAlpha(both, {});
  // CrossFade has dealt with both ends, so the weight is 1 to 255 here and 255 - weight cannot go
  // negative.
  strip_.AlphaComposeTo(strip_, lower.Left, lower.Top, *mix, 0, 0, upper, Composition::Over,
                        kOpaqueByte - weight, kOpaqueByte);
  mix->DrawAlphaTo(bitmap_, rect_.Left, rect_.Top, both, kFullAlpha);
}

void GlyphPainter::Sweep(int first, int second, float amount) {
  strip_.CopyRectTo(bitmap_, rect_.Left, rect_.Top, Source(first));
  if (amount <= 0) return;
  const TRect cell = Source(second);
  for (int row = 0; row < cell.Height(); ++row) {
    Blend(TRect::Sized(cell.Left, cell.Top + row, cell.Width(), 1), rect_.Top + row,
          SweepAlpha(static_cast<double>(row) / cell.Height(), amount));
  }
}

void GlyphPainter::Blend(const TRect& source, int top, int alpha) {
  if (alpha >= kOpaqueByte) {
    strip_.CopyRectTo(bitmap_, rect_.Left, top, source);
  } else {
    strip_.BlendRectTo(bitmap_, rect_.Left, top, source, alpha);
  }
}

}  // namespace tidewell
