// What lies around a knob and does not turn: the pause marks, and a gauge, a line or a ruler.

#include <algorithm>

#include "controls/knobs/knob_painter.h"

namespace tidewell {
namespace {

constexpr float kSameAngle = 1e-4f;  // forgives the rounding of a tick that lies on a value
constexpr int kGhostAlpha = 32;
constexpr int kDisabledFillAlpha = 96;
constexpr int kInterFillAlpha = 56;

// How far a pause mark reaches outward.
float PauseMarkSize(const KnobScene& scene) {
  const float share = 0.1f * scene.Radius;
  switch (scene.Look.PauseStepStyle) {
    case VWPS_Dot: return std::max(2 * scene.TickReach, std::min(5 * scene.Line, share));
    case VWPS_Arc: return 2 * scene.TickReach;
    case VWPS_Arrow: return share;
    default: return scene.TickReach + 0.5f + 2 * scene.Line;
  }
}

void DrawPauseMark(const KnobScene& scene, const KnobPose::PauseMark& mark, float foot,
                   float size) {
  const TRendererColor color = scene.Ink(mark.Lit);
  const auto around = [&](float reach) { return TKnobArc{mark.Angle + reach, mark.Angle - reach}; };
  switch (scene.Look.PauseStepStyle) {
    case VWPS_Dot:
      return scene.Pen.Disc(scene.At(foot + size / 2, mark.Angle), size / 2 + 0.5f, color);
    case VWPS_Arc:
      scene.Pen.SetLine(color);
      return scene.BeginArc(foot + size / 2, around(0.05f)).Stroke(size);
    case VWPS_Arrow:
      scene.Pen.SetFill(color);
      return scene.BeginArc(foot, around(0.1f)).LineTo(scene.At(foot + size, mark.Angle)).Fill();
    default:
      return scene.Pen.Line(scene.At(foot + scene.TickReach, mark.Angle),
                            scene.At(foot + 2 * scene.Line + 0.5f, mark.Angle),
                            scene.TickReach + 0.5f, color);
  }
}

TKnobArc WholeSweep(const TKnobLook& look) { return {look.AngleAt(0), look.AngleAt(1)}; }

// The gear's radius inside a rail that it must keep clear of.
float GearInside(const KnobScene& scene, float radius) {
  return std::min<float>(Round(radius * scene.Look.GearSize), radius - 2 * scene.Line);
}

// The light that a shallow dish catches at its bottom.
RadialSpan DishLight(const KnobScene& scene, float radius) {
  return {scene.Below(radius), 2 * radius, 1.5f};
}

void DrawGaugeFace(const KnobScene& scene, float radius) {
  constexpr float kNarrowGap = kHalfTurn / 5;  // too narrow to outline
  const TKnobLook& look = scene.Look;
  const bool outlinesGap = look.EndAngle - look.StartAngle > kNarrowGap;
  const bool flat = look.RailStyle == VWR_FlatGauge;
  if (look.IsFullCircle()) {
    scene.Outline(radius, scene.Thin, scene.InkColor);
    if (flat) return scene.Disc(radius + 0.5f, scene.Pose.RailColor);  // a plain disc, no path
    scene.Pen.BeginCircle(scene.Center, radius);
  } else if (outlinesGap) {
    scene.Pen.SetLine(scene.InkColor);
    scene.BeginSector(radius, WholeSweep(look))
        .StrokeEdge(scene.Thin, scene.Thin + static_cast<float>(kSeamOverlap));
  } else {
    scene.Disc(radius + scene.Thin + 0.5f, scene.InkColor);
    scene.BeginSector(radius, WholeSweep(look));
  }

  if (flat) {
    scene.Pen.SetFill(scene.Pose.RailColor);
  } else {
    scene.Pen.SetFill(DishLight(scene, radius),
                      LitColor{scene.Pose.RailColor, {0, -12, 0, RampFlags::EaseInOut}});
  }
  scene.Pen.Fill();
}

float DrawGauge(const KnobScene& scene) {
  const KnobPose& pose = scene.Pose;
  // A knob thinner than its outline would give the gauge a negative radius, and its sector would
  // lie on the far side of the centre.
  const float radius = std::max(scene.Radius - scene.Thin, 0.0f);
  DrawGaugeFace(scene, radius);
  if (pose.Ghost) {
    scene.Pen.SetFill(ToRenderer(pose.Ghost->Color).WithAlpha(kGhostAlpha));
    scene.BeginSector(radius, pose.Ghost->Arc).Fill();
  }
  scene.Pen.SetFill(pose.Disabled ? pose.FillColor.WithAlpha(kDisabledFillAlpha) : pose.FillColor);
  scene.BeginSector(radius, pose.FilledArc).Fill();
  return GearInside(scene, radius);
}

float DrawLineRail(const KnobScene& scene) {
  const float width = Round(std::clamp(0.05f * scene.Radius, 1.0f, 2 * scene.Line));
  const float inner = scene.Radius - width;
  if (scene.Look.IsFullCircle()) {
    scene.Ring(inner + 0.5f, scene.Radius + 0.5f, scene.InkColor);
  } else {
    scene.Pen.SetLine(scene.InkColor);
    scene.BeginArc(inner + width / 2, WholeSweep(scene.Look)).Stroke(width);
  }
  return GearInside(scene, inner);
}

// Every tick starts at one radius. A negative length points inward.
struct RulerBand {
  float Root;
  float BigLength;
  float SmallLength;

