#pragma once

// Animations in steps instead of in time. The timer's own ticks come through the message loop, so a
// test that counts frames must not pump messages in between.

#include "controls/base/animation.h"

namespace tidewell {

inline constexpr int kTestFramePeriod = 16;

inline bool IsAnimating() { return AcquireAnimService()->IsRunning(); }

// Delivers `ticks` ticks of 16 ms frames, each standing for `framesPerTick` of them.
inline void StepAnimations(int ticks = 1, int framesPerTick = 1) {
  SetAnimFrameRate(kTestFramePeriod);
  while (ticks-- > 0) AcquireAnimService()->Tick(framesPerTick);
}

// Ticks until nothing is registered any more, and answers how often: `limit` if that never happens.
inline int FinishAnimations(int limit = 1000) {
  int ticks = 0;
  for (; ticks < limit && IsAnimating(); ++ticks) StepAnimations();
  return ticks;
}

}  // namespace tidewell
