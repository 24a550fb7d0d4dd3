#include <algorithm>

#include "core/base/rounding.h"
#include "graphics/dib/dib.h"
#include "graphics/dib/dib_scopes.h"

namespace tidewell {
namespace {

// One of the four squares in the corners of a round rectangle.
struct Corner {
  RoundCorner Which;
  TRect Block;
  TPoint Center;  // the pixel diagonally inside the block

  bool IsTop() const { return kTopCorners.Has(Which); }

  // The part of a ring that reaches `thickness` inward from the outline.
  void DrawArc(TDIB& bitmap, int thickness, TPixelColor color, int alpha) const {
    const int outerRadius = Block.Width() + 1;
    bitmap.DrawRingAA(Center.X, Center.Y, outerRadius - thickness, outerRadius, color,
                      static_cast<float>(alpha) / kFullAlpha);
  }
  void DrawQuarterDisc(TDIB& bitmap, TPixelColor color, int alpha) const {
    DrawArc(bitmap, Block.Width() + 1, color, alpha);
  }
};

int FittingRadius(const TRect& rect, int radius) {
  return std::max(0, std::min({radius, rect.Width() / 2, rect.Height() / 2}));
}

// Calls `draw(corner)` with the clip narrowed to each corner's block in turn.
void ForEachCorner(TDIB& bitmap, const TRect& rect, int radius, auto draw) {
  using enum RoundCorner;
  const TRect inner = rect.Inflated(-radius, -radius);
  const Corner corners[] = {
      {TopLeft, {rect.Left, rect.Top, inner.Left, inner.Top}, {inner.Left, inner.Top}},
      {TopRight, {inner.Right, rect.Top, rect.Right, inner.Top}, {inner.Right - 1, inner.Top}},
      {BottomLeft,
       {rect.Left, inner.Bottom, inner.Left, rect.Bottom},
       {inner.Left, inner.Bottom - 1}},
      {BottomRight,
       {inner.Right, inner.Bottom, rect.Right, rect.Bottom},
       {inner.Right - 1, inner.Bottom - 1}},
  };
  for (const Corner& corner : corners) {
    if (const ScopedClip clip(bitmap, corner.Block); clip) draw(corner);
  }
}

// The colour of row `y` in a gradient whose end colours lie one row outside the rectangle.
TPixelColor ColorOfRow(const TRect& rect, TPixelColor top, TPixelColor bottom, int y) {
  const int rows = std::max(rect.Height() + 1, 1);
  const auto mix = [=](int from, int to) {
    return std::clamp(Round(from + static_cast<double>(to - from) * (y - rect.Top + 1) / rows), 0,
                      255);
  };
  return TPixelColor::FromChannels(mix(top.Red(), bottom.Red()), mix(top.Green(), bottom.Green()),
                                   mix(top.Blue(), bottom.Blue()),
                                   mix(top.Alpha(), bottom.Alpha()));
}

}  // namespace

void TDIB::FillRoundRect(const TRect& rect, int radius, TPixelColor color, int alpha,
                         Flags<RoundCorner> corners) {
  radius = FittingRadius(rect, radius);
  const TRect inner = rect.Inflated(-radius, -radius);
  FillRectAlpha({rect.Left, inner.Top, rect.Right, inner.Bottom}, color, alpha);
  FillRectAlpha({inner.Left, rect.Top, inner.Right, inner.Top}, color, alpha);
  FillRectAlpha({inner.Left, inner.Bottom, inner.Right, rect.Bottom}, color, alpha);
  ForEachCorner(*this, rect, radius, [&](const Corner& corner) {
    if (corners.Has(corner.Which)) return corner.DrawQuarterDisc(*this, color, alpha);
    FillRectAlpha(corner.Block, color, alpha);
  });
}

void TDIB::FillRoundRectGradient(const TRect& rect, int radius, TPixelColor top, TPixelColor bottom,
                                 int alpha, Flags<RoundCorner> corners) {
  if (bitCount_ != 32) return;
  radius = FittingRadius(rect, radius);
  const TRect inner = rect.Inflated(-radius, -radius);
  const TPixelColor upper = ColorOfRow(rect, top, bottom, inner.Top);
  const TPixelColor lower = ColorOfRow(rect, top, bottom, inner.Bottom);
  const auto fill = [&](const TRect& area, TPixelColor from, TPixelColor to) {
    FillGradientRect(area, from, to, alpha, GradientFlag::EndsOutside);
  };

  // The full-height column, then the full-width band: a translucent centre is covered twice.
  fill({inner.Left, rect.Top, inner.Right, rect.Bottom}, top, bottom);
  fill({rect.Left, inner.Top, rect.Right, inner.Bottom}, upper, lower);

  ForEachCorner(*this, rect, radius, [&](const Corner& corner) {
    if (corners.Has(corner.Which)) {
      corner.DrawQuarterDisc(*this, corner.IsTop() ? upper : lower, alpha);
    } else if (corner.IsTop()) {
      fill(corner.Block, top, upper);
    } else {
      fill(corner.Block, lower, bottom);
    }
  });
}

void TDIB::FrameRoundRect(const TRect& rect, int radius, int thickness, TPixelColor color,
                          int alpha, Flags<RoundCorner> corners) {
  const int shorterSide = std::min(rect.Width(), rect.Height());
  if (shorterSide <= 1) return FillRectAlpha(rect, color, alpha);
  radius = FittingRadius(rect, radius);

  // The straight strips. A frame thicker than the radius also fills the rows between the corners;
  // where strips meet in a thick frame, a translucent colour is blended twice.
  const auto [left, top, right, bottom] = rect;
  const int wider = std::max(radius, thickness);
  const int narrower = std::min(radius, thickness);
  const auto strip = [&](const TRect& area) { FillRectAlpha(area, color, alpha); };
  strip({left, top + wider, std::min(right, left + thickness), bottom - wider});
  strip({std::max(right - thickness, left), top + wider, right, bottom - wider});
  strip({left + radius, top, right - radius, std::min(bottom, top + narrower)});
  if (radius < thickness) strip({left, top + narrower, right, std::min(bottom, top + thickness)});
  strip({left + radius, std::max(top, bottom - narrower), right - radius, bottom});
  if (radius < thickness)
    strip({left, std::max(top, bottom - thickness), right, bottom - narrower});
  if (radius == 0) return;

  ForEachCorner(*this, rect, radius, [&](const Corner& corner) {
    if (corners.Has(corner.Which)) return corner.DrawArc(*this, thickness, color, alpha);
    // The block's two outer strips: a frame no thicker than the block keeps the far sides out.
    FrameRect(rect, color, alpha, std::min(thickness, radius));
  });
}

}  // namespace tidewell