  float TipOf(const TRulerTick& tick) const {
    return Root + std::abs(tick.Size) * (tick.IsBig() ? BigLength : SmallLength);
  }
};

float GearInsideRuler(const KnobScene& scene) {
  const float radius = scene.Radius;
  const float room =
      std::max(radius - 2 * scene.Line, std::min<float>(Round(radius * 14 / 15), radius - 1));
  return Round(room * scene.Look.GearSize);
}

// A gear at rest falls short of its radius by part of a dent, and the ruler follows it inward.
float DentAllowance(const KnobScene& scene, float gearRadius) {
  const bool toothed = scene.Look.GearStyle == VWG_Smooth || scene.Look.GearStyle == VWG_Cog;
  return toothed ? gearRadius * scene.Look.DentSize / 2 - 1 : 0;
}

struct SegmentEnd {
  float Position;
  float Tip;  // a radius
};

// Fills the band from one tick to the next, stopping `gap` pixels short of each.
void FillBetween(const KnobScene& scene, float root, SegmentEnd from, SegmentEnd to, float gap) {
  const TKnobArc arc{scene.Look.AngleAt(from.Position), scene.Look.AngleAt(to.Position)};
  const float innermost = std::min({root, from.Tip, to.Tip});
  if ((arc.From - arc.To) * innermost <= 2 * gap) return;  // it would turn inside out

  const auto start = [&](float radius) { return scene.At(radius, arc.From - gap / radius); };
  const auto end = [&](float radius) { return scene.At(radius, arc.To + gap / radius); };
  // Decided from the inset arc: just over a half turn apart, an inset arc shorter than that would
  // be drawn the wrong way round.
  const auto size = [&](float radius) {
    return arc.From - arc.To - 2 * gap / radius > kHalfTurn ? ArcSize::Large : ArcSize::Small;
  };
  const float meanTip = (from.Tip + to.Tip) / 2;
  scene.Pen.Begin(start(from.Tip))
      .ArcTo(end(to.Tip), meanTip, Winding::Clockwise, size(meanTip))
      .LineTo(end(root))
      .ArcTo(start(root), root, Winding::CounterClockwise, size(root))
      .Fill();
}

RulerBand TickBand(const KnobScene& scene, float gearRadius, float halfWidth) {
  const TVectorWheelRailStyle style = scene.Look.RailStyle;
  const float outer = scene.Radius - halfWidth + 0.5f;
  const float inner = std::min(outer, gearRadius + halfWidth + 1.5f * scene.Line - 0.5f) -
                      DentAllowance(scene, gearRadius);
  // Where a small tick ends that stops short of the outer radius by this share of the room.
  const auto smallTip = [&](float share) {
    return std::max(outer - 2 * halfWidth - share * (outer - inner - 2 * halfWidth), inner);
  };
  if (style == VWR_RulerOut || style == VWR_InterFill) {
    return {inner, outer - inner, smallTip(0.4f) - inner};
  }
  const float underGear = gearRadius / 3 * (scene.Look.CapStyle == VWC_GearGlass ? 1 : 2);
  const float bigTip = style == VWR_RulerIn        ? underGear
                       : style == VWR_RulerInVesko ? inner + 2
                                                   : inner;
  return {outer, bigTip - outer, smallTip(0.5f) - outer};
}

// It is as high as the small ticks, whatever ticks it lies between.
void DrawInterFill(const KnobScene& scene, const RulerBand& ticks, float halfWidth) {
  const float margin = halfWidth / 3;
  const std::span<const TRulerTick> all = scene.Pose.Ticks;
  scene.Pen.SetFill(scene.InkColor.WithAlpha(kInterFillAlpha));
  for (std::size_t i = 1; i < all.size(); ++i) {
    const auto heightAt = [&](const TRulerTick& tick) {
      return SegmentEnd{tick.Position,
                        ticks.Root + std::abs(tick.Size) * ticks.SmallLength + margin};
    };
    FillBetween(scene, ticks.Root - margin, heightAt(all[i - 1]), heightAt(all[i]),
                halfWidth + scene.Line * 2 / 3);
  }
}

void DrawTicks(const KnobScene& scene, float gearRadius) {
  const TKnobLook& look = scene.Look;
  const float halfWidth = scene.TickReach + 0.5f;
  const RulerBand band = TickBand(scene, gearRadius, halfWidth);
  if (look.RailStyle == VWR_InterFillIn || look.RailStyle == VWR_InterFill) {
    DrawInterFill(scene, band, halfWidth);
  }

  std::span<const TRulerTick> ticks = scene.Pose.Ticks;
  if (look.IsFullCircle() && !ticks.empty()) ticks = ticks.first(ticks.size() - 1);
  const std::optional<TKnobArc>& litArc = scene.Pose.LitTicks;
  for (const TRulerTick& tick : ticks) {
    const float angle = look.AngleAt(tick.Position);
    const bool lit =
        litArc && angle <= litArc->From + kSameAngle && angle >= litArc->To - kSameAngle;
    scene.Pen.Line(scene.At(band.Root, angle), scene.At(band.TipOf(tick), angle), halfWidth,
                   scene.Ink(lit));
  }
}

float DrawRuler(const KnobScene& scene) {
  const float gearRadius = GearInsideRuler(scene);
  DrawTicks(scene, gearRadius);
  return gearRadius;
}

float DrawRulerOnDish(const KnobScene& scene) {
  const float radius = scene.Radius - scene.Thin;
  if (const auto color = scene.Pose.RailRingColor) {  // clNone is no colour to fill with
    scene.Pen.SetFill(DishLight(scene, radius), LitColor{*color, {60, 0, 0, RampFlags::EaseInOut}});
    scene.Pen.FillCircle(scene.Center, 0.9f * radius);
  }
  const float gearRadius = GearInside(scene, radius);
  DrawTicks(scene, gearRadius);
  return gearRadius;
}

// The ticks are the gaps between solid segments.
float DrawSolidRuler(const KnobScene& scene) {
  const float gearRadius = GearInsideRuler(scene);
  const float root =
      std::min(scene.Radius, gearRadius + 2.5f * scene.Line) - DentAllowance(scene, gearRadius);
  const float room = scene.Radius - root;
  const RulerBand band = scene.Look.RailStyle == VWR_SolidRulerIn
                             ? RulerBand{root, 0, room}
                             : RulerBand{root, room, std::max(room * 2 / 3, 0.0f)};

  const std::span<const TRulerTick> ticks = scene.Pose.Ticks;
  const std::optional<TKnobArc>& litArc = scene.Pose.LitTicks;
  for (std::size_t i = 1; i < ticks.size(); ++i) {
    const SegmentEnd from{ticks[i - 1].Position, band.TipOf(ticks[i - 1])};
    const SegmentEnd to{ticks[i].Position, band.TipOf(ticks[i])};
    const bool lit = scene.Pose.Options.Has(vwFillRuler) && litArc &&
                     scene.Look.AngleAt(from.Position) > litArc->To + kSameAngle &&
                     scene.Look.AngleAt(to.Position) < litArc->From - kSameAngle;
    scene.Pen.SetFill(scene.Ink(lit));
    FillBetween(scene, root, from, to, scene.Line * 2 / 3);
  }
  return gearRadius;
}

}  // namespace

void KnobPainter::PauseMarks() {
  if (scene_.Pose.PauseMode == PauseStepMode::None) return;
  const float gap = 2 * scene_.Line;
  const float size = PauseMarkSize(scene_);
  for (const KnobPose::PauseMark& mark : scene_.Pose.PauseMarks) {
    DrawPauseMark(scene_, mark, scene_.Radius + gap, size);
  }
  InflateRectAll(extent_, RoundUp(gap + size));
}

float KnobPainter::Rail() const {
  switch (scene_.Look.RailStyle) {
    case VWR_Gauge:
    case VWR_FlatGauge: return DrawGauge(scene_);
    case VWR_Line: return DrawLineRail(scene_);
    case VWR_RulerIn:
    case VWR_RulerOut:
    case VWR_InterFillIn:
    case VWR_InterFill: return DrawRuler(scene_);
    case VWR_RulerInVesko: return DrawRulerOnDish(scene_);
    case VWR_SolidRulerIn:
    case VWR_SolidRulerOut: return DrawSolidRuler(scene_);
    case VWR_None: break;
  }
  return Round(scene_.Radius * scene_.Look.GearSize);
}

}  // namespace tidewell
