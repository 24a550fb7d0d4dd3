/*
 * Gives a test a scroller on a visible stage, counts its change and release events, and offers
 * helpers that work in the bar's own pixels.
 */
#pragma once

#include <gtest/gtest.h>

#include "controls/panels/scroller.h"
#include "controls/panels/scroller_buttons.h"
#include "support/control_stage.h"

namespace tidewell {

// A bar over 0..100 whose 22-pixel knob stands at twice the position.
class ScrollerFixture : public testing::Test {
 protected:
  ScrollerFixture() {
    bar.OnChange = [this](TComponent&) { ++changes; };
    bar.OnRelease = [this](TComponent&) { ++releases; };
    stage.ShowOnScreen();
  }

  void AddOptions(TNumBarOptions options) { bar.SetOptions(bar.Options() | options); }
  TPoint At(int x, int y = 8) const { return bar.ClientToScreen({x, y}); }

  void Drag(TPoint from, TPoint to, TMouseButton button = mbLeft) {
    MoveMouse(from);
    PressMouse(button);
    MoveMouse(to);
    ReleaseMouse(button);
  }

  int changes = 0;
  int releases = 0;
  ControlStage stage{400, 300};
  // Has to follow the stage, on which it is placed, as members are initialised in order of
  // declaration.
  TQuickScroller& bar = stage.Place<TQuickScroller>(TRect::Sized(50, 40, 222, 17));
};

}  // namespace tidewell
