/*
 * Runs periodic timers on the system's timer queue and carries their ticks over to the thread that
 * owns a message-only window. Start lists the timer and creates its queue timer, whose callback
 * posts a message; TimerWindowProc looks the timer up and lets Deliver fire the event. Two
 * atomics, pending_ and dropped_, keep a coalescing timer to one queued tick. Stop undoes all this
 * in a fixed order, and the window, made at the first start, serves all timers until
 * DestroyTimerWindow.
 */
#include "graphics/env/quick_timer.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/base/win32.h"
#include <mmsystem.h>

#include "core/base/handles.h"
#include "core/base/optional_functions.h"
#include "core/base/perf_counter.h"
#include "core/base/quick_list.h"
#include "graphics/fonts/frame_period.h"

namespace tidewell {

// Declared outside the unnamed namespace because the header makes this very function a friend,
// which lets it call Deliver.
LRESULT CALLBACK TimerWindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) noexcept;

namespace {

constexpr wchar_t kWindowClass[] = L"TTimerWindow";
constexpr UINT kTickMessage = 36860;  // wParam: the timer; lParam: the ticks it has missed

constinit OwnedWindow timerWindow;

// Anyone can post to a window, so a tick counts only when it names one of these.
constinit TQuickList<TQuickBaseTimer> runningTimers(ListOrder::Unordered);

// Messages go to the thread that creates the window, so the first timer to start decides where the
// ticks of all of them arrive.
OwnedWindow CreateTimerWindow(WNDPROC procedure) {
  // An earlier load of this library may have left the class behind, with a dead procedure.
  UnregisterClassW(kWindowClass, ThisModule());
  const WNDCLASSW windowClass{
      .lpfnWndProc = procedure, .hInstance = ThisModule(), .lpszClassName = kWindowClass};
  if (!RegisterClassW(&windowClass)) return nullptr;
  return OwnedWindow(CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                     ThisModule(), nullptr));
}

void PostTickMessage(WPARAM timer, LPARAM missed) {
  PostMessageW(timerWindow.get(), kTickMessage, timer, missed);
}

// A queue can only be emptied from the front, so the ticks of other timers go round once more.
void PurgeTickMessages(const TQuickBaseTimer* timer) {
  std::vector<MSG> others;
  std::optional<int> exitCode;
  MSG message;
  // The filter does not hold back WM_QUIT, so its exit code is kept aside. Ticks and quit are
  // posted again only after the loop, which would otherwise fetch them for ever.
  while (PeekMessageW(&message, timerWindow.get(), kTickMessage, kTickMessage,
                      PM_REMOVE | PM_QS_POSTMESSAGE)) {
    if (message.message == WM_QUIT) {
      exitCode = static_cast<int>(message.wParam);
    } else if (message.wParam != reinterpret_cast<WPARAM>(timer)) {
      others.push_back(message);
    }
  }
  for (const MSG& other : others) PostTickMessage(other.wParam, other.lParam);
  if (exitCode) PostQuitMessage(*exitCode);
}

int NextVideoDelay(int interval) {
  DWM_TIMING_INFO timing{};
  LARGE_INTEGER now;
  // Without timing from the compositor the plain interval has to do. A refresh period of zero must
  // not get through, as VideoTickDelay divides by it.
  if (FAILED(GetDwmTimingInfo(nullptr, timing)) || !QueryPerformanceCounter(&now) ||
      timing.qpcRefreshPeriod == 0) {
    return interval;
  }
  return VideoTickDelay(interval, static_cast<std::int64_t>(timing.qpcVBlank) - now.QuadPart,
                        static_cast<std::int64_t>(timing.qpcRefreshPeriod));
}

}  // namespace

LRESULT CALLBACK TimerWindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) noexcept {
  if (msg != kTickMessage) return DefWindowProcW(window, msg, wParam, lParam);
  auto* const timer = reinterpret_cast<TQuickBaseTimer*>(wParam);
  if (runningTimers.Contains(timer)) timer->Deliver(static_cast<int>(lParam));
  return 0;
}

void TQuickBaseTimer::PostTick(TQuickBaseTimer* timer, int missed) {
  PostTickMessage(reinterpret_cast<WPARAM>(timer), missed);
}

void TQuickBaseTimer::PostTickCoalesced() {
  // The exchange tests and marks in one step. If ticks 2 and 3 come while tick 1 is pending,
  // dropped_ reaches 2; once tick 1 is delivered, tick 4 is posted with that 2 and the count
  // starts again from 0.
  if (pending_.exchange(true)) {
    ++dropped_;
  } else {
    PostTick(this, dropped_.exchange(0));
  }
}

void TQuickBaseTimer::Deliver(int missed) noexcept {
  const Weak alive(this);
  if (!alive) return;
  missed_ = missed;
  try {
    Fire(OnTimer, *this);
  } catch (...) {
    // The host's message loop is no place for it, and the next tick may fare better.
  }
  // The handler may have destroyed the timer, and then no member may be touched. Clearing pending_
  // only after the handler keeps a slow one from having a coalesced tick queued behind it.
  if (!alive) return;
  pending_ = false;
  missed_ = 0;
}

TQuickCustomTimer::~TQuickCustomTimer() {
  // Stop waits for a running callback, which still uses this object.
  TQuickCustomTimer::Stop();
  SetResolution(-1);
}

