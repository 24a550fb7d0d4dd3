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

// A periodic timer, more punctual than a window's. The system's timer thread only posts its ticks
// to a hidden window; OnTimer runs on the GUI thread, and may stop or destroy the timer.
class TQuickTimer : public TComponent {
 public:
  ~TQuickTimer() override;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);  // stays off when the system refuses

  // In milliseconds. A change restarts an enabled timer.
  int Interval() const { return interval_; }
  void SetInterval(int interval);

  // The resolution asked of the system's clock, in milliseconds; negative for no request.
  int Resolution() const { return resolution_; }
  void SetResolution(int resolution);

  // During OnTimer: the ticks that were dropped since the last one delivered.
  int Missed() const { return missed_; }

  // These two count from the next start.
  TQuickTimerMode Mode = QT_Normal;
  bool NoOverflow = false;  // a tick that finds another still queued is counted, not queued

  TNotifyEvent OnTimer;

 protected:
  virtual bool Start();
  virtual void Stop();  // no tick is delivered after it

 private:
  // On the timer thread.
  static void CALLBACK PostTimerTick(void* timer, BOOLEAN);
  static void CALLBACK PostTimerTickCoalesced(void* timer, BOOLEAN);
  static void CALLBACK PostTimerTickVideo(void* timer, BOOLEAN);

  static LRESULT CALLBACK TimerWindowProc(HWND window, UINT msg, WPARAM wParam,
                                          LPARAM lParam) noexcept;
  void Deliver(int missed) noexcept;

  HANDLE handle_ = nullptr;
  int interval_ = 100;
  int resolution_ = -1;
  int activePeriod_ = -1;
  int missed_ = 0;
  bool enabled_ = false;

  // Shared with the timer thread.
  std::atomic<bool> pending_ = false;
  std::atomic<int> dropped_ = 0;
};

// The milliseconds from now until just after the vertical blank that lies nearest to one `interval`
// from now. `toBlank`, to any blank past or future, and `refreshPeriod` are in counter ticks.
int VideoTickDelay(int interval, std::int64_t toBlank, std::int64_t refreshPeriod);

// At shut-down, when no timer is left.
void DestroyTimerWindow();

}  // namespace tidewell
