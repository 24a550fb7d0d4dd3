// What it costs to show a new value on the editor's knobs and sliders.

#include "bench.h"
#include "editor/editor_look.h"
#include "plugin/start_up.h"
#include "support/control_stage.h"

namespace tidewell {
namespace {

// With this, all seventeen knobs fit into half of the editor's 5 ms.
constexpr double kKnobGoalMicroseconds = 150;

// A stage no larger than its control, so that a repaint is the control and what lies behind it.
template <class Control>
double RepaintMicroseconds(int width, int height, float scale, auto style) {
  ControlStage stage(width, height);
  Control& control = stage.Place<Control>(stage.GetSizeRect());
  control.SetOptions({});
  style(control);
  control.SetValue(control.Max() * 2 / 3);
  stage.SetScale(scale);
  TDIB picture(stage.Width(), stage.Height(), 32, Storage::Section);
  return bench::Time([&] { PaintControlToDIB(stage, picture, 0, 0); }) * 1e6;
}

void Measure() {
  const auto bankKnob = [](float scale) {
    return RepaintMicroseconds<TVectorWheel>(
        44, 44, scale, [](TVectorWheel& knob) { StyleBankKnob(knob, kPanelColor); });
  };
  const auto globalKnob = [](float scale) {
    return RepaintMicroseconds<TVectorWheel>(40, 40, scale, StyleGlobalKnob);
  };
  const auto slider = [](float scale) {
    return RepaintMicroseconds<TVectorSlider>(32, 115, scale,
                                              [](TVectorSlider& fader) { StyleSlider(fader, 0); });
  };

  bench::Heading("Repainting one control");
  bench::ReportAtMost("bank knob, 44 pixels", bankKnob(1), "us", kKnobGoalMicroseconds);
  bench::ReportAtMost("global knob, 40 pixels", globalKnob(1), "us", kKnobGoalMicroseconds);
  bench::Report("slider, 32 x 115", slider(1), "us");
  bench::Report("bank knob at scale 2", bankKnob(2), "us");
  bench::Report("global knob at scale 2", globalKnob(2), "us");
  bench::Report("slider at scale 2", slider(2), "us");
}

}  // namespace
}  // namespace tidewell

int main() {
  tidewell::StartUp();
  tidewell::Measure();
  tidewell::ShutDown();
}
