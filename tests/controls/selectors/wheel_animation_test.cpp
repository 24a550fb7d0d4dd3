/*
 * Steps the animation clock by frames and checks how a wheel's picture follows its value and how
 * its light effect rises, falls and blinks. The wheel of the fixture starts at 50 in a range of 0
 * to 100, and its shown position is a fraction of the range. FinishAnimations runs until all is
 * still and returns a count that the tests hold to a limit. The last tests use bare wheels for the
 * limits of ranges.
 */
#include <climits>
#include <cmath>
#include <functional>

#include "core/base/scope_guard.h"
#include "graphics/env/gui_settings.h"
#include "support/selector_stage.h"

namespace tidewell {
namespace {

using WheelAnimation = WheelStage;

// What is left of a distance after one frame, when 1 % is left after this time.
double LeftAfterAFrame(double milliseconds) {
  // Such factors multiply, so n frames leave this to the nth power. A frame of a tenth of the time
  // would leave 0.01^0.1, about 63 %.
  return std::pow(0.01, kTestFramePeriod / milliseconds);
}

TEST_F(WheelAnimation, ThePictureGlidesToTheValueAndStops) {
  wheel.SetOptions(wwSmoothing);
  // Held to 100, so the picture has to go from 0.5 to 1. A value set by code logs no event.
  wheel.SetValue(1000);
  EXPECT_EQ(Events(), "");
  EXPECT_EQ(wheel.ShownPosition(), 0.5);
  StepAnimations(1, 3);
  EXPECT_NEAR(wheel.ShownPosition(), 1 - 0.5 * std::pow(LeftAfterAFrame(137.5), 3), 1e-6);
  EXPECT_LT(FinishAnimations(), 15);
  EXPECT_EQ(wheel.ShownPosition(), 1);

  wheel.Hide();
  wheel.SetValue(0);
  EXPECT_EQ(wheel.ShownPosition(), 0);
}

TEST_F(WheelAnimation, AMouseDragIsNotSmoothed) {
  wheel.SetOptions(wwSmoothing);
  double shown = 0;
  wheel.OnChange = [&](TComponent&) { shown = wheel.ShownPosition(); };
  PressMouse();
  MoveBy(0, 10);
  ReleaseMouse();
  EXPECT_DOUBLE_EQ(shown, 0.6);
  wheel.SetValue(0);
  EXPECT_DOUBLE_EQ(wheel.ShownPosition(), 0.6);
}

TEST_F(WheelAnimation, AnEndlessWheelGlidesTheShorterWay) {
  wheel.SetMax(99);
  wheel.SetOptions({wwSmoothing, wwEndless});
  wheel.SetValueEx(-5, false, false);
  EXPECT_DOUBLE_EQ(wheel.ShownPosition(), 0.95);
  // 105 wraps to 5. From 0.95 the way over the end is 0.1 long and the way back 0.9, so the glide
  // aims at 1.05, and only when it ends is the position brought back to 0.05.
  wheel.SetValueEx(105, false, true);
  StepAnimations();
  EXPECT_NEAR(wheel.ShownPosition(), 1.05 - 0.1 * LeftAfterAFrame(137.5), 1e-6);
  EXPECT_LT(FinishAnimations(), 15);
  EXPECT_DOUBLE_EQ(wheel.ShownPosition(), 0.05);
}

TEST_F(WheelAnimation, AGlideEndsWhenTheRangeShrinksUnderIt) {
  wheel.SetOptions(wwSmoothing);
  wheel.SetValue(90);
  wheel.SetMax(10);
  EXPECT_LT(FinishAnimations(), 20);
}

TEST_F(WheelAnimation, ThePressEffectRisesFastAndFallsSlowly) {
  Send(WM_LBUTTONDOWN, {24, 24});
  // The press itself takes the first frame's step, so no frame is run before this.
  EXPECT_NEAR(wheel.FXLevel(), 1 - LeftAfterAFrame(300), 1e-6);
  FinishAnimations();
  EXPECT_EQ(wheel.FXLevel(), 1);
  Send(WM_LBUTTONUP, {24, 24});
  EXPECT_NEAR(wheel.FXLevel(), LeftAfterAFrame(900), 1e-6);
  EXPECT_LT(FinishAnimations(), 100);
  EXPECT_EQ(wheel.FXLevel(), 0);
}

// The timer ticks for every wheel, wherever it is, so the effect fades everywhere.
TEST_F(WheelAnimation, AHiddenOrParentlessWheelFadesToo) {
  const std::function<void(bool)> takeAway[] = {
      [&](bool away) { wheel.SetVisible(!away); },
      [&](bool away) { wheel.SetParent(away ? nullptr : &stage); }};
  for (const auto& away : takeAway) {
    away(true);
    wheel.SetFX(true);
    EXPECT_NEAR(wheel.FXLevel(), 1 - LeftAfterAFrame(300), 1e-6);
    FinishAnimations();
    EXPECT_EQ(wheel.FXLevel(), 1);
    wheel.SetFX(false);
    EXPECT_NEAR(wheel.FXLevel(), LeftAfterAFrame(900), 1e-6);
    FinishAnimations();
    away(false);
  }
}

TEST_F(WheelAnimation, WhatSwitchesTheEffect) {
  struct Case {
    TFXWhen When;
    TWheelOptions Options;
    float Hovered, Held;
  };
  // With this setting at 0 the level jumps, so it can be compared exactly with 0 and 1.
  const ScopedValue still(FancyAnimations, 0);
  for (const Case& with : {Case{FX_OnPress, {}, 0, 1},
                           {FX_OnOver, {}, 1, 1},
                           {FX_OnDemand, {}, 0, 0},
                           {FX_OnOver, wwShowDisabled, 0, 0}}) {
    PointAt({-20, 0});
    EXPECT_EQ(wheel.FXLevel(), 0);
    wheel.FXWhen = with.When;
    wheel.SetOptions(with.Options);
    PointAt({24, 24});
    EXPECT_EQ(wheel.FXLevel(), with.Hovered);
    PressMouse();
    MoveBy(100, 0);
    EXPECT_EQ(wheel.FXLevel(), with.Held);
    ReleaseMouse();
    EXPECT_EQ(wheel.FXLevel(), with.Hovered);
  }
}

TEST_F(WheelAnimation, BlinksWhileThePointerIsOverIt) {
  wheel.FXWhen = FX_OnOver;
  wheel.FXBlink = FX_BlinkOnOver;
  PointAt({-20, 0});
  Send(WM_MOUSEMOVE, {24, 24});
  int flashes = 0;
  // Rising to 0.9 takes about half of the 17 frames and a whole flash 68, so flashes are counted
  // near frames 9, 77 and 145. A fourth would come near 213.
  for (int frame = 0; frame < 200; ++frame) {  // a flash takes 17 frames up and 51 down
    const bool wasBright = wheel.FXLevel() > 0.9;
    StepAnimations();
    flashes += !wasBright && wheel.FXLevel() > 0.9;
  }
  EXPECT_EQ(flashes, 3);
  Send(WM_MOUSEMOVE, {-20, 0});
  EXPECT_LT(FinishAnimations(), 100);
}

TEST(WheelValue, OnlyALargeRangeIsSmoothedUnasked) {
  for (const int max : {32, 33}) {
    TCustomWheel wheel;
    wheel.Load([&] { wheel.SetMax(max); });
    EXPECT_EQ(wheel.Options().Has(wwSmoothing), max == 33);
  }
}

TEST(WheelValue, EmptyAndHugeRangesAreSafe) {
  TCustomWheel wheel;
  wheel.SetValue(16384);
  EXPECT_EQ(wheel.ShownPosition(), 0.25);
  for (const TWheelOptions options : {TWheelOptions{}, TWheelOptions{wwEndless}}) {
    wheel.SetOptions(options);
    for (const int max : {5, 4, 0}) {
      // With the minimum 5 these maxima leave an empty or reversed range, whose inverse is given
      // as 0 instead of dividing by zero.
      wheel.SetMinMax(5, max);
      wheel.SetValueEx(9, true, true);
      wheel.StepToPause(1);
      EXPECT_EQ(wheel.ShownPosition(), 0);
      EXPECT_EQ(wheel.InverseRange(), 0);
    }
  }
  wheel.SetMinMax(INT_MIN, INT_MAX);
  // The loop above leaves the endless option on, which this needs. The range holds 2^32 values, so
  // INT_MAX + 2 wraps to INT_MIN + 1. The sum is made in 64 bits, as an int would overflow.
  wheel.SetValueEx(INT_MAX + std::int64_t{2}, true, true);
  EXPECT_EQ(wheel.Value(), INT_MIN + 1);
}

}  // namespace
}  // namespace tidewell
