// The gear: the grip around the cap, which turns with the value. It is drawn three times over, as
// its outline, its shadow and its body.

#include <algorithm>

#include "controls/knobs/knob_painter.h"
#include "core/base/color.h"
#include "graphics/dib/dib_scopes.h"

namespace tidewell {
namespace {

struct Gear {
  float Radius = 0;     // of the circle that the dents start from
  float DentDepth = 0;  // as far as the press has brought them out
  float Extent = 0;     // the furthest that any press takes it, outline included
  float CapRadius = 0;
  float PointerLimit = 0;
  bool IsRound = false;  // it shows no dents just now
};

// How much larger than the body a pass is, in pixels: outward, and on the flanks of each tooth.
struct GearPass {
  float Growth = 0;
  float Widening = 0;
};

float OutlineWidth(const KnobScene& scene) {
  return scene.Look.GearTexture == VWGT_Plain ? 0 : scene.Line;
}

// An outlined cap sits on whole pixels while it is at rest.
float Snapped(const KnobScene& scene, float capRadius) {
  return OutlineWidth(scene) > 0 ? Round(capRadius) : capRadius;
}

// The share of its circle that a dented gear has given up to notches.
float NotchShare(const KnobScene& scene) { return (scene.Look.DentGap + 1) * scene.Pose.Press; }

// A wave, which a press doubles.
Gear ShapeSmooth(const KnobScene& scene, float room) {
  const TKnobLook& look = scene.Look;
  const float dent = room * look.DentSize;
  const float outer = Round(room - dent * 2 / 3);
  Gear gear{.Radius = outer - OutlineWidth(scene), .DentDepth = dent * std::exp2(scene.Pose.Press)};
  gear.Extent = outer + dent + std::max(dent * look.PointerDentSize, 0.0f);
  gear.CapRadius = Snapped(scene, 0.8f * gear.Radius * look.CapSize);
  gear.PointerLimit = gear.Radius + gear.DentDepth * (look.PointerDentSize + 1) / 2 - 1;
  return gear;
}

// A circle, in which a press opens notches.
Gear ShapeDented(const KnobScene& scene, float room) {
  const TKnobLook& look = scene.Look;
  const float dent = room * look.DentSize;
  const float resting = room - OutlineWidth(scene);
  Gear gear{.Radius = resting + scene.Pose.Press * scene.Line,
            .DentDepth = 2 * dent * scene.Pose.Press,
            .IsRound = NotchShare(scene) <= 0};
  gear.Extent = room + scene.Line + std::max(dent * look.PointerDentSize, 0.0f);
  gear.CapRadius = Snapped(scene, (resting - dent) * look.CapSize) - dent * NotchShare(scene) / 2;
  gear.PointerLimit = gear.Radius + gear.DentDepth * look.PointerDentSize / 2;
  return gear;
}

// A circle, from which a press raises teeth.
Gear ShapeCog(const KnobScene& scene, float room) {
  const TKnobLook& look = scene.Look;
  const float halfTooth = Round(std::clamp(look.DentSize, 0.0f, 0.75f) * room / 2);
  const float outer = Round(room - halfTooth);
  const float resting = outer - OutlineWidth(scene);
  const float rise = halfTooth * scene.Pose.Press * scene.Pose.Press;
  Gear gear{.Radius = resting - rise, .DentDepth = 2 * rise, .IsRound = rise == 0};
  gear.Extent = outer + halfTooth + std::max(2 * halfTooth * look.PointerDentSize, 0.0f);
  gear.CapRadius = Snapped(scene, resting * look.CapSize - halfTooth) - 0.3f * gear.DentDepth;
  gear.PointerLimit = gear.Radius + gear.DentDepth * (look.PointerDentSize + 1);
  return gear;
}

// The corners of an outline are evenly spaced, and counted anticlockwise from the value.
class GearDial {
 public:
  GearDial(const KnobScene& scene, const Gear& gear, GearPass pass, int cornersPerDent)
      : Corners(cornersPerDent * scene.Look.DentCount),
        Radius(gear.Radius + pass.Growth),
        Step(kWholeTurn / Corners),
        Widening(pass.Widening / (Radius * Step)),
        scene_(scene) {}

  TPointF At(float radius, float steps) const {
    return scene_.At(radius, scene_.Pose.ValueAngle + steps * Step);
  }
  // For two corners to a dent: a tooth spreads this many steps beyond its even share on each side.
  static float Place(int corner, float spread) {
    return corner - 0.5f + (corner % 2 == 1 ? spread : -spread);
  }

