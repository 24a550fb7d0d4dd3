#include "core/base/optional_functions.h"

#include <optional>

#include <gtest/gtest.h>

#include "core/base/scope_guard.h"

namespace tidewell {
namespace {

TEST(OptionalFunctions, AreBoundAndThenGiveFixedAnswersOnceUnbound) {
  BindOptionalFunctions();
  EXPECT_TRUE(HasDwmApi());
  EXPECT_TRUE(OptionalFunctions.GetPhysicalCursorPos);
  EXPECT_TRUE(OptionalFunctions.GetDpiForMonitor);

  UnbindOptionalFunctions();
  DWM_TIMING_INFO timing{};
  EXPECT_FALSE(HasDwmApi() || IsDwmCompositionEnabled() || EnableWindowBlur(nullptr, true));
  EXPECT_EQ(GetDwmTimingInfo(nullptr, timing), E_NOTIMPL);
  EXPECT_EQ(LogicalToPhysical(nullptr, {3, 4}), (TPoint{3, 4}));
}

TEST(OptionalFunctions, BlurIsRequestedOnlyUnderComposition) {
  static BOOL composed;
  static std::optional<DWM_BLURBEHIND> request;
  const ScopedValue system(OptionalFunctions, {});
  OptionalFunctions.DwmIsCompositionEnabled = [](BOOL* enabled) {
    *enabled = composed;
    return S_OK;
  };
  OptionalFunctions.DwmEnableBlurBehindWindow = [](HWND, const DWM_BLURBEHIND* blur) {
    request = *blur;
    return blur->fEnable ? S_OK : E_FAIL;
  };
  const auto sent = [] {
    const DWM_BLURBEHIND blur = request.value();
    return std::tuple<int, int, HRGN, int>(+blur.dwFlags, +blur.fEnable, +blur.hRgnBlur,
                                           +blur.fTransitionOnMaximized);
  };
  const auto region = [](std::uintptr_t handle) { return reinterpret_cast<HRGN>(handle); };

  EXPECT_FALSE(EnableWindowBlur(nullptr, true));
  EXPECT_FALSE(request);

  composed = TRUE;
  EXPECT_TRUE(EnableWindowBlurEx(nullptr, true, false, region(1)));
  EXPECT_EQ(sent(), std::tuple(5, -1, region(0), 0));
  EXPECT_FALSE(EnableWindowBlurEx(nullptr, false, true, region(2)));
  EXPECT_EQ(sent(), std::tuple(7, 0, region(2), -1));
}

}  // namespace
}  // namespace tidewell
