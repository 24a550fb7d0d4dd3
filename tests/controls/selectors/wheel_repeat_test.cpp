/*
 * Holds the extra buttons and the increment zones of a wheel, and checks the steps, the interval
 * of the repeat clock and the cursor. A press steps at once and StepRepeat adds the ticks of the
 * clock, so two ticks make three steps. The wheel is 48 pixels square and starts at 50.
 */
#include "graphics/env/quick_cursors.h"
#include "support/cursor_state.h"
#include "support/repeat_steps.h"
#include "support/selector_stage.h"

namespace tidewell {
namespace {

using WheelRepeat = WheelStage;

constexpr TPoint kMiddle{24, 24};

TEST_F(WheelRepeat, AnExtraButtonStepsAtOnceAndThenByTheClock) {
  struct Case {
    int Max;
    WPARAM Keys;
    int Step, FirstDelay, Period;
  };
  constexpr WPARAM kBack = MAKEWPARAM(0, XBUTTON1);
  constexpr WPARAM kForward = MAKEWPARAM(0, XBUTTON2);
  // A range of 32 waits 240 and then 60, one of 33 only 30 from the start, and Shift halves the
  // waits of the small one. The button is in the high word and the key flags in the low one.
  for (const Case& held : {Case{32, kForward, 1, 240, 60},
                           {33, kBack, -1, 30, 30},
                           {32, kBack | MK_SHIFT, -1, 120, 30}}) {
    wheel.SetMax(held.Max);
    wheel.SetValue(16);
    Send(WM_XBUTTONDOWN, kMiddle, held.Keys);
    EXPECT_EQ(wheel.Value(), 16 + held.Step);
    EXPECT_EQ(RepeatInterval(), held.FirstDelay);
    EXPECT_FALSE(CursorIsShown());
    StepRepeat(2);
    EXPECT_EQ(wheel.Value(), 16 + 3 * held.Step);
    EXPECT_EQ(RepeatInterval(), held.Period);

    Events();
    Send(WM_XBUTTONUP, kMiddle, held.Keys);
    EXPECT_EQ(RepeatInterval(), 0);
    EXPECT_EQ(Events(), ".");
    EXPECT_TRUE(CursorIsShown());
    EXPECT_EQ(wheel.Cursor(), crDefault);
  }
}

TEST_F(WheelRepeat, NoStepJumpsOverTheTarget) {
  wheel.MoveSpeed = 64;
  Send(WM_XBUTTONDOWN, kMiddle, MAKEWPARAM(0, XBUTTON2));
  wheel.SetRepeatTarget(60);
  // The steps are 4 long. From 58 one would pass the target, so it is cut short at 60, and the
  // next goes on to 64.
  StepRepeat(3);
  Send(WM_XBUTTONUP, kMiddle, MAKEWPARAM(0, XBUTTON2));
  EXPECT_EQ(Events(), "54 58 60 64 .");
}

TEST_F(WheelRepeat, TheOuterEighthsAreIncrementZones) {
  wheel.SetOptions(wwIncMode);
  wheel.SetCursor(crCross);
  struct Case {
    int Y, Step;
    TCursor Cursor;
  };
  // An eighth of 48 is 6, so rows 0 to 5 step up and rows 42 to 47 down.
  for (const Case& at :
       {Case{5, 1, crStepUp}, {6, 0, crCross}, {42, -1, crStepDown}, {41, 0, crCross}}) {
    wheel.SetValue(50);
    PointAt({24, at.Y});
    EXPECT_EQ(wheel.Cursor(), at.Cursor) << at.Y;
    Send(WM_LBUTTONDOWN, {24, at.Y});
    Send(WM_LBUTTONUP, {24, at.Y});
    EXPECT_EQ(wheel.Value(), 50 + at.Step) << at.Y;
    EXPECT_EQ(wheel.Cursor(), at.Cursor) << at.Y;
  }

  PointAt({24, 2});
  const HeldKey shift(VK_SHIFT);
  // Shift turns the zone off, so this press starts a drag.
  PressMouse();
  EXPECT_EQ(ValueAfter(0, -9), 41);
  ReleaseMouse();
}

TEST_F(WheelRepeat, QuickClicksOnAZoneAreOneStepEach) {
  wheel.SetOptions(wwIncMode);
  wheel.SetMinMax(40, 60);
  PointAt({24, 5});
  // Windows sends the double-click message in place of the second press, so it has to step like
  // one.
  for (const UINT press : {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN}) {
    Send(press, {24, 5});
    Send(WM_LBUTTONUP, {24, 5});
  }
  EXPECT_EQ(Events(), "51 .52 .53 .");
}

TEST_F(WheelRepeat, DistanceShortensTheIntervalAndThenLengthensTheStep) {
  wheel.SetOptions(wwIncMode);
  PointAt({24, 5});
  Send(WM_LBUTTONDOWN, {24, 5});
  struct Case {
    int Y, Step, Interval;
  };
  // During the hold the zones reach to row 15 and from row 32, a third each. 32 pixels beyond the
  // row of the press halve the interval, 96 bring it to 8 and double the step, and even 900 make
  // the step no longer than 8.
  for (const Case& at : {Case{15, 1, 32},
                         {16, 0, 32},
                         {32, -1, 32},
                         {5 - 32, 1, 16},
                         {5 - 96, 2, 8},
                         {42 + 900, -8, 8}}) {
    wheel.SetValue(50);
    Send(WM_MOUSEMOVE, {24, at.Y});
    EXPECT_EQ(wheel.RepeatStep(32), at.Interval) << at.Y;
    EXPECT_EQ(wheel.Value(), 50 + at.Step) << at.Y;
  }
  Send(WM_LBUTTONUP, kMiddle);
}

}  // namespace
}  // namespace tidewell