  const int Corners;
  const float Radius;
  const float Step;
  const float Widening;  // in steps

 private:
  const KnobScene& scene_;
};

void TraceSmooth(const KnobScene& scene, const Gear& gear, GearPass pass) {
  const GearDial dial(scene, gear, pass, 2);
  const float spread = scene.Look.DentGap / 4 + dial.Widening;
  const float trough = -std::exp2(-scene.Look.DentGap) / 2;
  scene.Pen.Begin(dial.At(dial.Radius, GearDial::Place(0, spread)));
  for (int corner = 1; corner <= dial.Corners; ++corner) {
    const float crest = corner == 1 ? 1 + scene.Look.PointerDentSize : 1;
    const float swing = corner % 2 == 1 ? crest : trough;
    scene.Pen.QuadraticTo(dial.At(dial.Radius + swing * gear.DentDepth, corner - 1),
                          dial.At(dial.Radius, GearDial::Place(corner, spread)));
  }
}

void TraceDented(const KnobScene& scene, const Gear& gear, GearPass pass) {
  const GearDial dial(scene, gear, pass, 2);
  const float spread = std::min((1 - NotchShare(scene) + dial.Widening) / 2, 0.5f);
  const ArcSize size = (1 + 2 * spread) * dial.Step > kHalfTurn ? ArcSize::Large : ArcSize::Small;
  const auto point = [&](int corner) {
    const bool atPointer = corner % dial.Corners <= 1;
    const float lift = atPointer ? gear.DentDepth * scene.Look.PointerDentSize / 2 : 0;
    return dial.At(dial.Radius + lift, GearDial::Place(corner, spread));
  };
  if (spread == 0.5f) {
    scene.Pen.BeginCircle(scene.Center, dial.Radius);  // the widened teeth have closed the notches
    return;
  }
  scene.Pen.Begin(point(0));
  for (int corner = 1; corner < dial.Corners; corner += 2) {
    scene.Pen.ArcTo(point(corner), dial.Radius, Winding::CounterClockwise, size)
        .QuadraticTo(dial.At(dial.Radius - gear.DentDepth, corner), point(corner + 1));
  }
}

// A tooth has four corners: foot, top, top, foot. Corner i lies at radius base, or base + G on the
// tooth's top (i mod 4 is 1 or 2); corners 1 and 2, the tooth at the pointer, lie another
// G x PointerDentSize out. With the gap D and the pass's widening H, both in steps, its angle is
// (i - (D - H) / 2 - 1.5 + x(i) + y(i)) steps from the value, where for D >= 0 x(i) = -H on the
// rising flank (i mod 4 is 0 or 1) and y(i) = D at even corners, and for D < 0 x(i) = D - H on the
// rising flank and y(i) = 0. Each corner is reached by an arc of its own radius, which is G x 8
// more for an odd corner (a nearly straight flank), and G x PointerDentSize more for corner 3.
void TraceCog(const KnobScene& scene, const Gear& gear, GearPass pass) {
  constexpr float kFlankFlatness = 8;  // in tooth heights, added to the radius of a flank's arc
  const GearDial dial(scene, gear, pass, 4);
  const float base = dial.Radius;
  const float toothHeight = gear.DentDepth;
  const float pointerLift = toothHeight * scene.Look.PointerDentSize;
  const float gap = scene.Look.DentGap;
  const float widening = dial.Widening;

  const auto radiusOf = [&](int corner) {
    const bool onTop = corner % 4 == 1 || corner % 4 == 2;
    const bool atPointer = corner == 1 || corner == 2;
    return base + (onTop ? toothHeight : 0) + (atPointer ? pointerLift : 0);
  };
  const auto placeOf = [&](int corner) {
    const bool risingFlank = corner % 4 == 0 || corner % 4 == 1;
    const bool even = corner % 2 == 0;
    const float x = !risingFlank ? 0 : gap >= 0 ? -widening : gap - widening;
    const float y = gap >= 0 && even ? gap : 0;
    return corner - (gap - widening) / 2 - 1.5f + x + y;
  };
  const auto arcRadiusTo = [&](int corner) {
    const bool odd = corner % 2 == 1;
    return radiusOf(corner) + (odd ? kFlankFlatness * toothHeight : 0) +
           (corner == 3 ? pointerLift : 0);
  };

  scene.Pen.Begin(dial.At(radiusOf(0), placeOf(0)));
  for (int corner = 1; corner <= dial.Corners; ++corner) {
    scene.Pen.ArcTo(dial.At(radiusOf(corner), placeOf(corner)), arcRadiusTo(corner),
                    Winding::CounterClockwise);
  }
}

struct GearStyle {
  Gear (*Shape)(const KnobScene&, float room);
  void (*Trace)(const KnobScene&, const Gear&, GearPass);
  // How much the teeth widen: in outline widths, and in lengths of the shadow.
  float OutlineWidening;
  float ShadowWidening;
};

constexpr GearStyle kGearStyles[] = {
    /* Smooth */ {ShapeSmooth, TraceSmooth, 0.25f, 0.375f},
    /* Cog    */ {ShapeCog, TraceCog, 1, 1.5f},
    /* Dented */ {ShapeDented, TraceDented, 1, 1},
};

const GearStyle& StyleOf(const KnobScene& scene) {
  return kGearStyles[scene.Look.GearStyle - VWG_Smooth];
}

// Replaces the pen's path. Under a cap that can be seen through, the gear is a ring.
void TraceGear(const KnobScene& scene, const Gear& gear, GearPass pass = {}) {
  if (gear.IsRound) {
    scene.Pen.BeginCircle(scene.Center, gear.Radius + pass.Growth);
  } else {
    StyleOf(scene).Trace(scene, gear, pass);
  }
  scene.Pen.Close();
  if (scene.Look.CapStyle == VWC_GearGlass || scene.Look.CapStyle == VWC_GearOutline) {
    scene.Pen.AddCircle(scene.Center, gear.CapRadius - pass.Growth, Winding::Clockwise);
  }
}

void DrawOutline(const KnobScene& scene, const Gear& gear) {
  const float width = OutlineWidth(scene);
  if (width == 0) return;
  if (scene.Look.CapStyle == VWC_GearGlass) {
    const float hole = gear.CapRadius - width + static_cast<float>(kSeamOverlap);
    scene.Pen.RimShade(scene.Center, hole, kOpaqueBlack, 1);
  }
  if (gear.IsRound) return scene.Outline(gear.Radius, width, scene.Pose.OutlineColor);
  TraceGear(scene, gear, {width, width * StyleOf(scene).OutlineWidening});
  scene.Pen.SetFill(scene.Pose.OutlineColor);
  scene.Pen.Fill();
}

// The gear's own shape, stretched downward from its top. Holding the knob pushes it in a little.
void DrawShadow(const KnobScene& scene, const Gear& gear) {
  if (scene.Look.GearShadowSize <= 0) return;
  const float stretch = scene.Look.GearShadowSize / 2 * (scene.Pose.Held ? 0.8f : 1);
  const bool loneTooth = scene.Look.GearStyle == VWG_Cog && scene.Look.DentCount < 2;
  TraceGear(scene, gear,
            {.Widening = loneTooth ? 0 : gear.Extent * stretch * StyleOf(scene).ShadowWidening});
  const auto [x, y] = scene.Above(gear.Extent);
  scene.Pen.Bitmap().ScaleRendererAround(x, y, 0.95f, 1 + stretch);
  scene.Pen.SetFill(kDropShadow);
  scene.Pen.Fill();
  scene.Pen.Bitmap().SyncRendererOrigin();
}

void SetTexture(const KnobScene& scene, float radius) {
  constexpr auto kEased = RampFlags::EaseInOut;
  const VectorPen& pen = scene.Pen;
  const TRendererColor color = scene.GearColor;
  const TRendererColor reflected = scene.Pose.OutlineLightColor;  // from what it stands on
  const float press = scene.Pose.Press;
  const auto lit = [=](const Lighting& light) { return LitColor{color, light}; };
  const auto shade = [=](int levels) { return ColorAddAmount(color, levels); };
  const auto fromTop = [&](float reach, float aspect = 1) {
    return RadialSpan{scene.Above(radius), reach * radius, aspect};
  };

  switch (scene.Look.GearTexture) {
    case VWGT_Glossy: return pen.SetFill(fromTop(1.5f), lit({48, -40}));
    case VWGT_AltGlossy: return pen.SetFill(fromTop(2), lit({48, -40, -0.5f, kEased}));
    case VWGT_BrightGlossy:
      return pen.SetFill(fromTop(2),
                         lit(Lighting{48, -40, 0, kEased}.Times(RelativeBrightness(color))));
    case VWGT_HardGlossy:
      return pen.SetFill(RadialSpan{scene.Above(1.1f * radius), radius}, lit({72, -48}));
    case VWGT_SmoothGlossy:
      return pen.SetFill(
          fromTop(2.4f, 4.0f / 3),
          ThreeColorRamp{shade(80), shade(-48), ColorAddAmount(reflected, 16), 0, 0.4f});
    case VWGT_MidGlossy: {
      const float focus = (1 - press) * (1 - press);
      return pen.SetFill(LinearSpan{scene.Above(radius), scene.Below(radius)},
                         ThreeColorRamp{shade(-40), shade(40), shade(-40), focus, -focus, kEased});
    }
    case VWGT_LinearGlossy:
      return pen.SetFill(LinearSpan{scene.Center, scene.Above(radius)},
                         lit({-40, 48, 0.5f - press / 4, kEased}));
    case VWGT_UnderColor:
      return pen.SetFill(fromTop(2.6f),
                         ThreeColorRamp{shade(64), shade(-56), reflected, 0, 0, kEased});
    case VWGT_Glass:
      return pen.SetFill(fromTop(2.6f),
                         ThreeColorRamp{shade(64), shade(-56).WithAlpha(208), reflected});
    case VWGT_Glow: {
      const int gearShare = 230 + Round((std::abs(scene.QuartersFromTop()) - 1) * 20);
      const TRendererColor glow = BlendColors(color, scene.Pose.FillColor, gearShare);
      return pen.SetFill(RadialSpan{scene.AtValue(radius), radius},
                         ColorRamp{glow, shade(-40), 0, kEased});
    }
    case VWGT_Plain: return pen.SetFill(color);
    case VWGT_BevelledGlossy:
      return pen.SetFill(fromTop(2.6f), ThreeColorRamp{shade(72), shade(-64), reflected, 0.2f,
                                                       -0.2f, RampFlags::Exponential});
  }
}

// A bright edge along the top of the path that was just filled.
void DrawTopBevel(const KnobScene& scene, float radius) {
  const TRendererColor glint = ColorAddAmount(scene.GearColor, 88);
  const TPointF fadedOut = scene.Above(radius / 2);
  TRect above = scene.Pen.Bitmap().GetClipRect();
  above.Bottom = Round(fadedOut.Y);
  const ScopedClip clip(scene.Pen.Bitmap(), above);
  const float width = std::max(scene.Line / 2, 1.0f);
  scene.Pen.SetLine(LinearSpan{scene.Above(radius), fadedOut},
                    ColorRamp{glint, glint.WithAlpha(0), -0.7f});
  scene.Pen.StrokeEdge(width, width);
}

void DrawGear(const KnobScene& scene, const Gear& gear) {
  // A negative base radius would fold the gear's outline through its centre to the far side.
  if (gear.Radius <= 0) return;
  DrawOutline(scene, gear);
  DrawShadow(scene, gear);
  TraceGear(scene, gear);
  SetTexture(scene, gear.Radius);
  scene.Pen.Fill();
  if (scene.Look.GearTexture == VWGT_BevelledGlossy) DrawTopBevel(scene, gear.Radius);
}

// The fractions place the edges of rim and bevel on the pixels where they look sharpest.
CapShape ShapeCap(const KnobScene& scene, float radius) {
  const float bevel = std::max(0.9f * scene.Line, 1.4f);
  return {.Radius = radius,
          .RimRadius = radius + (scene.HasGear() ? 19.0f : 11.0f) / 24,
          .BevelRadius = radius - scene.Line - bevel / 2 - 1.0f / 24,
          .BevelWidth = bevel};
}

CapShape DrawRim(const KnobScene& scene, float room) {
  const float resting = room * scene.Look.CapSize;
  const CapShape cap =
      ShapeCap(scene, Round(resting) - Round(resting * scene.Look.DentSize) * scene.Pose.Press);
  if (scene.Look.CapStyle != VWC_Nothing) {
    scene.Ring(cap.BevelRadius, cap.RimRadius, scene.Pose.OutlineColor);
  }
  return cap;
}

}  // namespace

CapShape KnobPainter::GearOrRim(float gearRadius) {
  if (!scene_.HasGear()) return DrawRim(scene_, gearRadius);
  const Gear gear = StyleOf(scene_).Shape(scene_, gearRadius);
  DrawGear(scene_, gear);
  Cover(gear.Extent + 0.5f, gear.Extent * (1 + scene_.Look.GearShadowSize));

  CapShape cap = ShapeCap(scene_, gear.CapRadius);
  if (!scene_.Pose.Options.Has(vwPointerOnCap)) {
    cap.GearTrack = {
        .Start = cap.Radius - scene_.Line / 2, .Limit = gear.PointerLimit, .OnCap = false};
  }
  return cap;
}

}  // namespace tidewell
