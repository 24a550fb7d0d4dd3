#pragma once

#include <optional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "controls/selectors/wheel.h"
#include "platform/gui/pointer.h"
#include "support/control_stage.h"

namespace tidewell {

// One selector on the screen, with a log of its events: each new value, and a dot for a release.
template <class Selector>
class SelectorStage : public testing::Test {
 protected:
  explicit SelectorStage(int width, int height)
      : control(stage.Place<Selector>(TRect::Sized(150, 150, width, height))) {
    control.OnChange = [this](TComponent&) { log_ += std::to_string(control.Value()) + ' '; };
    control.OnRelease = [this](TComponent&) { log_ += '.'; };
    host = stage.ShowOnScreen().Handle();
    MoveMouse(CenterOf(control));
  }

  std::string Events() { return std::exchange(log_, {}); }

  void PointAt(TPoint pos) { MoveMouse(control.ClientToScreen(pos)); }
  static void MoveBy(int right, int up) { MoveMouse(CursorPos() + TPoint{right, -up}); }
  int ValueAfter(int right, int up) {
    MoveBy(right, up);
    return control.Value();
  }

  static void TurnWheelWith(int key, int notches) {
    std::optional<HeldKey> held;
    if (key) held.emplace(key);
    TurnWheel(notches);
  }

  // Straight to the window, so that no timer ticks before the test looks.
  void Send(UINT msg, TPoint pos, WPARAM keys = 0) {
    SendMessageW(stage.Handle(), msg, keys, PackPoint(pos + control.BoundsRect().TopLeft()));
  }
  void SendMoveBy(int right, int up, WPARAM keys = 0) {
    SendMouseTo(CursorPos() + TPoint{right, -up});
    Send(WM_MOUSEMOVE, control.ScreenToClient(CursorPos()), keys);
  }

 private:
  std::string log_;

 protected:
  ControlStage stage{400, 400};
  Selector& control;
  HWND host = nullptr;
};

// Has the values 0..100, one to a pixel, and stands at 50.
class PlainWheel : public TCustomWheel {
 public:
  PlainWheel() {
    SetMax(100);
    SetValue(50);
    MoveSpeed = 16;
  }

  using TCustomWheel::RepeatStep;
  using TCustomWheel::SetRepeatTarget;

  std::optional<ClickedValue> Clicked;

 protected:
  std::optional<ClickedValue> ClickToValue(TPoint) override { return Clicked; }
};

class WheelStage : public SelectorStage<PlainWheel> {
 protected:
  WheelStage() : SelectorStage(48, 48) {}

  PlainWheel& wheel = control;
};

}  // namespace tidewell
