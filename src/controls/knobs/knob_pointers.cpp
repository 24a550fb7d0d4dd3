// The mark that shows where a knob points, on its cap or on its gear.

#include <algorithm>

#include "controls/knobs/knob_painter.h"
#include "core/base/color.h"
#include "graphics/dib/dib_scopes.h"

namespace tidewell {
namespace {

// A trimmed end's round cap stops at the radius given instead of reaching beyond it.
constexpr LineTrims kBothTrimmed{255, 255};
constexpr LineTrims kTipTrimmed{0, 255};

float Opacity(const KnobScene& scene) { return scene.Pose.Disabled ? 1.0f / 3 : 1; }

void DrawDot(const KnobScene& scene, float distance, float radius, float haloRadius) {
  const TPointF center = scene.AtValue(distance);
  if (scene.Look.PointerStyle == VWP_GlowDot && !scene.Pose.Disabled) {
    const ScopedPixelMode additive(scene.Pen.Bitmap(), TDIBPixelMode::Add);
    scene.Pen.Halo(center, haloRadius, scene.Pose.FillColor, 0.5f, 16);
  }
  scene.Pen.Disc(center, radius + 0.5f, scene.Pose.FillColor, Opacity(scene));
}

void DrawLine(const KnobScene& scene, float from, float to, float halfWidth, TRendererColor color,
              LineTrims trims = kBothTrimmed) {
  scene.Pen.Line(scene.AtValue(from), scene.AtValue(to), halfWidth + 0.5f, color, trims,
                 Opacity(scene));
}

void DrawLine(const KnobScene& scene, float from, float to, float halfWidth,
              LineTrims trims = kBothTrimmed) {
  const TRendererColor color =
      scene.Pose.Options.Has(vwPointerWithGearColor) ? scene.GearColor : scene.Pose.FillColor;
  DrawLine(scene, from, to, halfWidth, color, trims);
}

// A stripe keeps the knob's own fill colour, whatever a press or the owner makes of the fill.
TRendererColor StripeColor(const KnobScene& scene) {
  return ToRenderer(scene.Look.FillColor).Opaque();
}

float HoleRadius(const KnobScene& scene, const PointerTrack& track) {
  return 0.14f * track.Length() * std::exp2(scene.Pose.Press / 2);
}

void DrawHole(const KnobScene& scene, float distance, float radius) {
  const TPointF center = scene.AtValue(distance);
  scene.Pen.SetFill(RadialSpan{center.Offset(0, radius / 3), radius * 4 / 3},
                    LitColor{scene.CapColor, {16, -32, 0, RampFlags::EaseInOut}});
  scene.Pen.FillCircle(center, radius);
}

// A square-ended bar that the light changes along.
void DrawBar(const KnobScene& scene, float from, float to, float width, const LitColor& paint) {
  if (to <= from) return;  // on a track too short it would point back toward the centre
  const LinearSpan span{scene.AtValue(from), scene.AtValue(to)};
  scene.Pen.SetLine(span, paint);
  scene.Pen.StrokeSquareLine(span.From, span.To, width);
}

// A stripe that runs over the plateau, down the lip and over the edge.
void DrawStripe(const KnobScene& scene, const PointerTrack& track) {
  const float width = scene.Pose.Size.X / 19.0f;
  const TRendererColor color = StripeColor(scene);
  const float tip = track.Along(1);
  DrawBar(scene, 0.5f * track.Start, 0.6f * track.Start, width, {color, {64, 128, 1}});
  DrawBar(scene, 0.6f * track.Start, 0.85f * tip, width, {color, {16, 16}});
  DrawBar(scene, 0.85f * tip, 0.95f * tip, width, {color, {4, -22, 1}});
}

void DrawOnCap(const KnobScene& scene, const PointerTrack& track) {
  const float line = scene.Line;
  const float halfWidth = std::clamp(0.1f * track.Length(), line * 5 / 6, line * 7 / 6);
  switch (scene.Look.PointerStyle) {
    case VWP_None: return;
    case VWP_Dot:
    case VWP_GlowDot: {
      // From the centre, by the track's length alone, wherever the track starts.
      const float radius = std::clamp(track.Length() / 16, line, 3 * line);
      return DrawDot(scene, 0.975f * track.Length() - 1.5f * line - radius, radius,
                     4 * radius + 0.5f);
    }
    case VWP_ShortLine:
      return DrawLine(scene, track.Along(1.0f / 3), track.Along(23.0f / 24), halfWidth);
    case VWP_LongLine: return DrawLine(scene, track.Start, track.Along(1), halfWidth);
    case VWP_LongestLine:
      return DrawLine(scene, track.Start, track.Along(1), halfWidth, kTipTrimmed);
    case VWP_BevelledLine:
      return DrawBar(scene, track.Start, track.Along(1) - 2.5f * line, 2 * halfWidth,
                     {scene.CapColor, {-64, 4, 1}});
    case VWP_Hole: {
      const float radius = HoleRadius(scene, track);
      return DrawHole(scene, track.Start + 0.925f * (track.Length() - radius), radius);
    }
    case VWP_LongLineVesko: return DrawStripe(scene, track);
  }
}

void DrawOnGear(const KnobScene& scene, const PointerTrack& track) {
  const float line = scene.Line;
  switch (scene.Look.PointerStyle) {
    case VWP_None:
    case VWP_LongestLine:
    case VWP_BevelledLine: return;
    case VWP_Dot:
    case VWP_GlowDot: {
      const float radius = std::clamp(0.2f * track.Length(), line, 1.5f * line);
      const float share = scene.Look.GearStyle == VWG_Smooth ? 0.6f : 0.5f;
      return DrawDot(scene, track.Along(share), radius, 4 * (radius + 0.5f));
    }
    case VWP_ShortLine: return DrawLine(scene, track.Along(0.35f), track.Along(0.75f), line);
    case VWP_LongLine: return DrawLine(scene, track.Start, track.Along(1), line);
    case VWP_LongLineVesko:
      return DrawLine(scene, track.Start, track.Along(1), 3 * line, StripeColor(scene));
    case VWP_Hole: return DrawHole(scene, track.Along(0.5f), HoleRadius(scene, track));
  }
}

}  // namespace

void KnobPainter::Pointer(const PointerTrack& track) const {
  // A negative limit, from a knob narrower than its lines, would put the pointer on the far side of
  // the centre.
  if (track.Limit <= 0) return;
  if (track.OnCap) {
    DrawOnCap(scene_, track);
  } else {
    DrawOnGear(scene_, track);
  }
}

}  // namespace tidewell
