// The bitmap operations that a paint spends its time in, each over the whole editor.

#include "bench.h"
#include "graphics/dib/dib_scopes.h"
#include "graphics/dib/scratch_pool.h"
#include "plugin/start_up.h"

namespace tidewell {
namespace {

constexpr TRect kEditor{0, 0, 580, 280};
constexpr TPixelColor kDark{0xFF30383C};
constexpr TPixelColor kLight{0xC0607078};

// Time returns seconds per call; the factor 1e6 turns them into the microseconds of the report.
void Measure(const char* what, auto work) { bench::Report(what, bench::Time(work) * 1e6, "us"); }

void MeasureAll() {
  TDIB dest(kEditor.Width(), kEditor.Height(), 32, Storage::Section);
  TDIB source(dest, false);
  // The source is filled once, before any timing, and serves the copying and blending below. The
  // measurements share `dest`, so each starts from the pixels that the one before it left.
  source.FillRectAlpha(kEditor, kLight);

  bench::Heading("Bitmap operations on 580 x 280 pixels");
  Measure("fill", [&] { dest.FillRectAlpha(kEditor, kDark); });
  Measure("translucent fill", [&] { dest.FillRectAlpha(kEditor, kDark, 100); });
  Measure("additive fill", [&] {
    // The scope ends with the lambda, so entering and leaving the additive mode is part of the
    // time, and the measurements that follow run without it.
    const ScopedPixelMode add(dest, TDIBPixelMode::Add);
    dest.FillRectAlpha(kEditor, kDark, 100);
  });
  Measure("gradient", [&] { dest.FillGradientRect(kEditor, kDark, kLight, kFullAlpha); });
  Measure("translucent gradient", [&] { dest.FillGradientRect(kEditor, kDark, kLight, 100); });
  Measure("copy", [&] { source.CopyRectTo(dest, 0, 0, kEditor); });
  Measure("blend with one alpha", [&] { source.BlendRectTo(dest, 0, 0, kEditor, 100); });
  Measure("blend with the pixels' alpha",
          [&] { source.DrawAlphaTo(dest, 0, 0, kEditor, kFullAlpha); });
  Measure("fade", [&] { source.DrawAlphaTo(dest, 0, 0, kEditor, -100); });
  // The scratch bitmap is destroyed at the end of the lambda, so one timed call covers both
  // borrowing it and giving it back.
  Measure("scratch bitmap, lent and returned",
          [] { const ScratchDIB scratch = GetScratchDIB(kEditor.Width(), kEditor.Height()); });
}

}  // namespace
}  // namespace tidewell

// Both bitmaps are local to MeasureAll and are destroyed before ShutDown.
int main() {
  tidewell::StartUp();
  tidewell::MeasureAll();
  tidewell::ShutDown();
}
