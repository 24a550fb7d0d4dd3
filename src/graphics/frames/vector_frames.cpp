/*
 * Paints a frame as bands and fills along a path held by the bitmap's renderer, then hands the
 * caller the room left for the content. DrawBtnFrame builds a FramePainter, whose initialisers
 * work out the look, the outline and the content rectangle; Paint then adds the path, strokes the
 * border and lets the style choose a face. The work runs from the outside in, because a band
 * reaches a little under the next layer. Joins, paints and the path belong to the shared renderer,
 * so a step can inherit what an earlier one set.
 */
#include "graphics/frames/vector_frames.h"

#include <algorithm>
#include <numbers>

#include "core/base/color.h"
#include "graphics/dib/dib.h"
#include "graphics/frames/frame_look.h"

namespace tidewell {
namespace {

// Clamped at the middle: a deeper inset would turn the rectangle inside out.
TRectF Inset(const TRectF& rect, float by) {
  return rect.Inflated(-std::min(by, rect.Width() / 2), -std::min(by, rect.Height() / 2));
}

TBtnFrameParams WithRect(TBtnFrameParams params, const TRectF& rect) {
  params.Rect = rect;
  return params;
}

TRectF InnerRect(TBtnFrameParams params) {
  CalcFrameInnerRect(params);
  return params.Rect;
}

TRendererColor Faded(TRendererColor color, int eighths) {
  return color.WithAlpha(color.Alpha() * eighths / 8);
}

// Paints the layers of one frame. All of them follow the one path that the renderer holds.
class FramePainter {
 public:
  FramePainter(const TBtnFrameParams& params, TDIB& bitmap)
      : params_(params), bitmap_(bitmap), renderer_(bitmap.GetRenderer()), look_(LookOf(params)) {}

  // Answers the room that is left for the content.
  TRectF Paint();

 private:
  void Border(BorderLook border);
  void Shadow(BorderLook& border);
  void StrokeBand(float offset, float width);
  void SetBorderPaint(std::optional<TRendererColor> top, TRendererColor bottom, float curve = 0,
                      Flags<RampFlags> flags = {});

  void Face();
  void PlainFace();
  void GradedFace(bool mitered);
  void FlatFace(TRendererColor fill, float rimSteps);
  void OutlineFace();
  void WheelFace();
  void SunkenFace();
  void PadFace(TRendererColor color, const TRectF& area, float glow, float broadRimEnd);
  void FaceWithRim();

  void ArrowBox();
  void PadSeparator();
  void PadHalves();
  void TraceHalfPad(const TRectF& area, CornerIndex outer, CornerIndex inner);

  // Steps are relative to the look's colour: with a Step of 1.5, -8 steps make it 12 levels
  // darker.
  TRendererColor Shade(float steps) const {
    return ColorAddAmount(look_.Color, Round(steps * look_.Step));
  }
  void SetRamp(PaintSlot slot, TRendererColor color, ShadeRamp ramp, Flags<RampFlags> flags = {});
  void SetGlow(PaintSlot slot, const TRectF& area, bool fromLeftEdge = false);

