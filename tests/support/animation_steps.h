#pragma once

// Animations in steps instead of in time.

#include <iterator>
#include <string_view>

#include "controls/base/animation.h"
#include "core/base/handles.h"

namespace tidewell {

inline constexpr int kTestFramePeriod = 16;

// While one exists, the animation timer's own ticks are lost in whichever loop reads them. However
// slow the machine, animations then move only as far as the test steps them.
class StoppedAnimClock {
 private:
  static bool IsTick(const MSG& message) {
    wchar_t windowClass[16]{};
    return message.message == WM_TIMER && message.lParam &&
           GetClassNameW(message.hwnd, windowClass, std::size(windowClass)) &&
           std::wstring_view(windowClass) == L"Static";
  }

  static LRESULT CALLBACK DropTick(int code, WPARAM removal, LPARAM details) {
    MSG& message = *reinterpret_cast<MSG*>(details);
    if (code == HC_ACTION && IsTick(message)) message.message = WM_NULL;
    return CallNextHookEx(nullptr, code, removal, details);
  }

  Owned<HHOOK, UnhookWindowsHookEx> hook_{
      SetWindowsHookExW(WH_GETMESSAGE, DropTick, nullptr, GetCurrentThreadId())};
};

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
