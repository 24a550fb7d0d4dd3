// What a slider's handle travels over: the rail, the pause marks and the ruler.

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "controls/sliders/slider_painter.h"
#include "core/base/color.h"

namespace tidewell {
namespace {

// Paints the three layers beneath the handle, working in the track frame and turning coordinates
// through ToControl() only when they reach the pen or bitmap. Rail() draws the empty bed first and
// lays the value's fill over it with the same bulge. PauseMarks() and Ruler() treat left and right
// alike: SideTowards() gives the edges and a sign, and the drawing measures outwards with it.
// Colours, fill and lit rows come ready from the pose.
constexpr float kRulerGap = 2;          // from the rail, in line widths
constexpr float kCarvedRulerInset = 3;  // likewise, from the sides
constexpr int kInterFillAlpha = 56;
constexpr int kCarvedGroove = 120;  // the groove in a carved plate is lighter than the plate

struct RulerStyle {
  float SmallTickLength;  // of the room beside the rail
  int SmallTickAlpha;
  bool Inward;
  bool InterFill;
};

// Indexed by TVectorSliderRulerStyle, so the order must match that enum and a new style needs its
// row here. Ruler() returns before the None row could be used.
constexpr RulerStyle kRulerStyles[] = {
    /* None        */ {},
    /* Transparent */ {1, 96, false, false},
    /* RulerIn     */ {1.0f / 2, kFullAlpha, true, false},
    /* RulerOut    */ {2.0f / 3, kFullAlpha, false, false},
    /* InterFillIn */ {1.0f / 2, kFullAlpha, true, true},
    /* InterFill   */ {2.0f / 3, kFullAlpha, false, true},
};

}  // namespace

// Ticks, pause marks and the bands between ticks are in the rail's colour, unless they are lit;
// on a carved plate, which is of that colour too, only the lit ones stand out.
TRendererColor SliderPainter::MarkColor(bool lit) const {
  return lit ? pose_.FillColor : pose_.InkColor;
}

std::optional<Capsule> SliderPainter::Rail() const {
  if (look_.RailStyle == VSR_None) return std::nullopt;
  const float bulge = RailBed();
  const auto [start, end] = pose_.RailFill;
  // On a line rail an empty span draws nothing. Other rails still fill it, and the bulges alone
  // then make a small lens.
  if (!pose_.Options.Has(vwFillRail) || (look_.RailStyle == VSR_Line && start == end)) {
    return std::nullopt;
  }
  const Capsule fill{{pose_.Rail.Left, start, pose_.Rail.Right, end}, bulge};
  FillCapsule(fill, pose_.RailFillColor);
  return fill;
}

// Draws the empty rail, and answers how much the ends of its groove bulge.
float SliderPainter::RailBed() const {
  const float line = pose_.Metrics.LineWidthF;
  if (look_.RailStyle == VSR_Line) {
    // Half the rail's width, but at most four line widths: with a line of 1, a rail of 2 bulges by
    // 1 and one of 20 by 4.
    const float bulge = std::min<float>(Round(pose_.Rail.Width() / 2), 4 * line);
    FillCapsule({pose_.Rail, bulge}, pose_.InkColor);
    return bulge;
  }
  if (look_.RailStyle == VSR_Carved) {
    pen_.SetFill(pose_.InkColor);
    pen_.FillRoundRect(
        pose_.Layout.ToControl(TRectF::From({0, 0, pose_.Layout.Breadth, pose_.Layout.Length})),
        pose_.Layout.CarvedMargin);
    FillCapsule({pose_.Rail, 2 * line}, ShiftedByBrightness(pose_.InkColor, kCarvedGroove));
    return 2 * line;
  }
  GaugeBed();
  return line;
}

void SliderPainter::GaugeBed() const {
  struct Shades {
    int Outline;  // of the ink
    int Groove;   // of the rail's own colour
  };
  const Shades shades = look_.RailStyle == VSR_GaugeDarkCenter      ? Shades{0, -255}
                        : look_.RailStyle == VSR_GaugeDarkCenterAlt ? Shades{-160, -170}
                                                                    : Shades{0, -32};
  const float line = pose_.Metrics.LineWidthF;
  const float outline = line * look_.RailOutline;
  // Larger than the groove on all sides and drawn before it, so that what remains visible around
  // the groove is the outline.
  const TRectF bed = pose_.Rail.Inflated(outline, outline);
  const TRendererColor bedColor = ShiftedByBrightness(pose_.InkColor, shades.Outline);

  if (look_.RailStyle == VSR_Gauge) {
    constexpr float kRunOut = 0.15f;  // of the handle's height
    // At least half the rail's width, so that the rounding starts no earlier than the rail's end.
    // With a rail of 16 and an outline of 1 the bed is 18 wide and rounded by 9, and it reaches 8
    // + 1 = 9 beyond the rail.
    const float runOut =
        std::max<float>(Round(pose_.Handle.Height() * kRunOut), pose_.Rail.Width() / 2);
    pen_.SetFill(bedColor);
    pen_.FillRoundRect(pose_.Layout.ToControl(bed.Inflated(0, runOut)), bed.Width() / 2);
  } else {
    FillCapsule({bed, line}, bedColor);
  }
  FillCapsule({pose_.Rail, line}, ShiftedByBrightness(pose_.RailColor, shades.Groove));
}

// The bulge places the control point of each end's curve, and the curve itself goes half as far: a
// bulge of 4 adds 2 pixels. A rail without width draws nothing.
void SliderPainter::FillCapsule(const Capsule& capsule, TRendererColor color) const {
  const auto [left, top, right, bottom] = capsule.Rect;
  if (right <= left) return;
  const float middle = (left + right) / 2;
  const auto at = [this](float x, float y) { return pose_.Layout.ToControl(TPointF{x, y}); };
  pen_.SetFill(color);
  pen_.Begin(at(left, top))
      .QuadraticTo(at(middle, top - capsule.Bulge), at(right, top))
      .LineTo(at(right, bottom))
      .QuadraticTo(at(middle, bottom + capsule.Bulge), at(left, bottom))
      .Fill();
}

// The rail's edge comes from the pose and not the layout, so the ruler's baseline follows the rail
// as it swells under a press.
SliderPainter::Side SliderPainter::SideTowards(float outward) const {
  const SliderLayout& layout = pose_.Layout;
  const float inset =
      look_.RailStyle == VSR_Carved ? kCarvedRulerInset * pose_.Metrics.LineWidthF : 0;
  if (outward < 0) return {-1, pose_.Rail.Left, layout.RulerLeft + inset};
  return {1, pose_.Rail.Right, layout.RulerRight - inset};
}

// Across the travel, from one column to another.
void SliderPainter::Bar(float from, float to, float row, float thickness, TRendererColor color,
                        int alpha) const {
  const float top = pose_.Layout.LineCenter(row) - thickness / 2;
  const TRectF bar{std::min(from, to), top, std::max(from, to), top + thickness};
  pen_.Bitmap().FillRectF(pose_.Layout.ToControl(bar), ToPixel(color), alpha,
                          CoverageCurve::Linear);
}

void SliderPainter::PauseMarks() const {
  for (const SliderPose::PauseMark& mark : pose_.PauseMarks) {
    // A rail panned to the right has marks only on its left, and the reverse; without a pan both
    // sides get them.
    if (look_.RulerPan >= 0) PauseMark(SideTowards(-1), mark);
    if (look_.RulerPan <= 0) PauseMark(SideTowards(1), mark);
  }
}

void SliderPainter::PauseMark(const Side& side, const SliderPose::PauseMark& mark) const {
  constexpr float kTallMark = 5;  // along the travel, unscaled
  const TDispMetrics& metrics = pose_.Metrics;
  const TRendererColor color = MarkColor(mark.Lit);
  const float gap = metrics.ScaleRound(SliderLayout::kPauseMarkGap);
  const float size = metrics.ScaleRound(PauseMarkSize(look_.PauseStepStyle));
  const auto column = [&](float beyond) { return side.RulerEdge + side.Outward * beyond; };
  const auto point = [&](float beyond, float down) {
    return pose_.Layout.ToControl(
        TPointF{column(beyond), pose_.Layout.LineCenter(mark.Row) + down});
  };

  if (look_.PauseStepStyle == VSPS_Dot) {
    pen_.Disc(point(gap + size / 2, 0), size / 2 + 0.5f, color);
  } else if (look_.PauseStepStyle == VSPS_HorseShoe) {
    const float line = metrics.LineWidthF;
    const float radius =
        (metrics.ScaleRound(kTallMark) - line) / 2 * (pose_.Layout.Horizontal ? 1.5f : 1);
    const float tips = size - radius - line / 2;
    pen_.SetLine(color);
    pen_.Begin(point(tips, -side.Outward * radius))
        .ArcTo(point(tips, side.Outward * radius), radius, Winding::Clockwise)
        .Stroke(line);
  } else {
    // Only the bar and ruler styles get here: HasPauseMarks() is false for VSPS_InRuler and
    // VSPS_None, which leaves the pose without marks.
    const float thickness =
        look_.PauseStepStyle == VSPS_Bar ? metrics.ScaleFloat(kTallMark) : metrics.ThinLineWidthF;
    Bar(column(gap), column(gap + size), mark.Row, thickness, color);
  }
}

void SliderPainter::Ruler() const {
  if (look_.RulerStyle == VSRU_None || pose_.Ticks.empty()) return;
  RulerSide(SideTowards(-1));
  RulerSide(SideTowards(1));
}

void SliderPainter::RulerSide(const Side& side) const {
  const RulerStyle& style = kRulerStyles[look_.RulerStyle];
  const float baseline = side.RailEdge + side.Outward * kRulerGap * pose_.Metrics.LineWidthF;
  // Skips a side where the pan or a wide rail leaves no room. With the right rail edge at 20 and a
  // line of 1 the baseline is 22, so a ruler edge of 21 gives -1.
  if ((side.RulerEdge - baseline) * side.Outward < 0) return;
  const float root = style.Inward ? side.RulerEdge : baseline;
  // Signed, so that one formula finds the tips in both directions. With the baseline at 22 and the
  // ruler's edge at 40, a small tick of size 1 runs from 22 to 34 at two thirds, or inward from 40
  // to 31 at a half.
  const float reach = (style.Inward ? baseline : side.RulerEdge) - root;

  const auto rowOf = [&](const TRulerTick& tick) {
    return pose_.Layout.RowAt(tick.Position, pose_.Options.Has(vwSnapRuler));
  };
  const auto tipOf = [&](const TRulerTick& tick) {
    return root + reach * std::abs(tick.Size) * (tick.IsBig() ? 1 : style.SmallTickLength);
  };

  for (const TRulerTick& tick : pose_.Ticks) {
    const float row = rowOf(tick);
    // Tested with the row it is drawn on, snapped or not, since the lit span was computed with the
    // same option.
    Bar(root, tipOf(tick), row, pose_.Metrics.ThinLineWidthF,
        MarkColor(pose_.LitTicks.Contains(row)), tick.IsBig() ? kFullAlpha : style.SmallTickAlpha);
  }

  // Between each tick and the one before it, a quadrilateral from the baseline to their ends, over
  // the ticks, which it tints.
  if (style.InterFill) {
    // Starts at the baseline and not at the root, so with inward ticks the band fills what they
    // leave free beside the rail.
    const auto at = [&](float column, const TRulerTick& tick) {
      return pose_.Layout.ToControl(TPointF{column, pose_.Layout.LineCenter(rowOf(tick))});
    };
    pen_.SetFill(MarkColor(false).WithAlpha(kInterFillAlpha));
    for (std::size_t i = 1; i < pose_.Ticks.size(); ++i) {
      const TRulerTick& previous = pose_.Ticks[i - 1];
      const TRulerTick& tick = pose_.Ticks[i];
      pen_.Begin(at(baseline, previous))
          .LineTo(at(tipOf(previous), previous))
          .LineTo(at(tipOf(tick), tick))
          .LineTo(at(baseline, tick))
          .Close()
          .Fill();
    }
  }
}

}  // namespace tidewell
