/*
 * Paints one decoration in the control's Color, picked by the style: a frame, a plate or a soft
 * shadow that starts from a dark line. Paint() works on the whole size rectangle and scales radii
 * and thicknesses by the line width, while PaintShadowSplit() makes the shadow from two clipped
 * draws of the same soft spot. SetStyle() keeps the transparent flag in step with the style.
 */
#include "controls/decor/vector_bevel.h"

#include <algorithm>
#include <utility>

#include "core/base/color.h"
#include "graphics/dib/dib_scopes.h"

namespace tidewell {
namespace {

constexpr int kPlateRadius = 4;  // in line widths
constexpr int kGradientShade = -16;

// Half of a soft spot, whose middle row is darker and reaches further.
void PaintShadowSplit(TDIB& bitmap, const TRect& rect, TPixelColor color, bool upward) {
  constexpr float kOpacity = 1.0f / 3;
  constexpr float kLineFalloff = 1;
  constexpr float kShadowFalloff = 5;
  // A rectangle of 100 by 10 gives a radius of 50 and an aspect of 10 / 50 = 0.2, so the spot
  // reaches as far up or down as the rectangle is high. The minimum of 1 serves a rectangle one
  // pixel wide.
  const float radius = std::max(1.0f, static_cast<float>(rect.Width()) / 2);
  const int row = upward ? rect.Bottom - 1 : rect.Top;

  const auto spot = [&](int top, int bottom, float falloff) {
    if (const ScopedClip clip(bitmap, {rect.Left, top, rect.Right, bottom}); clip) {
      bitmap.DrawSoftSpot(static_cast<float>(rect.Left) + radius, static_cast<float>(row), radius,
                          static_cast<float>(rect.Height()) / radius, color, kOpacity, falloff);
    }
  };
  // The line and the shadow are clipped to separate rows, so that no row is darkened twice.
  spot(row, row + 1, kLineFalloff);
  upward ? spot(rect.Top, row, kShadowFalloff) : spot(row + 1, rect.Bottom, kShadowFalloff);
}

}  // namespace

TVectorBevel::TVectorBevel() {
  // The initial style is a frame, so the control starts out transparent without passing through
  // SetStyle().
  ChangeQuickFlags({qfTransparent, qfNoFlicker});
  SetSolid(false);
}

void TVectorBevel::SetStyle(TVectorBevelStyle style) {
  if (std::exchange(style_, style) == style) return;
  // VB_Plain alone fills its whole rectangle with a solid colour. The others leave pixels, if only
  // at the corners, through which the background must show.
  SetTransparent(style != VB_Plain);
  Invalidate();
}

void TVectorBevel::Paint() {
  TDIB* bitmap = Canvas().Bitmap();
  const TRect rect = GetSizeRect();
  if (!bitmap || RectIsEmpty(rect)) return;
  const TPixelColor color = SolidPixel(Color());
  const int line = Metrics().LineWidth;

  const auto plate = [&](Flags<RoundCorner> corners) {
    bitmap->FillRoundRect(rect, kPlateRadius * line, color, kFullAlpha, corners);
  };
  const auto roundFrame = [&](int radius, int thickness) {
    bitmap->FrameRoundRect(rect, radius * line, thickness * line, color, kFullAlpha);
  };
  switch (style_) {
    case VB_Single: return;
    case VB_OpaqueSingle: return bitmap->FrameRect(rect, color, kFullAlpha, line);
    case VB_OpaqueDouble: return bitmap->FrameRect(rect, color, kFullAlpha, 2 * line);
    case VB_OpaqueSingleRounded: return roundFrame(3, 1);
    case VB_OpaqueDoubleRounded: return roundFrame(5, 3);
    case VB_Plain: return bitmap->FillRectAlpha(rect, color);
    case VB_PlainRounded: return plate(kAllCorners);
    case VB_PlainRoundedTop: return plate(kTopCorners);
    case VB_PlainRoundedBottom: return plate(kBottomCorners);
    case VB_PlainRoundedGradient:
      return bitmap->FillRoundRectGradient(rect, kPlateRadius * line, color,
                                           ColorAddAmount(color, kGradientShade), kFullAlpha);
    case VB_ShadowSplit_Up:
    case VB_ShadowSplit_Down:
      return PaintShadowSplit(*bitmap, rect, color, style_ == VB_ShadowSplit_Up);
  }
}

}  // namespace tidewell
