#include "controls/buttons/check_painter.h"

#include <algorithm>

#include "controls/base/vector_pen.h"
#include "core/base/color.h"
#include "graphics/dib/round_rect_path.h"

namespace tidewell {
namespace {

// Levels by which the parts around a light are darker than the light.
constexpr int kSocketShade = -176;
constexpr int kBedShade = -8;

constexpr float kSocketOpacity = 0.8f;
constexpr float kRimOpacity = 0.3f;
constexpr float kSocketOverlap = kSeamOverlap - 0.1;  // under the bed, so that no seam shows
constexpr float kLensAspect = 0.95f;                  // width over height
constexpr float kGlossInset = 0.22f;

ColorRamp Ramp(TColor from, TColor to, float curve = 0, Flags<RampFlags> style = {}) {
  return {ToRenderer(from).Opaque(), ToRenderer(to).Opaque(), curve, style};
}

ColorRamp FadingRamp(TColor color) {
  return {ToRenderer(color).Opaque(), ToRenderer(color).WithAlpha(0)};
}

// From the centre outward a round light is a lens on a bed, a dark socket, and a faint rim.
struct LedGeometry {
  explicit LedGeometry(const CheckMark& mark)
      : Center{mark.Center.value_or(
            TPointF{static_cast<float>(mark.Rect.Left + mark.Rect.Right) / 2,
                    static_cast<float>(mark.Rect.Top + mark.Rect.Bottom) / 2})},
        Radius(static_cast<float>(mark.Rect.Width()) / 2),
        Surround(
            std::min(static_cast<float>(std::max(2, Round(Radius * 2 / 7))), 3 * mark.LineWidth)),
        BedRadius(Radius - Surround),
        SocketRadius(Radius + 0.5f - std::max(1.5f, Surround / 2 + 0.25f)) {}

  TPointF Center;
  float Radius;
  float Surround;  // the width of socket and rim together
  float BedRadius;
  float SocketRadius;
};

class CheckPainter {
 public:
  CheckPainter(TDIB& bitmap, const CheckMark& mark);

  void RoundLed();
  void DarkSocketLed();
  void SwellingLed();
  void SickleLed();
  void BarLed(bool vertical);
  void FlatCheck(bool round);

 private:
  void Ring(float inner, float outer, TColor color, float opacity);
  void Socket(float bedRadius, float outerRadius);
  void Rim();
  bool ColoredRing();
  void Lens(float radius);
  void Sickle(float radius, TColor color);
  void TraceFlatSquare(const TRectF& rect);
  TPointF Below(float distance) const { return led_.Center.Offset(0, distance); }
  TColor Highlight(int lightnessWhenOff) const;

