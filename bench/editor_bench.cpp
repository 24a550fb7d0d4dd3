// The editor, measured from outside the built library as a host would see it.

#include <cstring>
#include <memory>
#include <vector>

#include "core/base/win32.h"
#include <psapi.h>

#include "bench.h"
#include "support/host_window.h"
#include "support/loaded_plugin.h"

namespace tidewell {
namespace {

constexpr int kWidth = 580;
constexpr int kHeight = 280;
constexpr double kMilliseconds = 1e3;

void MeasureDrawing(const LoadedPlugin& plugin) {
  const HWND editor = plugin->EditorHandle;
  // Three bytes per pixel without padding, 487,200 bytes in all.
  std::vector<std::uint8_t> picture(3 * kWidth * kHeight);
  const double captured = bench::Time([&] {
    // The request is built anew for every call, so that nothing the plugin writes into it reaches
    // the next one.
    TEditorImageRequest request{picture.data(), kWidth, kHeight};
    plugin.Send(PLUGMSG_EditorImage, reinterpret_cast<std::int64_t>(&request));
  });
  // RDW_UPDATENOW has the window painted before RedrawWindow returns. With RDW_INVALIDATE alone,
  // the time would cover no more than marking the area.
  const double shown =
      bench::Time([&] { RedrawWindow(editor, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); });

  // The yardstick copies four bytes per pixel, 649,600 in all, although the picture above has
  // three.
  std::vector<std::uint32_t> source(kWidth * kHeight, 1), copy(source.size());
  const double copied = bench::Time([&] {
    std::memcpy(copy.data(), source.data(), source.size() * sizeof source[0]);
    // Tells the compiler that the copied bytes may be read here. Without it, the memcpy could be
    // dropped as having no effect.
    asm volatile("" : : "r"(copy.data()) : "memory");
  });

  bench::Heading("Drawing the whole editor at scale 1");
  bench::ReportAtMost("into the host's picture", captured * kMilliseconds, "ms", 5);
  bench::ReportAtMost("onto the screen", shown * kMilliseconds, "ms", 5);
  bench::Report("the picture, against a plain copy of its pixels", captured / copied, "times");
}

double ResidentMegabytes() {
  PROCESS_MEMORY_COUNTERS counters{.cb = sizeof counters};
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  // The working set is given in bytes; dividing by 2^20 makes it megabytes.
  return static_cast<double>(counters.WorkingSetSize) / (1 << 20);
}

// All instances stay alive, so that none finds the memory of an earlier one.
void MeasureFurtherInstances(FakeHost& host, HWND window) {
  constexpr int kInstances = 16;
  std::vector<std::unique_ptr<LoadedPlugin>> instances;
  std::vector<double> creating, showing;
  const double before = ResidentMegabytes();
  for (int i = 0; i < kInstances; ++i) {
    creating.push_back(
        bench::TimeOnce([&] { instances.push_back(std::make_unique<LoadedPlugin>(host)); }));
    instances.back()->Prepare(48000);
    // UpdateWindow sends the pending WM_PAINT at once, so the time includes the first drawing of
    // the editor and not just its creation.
    showing.push_back(bench::TimeOnce([&] {
      instances.back()->ShowEditor(window);
      UpdateWindow((*instances.back())->EditorHandle);
    }));
    instances.back()->ShowEditor(nullptr);
  }

  bench::Heading("Further instances");
  // The plugin that main created is the first, so the front entry of the list belongs to the
  // second.
  bench::ReportAtMost("creating the second", creating.front() * kMilliseconds, "ms", 20);
  bench::Report("opening its editor", showing.front() * kMilliseconds, "ms");
  bench::ReportAtMost("memory of each, after playing and being shown",
                      (ResidentMegabytes() - before) / kInstances, "MB", 5);
}

void MeasureRest(const LoadedPlugin& plugin) {
  // A point in the editor's client area, converted because the mouse is moved in screen
  // coordinates. Pumping for half a second lets the reaction to the mouse pass before the count
  // begins.
  POINT overKnob{36, 238};
  ClientToScreen(plugin->EditorHandle, &overKnob);
  MoveMouse({overKnob.x, overKnob.y});
  PumpFor(500);

  // A window procedure is a plain function pointer, so the lambda below cannot capture anything.
  // Static variables are within its reach without a capture.
  static WNDPROC editorProc;
  static int paints = 0;
  const WNDPROC counter = [](HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    paints += msg == WM_PAINT;
    return CallWindowProcW(editorProc, window, msg, wParam, lParam);
  };
  // SetWindowLongPtrW returns the procedure it replaces. The first call thus yields the editor's
  // own, to which the counter forwards each message and which the last call puts back.
  const auto install = [&](WNDPROC proc) {
    return reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(plugin->EditorHandle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc)));
  };
  editorProc = install(counter);
  PumpFor(2000);
  // Takes the count and sets it back to zero, so that the second report holds just the repaints
  // after the parameter change.
  const int atRest = std::exchange(paints, 0);
  plugin.Set(5, -160);
  PumpFor(1000);
  install(editorProc);

  bench::Heading("An open editor");
  bench::ReportAtMost("untouched for two seconds", atRest, "repaints", 0);
  bench::Report("while a knob glides to a new value", paints, "repaints");
}

}  // namespace
}  // namespace tidewell

int main() {
  using namespace tidewell;
  // Destruction runs in reverse: the plugin goes first, while its window and host still exist.
  FakeHost host;
  const HostWindow window;
  const LoadedPlugin plugin(host);
  plugin.ShowEditor(window.Handle());
  Settle();

  // MeasureRest comes last because it moves the mouse and changes a parameter, which would alter
  // what MeasureDrawing paints.
  MeasureFurtherInstances(host, window.Handle());
  MeasureDrawing(plugin);
  MeasureRest(plugin);
}
