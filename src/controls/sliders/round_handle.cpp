// Handles like a small knob, and the bare frame that an equaliser uses.

#include <algorithm>

#include "controls/sliders/handle_scene.h"
#include "core/base/color.h"
#include "graphics/dib/dib_scopes.h"

namespace tidewell {
namespace {

struct RoundHandle {
  TPointF Center;
  float Radius;
  float Bevel;       // its width
  float FaceRadius;  // to the middle of the bevel
};

// Half the width places the centre both across and down, so the knob is in the middle of its box
// only if the box is square.
RoundHandle ShapeHandle(const HandleScene& scene) {
  const SliderLayout& layout = scene.Pose.Layout;
  const float half = scene.Box.Width() / 2;
  const float radius = half - scene.Squeeze(scene.Box.Width()) -
                       (layout.Horizontal ? 0.5f - layout.EvenLineShift : 0);
  const float bevel = std::max(0.8f * scene.Line, 1.4f);
  return {{scene.Box.Left + half, scene.Box.Top + half},
          radius,
          bevel,
          radius - bevel / 2 - scene.Line};
}

void DrawShadow(const HandleScene& scene, const RoundHandle& handle) {
  const float half = handle.Radius - scene.Line;
  // A negative inner radius would cross the inner edge over, to cover the knob; at 0 the edge is
  // the chord, and the shadow the lower half of the ellipse.
  if (handle.FaceRadius < 0) return;
  const TPointF left = handle.Center.Offset(-half, 0);
  scene.Pen.SetFill(kDropShadow);
  // Both arcs pass below the centre, the outer one to the right and the inner one back, which
  // leaves a crescent. The knob is drawn later and covers its upper part.
  scene.Pen.Begin(left)
      .HalfEllipseTo(handle.Center.Offset(half, 0), half, handle.Radius + scene.Pose.ShadowSize,
                     Winding::CounterClockwise)
      .HalfEllipseTo(left, half, handle.FaceRadius, Winding::Clockwise)
      .Fill();
}

void DrawBump(const HandleScene& scene, const RoundHandle& handle, const Lighting& face,
              const Lighting& bevel) {
  const TColor outline = ContrastShadow(ToColor(scene.Color), ToColor(scene.Pose.InkColor), 80, 60);
  // The ring starts at the middle of the bevel, so the bevel, drawn after it, overlaps its inner
  // edge and leaves no gap.
  scene.Pen.Ring(handle.Center, handle.FaceRadius, handle.Radius + 0.5f, ToRenderer(outline));
  const TPointF top = handle.Center.Offset(0, -handle.Radius);
  // The face's light spreads from the topmost point and just reaches the bottom, a diameter away;
  // the bevel's runs only down to the centre.
  scene.Pen.SetFill(RadialSpan{top, 2 * handle.Radius}, LitColor{scene.Color, face});
  scene.Pen.SetLine(LinearSpan{top, handle.Center}, LitColor{scene.Color, bevel});
  scene.Pen.BevelledDisc(handle.Center, handle.FaceRadius - handle.Bevel / 2, handle.Bevel);
}

void DrawChrome(const HandleScene& scene, const RoundHandle& handle) {
  using enum SegmentFlag;
  const float press = scene.Pose.Press;
  // A press moves the glints in a different way for each style: VSH_ChromeKnob shifts their bias,
  // by -0.2 at a full press, while the other turns them, by up to a quarter turn.
  const RingSegments glints =
      scene.Look.HandleStyle == VSH_ChromeKnob
          ? RingSegments{.Count = 2, .Style = {Squared, FadeInward}, .Bias = -0.2f * press}
          : RingSegments{
                .Count = 2, .Style = {Eased, FadeInward}, .StartAngle = press * kHalfTurn / 2};
  DrawBump(scene, handle, {20, -32}, {56, -12});
  // Set only after the bump, which has to cover what is below it instead of adding to it. The
  // scope ends with this method, before the marking is drawn.
  const ScopedPixelMode additive(scene.Pen.Bitmap(), TDIBPixelMode::Add);
  scene.Pen.SegmentedRing(handle.Center, 0, handle.Radius - scene.Line + 0.5f, kOpaqueWhite,
                          0.25f + 0.05f * press, glints);
}

void DrawFrame(const HandleScene& scene) {
  const int size = scene.Pose.Metrics.ScaleRound(2);
  // Takes the look's own colour, not the scene's, so a press doesn't change the frame.
  scene.Pen.Bitmap().FrameRoundRect(RoundedRect(scene.Box), size, size,
                                    SolidPixel(scene.Look.HandleColor), kFullAlpha);
}

void DrawMarking(const HandleScene& scene, const RoundHandle& handle) {
  constexpr ColorRamp kBand{kOpaqueBlack.WithAlpha(0xA0), kOpaqueBlack.WithAlpha(0x30)};
  // The markings' widths are shares of this reach: a radius of 9.5 and a bevel of 1.4 give 8.1, so
  // a share of 0.7 ends 5.67 from the centre.
  const float reach = handle.Radius - handle.Bevel;
  const auto across = [&](float share) {
    return Columns{handle.Center.X, handle.Center.X}.Widened(share * reach);
  };
  const Columns dots = across(0.7f);
  switch (scene.Look.PointerStyle) {
    case VSP_CarvedLine: return scene.Groove(across(0.8f));
    case VSP_FullCarvedLine: return scene.Groove(across(1));
    case VSP_CarvedLine2: return scene.Engraving(across(0.8f), 96);
    case VSP_Band:
    case VSP_FullBand: return scene.Band(across(0.76f), scene.Thin, kBand);
    case VSP_SideDots:
      scene.Groove({across(1).Left, dots.Left});
      return scene.Groove({dots.Right, across(1).Right});
    case VSP_ColorLine:
      // The line stops half a thin line short of the bed at both ends, so the bed shows round it.
      return scene.InlaidColorLine(across(0.8f), across(0.8f).Widened(-scene.Thin / 2));
    case VSP_ColorDots:
      for (const float x : {dots.Left, dots.Right}) {
        scene.Pen.Disc({x, scene.PointerRow + scene.Thin / 2}, 1.5f * scene.Thin + 0.5f,
                       scene.Pose.FillColor);
      }
      return;
    // The other pointer styles, such as the openings, the grid and the holes, leave a knob
    // unmarked.
    default: return;
  }
}

void DrawUprightMarking(const HandleScene& scene, const RoundHandle& handle) {
  // On a horizontal slider the colour line is the one pointer style that marks a knob.
  if (scene.Look.PointerStyle != VSP_ColorLine) return;
  const float reach = 0.6f * (handle.Radius - handle.Bevel);
  const Columns line{scene.PointerColumn(), scene.PointerColumn() + scene.Thin};
  scene.FillRect(line.Between(handle.Center.Y - reach, handle.Center.Y + reach),
                 scene.Pose.FillColor);
}

}  // namespace

void DrawRoundHandle(const HandleScene& scene) {
  // Needed for the bare frame too, since its marking is measured from the same radius and bevel.
  const RoundHandle handle = ShapeHandle(scene);
  if (scene.Look.HandleStyle == VSH_SimpleEqKnob) {
    DrawFrame(scene);
  } else if (scene.Look.HandleStyle == VSH_SoftBumpKnob) {
    DrawShadow(scene, handle);
    DrawBump(scene, handle, {24, -28, 0.05f}, {60, -8});
  } else {
    DrawShadow(scene, handle);
    DrawChrome(scene, handle);
  }
  if (scene.Pose.Layout.Horizontal) {
    DrawUprightMarking(scene, handle);
  } else {
    DrawMarking(scene, handle);
  }
}

}  // namespace tidewell
