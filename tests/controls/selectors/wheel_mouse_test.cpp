/*
 * Presses, drags and turns a simulated mouse on a wheel and checks its values, event log, cursor
 * and mouse capture. The wheel is 48 pixels square and starts at 50 in a range of 0 to 100, where
 * a plain drag upward adds one value per pixel. ValueAfter moves on from where the pointer is,
 * right and up, and returns the new value, so the steps within one press build on each other.
 * Events empties the log, in which a full stop marks a release.
 */
#include <functional>

#include "controls/base/relative_drag.h"
#include "platform/gui/menus.h"
#include "support/cursor_state.h"
#include "support/repeat_steps.h"
#include "support/selector_stage.h"

namespace tidewell {
namespace {

using WheelMouse = WheelStage;

TEST_F(WheelMouse, DragsAtFullSpeedAndInFineMode) {
  const TPoint start = CursorPos();
  PressMouse();
  EXPECT_FALSE(CursorIsShown());
  EXPECT_EQ(ValueAfter(30, 10), 60);
  {
    const HeldKey ctrl(VK_CONTROL);
    EXPECT_EQ(ValueAfter(0, 8), 62);
  }
  PressMouse(mbRight);
  // Fine mode has a quarter of the speed. The quarter of a value that this pixel gives does not
  // show yet, but it is not lost: with the next 19 pixels it makes 20, or 5 values.
  EXPECT_EQ(ValueAfter(0, -1), 62);
  EXPECT_EQ(ValueAfter(0, -19), 57);
  ReleaseMouse();
  ReleaseMouse(mbRight);
  EXPECT_EQ(Events(), "60 62 57 .");
  EXPECT_TRUE(CursorIsShown());
  EXPECT_EQ(CursorPos(), start);
}

TEST_F(WheelMouse, ADragThatChangesNothingIsSilentUnlessAReleaseIsNeeded) {
  ClickMouse(CursorPos());
  EXPECT_EQ(Events(), "");
  wheel.SetOptions(wwNeedRelease);
  ClickMouse(CursorPos());
  EXPECT_EQ(Events(), ".");
}

// The notice of a release comes first, while the wheel still shows as held and keeps the mouse;
// a handler that frees the wheel then ends it all, once.
TEST_F(WheelMouse, TheReleaseIsNotifiedWhileTheWheelIsStillHeld) {
  bool pressed = false;
  const TControl* capture = nullptr;
  wheel.OnRelease = [&](TComponent&) {
    pressed = wheel.Pressed();
    capture = GetCaptureControl();
  };
  PressMouse(mbRight);
  // The drag must change the value, as a release after no change is silent. The right button alone
  // drags in fine mode, where 5 pixels are still enough for a change.
  MoveBy(0, 5);
  ReleaseMouse(mbRight);
  EXPECT_TRUE(pressed);
  EXPECT_EQ(capture, &wheel);
  EXPECT_FALSE(wheel.Pressed());
  EXPECT_EQ(GetCaptureControl(), nullptr);

  const Weak held(&stage.Place<PlainWheel>(TRect::Sized(50, 50, 60, 60)));
  int releases = 0;
  held->OnRelease = [&](TComponent&) {
    ++releases;
    held->Free();
  };
  MoveMouse(CenterOf(*held));
  PressMouse(mbRight);
  MoveBy(0, 5);
  ReleaseMouse(mbRight);
  EXPECT_FALSE(held);
  EXPECT_EQ(releases, 1);
  EXPECT_EQ(GetCaptureControl(), nullptr);
  EXPECT_TRUE(CursorIsShown());
}

TEST_F(WheelMouse, RestsTwentyPixelsAtEachPauseStep) {
  wheel.SetPauseSteps({20, 55, 60});
  PressMouse();
  EXPECT_EQ(ValueAfter(0, 5), 55);
  EXPECT_EQ(ValueAfter(0, 20), 55);
  EXPECT_EQ(ValueAfter(0, 1), 56);
  // 4 pixels lead to 60, 20 rest there and 3 go beyond. The way back is 3, 20, then 5 to 55, 20
  // and 5, which is 53 in all.
  EXPECT_EQ(ValueAfter(0, 4 + 20 + 3), 63);
  EXPECT_EQ(ValueAfter(0, -53), 50);
  ReleaseMouse();
}

// Whichever of the two buttons drags, the other one gives fine mode. A drag that follows a jump to
// the clicked value has none, not even with Ctrl, until its release gives it back.
TEST_F(WheelMouse, TheOtherButtonGivesFineModeAndAJumpTakesItAwayForItsDrag) {
  wheel.Clicked = {20, true};
  {
    const HeldKey ctrl(VK_CONTROL);
    PressMouse(mbRight);
    EXPECT_EQ(ValueAfter(0, 8), 28);
    ReleaseMouse(mbRight);
  }
  // Left in place, this would make a right press jump to 20 again.
  wheel.Clicked.reset();
  for (const auto& [drags, other] : {std::pair{mbLeft, mbRight}, {mbRight, mbLeft}}) {
    wheel.SetMouseButton(drags);
    EXPECT_EQ(wheel.MouseButton(), drags);
    wheel.SetValue(50);
    PressMouse(drags);
    EXPECT_EQ(ValueAfter(0, 8), 58);
    PressMouse(other);
    EXPECT_EQ(ValueAfter(0, 8), 60) << +drags;
    ReleaseMouse(drags);
    ReleaseMouse(other);
  }
}

TEST_F(WheelMouse, LeavesAPauseStepAtOnceAndIgnoresThemWithShift) {
  wheel.SetDefaultValue(50);
  wheel.SetOptions(wwPause);
  for (const int way : {2, -2}) {
    wheel.SetValue(50);
    PressMouse();
    // A drag that starts on the pause step leaves it without resting. On the way back 2 of the 8
    // pixels reach 50 and the other 6 go into the rest.
    EXPECT_EQ(ValueAfter(0, way), 50 + way);
    EXPECT_EQ(ValueAfter(0, -4 * way), 50);
    ReleaseMouse();
  }

  wheel.SetValue(45);
  const HeldKey shift(VK_SHIFT);
  PressMouse();
  EXPECT_EQ(ValueAfter(0, 10), 55);
  ReleaseMouse();
  EXPECT_FALSE(wheel.PausesOff());
}

TEST_F(WheelMouse, AnEndlessWheelGoesRoundItsPausesToo) {
  wheel.SetOptions(wwEndless);
  wheel.SetPauseSteps({10});
  PressMouse();
  // 0 to 100 are 101 values, so 103 becomes 2. In the same way 12 pixels down from 10 lead to -2,
  // which is 99.
  EXPECT_EQ(ValueAfter(0, 53), 2);
  EXPECT_EQ(ValueAfter(0, 8 + 20 + 1), 11);
  EXPECT_EQ(ValueAfter(0, -(1 + 20 + 12)), 99);
  ReleaseMouse();
}

TEST_F(WheelMouse, ALinkedWheelTakesTheOtherAxis) {
  auto& linked = stage.Place<PlainWheel>({0, 0, 20, 20});
  wheel.LinkedWheel = &linked;
  wheel.SetOptions(wwFlipOrientation);
  PressMouse();
  // The flipped wheel takes the 7 to the right and the linked one the 3 down. The linked wheel is
  // then freed in mid-drag, and the next move must do without it.
  EXPECT_EQ(ValueAfter(7, -3), 57);
  EXPECT_EQ(linked.Value(), 47);
  linked.Free();
  EXPECT_EQ(ValueAfter(1, 1), 58);
  ReleaseMouse();
}

TEST_F(WheelMouse, APenIsThreeTimesAsFastUntilItStrays) {
  const auto dragged = [&](int right, int up) {
    wheel.SetValue(0);
    const TPoint start = CenterOf(wheel);
    Send(WM_LBUTTONDOWN, wheel.ScreenToClient(start), MK_LBUTTON | kKeysFromPen);
    MoveMouse(start + TPoint{right, -up});
    Send(WM_LBUTTONUP, {});
    return wheel.Value();
  };
  // Three values per pixel make 60 of 20 pixels. Straying by 12 costs nothing, by 112 half the
  // speed, and with the fixed speed a pen drags like a mouse.
  EXPECT_EQ(dragged(12, 20), 60);
  EXPECT_EQ(dragged(-112, 20), 30);
  wheel.SetOptions(wwFixedMoveSpeed);
  EXPECT_EQ(dragged(0, 20), 20);
}

TEST_F(WheelMouse, DragsGoByUnscaledPixels) {
  TDispMetrics dense;
  dense.SetUniformPPI(2 * kDesignPPI);
  AssignDispMetrics(wheel, dense);
  PressMouse();
  // At twice the design density 20 pixels count as 10.
  EXPECT_EQ(ValueAfter(0, 20), 60);
  ReleaseMouse();
  AssignDispMetrics(wheel, stage.Metrics());
}

TEST_F(WheelMouse, TheMiddleButtonAndAltReset) {
  ClickMouse(CursorPos(), mbMiddle);
  EXPECT_EQ(Events(), "");
  wheel.SetDefaultValue(7);
  ClickMouse(CursorPos(), mbMiddle);
  EXPECT_EQ(Events(), "7 .");

  const HeldKey alt(VK_MENU);
  // Alt resets at the press and starts no drag. The wheel is at 7 already, so only the release is
  // logged.
  PressMouse();
  EXPECT_EQ(GetCapture(), nullptr);
  MoveBy(0, 5);
  ReleaseMouse();
  EXPECT_EQ(Events(), ".");
}

TEST_F(WheelMouse, ARightPressJumpsAndMayGoOnAtFullSpeed) {
  wheel.Clicked = {20, false};
  PressMouse(mbRight);
  MoveBy(0, 8);
  ReleaseMouse(mbRight);
  EXPECT_EQ(Events(), "20 .");

  wheel.Clicked = {30, true};
  PressMouse(mbRight);
  MoveBy(0, 40);
  ReleaseMouse(mbRight);
  // The jump has a release of its own, before that of the drag.
  EXPECT_EQ(Events(), "30 .70 .");

  wheel.Clicked.reset();
  PressMouse(mbRight);
  // Without a jump the right button alone is in fine mode: 40 pixels lead from 70 to 80.
  EXPECT_EQ(ValueAfter(0, 40), 80);
  ReleaseMouse(mbRight);
}

TEST_F(WheelMouse, WithAMenuARightClickOnlyOpensItUnlessItMeansFineMode) {
  struct Menu : TPopupMenu {
    void Popup(int, int) override { ++Opened; }
    int Opened = 0;
  } menu;
  wheel.SetPopupMenu(&menu);
  wheel.Clicked = {20, true};
  ClickMouse(CursorPos(), mbRight);
  EXPECT_EQ(Events(), "");
  EXPECT_EQ(menu.Opened, 1);

  // While the left button is down the right one means fine mode, so no menu may open, whichever
  // goes up first.
  for (const auto& [first, last] : {std::pair{mbLeft, mbRight}, {mbRight, mbLeft}}) {
    PressMouse();
    PressMouse(mbRight);
    ReleaseMouse(first);
    ReleaseMouse(last);
    EXPECT_EQ(menu.Opened, 1) << +first;
  }
  ClickMouse(CursorPos(), mbRight);
  EXPECT_EQ(menu.Opened, 2);
}

TEST_F(WheelMouse, TheMouseWheelStepsAndStopsAtPauses) {
  struct Case {
    int From, Key, Notches, To;
  };
  wheel.SetPauseSteps({20, 23});
  // A notch is 8, with Ctrl 4 and with Shift 16. It ends at the first pause step on its way: 25
  // less 8 is 17, but 23 comes first. Alt goes to the next pause step, or to the end of the range
  // if there is none.
  for (const Case& turn : {Case{50, 0, 1, 58},
                           {50, VK_CONTROL, -1, 46},
                           {50, VK_SHIFT, 1, 66},
                           {17, 0, 1, 20},
                           {25, 0, -1, 23},
                           {20, 0, -1, 12},
                           {97, 0, 1, 100},
                           {50, VK_MENU, -1, 23},
                           {20, VK_MENU, 1, 23},
                           {20, VK_MENU, -1, 0},
                           {23, VK_MENU, 1, 100}}) {
    wheel.SetValue(turn.From);
    TurnWheelWith(turn.Key, turn.Notches);
    EXPECT_EQ(Events(), std::to_string(turn.To) + " .") << turn.From << ' ' << turn.Key;
  }

  wheel.SetOptions(wwEndless);
  wheel.Orientation = trHorizontal;
  // On a horizontal wheel the turn counts the other way: 100 and 8 wrap to 7, and with Alt the way
  // down from 7 leads past 0 to 23.
  TurnWheel(-1);
  TurnWheelWith(VK_MENU, 1);
  EXPECT_EQ(Events(), "7 .23 .");
  PressMouse();
  TurnWheel(1);
  ReleaseMouse();
  EXPECT_EQ(Events(), "");
}

TEST_F(WheelMouse, ADelayedReleaseComesWhenTheDragRests) {
  wheel.SetOptions(wwDelayedChange);
  PressMouse();
  SendMoveBy(0, 3);
  EXPECT_EQ(Events(), "53 ");
  EXPECT_EQ(RepeatInterval(), 60);
  // The clock alone brings the release notice, with the button still down.
  StepRepeat(2);
  EXPECT_EQ(Events(), ".");
  ReleaseMouse();
}

TEST_F(WheelMouse, APressDuringAnotherDragStartsNothing) {
  BeginRelativeDrag(stage, CursorPos(), {});
  PressMouse();
  EXPECT_FALSE(wheel.Pressed());
  EXPECT_EQ(ValueAfter(0, 5), 50);
  EXPECT_TRUE(EndRelativeDrag());
  ReleaseMouse();
}

TEST_F(WheelMouse, APressThatIsCutShortLeavesNothingBehind) {
  const std::function<void(PlainWheel&)> endings[] = {
      [&](PlainWheel&) { SetCapture(host); }, [](PlainWheel& held) { held.Hide(); },
      [](PlainWheel& held) { held.SetEnabled(false); },
      [](PlainWheel& held) { held.SetParent(nullptr); }, [](PlainWheel& held) { held.Free(); }};
  for (const TMouseButton button : {mbLeft, mbRight, mbX2}) {
    for (const auto& end : endings) {
      SCOPED_TRACE(testing::Message() << "button " << +button << ", ending " << &end - endings);
      const Weak held(&stage.Place<PlainWheel>(TRect::Sized(50, 50, 60, 60)));
      int changes = 0;
      int releases = 0;
      held->SetOptions({wwSmoothing, wwTweakSmoothing});
      held->OnRelease = [&](TComponent&) { ++releases; };
      held->OnChange = [&](TComponent&) {
        // Only the first change cuts the press short. A second one would show that the wheel went
        // on after it.
        if (++changes == 1) end(*held);
      };
      MoveMouse(CenterOf(*held));
      PressMouse(button);
      MoveBy(0, 8);
      MoveBy(0, 8);

      EXPECT_EQ(changes, 1);
      EXPECT_EQ(releases, 1);
      EXPECT_EQ(RepeatInterval(), 0);
      EXPECT_TRUE(CursorIsShown());
      EXPECT_EQ(GetCaptureControl(), nullptr);
      EXPECT_LT(FinishAnimations(), 200);
      // The first ending leaves the capture with the host window, and it must not carry over into
      // the next turn.
      ReleaseCapture();
      ReleaseMouse(button);
      if (held) held->Free();
    }
  }
}

TEST_F(WheelMouse, HotSidesTakeThePressAndScale) {
  wheel.SetHotSideX(6);
  wheel.SetHotSideY(2);
  PointAt({-6, -2});
  PressMouse();
  EXPECT_TRUE(wheel.Pressed());
  ReleaseMouse();
  stage.SetScale(2);
  wheel.SetWidth(100);
  // At scale 2 the height of 48 becomes 96 and the hot sides 12 and 4, so the right edge is 100 +
  // 12 and the bottom 96 + 4.
  EXPECT_EQ(wheel.ClientRect(), (TRect{-12, -4, 112, 100}));
}

}  // namespace
}  // namespace tidewell
