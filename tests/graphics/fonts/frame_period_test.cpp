/*
 * Tests the choice of an animation's frame period in milliseconds, first with timings given
 * directly and then with the compositor's functions replaced. The sign carries the source:
 * positive for the compositor's rate, negative for the display's rate or the 60 Hz fallback.
 */
#include "graphics/fonts/frame_period.h"

#include <gtest/gtest.h>

#include "core/base/optional_functions.h"
#include "core/base/scope_guard.h"

namespace tidewell {
namespace {

// One skipped frame at 60000/1001 Hz makes two frames of 16.68 ms, cut to 33. A compositor rate of
// 40 or 5000 is refused and the display's is tried: 75 Hz gives -13. A display rate of 49 is
// refused too, which leaves 60 Hz and -16. Two skipped frames at 60 Hz make three, so -50.
TEST(FramePeriod, ComesFromTheCompositorThenTheDisplayThenSixtyHertz) {
  const struct {
    int Skipped;
    DisplayTiming Timing;
    int Period;
  } cases[] = {{0, {60, 1}, 16},
               {1, {60000, 1001}, 33},
               {0, {144, 1}, 12},
               {0, {40, 1, 75}, -13},
               {0, {5000, 1}, -16},
               {0, {0, 1, 144}, -13},
               {0, {0, 0, 240}, -16},
               {0, {0, 0, 49}, -16},
               {0, {}, -16},
               {2, {}, -50},
               {0, {144'000'000, 1'000'000}, 12},
               {0, {600'000'000, 10'000'000}, 16}};
  for (const auto& [skipped, timing, period] : cases) {
    EXPECT_EQ(GetAnimFramePeriod(skipped, timing), period) << timing.CompositorNumerator;
  }
}

TEST(FramePeriod, AsksTheCompositorOnlyWhileItIsOn) {
  // Static, so that the lambda without captures can read it and the test can switch it between the
  // two calls.
  static BOOL composing;
  const ScopedValue system(OptionalFunctions, {.DwmIsCompositionEnabled =
                                                   [](BOOL* enabled) {
                                                     *enabled = composing;
                                                     return S_OK;
                                                   },
                                               .DwmGetCompositionTimingInfo =
                                                   [](HWND, DWM_TIMING_INFO* info) {
                                                     info->rateRefresh = {75, 1};
                                                     return S_OK;
                                                   }});
  composing = TRUE;
  EXPECT_EQ(GetAnimFramePeriod(0), 13);
  composing = FALSE;
  // With the compositor off its 75 Hz must not be used, although the function would still answer.
  // The exact period depends on the display, so only the sign is checked.
  EXPECT_LT(GetAnimFramePeriod(0), 0);
}

}  // namespace
}  // namespace tidewell
