#include "plugin/start_up.h"

#include <cstddef>
#include <iterator>

#include "controls/base/animation.h"
#include "controls/base/relative_drag.h"
#include "core/base/audio_clipboard.h"
#include "core/base/floating_point.h"
#include "core/base/optional_functions.h"
#include "core/base/perf_counter.h"
#include "core/base/shared_library.h"
#include "core/ipp/ipp_library.h"
#include "graphics/dib/bitmap_setup.h"
#include "graphics/dib/pixel_kernels.h"
#include "graphics/dib/renderer_factory.h"
#include "graphics/env/auto_repeat.h"
#include "graphics/env/gui_settings.h"
#include "graphics/env/quick_timer.h"
#include "graphics/env/touch_engine.h"
#include "graphics/env/windows_helpers.h"
#include "graphics/fonts/font_presets.h"
#include "platform/gui/application.h"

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
    {RegisterAudioClipboardFormat},

    // The outside libraries
    {[] { LoadIppLibrary(); }, UnloadIppLibrary},
    {[] { BindVectorRenderer(); }, UnbindVectorRenderer},
    {InitQuickFonts, DoneQuickFonts},

    // The class library
    {StartGui, StopGui},

    // Graphics
    {InitWindowsHelpers},
    {SelectFill32},
    {InitBitmaps, DoneBitmaps},
    {InitDispMetrics, FreeDispMetrics},
    {ReadHighVisibility},
    {StartTouchEngine, StopTouchEngine},
    {.Stop = DestroyTimerWindow},
    {.Stop = FreeAutoRepeat},

    // Controls and windows
    {StartAnimService, FreeAnimService},
    {nullptr, [] { EndRelativeDrag(); }},

    // The plug-in framework
    {nullptr, FreeApplicationForms},
};

std::size_t startedSteps = 0;

}  // namespace

void StartUp() {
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
