/*
 * Supplies the host that renders without pause on a thread of its own, the instances that join and
 * leave that thread's list, and the timer that drives a test step by step. The processing lock
 * ties them together: the audio thread holds it for a whole block, and an instance takes it to
 * enter or leave `playing_`. Failures on the audio thread are counted while it plays and reported
 * when it stops.
 */
#include "plugin/rough_host.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <span>

#include <gtest/gtest.h>

#include "support/message_pump.h"

namespace tidewell {
namespace {

OwnedModule Load(const wchar_t* name) { return OwnedModule(LoadLibraryW(name)); }

// The system swallows a crash inside some window procedures, and the test would go on.
LONG CALLBACK EndAtCrash(EXCEPTION_POINTERS* exception) {
  const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
  // Both top bits have to be set: an access violation, 0xC0000005, counts, while a breakpoint,
  // 0x80000003, is passed on. A vectored handler runs before frame-based ones, so an exception
  // that some caller would have caught ends the process too.
  if ((record.ExceptionCode & ERROR_SEVERITY_ERROR) != ERROR_SEVERITY_ERROR) {
    return EXCEPTION_CONTINUE_SEARCH;
  }
  ADD_FAILURE() << "crash " << std::hex << record.ExceptionCode << " at "
                << record.ExceptionAddress;
  return TerminateProcess(GetCurrentProcess(), record.ExceptionCode);
}

bool IsFinite(TStereoFrame32 frame) {
  return std::isfinite(frame.Left) && std::isfinite(frame.Right);
}

}  // namespace

RoughHost::RoughHost()
    : systemLibraries_{Load(L"winmm"), Load(L"shell32"), Load(L"ole32"), Load(L"dwmapi")},
      crashHandler_(AddVectoredExceptionHandler(TRUE, EndAtCrash)),
      audio_([this](const std::stop_token& stop) { Play(stop); }) {
  // The audio thread is already running here, but with no instance to play it uses nothing of
  // Calls except the lock.
  Calls.MenuItems = {{"Edit events"}, {"-"}, {"Link"}};
}

RoughHost::~RoughHost() {
  EXPECT_EQ(Calls.LockDepth, 0);
  while (Calls.LockDepth > 0) Calls.UnlockProcessing();  // or the audio thread could not end
}

void RoughHost::AwaitBlock() const {
  constexpr ULONGLONG kPatience = 10'000;  // milliseconds; a block takes far less
  // With the lock held by the caller, the audio thread could not finish a block.
  ASSERT_EQ(Calls.LockDepth, 0);
  const ULONGLONG deadline = GetTickCount64() + kPatience;
  // The block under way may have begun before the call, so only the second to finish is sure to
  // have begun after it.
  for (const int wanted = blocks_ + 2; blocks_ < wanted; Sleep(1)) {
    ASSERT_LT(GetTickCount64(), deadline) << "the audio thread is stuck";
  }
}

void RoughHost::Forget() {
  Calls.Messages.clear();
  Calls.Edits.clear();
  Calls.Hints.clear();
}

void RoughHost::Play(const std::stop_token& stop) {
  std::minstd_rand random;
  std::uniform_real_distribution<float> sample(-1, 1);
  std::vector<TStereoFrame32> noise(kLongestBlock);
  for (TStereoFrame32& frame : noise) frame = {sample(random), sample(random)};

  // Each order of magnitude is as likely as any other. A block ends where its buffer does.
  std::uniform_real_distribution<double> magnitude;
  std::vector<TStereoFrame32> sound(kLongestBlock);
  int spoiledBlocks = 0;
  int allocatingBlocks = 0;
  for (; !stop.stop_requested(); ++blocks_, Sleep(1)) {
    // An exponent of 0 gives a block of 1 frame, 0.5 gives 64, and close to 1 nearly 4096.
    const auto length = static_cast<int>(std::pow(kLongestBlock, magnitude(random)));
    const std::span dest = std::span(sound).last(length);
    // Released at the end of the body, before the sleep, so that other threads get their turn at
    // the lock.
    const std::lock_guard lock(Calls.Processing);
    for (TNolvoPlug* plug : playing_) {
      const int heapCalls = HeapCallsOnThisThread();
      plug->RenderEffect(std::span(noise).last(length).data(), dest.data(), length);
      spoiledBlocks += !std::ranges::all_of(dest, IsFinite);
      allocatingBlocks += HeapCallsOnThisThread() != heapCalls;
    }
  }
  EXPECT_EQ(spoiledBlocks, 0);
  // Only a block that needs more scratch than any before allocates, and the scratch never shrinks.
  EXPECT_LT(allocatingBlocks * 10, blocks_);
}

PlayingPlugin::PlayingPlugin(RoughHost& host, int tag)
    : LoadedPlugin(host.Calls, tag), roughHost_(host) {
  SpyOnImports();  // the first instance has brought the outside libraries
  const std::lock_guard lock(host.Calls.Processing);
  host.playing_.push_back(operator->());
}

// This body runs before the base class lets go of the instance. Once it has the lock no block is
// under way, and the next one no longer finds the instance in the list.
PlayingPlugin::~PlayingPlugin() {
  const std::lock_guard lock(roughHost_.Calls.Processing);
  std::erase(roughHost_.playing_, operator->());
}

void ExpectUnloaded() {
  EXPECT_TRUE(PumpUntil([] { return !GetModuleHandleW(kPluginFile); }));
  EXPECT_EQ(LiveWindowClasses(), 0);
  EXPECT_EQ(LiveHooks(), 0);
  EXPECT_EQ(LiveTimers(), 0);
}

// The timer procedure is a plain function and cannot capture, so `step` reaches it through a
// static pointer, which allows one run at a time. The pointer is cleared before the timer is
// killed, and a late tick then does nothing. `step` stays valid because this function returns only
// after that.
void RunSteps(const std::function<bool()>& step) {
  static const std::function<bool()>* running;
  running = &step;
  SetTimer(nullptr, 0, USER_TIMER_MINIMUM, [](HWND, UINT, UINT_PTR timer, DWORD) {
    if (!running || (*running)()) return;
    running = nullptr;
    KillTimer(nullptr, timer);
  });
  while (!PumpUntil([] { return !running; })) {
  }
}

}  // namespace tidewell