  const TBtnFrameParams& params_;
  TDIB& bitmap_;
  TVectorRenderer& renderer_;
  // Members are initialised in the order of declaration, and outline_ and content_ read look_, so
  // it has to come before them.
  const FrameLook look_;
  const float amount_ = params_.Amount;
  const float lineWidth_ = params_.Metrics->LineWidthF;
  const TRectF outline_ = Inset(params_.Rect, look_.RimWidth + look_.BorderRoom);
  TRectF content_ = InnerRect(WithRect(params_, Inset(params_.Rect, lineWidth_ + look_.BorderRoom)))
                        .Inflated(lineWidth_, lineWidth_);
};

TRectF FramePainter::Paint() {
  // Nothing is drawn here, yet the caller's rectangle still shrinks to the content.
  if (!look_.Visible || params_.Rect.Width() <= 0 || params_.Rect.Height() <= 0) return content_;
  // The pad brings a border of its own.
  if (params_.Border.Has(bsxBlackFill) && look_.BorderRoom > 0 && !look_.Border) {
    // Covers the corners outside the path too, so it has to come before anything that follows the
    // path.
    bitmap_.FillRectAlpha(RoundedRect(params_.Rect), SolidPixel(clBlack));
  }
  // With kCornersOfCurrentPath the caller must have put the path into the renderer already, so
  // none is added.
  if (params_.Corners != kCornersOfCurrentPath) AddFramePath(WithRect(params_, outline_), bitmap_);
  if (look_.Border) Border(*look_.Border);
  if (look_.RimWidth == 0) {
    PlainFace();
  } else {
    Face();
  }
  // Some faces leave the join at miter, which would carry over to the next thing drawn with this
  // renderer.
  renderer_.SetLineJoin(Join::Round);
  return content_;
}

// The band reaches under whatever is drawn inside it next.
void FramePainter::StrokeBand(float offset, float width) {
  // The offset is the band's outer edge, so the extra width goes inward.
  renderer_.SetEdgeBand(offset, width + kSeamOverlap);
  renderer_.Render(RenderMode::Stroke);
}

void FramePainter::SetBorderPaint(std::optional<TRendererColor> top, TRendererColor bottom,
                                  float curve, Flags<RampFlags> flags) {
  if (!top) return renderer_.SetLineColor(bottom);
  // Spans the whole frame rather than the outline, since the border lies outside the outline.
  renderer_.SetLinearGradient(0, params_.Rect.Top, 0, params_.Rect.Bottom, PaintSlot::Line);
  bitmap_.SetRendererGradient(PaintSlot::Line, *top, bottom, curve, flags);
}

void FramePainter::Border(BorderLook border) {
  if (params_.Border.Has(bsxDoubleOutline)) {
    constexpr float kUnderlap = 4;
    renderer_.SetLineColor(ColorShiftByLuminance(border.Base, 120).Opaque());
    // Reaches 4 units past the rim's outer edge, so the border line and the face with its rim are
    // painted over it.
    StrokeBand(border.Thickness + look_.RimWidth, border.Thickness + kUnderlap);
  } else {
    if (border.ShadowDrop > 0) Shadow(border);
    if (params_.Border.Has(bsxMiter)) renderer_.SetLineJoin(Join::Miter);
  }
  if (amount_ > 0 && (params_.Style == FS_SoberCombo || params_.Style == FS_DistinctArrow)) {
    SetBorderPaint(border.Color, Shade(-48), 1, RampFlags::Exponential);
  } else {
    SetBorderPaint(border.TopColor, border.Color);
  }
  StrokeBand(lineWidth_ + look_.RimWidth, lineWidth_);
}

// A translucent border is weakened, since the shadow shows through it.
void FramePainter::Shadow(BorderLook& border) {
  SetBorderPaint(border.TopColor ? std::optional(Faded(*border.TopColor, 3)) : std::nullopt,
                 Faded(border.Color, 3));
  if (border.Color != border.Color.Opaque()) border.Color = Faded(border.Color, 6);
  renderer_.Translate(0, border.ShadowDrop);
  // Moving the band down opens a gap of ShadowDrop above its lower side, which the extra width
  // fills.
  StrokeBand(border.Thickness + look_.RimWidth, border.Thickness + border.ShadowDrop);
  // Undoes the translation, so that the border line and the face are not drawn lower too.
  bitmap_.SyncRendererOrigin();
}

void FramePainter::SetRamp(PaintSlot slot, TRendererColor color, ShadeRamp ramp,
                           Flags<RampFlags> flags) {
  // Taken from the colour given, not from the look: the half pads bring colours of their own.
  const float step = ShadeStepOf(color);
  bitmap_.SetRendererGradientAlpha(slot, color, ramp.From * step, ramp.To * step, ramp.Curve,
                                   flags);
}

// Lays out a gradient that ends at the corners of `area`, halfway across the rim.
void FramePainter::SetGlow(PaintSlot slot, const TRectF& area, bool fromLeftEdge) {
  const float halfWidth = (area.Width() - look_.RimWidth) / 2;
  const float halfHeight = (area.Height() - look_.RimWidth) / 2;
  // An ellipse through the corners of a rectangle has radii of sqrt(2) times its half sides. For
  // an area of 104 by 44 and a rim of 4, the halves are 50 and 20, the vertical radius is 28.3 and
  // the ratio 2.5. From the left edge the width to cover is twice as great, hence the factor 2.
  renderer_.SetEllipticGradient(fromLeftEdge ? area.Left : (area.Left + area.Right) / 2,
                                (area.Top + area.Bottom) / 2, halfHeight * std::numbers::sqrt2, 0,
                                (fromLeftEdge ? 2 : 1) * halfWidth / halfHeight, slot);
}

void FramePainter::FaceWithRim() {
  renderer_.SetEdgeBand(look_.RimWidth, look_.RimWidth + kSeamOverlap);
  renderer_.Render(RenderMode::StrokeThenFill);
}

void FramePainter::Face() {
  if (IsOutlineStyle(params_.Style)) return OutlineFace();
  switch (params_.Style) {
    case FS_SoberFlat:
    case FS_SoberLight:
    case FS_ColorBtn: return FlatFace(look_.Color, look_.Rim.To);
    case FS_SoberGlass:
      // The rim keeps a third of its shade at rest and five sixths when fully pressed.
      return FlatFace(look_.Color.WithAlpha(0xC0), look_.Rim.To * (amount_ / 2 + 1.0f / 3));
    case FS_Pad: return PadFace(look_.Color, content_, amount_, (1 - amount_) * 26);
    case FS_DigiWheel: return WheelFace();
    case FS_SoberSunken: return SunkenFace();
    case FS_SoberCombo: return GradedFace(true);
    case FS_DistinctArrow: GradedFace(true); return ArrowBox();
    case FS_Pad2Color:
      // The graded face needs the frame's own path, so it must precede PadHalves, which traces
      // others.
      GradedFace(true);
      PadSeparator();
      return PadHalves();
    default: return GradedFace(amount_ <= 0);
  }
}

void FramePainter::PlainFace() {
  if (params_.Style == FS_TitleBar) {
    SetGlow(PaintSlot::Fill, content_);
    // At rest both ends are -24, an even darker tone; at an amount of 1 the ramp runs from 40 at
    // the centre to 0.
    SetRamp(PaintSlot::Fill, look_.Color, {amount_ * 64 - 24, (amount_ - 1) * 24, 0.4f});
  } else {
    renderer_.SetFillColor(look_.Color);
  }
  renderer_.Render(RenderMode::Fill);
}

void FramePainter::GradedFace(bool mitered) {
  // Both gradients share this span, which reaches the middle of the rim at top and bottom, so the
  // shades of face and rim stay aligned.
  const TRectF span = outline_.Inflated(0, look_.RimWidth / 2);
  for (const PaintSlot slot : {PaintSlot::Line, PaintSlot::Fill}) {
    renderer_.SetLinearGradient(0, span.Top, 0, span.Bottom, slot);
    SetRamp(slot, look_.Color, slot == PaintSlot::Line ? look_.Rim : look_.Face);
  }
  if (mitered) renderer_.SetLineJoin(Join::Miter);
  FaceWithRim();
}

void FramePainter::FlatFace(TRendererColor fill, float rimSteps) {
  renderer_.SetFillColor(fill);
  renderer_.SetLineColor(Shade(rimSteps));
  renderer_.SetLineJoin(Join::Miter);
  FaceWithRim();
}

// Pressing draws the outline inward by a line's width.
void FramePainter::OutlineFace() {
  const float sunk = amount_ * lineWidth_;
  renderer_.SetLineJoin(Join::Miter);
  if (params_.Style == FS_SoberOutlineFill) {
    renderer_.SetLineColor(ToRenderer(params_.BackColor).WithAlpha(look_.Color.Alpha()));
    renderer_.SetEdgeBand(-sunk, -1);
    renderer_.Render(RenderMode::Stroke);
  }
  renderer_.SetLineColor(look_.Color);
  StrokeBand(look_.RimWidth - sunk, look_.RimWidth);
}

// Lit from the left; with the glow, the rim lights up too, except toward its corners.
void FramePainter::WheelFace() {
  constexpr int kRimFadeStart = 179;
  const float glow = params_.Glow;
  SetGlow(PaintSlot::Fill, content_, true);
  bitmap_.SetRendererGradientAlpha(PaintSlot::Fill, look_.Color, glow * 12 + 18, 0);
  if (glow != 0) {
    const float unlit = look_.Rim.To * look_.Step;
    // Moves from unlit toward the lit level with the square of the glow: from -20 toward 16, half
    // the glow gives -20 + 36 * 0.25 = -11.
    const float lit = unlit + (amount_ * 16 + 16 - unlit) * glow * glow;
    SetGlow(PaintSlot::Line, content_);
    bitmap_.SetRendererGradientShifted(PaintSlot::Line, look_.Color, lit, unlit, kRimFadeStart,
                                       glow * -1.5f);
  } else {
    renderer_.SetLineColor(Shade(look_.Rim.To));
  }
  renderer_.SetLineJoin(Join::Miter);
  FaceWithRim();
}

void FramePainter::SunkenFace() {
  // Pressing shifts face and rim together: the face ramp goes from 6 and 0 steps to 2 and -4.
  const float depth = amount_ * -4;
  SetGlow(PaintSlot::Fill, content_);
  SetRamp(PaintSlot::Fill, look_.Color, {depth + 6, depth}, RampFlags::EaseInOut);
  renderer_.SetLineColor(Shade(depth + look_.Rim.To));
  renderer_.SetLineJoin(Join::Miter);
  FaceWithRim();
}

// A rubber pad with a lamp under it. `glow` lights the rim.
void FramePainter::PadFace(TRendererColor color, const TRectF& area, float glow,
                           float broadRimEnd) {
  // The border decides how bright the lamp gets: the rim starts at 32 steps unlit and rises to 204
  // with bsxSingle, but only to 64 with neither bsxSingle nor bsxDouble; with bsxDouble it goes
  // from 56 to 188.
  const float brightest = params_.Border.Has(bsxSingle) ? 172 : 32;
  const ShadeRamp rim = params_.Border.Has(bsxDouble)
                            ? ShadeRamp{glow * 132 + 56, broadRimEnd}
                            : ShadeRamp{glow * brightest + 32, glow * 11 - 14};
  SetGlow(PaintSlot::Line, area);
  SetRamp(PaintSlot::Line, color, rim, RampFlags::EaseInOut);
  SetGlow(PaintSlot::Fill, area);
  SetRamp(PaintSlot::Fill, color, {amount_ * 24 + 24, -6, 1.0f / 3});
  FaceWithRim();
}

// The darker field for the text, which leaves the arrow's end of the face raised.
void FramePainter::ArrowBox() {
  const TDispMetrics& metrics = *params_.Metrics;
  // Paint returns content_, so this inset also narrows the room that the caller gets; the strip
  // for the arrow comes off the box alone.
  content_ = Inset(content_, static_cast<float>(metrics.IntScale));
  TRect box = RoundedRect(content_);
  box.Right -= metrics.ScaleRound(13);
  const TPixelColor color = SolidPixel(ColorAddAmount(params_.Color, -16));
  bitmap_.FillRoundRectGradient(box, metrics.ScaleRound(2), color, color, kFullAlpha);
}

// Halfway down from the frame's top: half the bottom coordinate would put the groove outside any
// frame that does not start at 0.
void FramePainter::PadSeparator() {
  const int margin = params_.Metrics->IntScale;
  const int row = Round(params_.Rect.Top + (content_.Bottom - params_.Rect.Top) / 2);
  const TRect groove{Round(content_.Left + margin), row, Round(content_.Right - 2 * margin),
                     row + 1};
  bitmap_.FillRectAlpha(groove, ToPixel(ColorAddAmount(look_.Color, -8)));
  bitmap_.FillRectAlpha(groove.Offset(0, 1), ToPixel(look_.Color));
}

// The upper half shows while the button is down and the lower one while it is up. Like the groove,
// they split the frame at its own middle: half the bottom coordinate would put them outside a frame
// that does not start at 0.
void FramePainter::PadHalves() {
  const TRectF& frame = params_.Rect;
  const float middle = (frame.Top + frame.Bottom) / 2;
  const auto halfPad = [&](float top, float bottom, float margin, float overhang) {
    TRectF area = Inset({frame.Left, top, frame.Right, bottom}, margin + 2 * lineWidth_);
    area.Left -= lineWidth_ / 2;
    area.Bottom += lineWidth_ * overhang;
    return InnerRect(WithRect(params_, area));
  };
  // At an amount of 0.25 both halves are painted, the upper rim with a glow of 0.75 and the lower
  // with 0.25; the lower lies on top where they overlap.
  if (amount_ > 0) {
    const TRectF area = halfPad(frame.Top, middle, static_cast<float>(look_.BorderRoom), 1.5f);
    TraceHalfPad(area, kTopLeft, kBottomLeft);
    PadFace(ToRenderer(params_.Color).Opaque(), area, 1 - amount_, (1 - amount_) * -26);
    renderer_.SetLineJoin(Join::Round);
  }
  if (amount_ < 1) {
    const TRectF area = halfPad(middle - lineWidth_ - 1, frame.Bottom, 2, 0.5f);
    TraceHalfPad(area, kBottomLeft, kTopLeft);
    PadFace(ToRenderer(params_.ExtraColor).Opaque(), area, amount_, (1 - amount_) * 26);
  }
}

// The outer left corner keeps the curve of the whole frame, which is twice as high.
void FramePainter::TraceHalfPad(const TRectF& area, CornerIndex outer, CornerIndex inner) {
  TRoundRectPathShape shape = CalcCornerGeometry(WithRect(params_, area));
  // The radii come from a rectangle about half as high as the frame, so 6 becomes 12. The inner
  // corner turns square, where the halves meet.
  shape.Corners[outer].RadiusX *= 2;
  shape.Corners[outer].RadiusY *= 2;
  shape.Corners[inner] = {};
  bitmap_.AddRoundRectPath(shape);
}

}  // namespace

void DrawBtnFrame(TBtnFrameParams& params, TDIB& bitmap) {
  // Without a border an outline style draws nothing, and params.Rect stays as it was.
  if (IsOutlineStyle(params.Style) && params.Border.Empty()) return;
  params.Rect = FramePainter(params, bitmap).Paint();
}

}  // namespace tidewell
