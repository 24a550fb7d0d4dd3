#include "graphics/frames/arrow.h"

#include <numbers>

#include "core/base/geometry.h"
#include "core/base/rounding.h"
#include "graphics/dib/dib.h"

namespace tidewell {

void DrawArrowDIB(TDIB& bitmap, const TArrowShape& arrow, TRendererColor color,
                  Flags<ArrowFlag> flags) {
  DrawArrow(bitmap.GetRenderer(), arrow, color, flags);
}

void DrawArrow(TVectorRenderer& renderer, const TArrowShape& arrow, TRendererColor color,
               Flags<ArrowFlag> flags) {
  // Fitted, the base of an arrow that points along an axis lies on the edge of a pixel.
  const int wholeLength = Round(arrow.Size + 1) / 2;
  const int wholeRowsBehind = (wholeLength - 1) / 2;
  const bool fitted = !flags.Has(ArrowFlag::Fractional);
  const float length = fitted ? wholeLength : arrow.Size / 2;
  const float base = fitted ? -0.5f - wholeRowsBehind : -length / 2;
  const float halfWidth = length * arrow.Width;

  struct Point {
    float X;
    float Y;
  };
  const SinCos<float> turn = SinCosSingle(static_cast<float>(arrow.Angle - 1.5 * std::numbers::pi));
  // In half widths from the axis and in lengths from the base.
  const auto at = [&](float across, float along) {
    const float side = across * halfWidth;
    const float ahead = base + along * length;
    return Point{arrow.X + 0.5f - turn.Cos * side + turn.Sin * ahead,
                 arrow.Y + 0.5f + turn.Sin * side + turn.Cos * ahead};
  };

  const auto flank = [&](Point control, Point end) {
    renderer.CubicTo(control.X, control.Y, control.X, control.Y, end.X, end.Y);
  };
  constexpr float kBluntness = 0.12f;
  const Point start = at(1, 0);
  renderer.BeginPath();
  renderer.MoveTo(start.X, start.Y);
  flank(at(kBluntness, 1), at(0, 1));
  flank(at(-kBluntness, 1), at(-1, 0));

  if (flags.Has(ArrowFlag::Outline)) {
    renderer.SetLineWidth(arrow.Tip);
    if (!flags.Has(ArrowFlag::KeepColor)) renderer.SetLineColor(color);
    return renderer.Render(RenderMode::Stroke);
  }
  if (arrow.Tip == 0) {
    renderer.LineTo(start.X, start.Y);
  } else {
    const Point hollow = at(0, arrow.Tip);
    renderer.QuadraticTo(hollow.X, hollow.Y, start.X, start.Y);
  }
  renderer.ClosePath();
  renderer.SetLineJoin(Join::LimitedMiter);
  if (!flags.Has(ArrowFlag::KeepColor)) renderer.SetFillColor(color);
  renderer.Render(RenderMode::Fill);
  // Round joins are what every other drawing expects to find.
  renderer.SetLineJoin(Join::Round);
}

}  // namespace tidewell
