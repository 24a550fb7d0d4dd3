/*
 * Derives the measures and colours that a knob's layers share from its look and pose, and starts
 * the pen's arcs and sectors about the knob's centre.
 */
#include "controls/knobs/knob_scene.h"

#include <algorithm>

#include "core/base/color.h"

namespace tidewell {

// The centre lies one radius below the top edge, so a 40 by 60 knob has radius 20 and centre (20,
// 20).
KnobScene::KnobScene(TDIB& bitmap, const TKnobLook& look, const KnobPose& pose)
    : Pen(bitmap),
      Look(look),
      Pose(pose),
      Radius(std::min(pose.Size.X, pose.Size.Y) / 2.0f),
      Center{pose.Size.X / 2.0f, Radius},
      Line(pose.Metrics.LineWidthF),
      Thin(pose.Metrics.ThinLineWidthF),
      TickReach(0.75f * pose.Metrics.HalfLineScale),
      InkColor(ColorShiftByLuminance(pose.RailColor, -kRailDarkening)),
      GearColor(ToRenderer(look.GearColor)),
      CapColor(PressedColor(look.CapColor, look.CapPressedColor, pose.Press)) {}

float KnobScene::QuartersFromTop() const { return (Pose.ValueAngle - kQuarterTurn) / kQuarterTurn; }

void KnobScene::Outline(float radius, float width, TRendererColor color) const {
  Ring(radius + 0.5f - static_cast<float>(kSeamOverlap), radius + width + 0.5f, color);
}

// In two halves, because the ends of an arc that is almost a circle say little about its centre.
const VectorPen& KnobScene::BeginArc(float radius, TKnobArc arc) const {
  // Angles grow counterclockwise, so an arc whose angle falls runs clockwise.
  const Winding winding = arc.From > arc.To ? Winding::Clockwise : Winding::CounterClockwise;
  return Pen.Begin(At(radius, arc.From))
      .ArcTo(At(radius, (arc.From + arc.To) / 2), radius, winding)
      .ArcTo(At(radius, arc.To), radius, winding);
}

const VectorPen& KnobScene::BeginSector(float radius, TKnobArc arc) const {
  // Only a falling arc can become a circle here; its ends would otherwise meet and leave a seam
  // along the radius.
  if (arc.To + kWholeTurn <= arc.From) return Pen.BeginCircle(Center, radius);
  return BeginArc(radius, arc).LineTo(Center).Close();
}

}  // namespace tidewell
