/*
 * Sends drawing down two routes: paths and filled shapes go to the vector renderer, single-colour
 * shapes to the bitmap's own anti-aliased routines after Sampled() has shifted their points. Path
 * methods return the pen, so a shape reads as one chain from Begin() through its segments to
 * Fill() or Stroke(). The methods are const because they change the bitmap and the renderer behind
 * the references, not the pen. Paints are set beforehand and stay in force for the shapes that
 * follow.
 */
#include "controls/base/vector_pen.h"

#include "core/base/color.h"

namespace tidewell {
namespace {

// The bitmap's own shapes sample a pixel at its whole coordinates.
TPointF Sampled(TPointF point) { return point.Offset(-0.5f, -0.5f); }

}  // namespace

// `press` runs from 0 to 1 and is scaled to the weight of the pressed colour. With clNone it has
// no effect, and the base colour is only made opaque.
TRendererColor PressedColor(TColor color, TColor pressedColor, float press) {
  if (pressedColor != clNone) color = BlendColors(pressedColor, color, Round(press * kFullAlpha));
  return ToRenderer(color).Opaque();
}

void VectorPen::SetFill(const GradientSpan& span, const GradientRamp& ramp) const {
  SetGradient(PaintSlot::Fill, span, ramp);
}

void VectorPen::SetLine(const GradientSpan& span, const GradientRamp& ramp) const {
  SetGradient(PaintSlot::Line, span, ramp);
}

void VectorPen::SetGradient(PaintSlot slot, const GradientSpan& span,
                            const GradientRamp& ramp) const {
  // The span sets where the gradient lies and the ramp which colours it has, both for the same
  // slot. The last branch of each chain takes the one alternative left, so a type added to either
  // variant needs a branch of its own, or std::get throws.
  if (const auto* line = std::get_if<LinearSpan>(&span)) {
    renderer_.SetLinearGradient(line->From.X, line->From.Y, line->To.X, line->To.Y, slot);
  } else if (const auto& [center, radius, aspect] = std::get<RadialSpan>(span); aspect == 1) {
    renderer_.SetRadialGradient(center.X, center.Y, radius, slot);
  } else {
    // The radius is the vertical one: 10 with an aspect of 2 reaches 20 to either side. Only an
    // aspect of exactly 1 takes the circular route above.
    renderer_.SetEllipticGradient(center.X, center.Y, radius, 0, aspect, slot);
  }

  if (const auto* two = std::get_if<ColorRamp>(&ramp)) {
    bitmap_.SetRendererGradient(slot, two->From, two->To, two->Curve, two->Style);
  } else if (const auto* three = std::get_if<ThreeColorRamp>(&ramp)) {
    // Half the table size puts the middle colour half way along, with one curve for each half.
    bitmap_.SetRendererGradient3(slot, three->From, three->Middle, three->To, kGradientSize / 2,
                                 three->FirstCurve, three->SecondCurve, three->Style);
  } else {
    const auto& [color, light] = std::get<LitColor>(ramp);
    bitmap_.SetRendererGradientAlpha(slot, color, light.From, light.To, light.Curve, light.Style);
  }
}

const VectorPen& VectorPen::Begin(TPointF start) const {
  renderer_.BeginPath();
  renderer_.MoveTo(start.X, start.Y);
  return *this;
}

const VectorPen& VectorPen::BeginCircle(TPointF center, float radius) const {
  // The path begins even for a radius of 0 or less, for which AddCircle() adds nothing.
  renderer_.BeginPath();
  return AddCircle(center, radius, Winding::CounterClockwise);
}

const VectorPen& VectorPen::AddCircle(TPointF center, float radius, Winding winding) const {
  if (radius > 0) renderer_.AddEllipse(center.X, center.Y, radius, radius, winding);
  return *this;
}

const VectorPen& VectorPen::LineTo(TPointF end) const {
  renderer_.LineTo(end.X, end.Y);
  return *this;
}

const VectorPen& VectorPen::QuadraticTo(TPointF control, TPointF end) const {
  renderer_.QuadraticTo(control.X, control.Y, end.X, end.Y);
  return *this;
}

const VectorPen& VectorPen::CubicTo(TPointF firstControl, TPointF secondControl,
                                    TPointF end) const {
  renderer_.CubicTo(firstControl.X, firstControl.Y, secondControl.X, secondControl.Y, end.X, end.Y);
  return *this;
}

const VectorPen& VectorPen::ArcTo(TPointF end, float radius, Winding winding, ArcSize size) const {
  // One radius serves both axes. Two arcs of the same winding can join the points, and `size`
  // picks the shorter or the longer.
  renderer_.ArcTo(radius, radius, 0, size, winding, end.X, end.Y);
  return *this;
}

const VectorPen& VectorPen::HalfEllipseTo(TPointF end, float radiusX, float radiusY,
                                          Winding winding) const {
  // It is half an ellipse only if the end lies a full diameter away, as from (0, 0) to (20, 0)
  // with a horizontal radius of 10. Both arcs are then equally long, so the winding alone picks
  // the side.
  renderer_.ArcTo(radiusX, radiusY, 0, ArcSize::Small, winding, end.X, end.Y);
  return *this;
}

const VectorPen& VectorPen::Close() const {
  renderer_.ClosePath();
  return *this;
}

void VectorPen::Stroke(float width) const {
  // The width stays set in the renderer afterwards; each stroke that depends on it sets its own.
  renderer_.SetLineWidth(width);
  renderer_.Render(RenderMode::Stroke);
}

void VectorPen::StrokeEdge(float offset, float width) const {
  renderer_.SetEdgeBand(offset, width);
  renderer_.Render(RenderMode::Stroke);
}

void VectorPen::FillRect(const TRectF& rect, BlendMode mode) const {
  // Empty and inverted rectangles paint nothing and leave the blend mode alone.
  if (rect.Width() <= 0 || rect.Height() <= 0) return;
  renderer_.SetBlendMode(mode);
  renderer_.FillRectangle(rect.Left, rect.Top, rect.Right, rect.Bottom);
  // Goes back to Normal rather than to a remembered mode, so Normal has to be the mode between
  // operations.
  renderer_.SetBlendMode(BlendMode::Normal);
}

void VectorPen::FillRoundRect(const TRectF& rect, float radius) const {
  renderer_.FillRoundedRectangle(rect.Left, rect.Top, rect.Right, rect.Bottom, radius);
}

void VectorPen::FillEllipse(TPointF center, float radiusX, float radiusY, BlendMode mode) const {
  if (radiusX <= 0 || radiusY <= 0) return;
  renderer_.SetBlendMode(mode);
  renderer_.FillEllipse(center.X, center.Y, radiusX, radiusY);
  renderer_.SetBlendMode(BlendMode::Normal);
}

void VectorPen::BevelledDisc(TPointF center, float radius, float width) const {
  bitmap_.DrawRendererRing(center.X, center.Y, radius, width);
}

void VectorPen::FillPolygon(std::initializer_list<TPointF> corners) const {
  // Needs at least one corner, since the first is read unchecked. Three corners give a start and
  // two lines, and Close() draws the third side.
  Begin(*corners.begin());
  for (const TPointF corner : std::span(corners).subspan(1)) LineTo(corner);
  Close().Fill();
}

void VectorPen::StrokeSquareLine(TPointF from, TPointF to, float width) const {
  renderer_.SetLineWidth(width);
  // Square caps add half the width at each end: a line of width 4 from 10 to 20 covers 8 to 22.
  // Round is the cap that other strokes expect to find.
  renderer_.SetLineCap(LineCap::Square);
  renderer_.StrokeLine(from.X, from.Y, to.X, to.Y);
  renderer_.SetLineCap(LineCap::Round);
}

void VectorPen::Ring(TPointF center, float inner, float outer, TRendererColor color,
                     float opacity) const {
  // A centre at (8, 8), the corner where four pixels meet, becomes (7.5, 7.5), midway between the
  // samples at 7 and 8. Without the shift the ring would sit half a pixel too far right and down.
  const auto [x, y] = Sampled(center);
  // An outer radius of 0 or less draws nothing, so a disc that shrinks away needs no check by its
  // caller.
  if (outer > 0) bitmap_.DrawRingAA(x, y, inner, outer, ToPixel(color), opacity);
}

void VectorPen::SegmentedRing(TPointF center, float inner, float outer, TRendererColor color,
                              float opacity, const RingSegments& segments) const {
  const auto [x, y] = Sampled(center);
  if (outer > 0) bitmap_.DrawSegmentedRingAA(x, y, inner, outer, ToPixel(color), opacity, segments);
}

void VectorPen::RimShade(TPointF center, float radius, TRendererColor color, float opacity) const {
  const auto [x, y] = Sampled(center);
  // The inner radius of 0 lets the shade run from the centre to the rim.
  bitmap_.DrawRadialShade(x, y, 0, radius, ToPixel(color), opacity, true);
}

void VectorPen::Halo(TPointF center, float radius, TRendererColor color, float opacity,
                     float falloff) const {
  const auto [x, y] = Sampled(center);
  bitmap_.DrawSoftDiscAA(x, y, 0, radius, ToPixel(color), opacity, falloff);
}

void VectorPen::Line(TPointF from, TPointF to, float halfWidth, TRendererColor color,
                     LineTrims trims, float sharpness) const {
  // Both ends shift alike, which keeps the line's length and slope. The half width is a distance,
  // not a place, and goes through as it is.
  const auto [fromX, fromY] = Sampled(from);
  const auto [toX, toY] = Sampled(to);
  bitmap_.DrawLineAA(fromX, fromY, toX, toY, halfWidth, ToPixel(color), trims, sharpness);
}

}  // namespace tidewell
