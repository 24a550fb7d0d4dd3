#include "plugin/start_up.h"

#include <cstddef>
#include <iterator>
#include <stdexcept>

#include "controls/base/animation.h"
#include "controls/base/relative_drag.h"
#include "core/base/audio_clipboard.h"
#include "core/base/cpu.h"
#include "core/base/floating_point.h"
#include "core/base/optional_functions.h"
#include "core/base/perf_counter.h"
#include "core/base/progress_hook.h"
#include "core/base/scope_guard.h"
#include "core/base/shared_library.h"
#include "core/dsp/signal_kernels.h"
#include "core/ipp/ipp_library.h"
#include "editor/synth_res_module.h"
#include "graphics/dib/bitmap_setup.h"
#include "graphics/dib/coverage_curves.h"
#include "graphics/dib/pixel_kernels.h"
#include "graphics/dib/renderer_factory.h"
#include "graphics/env/auto_repeat.h"
#include "graphics/env/gui_settings.h"
#include "graphics/env/quick_cursors.h"
#include "graphics/env/quick_timer.h"
#include "graphics/env/touch_engine.h"
#include "graphics/env/windows_helpers.h"
#include "graphics/fonts/font_presets.h"
#include "platform/gui/application.h"
#include "plugin/plug_helper.h"
#include "windows/forms/custom_wp_form.h"
#include "windows/menus/popup_menu.h"

namespace tidewell {
namespace {

struct Step {
  void (*Start)() = nullptr;
  void (*Stop)() = nullptr;
};

// Each step may use everything above it, also while it stops.
constexpr Step kSteps[] = {
    // Base services
    {ResetMxcsr},
    {ReadPerfCounterFrequency},
    {InitSharedFolders, ClearSharedFolders},
    {BindOptionalFunctions, UnbindOptionalFunctions},
    {InitProgressHooks, FreeProgressHooks},

    // The outside libraries
    {[] { LoadIppLibrary(); }, UnloadIppLibrary},
    {[] { BindVectorRenderer(); }, UnbindVectorRenderer},
    {InitQuickFonts, DoneQuickFonts},

    // The pixel fill kernel, then the audio clipboard format. The filter and oversampler kernels
    // are chosen once the framework stands, below.
    {SelectFill32},
    {RegisterAudioClipboardFormat},

    // The class library
    {StartGui, StopGui},

    // Graphics
    {InitWindowsHelpers},
    {InitBitmaps, DoneBitmaps},
    {BuildCoverageCurves},
    {InitDispMetrics, FreeDispMetrics},
    {ReadHighVisibility},
    {StartTouchEngine, StopTouchEngine},
    {CreateQuickCursors, FreeQuickCursors},
    {nullptr, DestroyTimerWindow},
    {nullptr, FreeAutoRepeat},

    // Controls and windows
    {StartAnimService, FreeAnimService},
    {nullptr, [] { EndRelativeDrag(); }},
    {InitSkinnedForms},
    {InitQuickPopup, DoneQuickPopup},

    // The editor and the plug-in framework
    {nullptr, FreeSynthResModule},
    {CreatePlugHelper, FreePlugHelper},
    {[] { SelectSignalKernels(DetectCpu()); }},
    {nullptr, FreeApplicationForms},
};

std::size_t startedSteps = 0;
bool starting = false;

}  // namespace

void StartUp() {
  // A step's message box dispatches the host's messages, and one of those may ask for an instance.
  if (starting) throw std::logic_error("start-up is under way");
  const ScopedValue guard(starting, true);

  for (; startedSteps < std::size(kSteps); ++startedSteps) {
    if (const auto start = kSteps[startedSteps].Start) start();
  }
}

void ShutDown() noexcept {
  while (startedSteps > 0) {
    if (const auto stop = kSteps[--startedSteps].Stop) stop();
  }
}

}  // namespace tidewell
