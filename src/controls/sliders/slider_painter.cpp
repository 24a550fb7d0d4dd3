// How a slider's state becomes a pose, and the order of its layers.

#include "controls/sliders/slider_painter.h"

#include "controls/sliders/vector_slider.h"
#include "core/base/arithmetic.h"
#include "core/base/color.h"

namespace tidewell {
namespace {

// Gathers the slider's current state into a SliderPose and then paints from that alone. Pose()
// settles colours, fill, lit ticks and pause marks, and lets up to two handlers adjust them, so it
// has to finish before the painter is made. Paint() then draws from back to front, handing the
// fill that Rail() returns to Handle() for its reflection. The pose refers to the layout, metrics
// and ticks instead of owning them, so it must not outlive the paint.
constexpr int kDisabledDimming = 96;

// Moved as the thin lines are, so that the rail ends where its outermost ticks do.
TravelSpan OnLineCenters(const SliderLayout& layout, TravelSpan span) {
  return {span.Start - layout.EvenLineShift, span.End - layout.EvenLineShift};
}

TRectF RailRect(const SliderLayout& layout, const TSliderLook& look, float press) {
  const auto [top, bottom] = OnLineCenters(layout, {layout.TravelTop, layout.TravelBottom});
  // Half of the growth goes to each side, so the rail stays centred: from size 2 to 6 at a press
  // of 0.5 it gains 1 pixel left and right.
  const float swelling = press * (look.RailPressedSize - look.RailSize) / 2;
  return TRectF{layout.RailLeft, top, layout.RailRight, bottom}.Inflated(swelling, 0);
}

}  // namespace

void TVectorSlider::Paint() {
  TDIB* bitmap = Canvas().Bitmap();
  if (!bitmap) return;
  const std::optional<SliderPose> pose = Pose();
  if (!pose) return;
  const SliderPainter painter(*bitmap, Look(), *pose);
  const std::optional<Capsule> fill = painter.Rail();
  painter.PauseMarks();
  painter.Ruler();
  if (Min() < Max()) painter.Handle(fill);
}

std::optional<SliderPose> TVectorSlider::Pose() {
  const bool disabled = Options().Has(wwShowDisabled);
  const TColor fillColor = ColorAddAmount(look_.FillColor, disabled ? -kDisabledDimming : 0);
  TParams_VectorSlider params{ToPixel(PressedColor(fillColor, look_.FillPressedColor, FillPress())),
                              OnLineCenters(layout_, ValueSpan(ShownPosition())),
                              layout_.ShadowSize};
  // A handler may destroy the slider, so no member may be touched after it until this has been
  // checked.
  const Weak alive(this);
  if (const auto handler = OnAdjustParams) handler(*this, params);
  if (!alive) return std::nullopt;

  const TRendererColor railColor = ToRenderer(RailColor()).Opaque();
  SliderPose pose{.Layout = layout_,
                  .Metrics = Metrics(),
                  .Options = VectorOptions(),
                  .Press = FXLevel(),
                  .RailColor = railColor,
                  .InkColor = ShiftedByBrightness(railColor, -kRailDarkening),
                  .FillColor = ToRenderer(params.FillColor).Opaque(),
                  .RailFillColor = ToRenderer(params.FillColor).Opaque(),
                  .Rail = RailRect(layout_, look_, FillPress()),
                  .RailFill = params.Fill,
                  .LitTicks = LitTicks(params.Fill),
                  .Handle = HandleRect(ShownPosition()),
                  .ShadowSize = params.ShadowSize};
  // LitTicks was worked out before this call, so a handler here moves the rail's fill but not the
  // lit ticks.
  if (!AdjustFilling(pose)) return std::nullopt;

  pose.Ticks = RulerTicks();
  if (GetPauseStepMode() != PauseStepMode::Active) return pose;
  for (const int step : PauseSteps()) {
    const float row = layout_.RowAt(PositionOf(step), VectorOptions().Has(vwSnapRuler));
    pose.PauseMarks.push_back({row, step == Value() && !disabled});
  }
  return pose;
}

bool TVectorSlider::AdjustFilling(SliderPose& pose) {
  const auto handler = OnAdjustFilling;
  if (!handler || look_.RailStyle != VSR_Line || !VectorOptions().Has(vwFillRail)) return true;
  // The handler gets whole pixels, so a fill from 9.5 to 20.5 comes back as 9 to 20 even if it
  // changes nothing. Only Top, Bottom and the colour are read back.
  TSliderFilling filling{ToColor(pose.FillColor).WithAlpha(0),
                         look_.FillPressedColor,
                         {Trunc(pose.Rail.Left), Trunc(pose.RailFill.Start), Trunc(pose.Rail.Right),
                          Trunc(pose.RailFill.End)}};
  const Weak alive(this);
  handler(*this, filling);
  const TRectF rect = TRectF::From(filling.Rect);
  pose.RailFillColor = ToRenderer(filling.Color).Opaque();
  pose.RailFill = {rect.Top, rect.Bottom};
  return static_cast<bool>(alive);
}

TravelSpan TVectorSlider::LitTicks(TravelSpan fill) const {
  if (VectorOptions().Has(vwFillRuler)) return fill;
  if (look_.PauseStepStyle != VSPS_InRuler || !RestsOnPauseStep()) return {};
  const float row = layout_.RowAt(TargetPosition(), VectorOptions().Has(vwSnapRuler));
  // One row high, so it holds just the tick on the step: 11.5 to 12.5 for row 12.
  return {row - 0.5f, row + 0.5f};
}

}  // namespace tidewell
