/*
 * Tests timers whose ticks reach the GUI thread as posted messages, and the single auto-repeat
 * built for held actions. Ticks become due in the background but run their handler only when the
 * test pumps messages, so a test can let them pile up or post its own in a chosen order.
 * RecordingTimer notes the missed count that each tick reports. The video tests replace the
 * compositor's functions with their own and count how often they are asked.
 */
#include "graphics/env/quick_timer.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "core/base/optional_functions.h"
#include "core/base/perf_counter.h"
#include "core/base/scope_guard.h"
#include "graphics/env/auto_repeat.h"
#include "support/message_pump.h"

namespace tidewell {
namespace {

constexpr UINT kTick = 36860;
// One hour in milliseconds, so a timer with this interval does not fire by itself during a test
// and its ticks are those that the test posts.
constexpr int kNever = 3'600'000;

// Lets a test queue the ticks itself, in a known order.
void PostTick(const void* timer, int missed = 0) {
  // Ticks go to a message-only window, found here by its class. The timer's address travels in
  // wParam and the missed count in lParam.
  PostMessageW(FindWindowExW(HWND_MESSAGE, nullptr, L"TTimerWindow", nullptr), kTick,
               reinterpret_cast<WPARAM>(timer), missed);
}

// Waits, without delivering anything, until a tick is queued and some more have come due.
void LetTicksPileUp() {
  MSG message;
  while (!PeekMessageW(&message, nullptr, kTick, kTick, PM_NOREMOVE)) Sleep(1);
  // Forty intervals of 5 ms pass here, far more than the tests ask for, so that a slow machine
  // does not upset them.
  Sleep(200);
}

// Sets the handler before the timer starts, so that the first tick is recorded too. The handler
// holds this object's address, so the object must stay where it was made.
struct RecordingTimer : TQuickTimer {
  RecordingTimer(int interval, bool noOverflow) {
    OnTimer = [this](TComponent&) { Ticks.push_back(Missed()); };
    NoOverflow = noOverflow;
    SetInterval(interval);
    SetEnabled(true);
  }
  std::vector<int> Ticks;
};

// The coalescing timer has one tick in the queue, which was posted before any was missed and so
// reports 0. Those that came due during the wait are reported by the second tick. The count is 0
// again outside the handler. The plain timer queues each tick separately, and none of them reports
// a miss.
TEST(QuickTimer, TicksPileUpOrAreCounted) {
  RecordingTimer plain(5, false);
  RecordingTimer coalescing(5, true);
  LetTicksPileUp();
  EXPECT_TRUE(plain.Ticks.empty()) << "ticks belong to the GUI thread";
  ASSERT_TRUE(PumpUntil([&] { return coalescing.Ticks.size() >= 2; }));

  EXPECT_EQ(coalescing.Ticks[0], 0);
  EXPECT_GE(coalescing.Ticks[1], 3);
  EXPECT_EQ(coalescing.Missed(), 0);
  EXPECT_GE(plain.Ticks.size(), 4u);
  EXPECT_EQ(std::ranges::max(plain.Ticks), 0);
}

// The queue holds ticks of both timers mixed, then a quit. Changing the interval must take out the
// ticks of this timer alone: the other's arrive in order with their counts 1 and 2, and the quit
// keeps its code 7, which ends the loop.
TEST(QuickTimer, RestartingDropsItsOwnTicksAndKeepsEverythingElse) {
  RecordingTimer restarted(5, true);
  RecordingTimer other(kNever, false);
  LetTicksPileUp();
  PostTick(&other, 1);
  PostTick(&restarted);
  PostTick(&other, 2);
  PostQuitMessage(7);

  restarted.SetInterval(kNever);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0)) DispatchMessageW(&message);
  EXPECT_EQ(message.wParam, 7u);
  EXPECT_EQ(other.Ticks, (std::vector{1, 2}));
  EXPECT_TRUE(restarted.Ticks.empty());

  // The ticks that were dropped are not carried over as missed, so the first one after the restart
  // reports 0.
  restarted.SetInterval(5);
  ASSERT_TRUE(PumpUntil([&] { return !restarted.Ticks.empty(); }));
  EXPECT_EQ(restarted.Ticks[0], 0);
}

// Setting an interval on a stopped timer does not start it, and a tick already in the queue is
// ignored. The address 16 belongs to no timer, so a tick must be matched against the running
// timers before its address is used.
TEST(QuickTimer, OnlyRunningTimersAreServed) {
  RecordingTimer stopped(kNever, false);
  stopped.SetEnabled(false);
  stopped.SetInterval(1);
  PostTick(&stopped);
  PostTick(reinterpret_cast<void*>(16));
  PumpFor(30);
  EXPECT_TRUE(stopped.Ticks.empty());
}

// The timer lives in a plain buffer so that its memory can still be looked at after it is
// destroyed. The first tick throws, and a second must come nevertheless. The second destroys the
// timer within its own handler and fills the buffer with 0xAB; a later write to the timer would
// change a byte and the count.
TEST(QuickTimer, HandlerMayThrowOrDestroyTheTimer) {
  alignas(TQuickTimer) std::array<unsigned char, sizeof(TQuickTimer)> storage;
  int ticks = 0;
  TQuickTimer* const timer = new (storage.data()) TQuickTimer;
  timer->NoOverflow = true;
  timer->OnTimer = [&](TComponent&) {
    if (++ticks == 1) throw std::runtime_error("first tick");
    timer->~TQuickTimer();
    storage.fill(0xAB);
  };
  timer->SetInterval(1);
  timer->SetEnabled(true);
  ASSERT_TRUE(PumpUntil([&] { return ticks == 2; }));
  PumpFor(30);
  EXPECT_EQ(std::ranges::count(storage, 0xAB), std::ssize(storage));
}

