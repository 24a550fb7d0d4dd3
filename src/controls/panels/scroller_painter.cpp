/*
 * Paints the track of a scroll bar, its arrows and the marks on its knob into a DIB. The geometry
 * is worked out as if the bar were horizontal, with X along it, and Oriented() or a swap of
 * coordinates turns it at the last step, so one set of formulas serves both orientations. The
 * bar's style picks the track's painting, while the button style picks the kind of arrow and grip.
 * Colours come from the look, and hover and press come in through the pose, so nothing is
 * remembered between calls.
 */
#include "controls/panels/scroller_painter.h"

#include <algorithm>
#include <array>

#include "controls/base/vector_pen.h"
#include "core/base/scope_guard.h"
#include "graphics/dib/dib_scopes.h"
#include "graphics/frames/arrow.h"
#include "graphics/frames/vector_frames.h"

namespace tidewell {
namespace {

// Used with either sign: a focused DarkChannel() takes the negative shade, LitColor() the positive
// one.
constexpr float kFocusShade = 0.5f;

// Keeps references to the look and the pose, so it must not outlive the call that made it. Its
// methods draw over one another, which makes their order matter.
class TrackPainter {
 public:
  TrackPainter(TDIB& bitmap, const ScrollerLook& look, const ScrollerTrackPose& pose)
      : bitmap_(bitmap), look_(look), pose_(pose), line_(look.Metrics.LineWidth) {}

  void Background(int alpha) const {
    const TPixelColor color = SolidPixel(look_.Shades.Color);
    if (look_.BlackBorder) {
      bitmap_.FillFramedRect(Placed(pose_.Client), SolidPixel(clBlack), color, alpha, line_);
    } else {
      bitmap_.FillRectAlpha(Placed(pose_.Client), color, alpha);
    }
  }

  void DarkChannel() const {
    constexpr int kEdgeBrightness = 220;
    const TColor color = pose_.Focused ? look_.Shades.Shade(-kFocusShade) : look_.Shades.Darker;
    bitmap_.FrameRect(Placed(pose_.Track), SolidPixel(clBlack), kFullAlpha, line_);
    // The channel is drawn inside the black frame and, with no overlap, stops right at the knob.
    for (const TRect& stretch : BesideKnob(pose_.Track.Inflated(-line_, -line_), 0)) {
      if (RectIsEmpty(stretch)) continue;
      bitmap_.FillFramedRect(Placed(stretch), SolidPixel(ColorScaleRGB(color, kEdgeBrightness)),
                             SolidPixel(color), kFullAlpha, line_);
    }
  }

  void PageMarks() const {
    constexpr float kOpacity = 0.21875f;
    if (!look_.Options.Has(nbPages)) return;
    const float cell = look_.PageCell;
    // A cell of 15 gives rings with a radius of 5.5, centred 7.5, 22.5 and so on from the start of
    // the track.
    const float radius = cell / 3 + 0.5f;
    const float across = (pose_.Track.Top + pose_.Track.Bottom) / 2.0f;
    const bool vertical = look_.Orientation == trVertical;
    for (int page = 0; page < look_.PageCount; ++page) {
      const float along = pose_.Track.Left + (page + 0.5f) * cell;
      // The ring takes a centre and not a rectangle, so Placed() cannot turn it and the
      // coordinates are swapped here.
      bitmap_.DrawRingAA(vertical ? across : along, vertical ? along : across,
                         radius - 1.2f * line_, radius, SolidPixel(clBlack), kOpacity);
    }
  }

  void WovenChannel() const {
    const TPixelColor frame = SolidPixel(look_.BlackBorder ? clBlack : look_.Shades.Shade(-1.2f));
    bitmap_.FrameRect(Placed(pose_.Client), frame, kFullAlpha, line_);

    const TRect inside = Placed(pose_.Client.Inflated(-line_, -line_));
    // The stretches keep the track's full length, so the clip is what holds them off the frame at
    // the ends.
    const ScopedClip clip(bitmap_, inside);
    // Anchored to the channel and not to a stretch, so the weave matches on both sides of the knob
    // and stays put while the knob moves.
    bitmap_.SetDitherOrigin(inside.Left, inside.Top);
    const ScopeExit resetDither([&] { bitmap_.ResetDitherOrigin(); });
    // The overlap hides the end shadows at the knob: with a line of 1 and a knob from 40 to 60,
    // the stretches end at 41 and start at 59, so those shadows fall on the knob's own pixels 40
    // and 59.
    for (const TRect& stretch : BesideKnob(pose_.Track.Inflated(0, -line_), line_)) {
      if (RectIsEmpty(stretch)) continue;
      Weave(stretch);
      InnerShadow(stretch, frame);
    }
  }

