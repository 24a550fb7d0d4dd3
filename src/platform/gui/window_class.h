#pragma once

// The window classes of this module. Their names differ from those of any other copy of the library
// in the process.

#include <string>

#include "core/base/win32.h"

namespace tidewell {

// The name of the class for a procedure and a class style, registered at first use.
std::wstring WindowClass(WNDPROC procedure, UINT style);
void UnregisterWindowClasses();

bool IsOfThisThread(HWND window);

// Only its own thread can destroy a window. From any other, the window is cut loose from our code
// and asked to close.
void DisposeOfWindow(HWND window);

// For the catch-all that keeps exceptions from leaving a window procedure.
void ReportCurrentException() noexcept;

}  // namespace tidewell
