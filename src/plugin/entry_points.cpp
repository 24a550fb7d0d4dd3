// The two ways into Tidewell_x64.dll: the host's and the system's.

#include "core/base/win32.h"

#include "plugin/exception_barrier.h"
#include "plugin/start_up.h"
#include "plugin/test_plug.h"

extern "C" {

__declspec(dllexport) tidewell::TNolvoPlug* CreatePlugInstance(tidewell::TPlugHost* host,
                                                               std::int64_t tag) noexcept {
  return tidewell::ExceptionBarrier([=]() -> tidewell::TNolvoPlug* {
    if (!host) return nullptr;  // construction would call through it at once
    tidewell::StartUp();
    return new tidewell::TTestPlug(tag, *host);
  });
}

// The compiler's own entry point, which runs the destructors of static objects at unload.
BOOL WINAPI DllMainCRTStartup(HANDLE module, DWORD reason, void* reserved);

// When the whole process is exiting, other threads have been killed wherever they stood and the
// outside libraries have detached before us. Nothing may be taken down then, not even by a
// destructor, and nothing needs to be.
BOOL WINAPI LibraryEntry(HANDLE module, DWORD reason, void* reserved) {
  if (reason == DLL_PROCESS_DETACH) {
    const bool processExiting = reserved != nullptr;
    if (processExiting) return TRUE;
    tidewell::ShutDown();
  }
  return DllMainCRTStartup(module, reason, reserved);
}

}  // extern "C"