  void SunkenFrame() const {
    // Two frame lines would leave no room between them.
    if (std::min(pose_.Track.Width(), pose_.Track.Height()) <= 2 * line_) return;
    TBtnFrameParams frame{
        .Color = LitColor(),
        .BackColor = look_.Shades.Color,
        .Amount = 1,
        .Rect = TRectF::From(Placed(pose_.Track)),
        .Corners = AllCorners(look_.Options.Has(nbHideArrows) ? BC_Square : BC_Rounded_Light),
        .Style = look_.BtnStyle,
        .Border = {bsxSingle, bsxOpaque},
        .Metrics = &look_.Metrics};
    DrawBtnFrame(frame, bitmap_);
  }

 private:
  TRect Placed(const TRect& rect) const { return Oriented(rect, look_.Orientation); }
  TColor LitColor() const { return look_.Shades.Shade(pose_.Focused ? kFocusShade : 0); }

  // The stretches of `area` before and after the knob, which reach `overlap` under it.
  std::array<TRect, 2> BesideKnob(const TRect& area, int overlap) const {
    // Without a knob the whole area is one stretch. The second is then empty, as a stretch also is
    // when the knob touches that end, so callers skip empty ones.
    if (RectIsEmpty(pose_.Knob)) return {area, TRect{}};
    return {TRect{area.Left, area.Top, pose_.Knob.Left + overlap, area.Bottom},
            TRect{pose_.Knob.Right - overlap, area.Top, area.Right, area.Bottom}};
  }

  void Weave(const TRect& stretch) const {
    const auto thread = [&](int brightness) {
      return SolidPixel(ColorScaleRGB(LitColor(), brightness));
    };
    bitmap_.FillPatternRect(
        Placed(stretch), thread(271), thread(242), thread(253),
        look_.Metrics.IntScale > 1 ? FillPattern::Stripes : FillPattern::Checkerboard);
  }

  void InnerShadow(const TRect& stretch, TPixelColor color) const {
    constexpr int kSideAlpha = 80;
    constexpr int kEndAlpha = 132;
    const auto [left, top, right, bottom] = stretch;
    // The sides stay one pixel thin at every scale, while the ends grow with the line width. The
    // corners get both layers and come out strongest.
    bitmap_.FillRectAlpha(Placed({left, top, right, top + 1}), color, kSideAlpha);
    bitmap_.FillRectAlpha(Placed({left, bottom - 1, right, bottom}), color, kSideAlpha);
    bitmap_.FillRectAlpha(Placed({left, top, left + line_, bottom}), color, kEndAlpha);
    bitmap_.FillRectAlpha(Placed({right - line_, top, right, bottom}), color, kEndAlpha);
  }

