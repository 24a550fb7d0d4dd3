#pragma once

// A test plays the host, so it also has to run the message loop.

#include "core/base/win32.h"

namespace tidewell {

// Delivers messages until `done()` holds, and tells whether it came to that in time.
bool PumpUntil(auto done, int milliseconds = 10'000) {
  const ULONGLONG deadline = GetTickCount64() + milliseconds;
  while (!done()) {
    if (GetTickCount64() >= deadline) return false;
    if (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    } else {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
    }
  }
  return true;
}

// For showing that something does not happen.
inline void PumpFor(int milliseconds) {
  PumpUntil([] { return false; }, milliseconds);
}

}  // namespace tidewell
