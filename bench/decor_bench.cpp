// The editor's share of decoration and switches, at its sizes.

#include "bench.h"
#include "controls/buttons/vector_check_box.h"
#include "controls/decor/quick_label.h"
#include "controls/decor/vector_bevel.h"
#include "controls/decor/vector_gradient.h"
#include "plugin/start_up.h"
#include "support/control_stage.h"

namespace tidewell {
namespace {

// What painting takes beyond an empty panel.
void Measure(const char* what, int count, auto place) {
  // Stage and bitmap are new for every row of the report, so the controls of one measurement do
  // not weigh on the next.
  ControlStage stage(580, 280);
  TDIB picture(stage.Width(), stage.Height(), 32, Storage::Section);
  const auto paint = [&] { PaintControlToDIB(stage, picture, 0, 0); };
  // The empty panel has to be timed before Load puts the controls on it; the difference is then
  // their share alone.
  const double empty = bench::Time(paint);
  stage.Load([&] {
    for (int index = 0; index < count; ++index) place(stage, index);
  });
  bench::Report(what, (bench::Time(paint) - empty) * 1e6, "us");
}

void MeasureAll() {
  bench::Heading("Decoration on a 580 x 280 panel");
  Measure("the gradient, in strips", 1,
          [](ControlStage& stage, int) { stage.Place<TVectorGradient>(stage.GetSizeRect()); });
  // Two halves of 140 rows, at y = 0 and y = 140, cover the same 580 x 280 pixels as the single
  // gradient above.
  Measure("the same area on one thread", 2, [](ControlStage& stage, int index) {
    stage.Place<TVectorGradient>(TRect::Sized(0, 140 * index, 580, 140));
  });
  // Plates 91 wide at a pitch of 95 leave gaps of 4 pixels, and the sixth ends at 566, within the
  // panel.
  Measure("6 plates", 6, [](ControlStage& stage, int index) {
    stage.Place<TVectorBevel>(TRect::Sized(95 * index, 87, 91, 187))
        .SetStyle(VB_PlainRoundedBottom);
  });
  // Seven columns and five rows: label 34 falls into column 6 and row 4, at (480, 200).
  Measure("35 labels", 35, [](ControlStage& stage, int index) {
    auto& label = stage.Place<TQuickLabel>(TRect::Sized(index % 7 * 80, index / 7 * 50, 44, 9));
    label.QuickFont().SetName(L"P_SmallBold");
    label.SetOptions({loVCenterUpper, loTransparent, loHCenter});
    label.SetCaption(L"GAIN");
  });
  Measure("10 lights", 10, [](ControlStage& stage, int index) {
    stage.Place<TVectorCheckBox>(TRect::Sized(28 * index, 10, 24, 20)).CheckSize = 15;
  });
}

}  // namespace
}  // namespace tidewell

// The stages and bitmaps are local to Measure, so they are gone before ShutDown runs.
int main() {
  tidewell::StartUp();
  tidewell::MeasureAll();
  tidewell::ShutDown();
}
