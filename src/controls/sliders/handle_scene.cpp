/*
 * Works out what a handle is drawn from, such as its pressed colour, contrast and pointer row, and
 * picks the drawing by the handle's style. That drawing comes back to the scene for shades and
 * markings. The scene keeps references to the pen, look and pose, so it must not outlive them.
 */
#include "controls/sliders/handle_scene.h"

#include "core/base/color.h"

namespace tidewell {
namespace {

constexpr float kContrastOfWhite = 1.8f;
constexpr float kSqueezeShare = 0.05f;

// A groove is two thin lines high: the shaded wall and the lip below it.
TRectF GrooveRect(const HandleScene& scene, Columns columns) {
  // With Thin 1 and PointerRow 10 the middle is 10 + 2 / 2 = 11, so the groove covers 10 to 12,
  // its wall on the pointer's own row.
  const float middle = scene.PointerRow + Round(scene.Thin + 0.5) / 2;
  return columns.Between(middle - scene.Thin, middle + scene.Thin);
}

// The gradient runs through the middles of the first and last rows, so both get its end colours.
void FillMarking(const HandleScene& scene, const TRectF& rect, const GradientRamp& ramp,
                 BlendMode mode = BlendMode::Normal) {
  scene.Pen.SetFill(BetweenRows(rect.Top + 0.5f, rect.Bottom - 0.5f), ramp);
  scene.Pen.FillRect(rect, mode);
}

}  // namespace

void SliderPainter::Handle(const std::optional<Capsule>& fill) const {
  const HandleScene scene(pen_, look_, pose_);
  if (scene.Box.Width() <= 0 || scene.Box.Height() <= 0) return;
  switch (look_.HandleStyle) {
    case VSH_None: return;
    case VSH_Classic:
    case VSH_ClassicAlt:
    case VSH_ClassicChromed: return DrawFaderCap(scene);
    case VSH_Mixer:
    case VSH_Flat:
    case VSH_PointUp: return DrawBlockHandle(scene, fill);
    case VSH_SoftBumpKnob:
    case VSH_ChromeKnob:
    case VSH_ChromeKnob2:
    case VSH_SimpleEqKnob: return DrawRoundHandle(scene);
  }
}

// Members are initialised in the order of their declaration: Contrast reads Color, and PointerRow
// reads Box and Thin, so those must stay declared ahead of them.
HandleScene::HandleScene(const VectorPen& pen, const TSliderLook& look, const SliderPose& pose)
    : Pen(pen),
      Look(look),
      Pose(pose),
      Box(pose.Handle),
      Line(pose.Metrics.LineWidthF),
      Thin(pose.Metrics.ThinLineWidthF),
      Color(PressedColor(look.HandleColor, look.HandlePressedColor, pose.Press)),
      Contrast(kContrastOfWhite * Brightness(Color) / 256),
      PointerRow(Box.Top + Round(Box.Height() - Thin) / 2) {}

TRendererColor HandleScene::Shade(float levels) const {
  return ColorAddAmount(Color, Round(levels * Contrast));
}

// Rounded before the press scales it: for a size of 44 a full press moves the edge by 2 and a half
// press by 1. Sizes under 10 don't move.
float HandleScene::Squeeze(float size) const { return Pose.Press * Round(size * kSqueezeShare); }

float HandleScene::PointerColumn() const { return Box.Left + Round(Box.Width() - Thin) / 2; }

void HandleScene::FillRect(const TRectF& rect, TRendererColor color) const {
  Pen.SetFill(color);
  Pen.FillRect(rect);
}

void HandleScene::Groove(Columns columns, int lipAlpha) const {
  FillMarking(*this, GrooveRect(*this, columns),
              ColorRamp{kOpaqueBlack.WithAlpha(0xB0), kOpaqueBlack.WithAlpha(lipAlpha)});
}

void HandleScene::Engraving(Columns columns, float depth) const {
  // Overlay hardly changes what lies under mid grey, so just the darker wall and the lighter lip
  // show.
  constexpr TRendererColor kNeutralGrey{0xFF808080};
  FillMarking(*this, GrooveRect(*this, columns),
              LitColor{kNeutralGrey, Lighting{-depth, 48}.Times(Contrast)}, BlendMode::Overlay);
}

void HandleScene::Band(Columns columns, float margin, const ColorRamp& ramp) const {
  FillMarking(*this, columns.Between(PointerRow - margin, PointerRow + Thin + margin), ramp);
}

void HandleScene::ColorLine(Columns columns) const {
  FillRect(columns.Between(PointerRow, PointerRow + Thin), Pose.FillColor);
}

void HandleScene::InlaidColorLine(Columns bed, Columns line) const {
  FillMarking(*this, bed.Between(PointerRow - Thin, PointerRow + 1.5f * Thin),
              ColorRamp{TRendererColor{0xFF303030}, TRendererColor{0xFF606060}},
              BlendMode::HardLight);
  ColorLine(line);
}

}  // namespace tidewell
