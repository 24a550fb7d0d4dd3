#pragma once

#include <cmath>
#include <optional>
#include <span>
#include <vector>

#include "controls/base/vector_pen.h"
#include "controls/knobs/vector_wheel.h"

namespace tidewell {

// What a knob shows at one moment. Colours are opaque.
struct KnobPose {
  struct PauseMark {
    float Angle;
    bool Lit;
  };

  TPoint Size;
  const TDispMetrics& Metrics;
  TVectorWheelOptions Options;
  bool Disabled;
  bool Held;
  float Press;  // the effect's level, 0..1, which lags behind Held

  float ValueAngle;
  TKnobArc FilledArc;
  std::optional<TKnobArc> LitTicks;
  std::optional<TGhostVectorCircle> Ghost;
  PauseStepMode PauseMode;
  std::vector<PauseMark> PauseMarks;
  std::span<const TRulerTick> Ticks;

  TRendererColor FillColor;
  TRendererColor RailColor;
  std::optional<TRendererColor> RailRingColor;
  TRendererColor OutlineColor;
  TRendererColor OutlineLightColor;
};

// What every layer of a knob is drawn from, and the pen's operations about the knob's centre.
struct KnobScene {
  KnobScene(TDIB& bitmap, const TKnobLook& look, const KnobPose& pose);

  bool HasGear() const { return Look.GearStyle != VWG_None; }
  TRendererColor Ink(bool lit) const { return lit && !Pose.Disabled ? Pose.FillColor : InkColor; }
  // How far the value is turned from straight up, in quarter turns, positive to the left. It is not
  // wrapped: an angle that has gone on past straight down lies beyond 2 or -2.
  float QuartersFromTop() const;

  TPointF At(float radius, float angle) const {
    return Center.Offset(radius * std::cos(angle), -radius * std::sin(angle));
  }
  TPointF AtValue(float radius) const { return At(radius, Pose.ValueAngle); }
  TPointF Above(float distance) const { return Center.Offset(0, -distance); }
  TPointF Below(float distance) const { return Center.Offset(0, distance); }

  void Disc(float radius, TRendererColor color) const { Pen.Disc(Center, radius, color); }
  void Ring(float inner, float outer, TRendererColor color, float opacity = 1) const {
    Pen.Ring(Center, inner, outer, color, opacity);
  }
  // A ring just outside a circle that is filled afterwards, reaching under it to leave no seam.
  void Outline(float radius, float width, TRendererColor color) const;

  // These replace the pen's path.
  const VectorPen& BeginArc(float radius, TKnobArc arc) const;
  const VectorPen& BeginSector(float radius, TKnobArc arc) const;

  VectorPen Pen;
  const TKnobLook& Look;
  const KnobPose& Pose;
  float Radius;
  TPointF Center;
  float Line;
  float Thin;
  float TickReach;          // from a tick's axis to its edge
  TRendererColor InkColor;  // of whatever is not lit
  TRendererColor GearColor;
  TRendererColor CapColor;
};

// 1 for a dark grey such as the default colour, which all lighting was chosen for.
constexpr float RelativeBrightness(TRendererColor color) {
  return Brightness(color) / (255 * 0.27f);
}

}  // namespace tidewell
