// A primitives library with two functions that the plug-in calls, one of them only under its
// retired name, and one that it does not call, under its retired name. Like a careless
// library it changes the rounding mode while it loads.

#include "core/base/win32.h"
#include <xmmintrin.h>

extern "C" {

__declspec(dllexport) int ippsZero_8u() { return 1; }
__declspec(dllexport) int legacy90ippsZero_8u() { return 2; }
__declspec(dllexport) int legacy90ippsMove_8u() { return 3; }
__declspec(dllexport) int legacy90ippsFFTInit_R_32f() { return 4; }

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void*) {
  if (reason == DLL_PROCESS_ATTACH) _MM_SET_ROUNDING_MODE(_MM_ROUND_UP);
  return TRUE;
}

}  // extern "C"
