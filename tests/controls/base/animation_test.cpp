#include "controls/base/animation.h"

#include <gtest/gtest.h>

#include "core/base/scope_guard.h"
#include "graphics/env/gui_settings.h"
#include "support/private_registry.h"
#include "swatches.h"

namespace tidewell {
namespace {

struct Counter {
  void Tick() { Frames += AnimElapsedFrames(); }
  int Frames = 0;
};

TEST(Animation, FactorsFollowThePeriodEvenWithoutATimer) {
  FreeAnimService();
  StartAnimService();
  SetAnimFrameRate(16);
  EXPECT_NEAR(AnimDecayFactor(600), 0.8844, 1e-4);
  EXPECT_EQ(AnimDecayFactor(0), 0);
  EXPECT_EQ(AnimDecayFactor(-5), 0);

  SetSmoothingFactor(0);
  EXPECT_EQ(SmoothingCoefficient(), 1);
  SetSmoothingFactor(128);
  EXPECT_NEAR(SmoothingCoefficient(), 0.4148, 1e-4);
}

// The timer keeps the period it comes with until a later SetAnimFrameRate reaches it.
TEST(Animation, TakingTheTimerLeavesItsOwnPeriod) {
  const ScopeExit restore([] {
    AcquireAnimService()->SetRate(16);
    SetAnimFrameRate(16);
  });
  AcquireAnimService()->SetRate(25);
  FreeAnimService();
  StartAnimService();
  SetAnimFrameRate(20);
  ASSERT_EQ(AcquireAnimService()->Period(), 25);
  EXPECT_NEAR(AnimDecayFactor(600), 0.8254, 1e-4);  // exp(ln 0.01 × 25/600)
  SetAnimFrameRate(20);
  EXPECT_EQ(AcquireAnimService()->Period(), 20);
}

TEST(Animation, OnlyANewCallbackRunsAtOnce) {
  Counter counter;
  const TAnimCallback tick = MethodOf<&Counter::Tick>(&counter);
  EXPECT_TRUE(RegisterAnimCallback(tick, true));
  EXPECT_TRUE(RegisterAnimCallback(tick, true));
  EXPECT_EQ(counter.Frames, 1);
  StepAnimations(2, 3);
  EXPECT_EQ(counter.Frames, 7);
  EXPECT_TRUE(UnregisterAnimCallback(tick));
  EXPECT_FALSE(UnregisterAnimCallback(tick));
}

int fadeModeUpdates = 0;

TEST(ControlSettings, PassOnOnlyChangesAndReadTheWishForHighVisibility) {
  const ScopedValue count(SettingsEvents.OnMenuFadeChange, [] { ++fadeModeUpdates; });
  const ScopedValue level(FancyAnimations, 2);
  const ScopedValue transparency(MenuTransparency, true);
  SetFancyAnimations(2);
  EXPECT_EQ(fadeModeUpdates, 0);
  SetFancyAnimations(0);
  EXPECT_EQ(FancyAnimations, 0);
  EXPECT_EQ(fadeModeUpdates, 1);
  SetMenuTransparency(false);
  EXPECT_FALSE(MenuTransparency);
  EXPECT_EQ(fadeModeUpdates, 2);

  const PrivateRegistry registry;
  const ScopedValue wish(HighVisibility, true);
  ReadHighVisibility();  // nothing stored: the wish stands
  EXPECT_TRUE(HighVisibility);
  for (const auto& [stored, wished] : {std::pair{0, false}, {7, true}}) {
    registry.Set(L"Software\\Halvorn\\Shared\\General", L"High Visibility", stored);
    ReadHighVisibility();
    EXPECT_EQ(HighVisibility, wished) << stored;
  }
}

TEST(ShowDisabled, FadesOutAndBackFromWhereItIs) {
  ControlStage stage;
  auto& swatch = stage.Place<Swatch>({0, 0, 10, 10});
  stage.ShowOnScreen();

  swatch.SetShowDisabled(true);
  EXPECT_EQ(swatch.FPaintAlpha, 238);  // 256 - 156 × (1 - 0.01^(16/600))
  PumpFor(100);                        // real time moves nothing on a stage
  EXPECT_EQ(FinishAnimations(), 41);   // 0.8844^42 is the first below 1/156
  EXPECT_EQ(swatch.FPaintAlpha, 100);

  swatch.SetShowDisabled(false);
  EXPECT_EQ(swatch.FPaintAlpha, 134);  // 256 - 156 × 0.01^(16/300)
  swatch.SetShowDisabled(true);
  swatch.SetShowDisabled(false);
  EXPECT_EQ(FinishAnimations(), 20);
  EXPECT_EQ(swatch.FPaintAlpha, 256);
}

TEST(ShowDisabled, JumpsWhenUnseenAndStopsWithItsControl) {
  ControlStage stage;
  auto& window = stage.Place<SwatchWindow>({0, 0, 10, 10});
  window.SetShowDisabled(true);
  EXPECT_EQ(window.FPaintAlpha, 100);
  EXPECT_FALSE(IsAnimating());

  stage.ShowOnScreen();
  window.SetShowDisabled(false);
  EXPECT_TRUE(IsAnimating());
  window.Free();
  EXPECT_FALSE(IsAnimating());
}

}  // namespace
}  // namespace tidewell
