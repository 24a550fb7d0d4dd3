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
    bitmap.DrawRingAA(Center.X, Center.Y, std::max(outerRadius - thickness, 0), outerRadius, color,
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
  const double share = (y - rect.Top + 1.0) / std::max(rect.Height() + 1, 1);
  const auto mix = [=](int from, int to) {
    return std::clamp(Round(from + (to - from) * share), 0, 255);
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

  // Only the ends of the full-height gradient, so that a translucent middle is not covered twice.
  const TRect column{inner.Left, rect.Top, inner.Right, rect.Bottom};
  for (const int endTop : {rect.Top, inner.Bottom}) {
    const ScopedClip clip(*this, {column.Left, endTop, column.Right, endTop + radius});
    fill(column, top, bottom);
  }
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

  // A square frame everywhere but in the corner blocks.
  const TRect inner = rect.Inflated(-radius, -radius);
  for (const TRect& band : {TRect{inner.Left, rect.Top, inner.Right, inner.Top},
                            TRect{rect.Left, inner.Top, rect.Right, inner.Bottom},
                            TRect{inner.Left, inner.Bottom, inner.Right, rect.Bottom}}) {
    if (const ScopedClip clip(*this, band); clip) FrameRect(rect, color, alpha, thickness);
  }
  ForEachCorner(*this, rect, radius, [&](const Corner& corner) {
    if (corners.Has(corner.Which)) return corner.DrawArc(*this, thickness, color, alpha);
    FrameRect(rect, color, alpha, std::min(thickness, radius));
  });
}

}  // namespace tidewell
