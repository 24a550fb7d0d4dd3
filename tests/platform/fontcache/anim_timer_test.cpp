/*
 * Drives the shared animation timer by calling Tick directly and, in the later tests, through the
 * thread's message loop. Animations register the address of their Callback and append a letter to
 * log_, so the log shows who ran and in which order.
 */
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "graphics/fonts/font_library.h"
#include "support/message_pump.h"

namespace tidewell {
namespace {

struct Animation {
  void Step() {
    const auto step = OnStep;  // it may destroy this animation
    step();
  }
  void Other() { Step(); }

  std::function<void()> OnStep;
  // Bound to this very object, which therefore has to stay where it is while registered.
  const TAnimCallback Callback = MethodOf<&Animation::Step>(this);
};

class AnimTimerTest : public testing::Test {
 protected:
  // Some tests leave callbacks registered, and the timer must still stop on this release.
  ~AnimTimerTest() override {
    timer_.Release();
    EXPECT_FALSE(timer_.IsRunning());
  }

  TSharedAnimTimer& timer_ = *AcquireSharedAnimTimer();
  std::string log_;
  Animation a_{[this] { log_ += 'a'; }};
  Animation b_{[this] { log_ += 'b'; }};
};

TEST_F(AnimTimerTest, KeepsARepeatedRegistrationOnce) {
  // Same object but another method, so it counts as a registration of its own. The first tick logs
  // "aba"; RemoveControl then drops both of them and the second adds "b".
  const TAnimCallback other = MethodOf<&Animation::Other>(&a_);
  EXPECT_EQ(timer_.Add(&a_.Callback), AnimAddResult::Added);
  EXPECT_EQ(timer_.Add(&b_.Callback), AnimAddResult::Added);
  EXPECT_EQ(timer_.Add(&a_.Callback), AnimAddResult::AlreadyThere);
  EXPECT_EQ(timer_.Add(&other), AnimAddResult::Added);
  timer_.Tick(1);
  EXPECT_TRUE(timer_.RemoveControl(&a_));
  EXPECT_FALSE(timer_.Remove(&a_.Callback));
  timer_.Tick(1);
  EXPECT_EQ(log_, "abab");
  EXPECT_TRUE(timer_.Remove(&b_.Callback));
  EXPECT_FALSE(timer_.IsRunning());
}

TEST_F(AnimTimerTest, ACallbackMayAddRemoveThrowAndDestroyItsObject) {
  Animation added{[&] { log_ += 'n'; }};
  auto doomed = std::make_unique<Animation>();
  // Runs first in the tick: a_ loses its turn, the newcomer waits for the next tick, and b_ still
  // runs despite the exception.
  doomed->OnStep = [&] {
    timer_.Remove(&a_.Callback);
    timer_.Add(&added.Callback);
    timer_.RemoveControl(doomed.get());
    doomed.reset();
    throw std::runtime_error("gone");
  };
  for (const Animation* animation : {doomed.get(), &a_, &b_}) timer_.Add(&animation->Callback);
  timer_.Tick(1);
  EXPECT_EQ(log_, "b");
  timer_.Tick(1);
  EXPECT_EQ(log_, "bbn");
}

TEST_F(AnimTimerTest, OthersGoOnWhileACallbackRunsAMessageLoop) {
  int calls = 0;
  Animation modal{[&] {
    // The pump lets the timer tick twice inside this callback. Those ticks reach a_ but not modal
    // itself, and the 7 frames of the outer tick must be back afterwards.
    if (++calls == 1) PumpUntil([&] { return log_.size() == 2; });
    EXPECT_EQ(timer_.ElapsedFrames(), 7);
  }};
  timer_.Add(&modal.Callback);
  timer_.Add(&a_.Callback);
  timer_.Tick(7);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(log_, "aaa");
}

TEST_F(AnimTimerTest, TicksFromTheMessageLoopAndCountsMissedFrames) {
  timer_.SetRate(20);
  int frames = 0;
  Animation once{[&] {
    frames = timer_.ElapsedFrames();
    timer_.RemoveControl(&once);
  }};
  timer_.Add(&once.Callback);
  Sleep(200);
  EXPECT_EQ(frames, 0);
  ASSERT_TRUE(PumpUntil([&] { return frames > 0; }));
  // 200 ms at 20 ms a frame is 10 frames; one is allowed for rounding.
  EXPECT_GE(frames, 9);

  Sleep(60);
  MSG message;
  EXPECT_FALSE(PeekMessageW(&message, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
}

}  // namespace
}  // namespace tidewell
