#pragma once

#include <atomic>
#include <cstdint>

#include "core/base/win32.h"

#include "platform/gui/component.h"

namespace tidewell {

enum TQuickTimerMode : std::uint8_t {
  QT_Normal,
  QT_Video,  // each tick lands just after a vertical blank, when the compositor tells of them
};

// What the ticks of a timer reach: its event, its period and the counts that the system's timer
// thread shares with the GUI thread. The timer thread only posts ticks to a hidden window; OnTimer
// runs on the GUI thread, and may stop or destroy the timer.
class TQuickBaseTimer : public TComponent {
 public:
  // In milliseconds.
  int Interval() const { return interval_; }

  // During OnTimer: the ticks that were dropped since the last one delivered.
  int Missed() const { return missed_; }

  TNotifyEvent OnTimer;

 protected:
  static void PostTick(TQuickBaseTimer* timer, int missed);
  // On the timer thread: posts a tick unless one is still queued, and counts it otherwise.
  void PostTickCoalesced();

  int interval_ = 100;
  // Shared with the timer thread.
  std::atomic<bool> pending_ = false;
  std::atomic<int> dropped_ = 0;

 private:
  friend LRESULT CALLBACK TimerWindowProc(HWND, UINT, WPARAM, LPARAM) noexcept;
  void Deliver(int missed) noexcept;

  int missed_ = 0;
};

// A periodic timer, more punctual than a window's, on the system's timer queue.
class TQuickCustomTimer : public TQuickBaseTimer {
 public:
  ~TQuickCustomTimer() override;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);  // stays off when the system refuses

  // A change restarts an enabled timer.
  void SetInterval(int interval);

  // The resolution asked of the system's clock, in milliseconds; negative for no request.
  int Resolution() const { return resolution_; }
  void SetResolution(int resolution);

  // These two count from the next start.
  TQuickTimerMode Mode = QT_Normal;
  bool NoOverflow = false;  // a tick that finds another still queued is counted, not queued

 protected:
  virtual bool Start();
  virtual void Stop();  // no tick is delivered after it

 private:
  // On the timer thread.
  static void CALLBACK PostTimerTick(void* timer, BOOLEAN);
  static void CALLBACK PostTimerTickCoalesced(void* timer, BOOLEAN);
  static void CALLBACK PostTimerTickVideo(void* timer, BOOLEAN);

  // Read by the timer thread in video mode, which re-times the timer through it.
  std::atomic<HANDLE> handle_ = nullptr;
  int resolution_ = -1;
  int activePeriod_ = -1;
  bool enabled_ = false;
};

class TQuickTimer : public TQuickCustomTimer {};

// The milliseconds from now until just after the vertical blank that lies nearest to one `interval`
// from now. `toBlank`, to any blank past or future, and `refreshPeriod` are in counter ticks.
int VideoTickDelay(int interval, std::int64_t toBlank, std::int64_t refreshPeriod);

// At shut-down, when no timer is left.
void DestroyTimerWindow();

}  // namespace tidewell
