// How a knob's state becomes a pose, and the order of its layers.

#include "controls/knobs/knob_painter.h"

#include <algorithm>

#include "graphics/dib/scratch_pool.h"

namespace tidewell {
namespace {

// 13.5 degrees, so the two sides together span 27.
constexpr float kEndlessFillReach = 3 * kHalfTurn / 40;  // on each side of the value

}  // namespace

void TVectorWheel::Paint() {
  TDIB* bitmap = Canvas().Bitmap();
  if (!bitmap) return;
  // Runs the event handlers, which may destroy this control. An empty result means it is gone, so
  // nothing of it may be touched afterwards.
  const std::optional<KnobPose> pose = AdjustedPose();
  if (!pose) return;
  KnobPainter painter(*bitmap, Look(), *pose);
  // Each layer hands the next its measure: the rail leaves a radius for the gear, the gear or rim
  // shapes the cap, and the cap tells the pointer where to go.
  painter.PauseMarks();
  const float gearRadius = painter.Rail();
  const CapShape cap = painter.GearOrRim(gearRadius);
  painter.Pointer(painter.Cap(cap));
}

// Both at rest and pressed: measured at rest only, a press that grows the cap and its shadow would
// paint beyond the rect and leave stale pixels behind.
TRect TVectorWheel::MeasureOutsideRect() {
  // Only the extent that the painter gathers is wanted, so a single pixel is enough to draw on.
  const ScratchDIB scratch = GetScratchDIB(1, 1);
  KnobPose pose = Pose(look_.FillColor);
  TRect extent = GetSizeRect();
  for (const float press : {0.0f, 1.0f}) {
    pose.Press = press;
    KnobPainter painter(*scratch, Look(), pose);
    painter.PauseMarks();
    painter.Cap(painter.GearOrRim(painter.Rail()));
    extent = Enclosure(extent, painter.Extent());
  }
  return extent;
}

// Only ever enlarges the extent: by a square around the centre, then further down for a shadow. A
// gear reaching 40 pixels with a shadow size of 0.1 passes 40.5 and 44.
void KnobPainter::Cover(float radius, float depth) {
  const auto [x, y] = scene_.Center;
  extent_ = Enclosure(extent_, RoundedRect(TRectF{x, y, x, y}.Inflated(radius, radius)));
  extent_.Bottom = std::max(extent_.Bottom, RoundUp(y + depth));
}

// The pointer angle and filled arc follow the shown position, while lit ticks and pause marks
// follow the target and the steps.
KnobPose TVectorWheel::Pose(TColor fillColor) const {
  const auto shown = static_cast<float>(ShownPosition());
  const auto target = static_cast<float>(TargetPosition());
  KnobPose pose{.Size = {Width(), Height()},
                .Metrics = Metrics(),
                .Options = VectorOptions(),
                .Disabled = Options().Has(wwShowDisabled),
                .Held = Pressed(),
                .Press = FXLevel(),
                .ValueAngle = look_.AngleAt(shown),
                .FilledArc = GetArcAngles(shown, kEndlessFillReach),
                .PauseMode = GetPauseStepMode(),
                .Ticks = RulerTicks(),
                .FillColor = ToRenderer(fillColor).Opaque(),
                .RailColor = ToRenderer(RailColor()).Opaque(),
                .OutlineColor = ToRenderer(GearOutColor()),
                .OutlineLightColor = ToRenderer(GearOutLightColor())};
  if (RailRingColor() != clNone) pose.RailRingColor = ToRenderer(RailRingColor()).Opaque();

  if (VectorOptions().Has(vwFillRuler)) {
    pose.LitTicks = GetArcAngles(target, 0);
  } else if (look_.PauseStepStyle == VWPS_InRuler && RestsOnPauseStep()) {
    // Both ends are the same angle, that of the step it rests on.
    pose.LitTicks = {look_.AngleAt(target), look_.AngleAt(target)};
  }
  if (pose.PauseMode != PauseStepMode::Active) return pose;
  for (const int step : PauseSteps()) {
    pose.PauseMarks.push_back(
        {look_.AngleAt(static_cast<float>(PositionOf(step))), step == Value()});
  }
  return pose;
}

// Handlers run before the pose is built, so whatever they change in the control is already in it.
std::optional<KnobPose> TVectorWheel::AdjustedPose() {
  const Weak alive(this);
  TParams_VectorWheel params{
      ToColor(PressedColor(look_.FillColor, look_.FillPressedColor, FillPress()))};
  if (const auto handler = OnAdjustParams) handler(*this, params);
  if (!alive) return std::nullopt;

  std::optional<TGhostVectorCircle> ghost;
  if (const auto handler = OnGhostVectorCircle; handler && look_.HasGauge()) {
    // The ghost is stored first and passed from there, so the handler's edits reach the pose.
    handler(*this, ghost.emplace(TGhostVectorCircle{
                       .ValueAngle = look_.AngleAt(static_cast<float>(ShownPosition()))}));
  }
  if (!alive) return std::nullopt;

  KnobPose pose = Pose(params.FillColor);
  pose.Ghost = ghost;
  return pose;
}

}  // namespace tidewell