void TQuickCustomTimer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  if (enabled) {
    pending_ = false;
  } else {
    Stop();
  }
  // When Start fails this stays false, so the next SetEnabled(true) tries again.
  enabled_ = enabled && Start();
}

void TQuickCustomTimer::SetInterval(int interval) {
  if (interval == interval_) return;
  // The timer thread reads interval_ in video mode, and it is not atomic, so it changes only while
  // no callback can run.
  Stop();
  interval_ = interval;
  if (enabled_) Start();
}

void TQuickCustomTimer::SetResolution(int resolution) {
  if (resolution == resolution_) return;
  // Each timeEndPeriod must name the value given to timeBeginPeriod. That is why the clamped
  // period is kept apart from the one asked for: with a minimum of 1, asking for 0 leaves
  // resolution_ at 0 and activePeriod_ at 1.
  if (activePeriod_ >= 0) timeEndPeriod(activePeriod_);
  resolution_ = activePeriod_ = resolution;
  if (resolution < 0) return;

  if (TIMECAPS limits; timeGetDevCaps(&limits, sizeof limits) == TIMERR_NOERROR) {
    activePeriod_ = std::min(std::max<UINT>(resolution, limits.wPeriodMin), limits.wPeriodMax);
  }
  timeBeginPeriod(activePeriod_);
}

bool TQuickCustomTimer::Start() {
  Stop();
  if (!timerWindow) timerWindow = CreateTimerWindow(TimerWindowProc);
  if (!timerWindow) return false;

  WAITORTIMERCALLBACK callback = NoOverflow ? PostTimerTickCoalesced : PostTimerTick;
  const bool video = Mode == QT_Video && PerfCounterFrequency != 0 && GetAnimFramePeriod(0) > 0;
  // Video mode overrides NoOverflow, but coalesces its ticks as well.
  if (video) callback = PostTimerTickVideo;

  runningTimers.Add(this);
  HANDLE handle = nullptr;
  if (CreateTimerQueueTimer(&handle, nullptr, callback, this, interval_, interval_,
                            WT_EXECUTEINTIMERTHREAD)) {
    handle_.store(handle, std::memory_order_release);
    return true;
  }
  // Stop takes a listed timer to have a handle, so a failed start must leave the list.
  runningTimers.Remove(this);
  return false;
}

void TQuickCustomTimer::Stop() {
  if (!runningTimers.Remove(this)) return;
  // This value makes the deletion wait for running callbacks, so Stop must not be called from one.
  // Only after that wait can the purge catch every tick, and pending_ must then be cleared by
  // hand, because no delivery will do it.
  const HANDLE waitForCallback = INVALID_HANDLE_VALUE;
  // Cleared only once no callback runs, since a video tick re-times the timer through it.
  DeleteTimerQueueTimer(nullptr, handle_.load(), waitForCallback);
  handle_ = nullptr;
  PurgeTickMessages(this);
  pending_ = false;
  dropped_ = 0;
}

void TQuickCustomTimer::PostTimerTick(void* timer, BOOLEAN) {
  PostTick(static_cast<TQuickCustomTimer*>(timer), 0);
}

void TQuickCustomTimer::PostTimerTickCoalesced(void* timer, BOOLEAN) {
  static_cast<TQuickCustomTimer*>(timer)->PostTickCoalesced();
}

void TQuickCustomTimer::PostTimerTickVideo(void* timer, BOOLEAN) {
  auto& self = *static_cast<TQuickCustomTimer*>(timer);
  self.PostTickCoalesced();
  const int delay = NextVideoDelay(self.interval_);
  // A first tick due at once may come before the handle is stored; the period carries the timer
  // on to the next one.
  if (const HANDLE handle = self.handle_.load(std::memory_order_acquire)) {
    // The delay is also the period, so the timer keeps running even if a later callback finds no
    // handle.
    ChangeTimerQueueTimer(nullptr, handle, delay, delay);
  }
}

int VideoTickDelay(int interval, std::int64_t toBlank, std::int64_t refreshPeriod) {
  constexpr int kMsPerSecond = 1000;
  constexpr int kMarginMs = 2;
  const std::int64_t wanted = interval * PerfCounterFrequency / kMsPerSecond;
  // Moves to the blank nearest the wanted time. At 10,000,000 counts a second, a period of
  // 200,000, an interval of 30 ms and toBlank = -50,000, this adds 450,000 / 200,000 = 2 periods,
  // giving 350,000, and the result is 35 + 2 = 37 ms.
  toBlank += refreshPeriod * ((wanted + refreshPeriod / 2 - toBlank) / refreshPeriod);
  const std::int64_t delay = toBlank * kMsPerSecond / PerfCounterFrequency + kMarginMs;
  // The upper limit matters when blanks are further apart than ticks: an interval of 10 ms whose
  // blank gives 21 is cut to 15.
  return static_cast<int>(
      std::min(std::max<std::int64_t>(delay, 1), std::int64_t{interval} * 3 / 2));
}

void DestroyTimerWindow() {
  // A class cannot be unregistered while a window of it exists.
  timerWindow.reset();
  UnregisterClassW(kWindowClass, ThisModule());
}

}  // namespace tidewell
