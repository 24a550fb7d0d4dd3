#pragma once

// Auto-repeat in steps instead of in time. As with animations, the timer's own ticks come through
// the message loop, so a test that counts steps sends its input straight to the window.

#include "graphics/env/auto_repeat.h"
#include "graphics/env/quick_timer.h"

namespace tidewell {

// The milliseconds from the last step to the next; 0 while nothing repeats.
inline int RepeatInterval() { return RunningAutoRepeat() ? RunningAutoRepeat()->Interval() : 0; }

inline void StepRepeat(int ticks = 1) {
  for (; ticks > 0 && RunningAutoRepeat(); --ticks) {
    Fire(RunningAutoRepeat()->OnTimer, *RunningAutoRepeat());
  }
}

}  // namespace tidewell
