#include "platform/fontcache/anim_timer.h"

#include <algorithm>
#include <new>

#include "core/base/rounding.h"
#include "core/base/scope_guard.h"

namespace tidewell {
namespace {

constexpr UINT_PTR kTimerId = 1;

// Callers step their motion once for each frame, so a long stall must not become a long loop.
constexpr double kMaxElapsedFrames = 60;

constinit AnimTimer sharedTimer;

}  // namespace

AnimTimer* AnimTimer::Acquire() {
  ++sharedTimer.references_;
  return &sharedTimer;
}

void AnimTimer::Release() {
  if (--references_ == 0) RemoveIf([](const Entry&) { return true; });
}

void AnimTimer::SetRate(std::int32_t periodMs) {
  periodMs_ = std::max(periodMs, 1);
  if (IsRunning()) Schedule();
}

AnimAddResult AnimTimer::Add(const TAnimCallback* callback) try {
  if (!*callback) return AnimAddResult::Failed;
  if (std::ranges::count(entries_, *callback, &Entry::Callback)) return AnimAddResult::AlreadyThere;
  entries_.push_back({*callback, ++lastSerial_});
  if (IsRunning() || Start()) return AnimAddResult::Added;
  Remove(callback);
  return AnimAddResult::Failed;
} catch (const std::bad_alloc&) {
  return AnimAddResult::Failed;
}

bool AnimTimer::RemoveIf(auto matches) {
  const bool removed = std::erase_if(entries_, matches) > 0;
  if (entries_.empty()) window_.reset();
  return removed;
}

bool AnimTimer::Remove(const TAnimCallback* callback) {
  return RemoveIf([&](const Entry& entry) { return entry.Callback == *callback; });
}

bool AnimTimer::RemoveControl(const void* control) {
  return RemoveIf([&](const Entry& entry) { return entry.Callback.Data == control; });
}

// The window is of a system class, which leaves none of ours to unregister.
bool AnimTimer::Start() {
  window_.reset(CreateWindowExW(0, L"STATIC", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                nullptr, nullptr));
  Resync();
  return window_ && Schedule();
}

// Windows rounds an interval up to its 15.6 ms clock, which would make two ticks of 16 ms.
bool AnimTimer::Schedule() {
  return SetTimer(window_.get(), kTimerId, periodMs_ - 1, OnTimerMessage) != 0;
}

void CALLBACK AnimTimer::OnTimerMessage(HWND, UINT, UINT_PTR, DWORD) {
  const std::chrono::duration<double, std::milli> waited = Clock::now() - sharedTimer.lastTick_;
  sharedTimer.Tick(Round(std::min(waited.count() / sharedTimer.periodMs_, kMaxElapsedFrames)));
}

void AnimTimer::Tick(std::int32_t frames) {
  Resync();
  const ScopedValue elapsed(elapsedFrames_, std::max(frames, 1));
  const std::uint64_t last = lastSerial_;
  for (std::uint64_t served = 0;;) {
    const auto next = std::ranges::upper_bound(entries_, served, {}, &Entry::Serial);
    if (next == entries_.end() || next->Serial > last) return;
    served = next->Serial;
    if (!next->Busy) Call(*next);
  }
}

void AnimTimer::Call(Entry& entry) {
  entry.Busy = true;
  const Entry called = entry;  // the call may move or remove it
  try {
    called.Callback();
  } catch (...) {
    // Above us is the host's message loop.
  }
  const auto kept = std::ranges::find(entries_, called.Serial, &Entry::Serial);
  if (kept != entries_.end()) kept->Busy = false;
}

}  // namespace tidewell
