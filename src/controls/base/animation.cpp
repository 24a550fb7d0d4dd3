#include "controls/base/animation.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "graphics/env/gui_settings.h"
#include "graphics/fonts/font_library.h"
#include "graphics/fonts/frame_period.h"

namespace tidewell {
namespace {

constexpr double kSettled = 0.01;
constexpr double kSmoothingMsPerUnit = 1.07421875;

constinit TSharedAnimTimer* timer = nullptr;
constinit int framePeriod = 16;
constinit float smoothingCoefficient = 1;

double DecayFactor(int periodMs, double settlingMs) {
  return settlingMs > 0 ? std::exp(std::log(kSettled) * periodMs / settlingMs) : 0;
}

}  // namespace

void StartAnimService() {
  SetAnimFrameRate(std::abs(GetAnimFramePeriod(0)));
  SettingsEvents.OnSmoothingChange = [] { SetAnimFrameRate(framePeriod); };
}

void FreeAnimService() {
  SettingsEvents.OnSmoothingChange = nullptr;
  if (timer) std::exchange(timer, nullptr)->Release();
}

TSharedAnimTimer* AcquireAnimService() {
  if (!timer) timer = AcquireSharedAnimTimer();
  return timer;
}

bool RegisterAnimCallback(TAnimCallback callback, bool runNow) {
  // Without the font library there is no timer to ask, and adding to it would dereference null.
  const AnimAddResult result = AcquireAnimService() ? timer->Add(&callback) : AnimAddResult::Failed;
  if (runNow && result != AnimAddResult::AlreadyThere) callback();
  return result != AnimAddResult::Failed;
}

bool UnregisterAnimCallback(TAnimCallback callback) { return timer && timer->Remove(&callback); }

bool RemoveAnimControl(const void* control) { return timer && timer->RemoveControl(control); }

void SetAnimFrameRate(int periodMs) {
  framePeriod = periodMs;
  if (timer) timer->SetRate(periodMs);
  smoothingCoefficient =
      static_cast<float>(1 - DecayFactor(periodMs, SmoothingFactor * kSmoothingMsPerUnit));
}

// Asking a timer that is not held would dereference null; the stored period stands in for it.
int AnimTimerPeriod() { return timer ? timer->Period() : framePeriod; }

// Asking a timer that is not held would dereference null; a callback run at once is one frame.
int AnimElapsedFrames() { return timer ? timer->ElapsedFrames() : 1; }

double AnimDecayFactor(int milliseconds) { return DecayFactor(AnimTimerPeriod(), milliseconds); }

float ApproachLevel(float level, bool on, int milliseconds, double snap) {
  const double target = on;
  const double distance = (level - target) * AnimDecayFactor(milliseconds);
  return static_cast<float>(std::abs(distance) <= snap ? target : target + distance);
}

float SmoothingCoefficient() { return smoothingCoefficient; }

}  // namespace tidewell