// At this counter frequency the times are microseconds. With -3000 the blanks fall at 13667 and
// 30334; the first is nearer to 16000, and 15 ms lies just past it. With 5000 the nearest is
// 21667, giving 23. An interval of 4 is held to 6 although the blank comes at 8667, and a blank
// already past gives the least delay, 1.
TEST(QuickTimer, VideoDelayAimsJustPastTheNearestBlank) {
  const ScopedValue microseconds(PerfCounterFrequency, 1'000'000);
  const struct {
    int Interval, ToBlank, Period, Delay;
  } cases[] = {{16, -3000, 16667, 15}, {16, -10000, 16667, 24}, {33, -500, 16667, 34},
               {16, 5000, 16667, 23},  {4, -8000, 16667, 6},    {2, -5000, 16667, 1}};
  for (const auto& [interval, toBlank, period, delay] : cases) {
    EXPECT_EQ(VideoTickDelay(interval, toBlank, period), delay) << interval << ", " << toBlank;
  }
}

TEST(QuickTimer, VideoModeFollowsTheCompositorWhenThereIsOne) {
  // Static, because the replacement functions are lambdas without captures and can reach no
  // ordinary local variable.
  static BOOL composed;
  static std::atomic<int> queries;
  const ScopedValue system(OptionalFunctions, {});
  OptionalFunctions.DwmIsCompositionEnabled = [](BOOL* enabled) {
    *enabled = composed;
    return S_OK;
  };
  OptionalFunctions.DwmGetCompositionTimingInfo = [](HWND, DWM_TIMING_INFO* timing) {
    ++queries;
    timing->rateRefresh = {60, 1};
    timing->qpcRefreshPeriod = PerfCounterFrequency / 60;
    return S_OK;
  };

  for (const bool compositor : {false, true}) {
    composed = compositor;
    RecordingTimer timer(16, false);
    timer.SetEnabled(false);
    timer.Mode = QT_Video;
    timer.SetEnabled(true);
    // Cleared after the start, so that only what the ticks themselves ask is counted. Without a
    // compositor they must tick on and ask nothing.
    queries = 0;
    ASSERT_TRUE(PumpUntil([&] { return timer.Ticks.size() >= 4; }));
    EXPECT_EQ(queries > 0, compositor);
  }
}

// The first tick of a timer due at once may come before the system has handed back the timer,
// through which a video tick re-times it. Such a tick leaves the timer as it is, and the period
// carries it on to the next tick, which is re-timed.
TEST(QuickTimer, AVideoTimerDueAtOnceKeepsTicking) {
  static std::atomic<int> queries;
  const ScopedValue system(OptionalFunctions, {});
  OptionalFunctions.DwmIsCompositionEnabled = [](BOOL* enabled) { return *enabled = TRUE, S_OK; };
  OptionalFunctions.DwmGetCompositionTimingInfo = [](HWND, DWM_TIMING_INFO* timing) {
    ++queries;
    timing->rateRefresh = {60, 1};
    timing->qpcRefreshPeriod = PerfCounterFrequency / 60;
    return S_OK;
  };
  // Whether the first tick wins the race depends on the moment, so the start is repeated to give
  // it many chances.
  for (int round = 0; round < 20; ++round) {
    RecordingTimer timer(1, false);
    timer.SetEnabled(false);
    timer.Mode = QT_Video;
    queries = 0;
    timer.SetEnabled(true);
    ASSERT_TRUE(timer.Enabled());
    ASSERT_TRUE(PumpUntil([&] { return timer.Ticks.size() >= 3; }));
    EXPECT_GE(queries, 3);
  }
}

struct Repeater {
  void Step() { ++Steps; }
  void Other() {}
  int Steps = 0;
};

// There is one repeat at a time, so starting the second ends the first. Stopping by method needs
// both the object and the method to match, and stopping by owner needs the object; a refused stop
// returns false and leaves the repeat running.
TEST(AutoRepeat, ANewRepeatReplacesTheOldAndOnlyItsOwnerStopsIt) {
  Repeater first, second;
  EXPECT_FALSE(StopAutoRepeatFor(&first));
  StartAutoRepeat(kNever, MethodOf<&Repeater::Step>(&first));
  StartAutoRepeat(2, MethodOf<&Repeater::Step>(&second));
  EXPECT_FALSE(StopAutoRepeat(MethodOf<&Repeater::Step>(&first)));
  EXPECT_FALSE(StopAutoRepeat(MethodOf<&Repeater::Other>(&second)));
  EXPECT_FALSE(StopAutoRepeatFor(&first));
  EXPECT_TRUE(PumpUntil([&] { return second.Steps >= 2; }));

  EXPECT_TRUE(StopAutoRepeat(MethodOf<&Repeater::Step>(&second)));
  // Cleared after the stop, so that a step still arriving during the pumping would show.
  second.Steps = 0;
  PumpFor(30);
  EXPECT_EQ(first.Steps + second.Steps, 0);
}

}  // namespace
}  // namespace tidewell
