// What the paint machinery itself costs, on a tree as large as the editor's whose controls only
// fill their rectangles.

#include <vector>

#include "bench.h"
#include "controls/base/quick_graphic_control.h"
#include "plugin/start_up.h"
#include "support/control_stage.h"

namespace tidewell {
namespace {

// A control with next to no drawing of its own: one opaque fill of its rectangle, which leaves the
// machinery around it to dominate the time.
struct Tile : TQuickGraphicControl {
  void Paint() override {
    Canvas().Bitmap()->FillRectAlpha(GetSizeRect(), ToPixel(clWhite).Opaque());
  }
};

void Measure() {
  // 112 tiles in 16 columns make 7 rows. At a pitch of 36 the last tile ends at (569, 245), so all
  // of them lie within the stage.
  constexpr int kColumns = 16;
  constexpr int kTiles = 112;
  constexpr int kPitch = 36;
  ControlStage stage(580, 280);
  // Plain pointers that own nothing, kept to reach a single tile later.
  std::vector<Tile*> tiles;
  for (int index = 0; index < kTiles; ++index) {
    tiles.push_back(&stage.Place<Tile>(
        TRect::Sized(index % kColumns * kPitch, index / kColumns * kPitch, 29, 29)));
  }
  // Needed by the two screen measurements at the end.
  stage.ShowOnScreen();

  const auto report = [](const char* what, auto work) {
    bench::Report(what, bench::Time(work) * 1e6, "us");
  };
  bench::Heading("Paint lists, 112 controls");
  report("rebuild the list", [&] {
    // Invalidating belongs to the timed work: every call then has a list to rebuild.
    InvalidatePaintList(stage);
    EnsurePaintList(stage);
  });
  TDIB picture(stage.Width(), stage.Height(), 32, Storage::Section);
  report("paint everything into a bitmap", [&] { PaintControlToDIB(stage, picture, 0, 0); });
  report("repaint everything on the screen", [&] { stage.Repaint(); });
  // Tile 56 stands in column 8 of row 3, near the middle of the stage.
  report("repaint one control on the screen", [&] { tiles[kTiles / 2]->Repaint(); });
}

}  // namespace
}  // namespace tidewell

int main() {
  tidewell::StartUp();
  tidewell::Measure();
  tidewell::ShutDown();
}
