#pragma once

#include <initializer_list>
#include <numbers>
#include <variant>

#include "graphics/dib/dib.h"

namespace tidewell {

inline constexpr float kHalfTurn = std::numbers::pi_v<float>;
inline constexpr float kQuarterTurn = kHalfTurn / 2;
inline constexpr float kWholeTurn = 2 * kHalfTurn;

struct TPointF {
  float X = 0;
  float Y = 0;

  constexpr TPointF Offset(float dx, float dy) const { return {X + dx, Y + dy}; }
};

// Where a gradient lies.
struct LinearSpan {
  TPointF From;
  TPointF To;
};
struct RadialSpan {
  TPointF Center;
  float Radius;      // the vertical one
  float Aspect = 1;  // width over height
};
using GradientSpan = std::variant<LinearSpan, RadialSpan>;

constexpr LinearSpan BetweenRows(float from, float to) { return {{0, from}, {0, to}}; }

// The colours along a gradient. Curves are those of FillGradientTable.
struct ColorRamp {
  TRendererColor From;
  TRendererColor To;
  float Curve = 0;
  Flags<RampFlags> Style;
};
struct ThreeColorRamp {
  TRendererColor From;
  TRendererColor Middle;
  TRendererColor To;
  float FirstCurve = 0;
  float SecondCurve = 0;
  Flags<RampFlags> Style;
};
// Light falling on a surface of one colour: how many levels brighter it is at either end.
struct Lighting {
  float From = 0;
  float To = 0;
  float Curve = 0;
  Flags<RampFlags> Style;

  constexpr Lighting Times(float factor) const {
    return {From * factor, To * factor, Curve, Style};
  }
};
struct LitColor {
  TRendererColor Color;
  Lighting Light;
};
using GradientRamp = std::variant<ColorRamp, ThreeColorRamp, LitColor>;

inline constexpr TRendererColor kOpaqueBlack{0xFF000000};
inline constexpr TRendererColor kOpaqueWhite{0xFFFFFFFF};
inline constexpr TRendererColor kDropShadow = kOpaqueBlack.WithAlpha(72);

// How much darker than their base colour rails and unlit ticks are, in levels for white.
inline constexpr int kRailDarkening = 80;

// The luminance in levels, unrounded.
constexpr float Brightness(TRendererColor color) {
  return 0.299f * color.Red() + 0.587f * color.Green() + 0.114f * color.Blue();
}

// Opaque, and `press` of the way to the pressed colour, if there is one.
TRendererColor PressedColor(TColor color, TColor pressedColor, float press);

// A bitmap's vector paths and anti-aliased shapes in one vocabulary, for painters that mix them.
// Both kinds take the renderer's coordinates, in which whole numbers lie between pixels. Between
// its operations a pen leaves line caps, blending and the pixel mode as it found them.
//
//   pen.SetFill(BetweenRows(top, bottom), LitColor{color, {48, -40}});
//   pen.Begin(left).QuadraticTo(peak, right).Fill();
class VectorPen {
 public:
  explicit VectorPen(TDIB& bitmap) : bitmap_(bitmap), renderer_(bitmap.GetRenderer()) {}

  TDIB& Bitmap() const { return bitmap_; }
  TVectorRenderer& Renderer() const { return renderer_; }

  // Paints
  void SetFill(TRendererColor color) const { renderer_.SetFillColor(color); }
  void SetLine(TRendererColor color) const { renderer_.SetLineColor(color); }
  void SetFill(const GradientSpan& span, const GradientRamp& ramp) const;
  void SetLine(const GradientSpan& span, const GradientRamp& ramp) const;

  // Paths
  const VectorPen& Begin(TPointF start) const;
  const VectorPen& BeginCircle(TPointF center, float radius) const;  // anticlockwise
  const VectorPen& AddCircle(TPointF center, float radius, Winding winding) const;
  const VectorPen& LineTo(TPointF end) const;
  const VectorPen& QuadraticTo(TPointF control, TPointF end) const;
  const VectorPen& CubicTo(TPointF firstControl, TPointF secondControl, TPointF end) const;
  const VectorPen& ArcTo(TPointF end, float radius, Winding winding,
                         ArcSize size = ArcSize::Small) const;
  const VectorPen& HalfEllipseTo(TPointF end, float radiusX, float radiusY, Winding winding) const;
  const VectorPen& Close() const;
  void Fill() const { renderer_.Render(RenderMode::Fill); }
  void Stroke(float width) const;
  // Strokes a band that reaches `width` inward from `offset` outside the path.
  void StrokeEdge(float offset, float width) const;

  // Shapes in the current paints
  void FillRect(const TRectF& rect, BlendMode mode = BlendMode::Normal) const;
  void FillRoundRect(const TRectF& rect, float radius) const;
  void FillEllipse(TPointF center, float radiusX, float radiusY,
                   BlendMode mode = BlendMode::Normal) const;
  void FillCircle(TPointF center, float radius) const { FillEllipse(center, radius, radius); }
  // A disc in the fill paint, inside a bevel in the line paint that reaches `width` further out.
  void BevelledDisc(TPointF center, float radius, float width) const;
  void FillPolygon(std::initializer_list<TPointF> corners) const;
  void StrokeSquareLine(TPointF from, TPointF to, float width) const;

  // Shapes in one colour and the bitmap's pixel mode, which no transform moves. As in TDIB, they
  // look half a pixel smaller than their radii and half widths.
  void Disc(TPointF center, float radius, TRendererColor color, float opacity = 1) const {
    Ring(center, 0, radius, color, opacity);
  }
  void Ring(TPointF center, float inner, float outer, TRendererColor color,
            float opacity = 1) const;
  void SegmentedRing(TPointF center, float inner, float outer, TRendererColor color, float opacity,
                     const RingSegments& segments) const;
  // Strongest at the rim, and all but gone half way in.
  void RimShade(TPointF center, float radius, TRendererColor color, float opacity) const;
  void Halo(TPointF center, float radius, TRendererColor color, float opacity, float falloff) const;
  void Line(TPointF from, TPointF to, float halfWidth, TRendererColor color, LineTrims trims = {},
            float sharpness = 1) const;

 private:
  void SetGradient(PaintSlot slot, const GradientSpan& span, const GradientRamp& ramp) const;

  TDIB& bitmap_;
  TVectorRenderer& renderer_;
};

}  // namespace tidewell