  TDIB& bitmap_;
  VectorPen pen_;
  const CheckMark& mark_;
  LedGeometry led_;
  int weight_;  // the amount, in 256ths
  TColor light_;
};

CheckPainter::CheckPainter(TDIB& bitmap, const CheckMark& mark)
    : bitmap_(bitmap),
      pen_(bitmap),
      mark_(mark),
      led_(mark),
      weight_(Trunc(mark.Amount * kFullAlpha)),
      light_(BlendColors(mark.OnColor, mark.OffColor, weight_)) {}

void CheckPainter::RoundLed() {
  if (!ColoredRing()) {
    Socket(led_.BedRadius, led_.SocketRadius + 0.5f);
    Rim();
  }
  Lens(led_.BedRadius - 1);
}

void CheckPainter::DarkSocketLed() {
  if (!ColoredRing()) {
    Socket(led_.BedRadius, led_.BedRadius + 0.3f);
    Ring(led_.SocketRadius + 0.2f, led_.Radius + 1, clBlack, kRimOpacity);
  }
  Lens(led_.BedRadius - 1);
}

void CheckPainter::SwellingLed() {
  const float bedRadius = led_.BedRadius + led_.Surround * static_cast<float>(weight_) / kFullAlpha;
  Socket(bedRadius, led_.SocketRadius + 0.5f);
  Rim();
  const float halo = led_.Radius + 0.8f + led_.SocketRadius - led_.BedRadius;
  Ring(halo, halo + led_.Radius + 0.5f - led_.SocketRadius, clWhite, 0.2f);
  Lens(bedRadius - 1);

  const float halfWidth = 0.2f * led_.Radius;
  const float halfHeight = 0.6f * led_.Radius;
  const auto [x, y] = led_.Center;
  bitmap_.FillRectF({x - halfWidth, y - halfHeight, x + halfWidth - 0.5f, y + halfHeight - 0.5f},
                    SolidPixel(mark_.OffColor), weight_, CoverageCurve::Heavy);
}

void CheckPainter::SickleLed() {
  Socket(led_.BedRadius - 0.2f, led_.SocketRadius + 0.5f);
  Rim();
  const float radius = led_.BedRadius - 1;
  const float lensRadius = radius - kGlossInset;
  if (lensRadius <= 0) return;  // a negative radius would draw the lens inside out, past the rim
  const TColor highlight = Highlight(64);
  pen_.SetFill(LinearSpan{Below(-radius), Below(lensRadius)}, Ramp(light_, highlight));
  pen_.FillEllipse(led_.Center, kLensAspect * lensRadius, lensRadius);
  Sickle(radius, highlight);
}

void CheckPainter::BarLed(bool vertical) {
  TRectF bar = TRectF::From(mark_.Rect);
  const auto halveToward = [](float center, float& start, float& end) {
    start = (start + center - 0.5f) / 2;
    end = (end + center - 0.5f) / 2;
  };
  vertical ? halveToward(led_.Center.X, bar.Left, bar.Right)
           : halveToward(led_.Center.Y, bar.Top, bar.Bottom);

  const auto shrink = [&] { bar = bar.Inflated(-mark_.LineWidth / 2, -mark_.LineWidth / 2); };
  const auto fill = [&](int shade) {
    bitmap_.FillRectF(bar, SolidPixel(ColorAddAmount(light_, shade)), kFullAlpha,
                      CoverageCurve::Heavy);
  };
  const auto diagonal = [&] { return LinearSpan{{bar.Left, bar.Top}, {bar.Right, bar.Bottom}}; };
  const TColor highlight = Highlight(32);

  fill(kSocketShade);
  shrink();
  fill(kBedShade);
  pen_.SetFill(diagonal(), Ramp(light_, highlight));
  shrink();
  pen_.FillRect(bar);
  pen_.SetFill(diagonal(), FadingRamp(highlight));
  pen_.FillRect(bar);
}

void CheckPainter::FlatCheck(bool round) {
  const auto side = static_cast<float>(std::min(mark_.Rect.Width(), mark_.Rect.Height()));
  const auto fullShrink = static_cast<float>(Round(0.8 * mark_.LineWidth));
  const float shrink = mark_.Amount * fullShrink;
  const float thickness = std::max(1.2f, 0.1f * side);
  const TRectF outline = TRectF::From(mark_.Rect).Inflated(-shrink, -shrink);
  if (outline.Width() <= 0) return;  // a square shrunk past nothing would trace an inverted path

  if (round) {
    TVectorRenderer& renderer = bitmap_.GetRenderer();
    renderer.BeginPath();
    renderer.AddEllipse(led_.Center.X, led_.Center.Y, outline.Width() / 2, outline.Height() / 2,
                        Winding::Clockwise);
  } else {
    TraceFlatSquare(outline);
  }
  const TColor color = BlendColors(mark_.OffColor, mark_.OnColor, Round(mark_.Amount * 192 + 64));
  pen_.SetLine(ToRenderer(color).Opaque());
  pen_.StrokeEdge(0, thickness);
  bitmap_.GetRenderer().SetLineJoin(Join::Round);  // the initial joins, for what is stroked next
  bitmap_.SyncRendererOrigin();

  const float dot = (side - 5 * thickness - 2 * fullShrink) / 2 * (0.8f + 0.2f * mark_.Amount);
  Ring(0, dot + 0.5f, mark_.OnColor, mark_.Amount);
}

// Leaves the renderer turned.
void CheckPainter::TraceFlatSquare(const TRectF& rect) {
  TRoundRectPathShape shape{rect};
  shape.Corners.fill(
      {rect.Width() / 2, rect.Height() / 2, CornerKind::Round, 0.5f + 0.5f * mark_.Amount});
  bitmap_.AddRoundRectPath(shape);
  bitmap_.RotateRendererAround(led_.Center.X, led_.Center.Y, mark_.Amount * kQuarterTurn / 2);
}

void CheckPainter::Ring(float inner, float outer, TColor color, float opacity) {
  if (outer <= inner || opacity <= 0) return;  // nothing to cover
  pen_.Ring(led_.Center, inner, outer, ToRenderer(color).Opaque(), opacity);
}

void CheckPainter::Socket(float bedRadius, float outerRadius) {
  Ring(bedRadius - kSocketOverlap, outerRadius, ColorAddAmount(light_, kSocketShade),
       kSocketOpacity);
  Ring(0, bedRadius + 0.1f, ColorAddAmount(light_, kBedShade), 1);
}

void CheckPainter::Rim() { Ring(led_.SocketRadius, led_.Radius + 0.5f, clWhite, kRimOpacity); }

// Answers whether the mark has one.
bool CheckPainter::ColoredRing() {
  if (mark_.RingColor == clNone) return false;
  Ring(led_.BedRadius - kSocketOverlap, led_.SocketRadius + 0.5f, mark_.RingColor, kSocketOpacity);
  return true;
}

// Two ellipses, lit from opposite sides: what shows of the first is a glint along the top.
void CheckPainter::Lens(float radius) {
  if (radius <= 0) return;  // a negative radius would draw the lens inside out, past the rim
  const TColor off = mark_.OffColor;
  const int offLuma = Round(0.299 * off.Red() + 0.587 * off.Green() + 0.114 * off.Blue());
  const TColor gloss = BlendColors(mark_.GlossColor, ColorAddAmount(off, offLuma), weight_);

  pen_.SetFill(RadialSpan{Below(radius + 0.5f), 2 * radius},
               Ramp(light_, gloss, 1.4f, RampFlags::Exponential));
  pen_.FillEllipse(led_.Center, kLensAspect * radius, radius);

  const float inner = radius - kGlossInset;
  const float drop = std::max(0.5f, 0.065f * inner);
  if (inner <= drop) return;  // a gloss lower than its drop would have a negative height
  pen_.SetFill(RadialSpan{Below(0.5f - inner), 2 * inner, 1.4f}, Ramp(light_, gloss, 0.1f));
  pen_.FillEllipse(Below(drop), kLensAspect * inner, inner - drop);
}

// The upper half of a thin ring, fading downward.
void CheckPainter::Sickle(float radius, TColor color) {
  const float thickness = std::max(1.0f, led_.Radius / 7);
  const float inner = radius - thickness;
  const float height = radius - thickness / 2;
  if (inner <= 0) return;  // an inner arc of negative radius would bend the wrong way
  pen_.SetFill(LinearSpan{Below(-height), Below(-height / 2)}, FadingRamp(color));
  pen_.Begin(led_.Center.Offset(-radius, 0))
      .ArcTo(led_.Center.Offset(radius, 0), radius, Winding::Clockwise)
      .LineTo(led_.Center.Offset(inner, 0))
      .ArcTo(led_.Center.Offset(-inner, 0), inner, Winding::CounterClockwise)
      .Close()
      .Fill();
}

TColor CheckPainter::Highlight(int lightnessWhenOff) const {
  return ColorAddAmount(light_, lightnessWhenOff + Round(mark_.Amount * 160));
}

}  // namespace

void PaintCheckMark(TDIB& bitmap, const CheckMark& mark) {
  if (RectIsEmpty(mark.Rect)) return;  // an empty cell would give every ring a negative radius
  CheckPainter painter(bitmap, mark);
  // Every light but the flat ones starts a new shape, with no line paint.
  if (mark.Style != VCS_Flat && mark.Style != VCS_FlatRound) bitmap.GetRenderer().ClearLinePaint();
  switch (mark.Style) {
    case VCS_RoundLed: return painter.RoundLed();
    case VCS_RoundLed2: return painter.SickleLed();
    case VCS_RoundLed3: return painter.DarkSocketLed();
    case VCS_Glimra: return painter.SwellingLed();
    case VCS_RectangleLed:
    case VCS_RectangleLedVert: return painter.BarLed(mark.Style == VCS_RectangleLedVert);
    case VCS_Flat:
    case VCS_FlatRound: return painter.FlatCheck(mark.Style == VCS_FlatRound);
  }
}

}  // namespace tidewell
