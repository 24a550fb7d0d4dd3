#pragma once

// The animation timer of ViduvOrizEridu_x64.dll. The order of the virtual operations is the binary
// interface. GUI thread only.

#include <cstdint>

#include "abi/method.h"

namespace tidewell {

using TAnimCallback = TMethod<>;

enum class AnimAddResult : std::int32_t { Failed, Added, AlreadyThere };

// One clock for every animation in the process. Ticks come through the thread's message loop, and
// only while a callback is registered. A callback may add and remove callbacks, and destroy its own
// object; one added during a tick is first called by the next.
class TSharedAnimTimer {
 public:
  // Delivers one tick now, as if `frames` periods had passed. Tests step animations with it instead
  // of sleeping.
  virtual void Tick(std::int32_t frames) = 0;
  // The periods that the tick being delivered stands for: more than 1 when frames were missed.
  virtual std::int32_t ElapsedFrames() = 0;
  virtual std::int32_t Period() = 0;  // milliseconds
  virtual bool IsRunning() = 0;       // whether anything is registered
  virtual void SetRate(std::int32_t periodMs) = 0;
  // The last release drops all callbacks.
  virtual void Release() = 0;
  virtual void Reserved6() {}
  // Forgets the time since the last tick, so that a slow step such as showing a window does not
  // count as missed frames.
  virtual void Resync() = 0;
  virtual AnimAddResult Add(const TAnimCallback* callback) = 0;
  virtual bool Remove(const TAnimCallback* callback) = 0;
  // Removes every callback whose Data is `control`.
  virtual bool RemoveControl(const void* control) = 0;

 protected:
  ~TSharedAnimTimer() = default;
};

// Every call gives the same timer, and one more reference to release.
using AcquireSharedAnimTimerFunction = TSharedAnimTimer*();

}  // namespace tidewell
