#pragma once

// Touch cannot be injected under Wine, so a finger enters where WM_TOUCH has just been read.

#include "graphics/env/touch_engine.h"

namespace tidewell {

// `event` is TOUCHEVENTF_DOWN, _MOVE or _UP.
inline void SendFinger(TWinControl& window, DWORD event, TPoint screenPos, DWORD id = 1) {
  constexpr int kUnitsPerPixel = 100;
  const TOUCHINPUT input{.x = screenPos.X * kUnitsPerPixel,
                         .y = screenPos.Y * kUnitsPerPixel,
                         .dwID = id,
                         .dwFlags = event};
  TouchEngine().ProcessTouchInputs(window, {&input, 1});
}

}  // namespace tidewell
