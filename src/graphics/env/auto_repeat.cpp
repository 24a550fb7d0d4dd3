/*
 * Runs one stored event from one timer, which is made on the first start and kept until it is
 * freed, so a new start merely swaps the event and the interval.
 */
#include "graphics/env/auto_repeat.h"

#include <memory>

#include "graphics/env/quick_timer.h"

namespace tidewell {
namespace {

constinit std::unique_ptr<TQuickTimer> timer;
constinit TMethod<> repeated;

}  // namespace

void StartAutoRepeat(int interval, TMethod<> event) {
  if (!timer) {
    timer = std::make_unique<TQuickTimer>();
    timer->NoOverflow = true;
    timer->OnTimer = [](TComponent&) {
      if (repeated) repeated();
    };
  }
  repeated = event;
  timer->SetInterval(interval);
  timer->SetEnabled(true);
}

bool StopAutoRepeat(TMethod<> event) { return event == repeated && StopAutoRepeatFor(event.Data); }

bool StopAutoRepeatFor(const void* object) {
  // The event stays stored after a stop, so stopping the same object again also answers true.
  if (!timer || repeated.Data != object) return false;
  timer->SetEnabled(false);
  return true;
}

TQuickTimer* RunningAutoRepeat() { return timer && timer->Enabled() ? timer.get() : nullptr; }

void FreeAutoRepeat() {
  timer.reset();
  repeated = {};
}

}  // namespace tidewell