  TDIB& bitmap_;
  const ScrollerLook& look_;
  const ScrollerTrackPose& pose_;
  const int line_;
};

// Shared by the arrows and the frameless knob, so that both move from the resting colour to the
// highlight at the same rate.
TRendererColor Ink(const ScrollerLook& look, float hover) {
  const TColor resting = ColorShiftByLuminance(look.Shades.Color, -128);
  return ToRenderer(BlendColors(look.Highlight, resting, Round(hover * kFullAlpha))).Opaque();
}

// Hovering nudges an arrow the way that it points.
TArrowShape ArrowShape(const ScrollerLook& look, const ScrollerButtonPose& pose, int direction) {
  const int last = pose.Rect.Width() - 1;
  // With a width of 17 and a line of 1, both arrows rest at 8; at full hover the start arrow moves
  // to 7 and the end arrow to 9.
  const float inset = Round(0.95 * last / 2) - pose.Hover * look.Metrics.LineWidth;
  const float along = direction < 0 ? inset : last - inset;
  const float across = (pose.Rect.Height() - 1) / 2.0f;
  const bool vertical = look.Orientation == trVertical;
  const float forward = vertical ? -kQuarterTurn : 0;
  const int third = std::min(pose.Rect.Width(), pose.Rect.Height()) / 3;
  // The pressed offset is already in bitmap axes, so it is added after the swap. The minimum size
  // wins on small buttons: at a scale of one, a 12 pixel button has a third of 4 but gets an arrow
  // of 6.
  return {.X = (vertical ? across : along) + pose.PressedOffset.X,
          .Y = (vertical ? along : across) + pose.PressedOffset.Y,
          .Size = static_cast<float>(std::max(look.Metrics.ScaleRound(6), third)),
          .Angle = direction < 0 ? forward + kHalfTurn : forward};
}

// Fine grooves, which sink in by a pixel and lose their shine while the knob is down.
void EtchedGrip(TDIB& bitmap, const ScrollerLook& look, const ScrollerButtonPose& pose) {
  constexpr int kPitch = 3;
  constexpr int kEndMargin = 4;
  constexpr int kShineStart = 3;
  const int margin = look.Orientation == trVertical ? 3 : 2;
  const int sunk = pose.Down;
  const int farSide = pose.Rect.Height() - margin;
  const auto groove = [&](int at, int from, int to, TColor color) {
    bitmap.FillRectAlpha(Oriented(TRect{at, from, at + 1, to}, look.Orientation),
                         SolidPixel(color));
  };
  // On a knob 20 long the grooves are at 4, 7, 10 and 13, or from 5 to 14 while it is down. A
  // length of 8 or less leaves none.
  for (int at = kEndMargin + sunk; at < pose.Rect.Width() - kEndMargin; at += kPitch) {
    groove(at, margin + sunk, farSide - 1 + sunk, look.Shades.Darker);
    if (!pose.Down) groove(at + 1, kShineStart, farSide, look.Shades.Lighter);
  }
}

// Two bars that appear with the pointer: in the middle, or on the edges of a selection.
void BarGrip(TDIB& bitmap, const ScrollerLook& look, const ScrollerButtonPose& pose) {
  const TDispMetrics& metrics = look.Metrics;
  // Fades the grip out on short knobs: at a scale of one, it is gone at a length of 14, half as
  // strong at 16 and full from 18. The test below also ends the work for a knob that is not
  // hovered.
  const float room =
      static_cast<float>(pose.Rect.Width() - metrics.ScaleRound(14)) / metrics.ScaleRound(4);
  const int alpha = Round(pose.Hover * std::min(room, 1.0f) * kFullAlpha);
  if (alpha <= 0) return;

  const TRectF face =
      TRectF::From(pose.Rect.Inflated(-metrics.ThinLineWidth, -metrics.ThinLineWidth));
  const float thickness = metrics.ScaleRound(2);
  // Without a selection the gap brings the bars to the middle: a face 30 long, bars of 2 and a
  // line of 1 give 12, so the bars cover 12 to 14 and 16 to 18.
  const float endGap = look.Options.Has(nbCanSelect)
                           ? metrics.ScaleRound(3)
                           : face.Width() / 2 - thickness - metrics.LineWidth;
  const float sideGap =
      std::max(Round(static_cast<float>(pose.Rect.Height()) / 3), metrics.ScaleRound(3));
  const TRectF grip = face.Inflated(-endGap, -sideGap);

  const int shift =
      look.BtnStyle == FS_SoberLight ? (pose.Down ? 125 : 60) : (pose.Down ? -80 : 55);
  for (const float left : {grip.Left, grip.Right - thickness}) {
    const TRectF bar{left, grip.Top, left + thickness, grip.Bottom};
    bitmap.FillRectF(Oriented(bar, look.Orientation),
                     SolidPixel(ColorShiftByLuminance(pose.Face, shift)), alpha,
                     CoverageCurve::Linear);
  }
}

}  // namespace

// The opaque styles fill the client area first: otherwise see-through buttons show stale pixels.
void PaintScrollerTrack(TDIB& bitmap, const ScrollerLook& look, const ScrollerTrackPose& pose) {
  constexpr int kSimpleAlpha = 224;
  const TrackPainter painter(bitmap, look, pose);
  if (IsOpaqueStyle(look.Style)) painter.Background(kFullAlpha);
  switch (look.Style) {
    case ssDefault: return painter.DarkChannel();
    // Partly see-through, unlike the opaque fill above, and then page marks like the other simple
    // styles.
    case ssSimple: painter.Background(kSimpleAlpha); [[fallthrough]];
    case ssSimpleOpaque:
    case ssSimpleTransparent: return painter.PageMarks();
    case ssSoberOpaque: return painter.WovenChannel();
    case ssSober:
    case ssArrowEnds:
    case ssRoundedEnds: return painter.SunkenFrame();
  }
}

void PaintScrollerArrow(TDIB& bitmap, const ScrollerLook& look, const ScrollerButtonPose& pose,
                        int direction) {
  TArrowShape arrow = ArrowShape(look, pose, direction);
  if (look.BtnStyle == FS_BrelFlat2) return DrawArrowDIB(bitmap, arrow, Ink(look, pose.Hover));

  // A button that does not move when it is pressed thickens its arrow instead.
  const bool thickened = pose.Down && pose.PressedOffset == TPoint{};
  // An arrow of size 10 has a tip of 1.5, which becomes 1.875 when thickened and about 2.34 with
  // full hover as well. Below a size of about 7.3 the minimum of 1.1 applies.
  arrow.Tip = std::max(0.15f * arrow.Size, 1.1f) * (thickened ? 1.25f : 1) * (1 + pose.Hover / 4);
  if (look.BtnStyle == FS_Sober && look.Metrics.LineWidth > 1) {
    constexpr int kShineAlpha = 64;
    TArrowShape shine = arrow;
    shine.Y += 1;
    const int alpha = kShineAlpha - Round(pose.Hover * kShineAlpha);
    // Drawn before the arrow, which covers all but the lower rim. The shine fades to nothing at
    // full hover.
    DrawArrowDIB(bitmap, shine, ToRenderer(clWhite).WithAlpha(alpha), ArrowFlag::Outline);
  }
  DrawArrowDIB(bitmap, arrow, Ink(look, pose.Hover), ArrowFlag::Outline);
}

// The grooves ignore the hover, while the bars need it to show at all.
void PaintScrollerGrip(TDIB& bitmap, const ScrollerLook& look, const ScrollerButtonPose& pose) {
  (look.BtnStyle == FS_BrelFlat2 ? EtchedGrip : BarGrip)(bitmap, look, pose);
}

void PaintFramelessKnob(TDIB& bitmap, const ScrollerLook& look, const ScrollerButtonPose& pose) {
  const TDispMetrics& metrics = look.Metrics;
  TRectF shape = TRectF::From(pose.Rect);
  const float thickness = shape.Height();
  TBtnCornerStyle corners = look.Orientation == trVertical ? BC_Drop_V : BC_Drop_H;
  if (look.Options.Has(nbPages)) {
    // Leaves a dot within the page's ring: at a scale of one, a thickness and a cell of 15 give an
    // inset of 5.5, so the dot is 4 thick inside a ring of radius 5.5.
    const float inset = thickness / 2 - look.PageCell / 3.0f + metrics.ScaleRound(3);
    shape = shape.Inflated(-inset, -inset);
    corners = BC_Rounded_Full;
  } else {
    const float widestMargin = 0.41f * thickness;
    // At a scale of one, a thickness of 10 gives a margin of 3.75 and a bar 2.5 thick; from about
    // 14 on, the 0.41 share takes over, so 20 gives 3.6. A thickness of 4 takes the fixed margin
    // of 2, which leaves nothing to draw.
    const float margin = metrics.ScaleFloat(2) > widestMargin
                             ? metrics.ScaleFloat(2)
                             : std::min((thickness - metrics.ScaleFloat(2.5f)) / 2, widestMargin);
    shape = shape.Inflated(0, -margin);
  }
  if (shape.Width() <= 0 || shape.Height() <= 0) return;

  AddFramePath({.Rect = Oriented(shape, look.Orientation),
                .Corners = AllCorners(corners),
                .Metrics = &metrics},
               bitmap);
  bitmap.GetRenderer().SetFillColor(Ink(look, pose.Hover));
  bitmap.GetRenderer().Render(RenderMode::Fill);
}

}  // namespace tidewell
