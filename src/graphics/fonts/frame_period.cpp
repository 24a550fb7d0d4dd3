#include "graphics/fonts/frame_period.h"

#include "core/base/optional_functions.h"
#include "core/base/rounding.h"

namespace tidewell {
namespace {

// Animations run at 50 to 120 frames a second: on a faster display they skip refreshes.
constexpr int kShortestFrameMs = 8;
constexpr int kLongestFrameMs = 20;
constexpr int kSlowestDisplayHz = 50;
constexpr int kFastDisplayHz = 120;
constexpr int kUsualDisplayHz = 60;

int WholeMs(double ms) { return Round(ms - kAlmostHalfDouble); }

// 0 when it is of no use.
int CompositorPeriod(int frames, const DisplayTiming& timing) {
  // A rate with no numerator would divide by zero.
  if (timing.CompositorNumerator == 0) return 0;
  // In double: as a 32-bit integer, frames × 1000 × denominator overflows for common rates given
  // in fine fractions (144000000 / 1000000 over three frames), and turns the period's sign.
  int period = WholeMs(frames * 1000.0 * timing.CompositorDenominator / timing.CompositorNumerator);
  if (period <= 0) return 0;
  while (period < kShortestFrameMs * frames) period *= 2;
  return period > kLongestFrameMs * frames ? 0 : period;
}

DisplayTiming QueryDisplayTiming() {
  DisplayTiming timing;
  DWM_TIMING_INFO compositor{};
  if (IsDwmCompositionEnabled() && SUCCEEDED(GetDwmTimingInfo(nullptr, compositor))) {
    timing.CompositorNumerator = compositor.rateRefresh.uiNumerator;
    timing.CompositorDenominator = compositor.rateRefresh.uiDenominator;
  }
  DEVMODEW mode{.dmSize = sizeof(DEVMODEW)};
  if (EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode)) {
    timing.DisplayFrequency = static_cast<int>(mode.dmDisplayFrequency);
  }
  return timing;
}

}  // namespace

int GetAnimFramePeriod(int skippedFrames) {
  return GetAnimFramePeriod(skippedFrames, QueryDisplayTiming());
}

int GetAnimFramePeriod(int skippedFrames, const DisplayTiming& timing) {
  const int frames = skippedFrames + 1;
  if (const int period = CompositorPeriod(frames, timing)) return period;
  int rate = timing.DisplayFrequency;
  if (rate < kSlowestDisplayHz) rate = kUsualDisplayHz;
  while (rate >= kFastDisplayHz) rate /= 2;
  return -WholeMs(1000.0 / rate * frames);
}

}  // namespace tidewell
