#include <functional>
#include <string>

#include "support/finger_input.h"
#include "support/selector_stage.h"

namespace tidewell {
namespace {

class WheelTouch : public WheelStage {
 protected:
  WheelTouch() { wheel.ControlStyle.Set(csTouch); }

  // A finger, so far from the middle of the wheel.
  int Finger(DWORD flags, int right, int up, DWORD id = 1) {
    SendFinger(stage, flags, CenterOf(wheel) + TPoint{right, -up}, id);
    return wheel.Value();
  }
};

TEST_F(WheelTouch, TheFirstFingerDragsAndSlowsDownSideways) {
  Finger(TOUCHEVENTF_DOWN, 0, 0);
  EXPECT_TRUE(wheel.Pressed());
  Send(WM_LBUTTONDOWN, {24, 24}, kKeysFromTouch);
  Send(WM_LBUTTONUP, {24, 24}, kKeysFromTouch);
  EXPECT_EQ(Finger(TOUCHEVENTF_MOVE, 12, 5), 60);
  EXPECT_EQ(Finger(TOUCHEVENTF_MOVE, -212, 15), 70);
  Finger(TOUCHEVENTF_DOWN, 5, 5, 2);
  Finger(TOUCHEVENTF_MOVE, 5, 20, 2);
  Finger(TOUCHEVENTF_UP, 5, 20, 2);
  Finger(TOUCHEVENTF_UP, -212, 15);
  EXPECT_EQ(Events(), "60 70 .");
  EXPECT_FALSE(wheel.Pressed());
}

// A finger slows down with its distance to the left or right of where it came down, also on a
// horizontal wheel, where that is the way it drags: 200 pixels beyond the first 12 halve its speed.
TEST_F(WheelTouch, OnAHorizontalWheelTheFingerSlowsDownAlongItsWay) {
  wheel.Orientation = trHorizontal;
  wheel.SetMax(1000);
  Finger(TOUCHEVENTF_DOWN, 0, 0);
  EXPECT_EQ(Finger(TOUCHEVENTF_MOVE, 10, 212), 70);    // 2 x 10, as up and down is no straying
  EXPECT_EQ(Finger(TOUCHEVENTF_MOVE, 212, 300), 272);  // 2 x 202, halved
  EXPECT_EQ(Finger(TOUCHEVENTF_MOVE, 112, 0), 131);    // 2 x -100, at 2^(-100 / 200)
}

// The finger stays with the wheel that it came down on, hidden or disabled, until it lifts.
TEST_F(WheelTouch, AFingerDragsTheWheelItCameDownOnUntilItLifts) {
  const std::function<void(bool)> hides[] = {[&](bool on) { wheel.SetVisible(!on); },
                                             [&](bool on) { wheel.SetEnabled(!on); }};
  for (const auto& hide : hides) {
    wheel.SetValue(50);
    Events();
    Finger(TOUCHEVENTF_DOWN, 0, 0);
    Finger(TOUCHEVENTF_MOVE, 0, 1);
    hide(true);
    EXPECT_TRUE(wheel.Pressed());
    Finger(TOUCHEVENTF_MOVE, 0, 9);
    Finger(TOUCHEVENTF_UP, 0, 9);
    EXPECT_EQ(Events(), "52 68 .");
    EXPECT_FALSE(wheel.Pressed());
    hide(false);
  }
}

// A wheel that goes while held is released as by the left button at its origin. A finger's drag
// has no such release, so then only the mouse-up event comes, and no release notice.
TEST_F(WheelTouch, DestructionDuringAFingersDragOnlyLetsGoOfTheMouse) {
  std::string ups;
  wheel.OnMouseUp = [&](TControl&, const TMouseEvent& event) {
    ups += std::to_string(+event.Button) + ' ' + std::to_string(event.Pos.X) + ' ' +
           std::to_string(event.Pos.Y) + ' ' + std::to_string(event.Shift.Empty());
  };
  Finger(TOUCHEVENTF_DOWN, 0, 0);
  Finger(TOUCHEVENTF_MOVE, 0, 1);
  wheel.Free();
  EXPECT_EQ(Events(), "52 ");
  EXPECT_EQ(ups, "0 0 0 1");
}

TEST_F(WheelTouch, ToAnUnawareWheelAFingerIsAFastMouseThatSkipsTheZones) {
  wheel.ControlStyle.Clear(csTouch);
  wheel.SetOptions(wwIncMode);
  wheel.SetDefaultValue(7);
  PointAt({24, 2});
  Send(WM_LBUTTONDOWN, {24, 2}, kKeysFromTouch);
  SendMoveBy(0, -10, kKeysFromTouch);
  Send(WM_LBUTTONUP, {24, 12}, kKeysFromTouch);
  EXPECT_EQ(Events(), "20 .");

  Send(WM_LBUTTONDBLCLK, {24, 12}, kKeysFromTouch);
  EXPECT_EQ(Events(), "7 .");
}

TEST_F(WheelTouch, PinchTwistAndTap) {
  wheel.Gesture({.Gesture = igZoom, .Begins = true, .Distance = 100});
  EXPECT_TRUE(wheel.Pressed());
  wheel.Gesture({.Gesture = igZoom, .Distance = 120});
  wheel.Gesture({.Gesture = igZoom, .Ends = true, .Distance = 110});
  EXPECT_EQ(Events(), "60 55 .");
  EXPECT_FALSE(wheel.Pressed());

  wheel.Gesture({.Gesture = igRotate, .Begins = true, .Angle = 2});
  wheel.Gesture({.Gesture = igRotate, .Ends = true, .Angle = 0.25});
  EXPECT_EQ(Events(), "39 .");

  wheel.Gesture({.Gesture = igZoom, .Begins = true});
  PointAt({20, 20});
  wheel.Gesture({.Gesture = igZoom, .Ends = true});
  EXPECT_EQ(Events(), "");

  wheel.SetDefaultValue(3);
  const POINTS at{static_cast<SHORT>(CursorPos().X), static_cast<SHORT>(CursorPos().Y)};
  EXPECT_TRUE(DeliverGesture(wheel, {.dwID = GID_TWOFINGERTAP, .ptsLocation = at}));
  EXPECT_FALSE(DeliverGesture(wheel, {.dwID = GID_PAN, .ptsLocation = at}));
  EXPECT_EQ(Events(), "3 .");
}

}  // namespace
}  // namespace tidewell
