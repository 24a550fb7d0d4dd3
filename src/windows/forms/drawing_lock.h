#pragma once

#include "core/base/handles.h"

namespace tidewell {

inline void UnlockDrawing(HWND) { LockWindowUpdate(nullptr); }

// Holds back all drawing in a window. The whole system has one such lock, so it may be refused.
using DrawingLock = Owned<HWND, UnlockDrawing>;

inline DrawingLock LockDrawing(HWND window) {
  return DrawingLock(window && LockWindowUpdate(window) ? window : nullptr);
}

}  // namespace tidewell
