#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include "abi/anim_timer.h"
#include "core/base/handles.h"

namespace tidewell {

// Ticks are the timer messages of a hidden window, which exists only while something is registered.
// They rank below input and painting and never pile up, and no thread is involved.
class AnimTimer final : public TSharedAnimTimer {
 public:
  static AnimTimer* Acquire();

  void Tick(std::int32_t frames) override;
  std::int32_t ElapsedFrames() override { return elapsedFrames_; }
  std::int32_t Period() override { return periodMs_; }
  bool IsRunning() override { return window_ != nullptr; }
  void SetRate(std::int32_t periodMs) override;
  void Release() override;
  void Resync() override { lastTick_ = Clock::now(); }
  AnimAddResult Add(const TAnimCallback* callback) override;
  bool Remove(const TAnimCallback* callback) override;
  bool RemoveControl(const void* control) override;

 private:
  using Clock = std::chrono::steady_clock;

  // Serials rise along the list. A tick finds its place by them, so the list may change under it.
  struct Entry {
    TAnimCallback Callback;
    std::uint64_t Serial = 0;
    bool Busy = false;  // being called: a message loop inside the call must not call it again
  };

  static void CALLBACK OnTimerMessage(HWND, UINT, UINT_PTR, DWORD);

  bool Start();
  bool Schedule();
  void Call(Entry& entry);
  bool RemoveIf(auto matches);

  std::vector<Entry> entries_;
  OwnedWindow window_;
  Clock::time_point lastTick_;
  std::uint64_t lastSerial_ = 0;
  int periodMs_ = 16;
  int elapsedFrames_ = 1;
  int references_ = 0;
};

}  // namespace tidewell
