#pragma once

#include <gtest/gtest.h>

#include "controls/panels/scroller.h"
#include "controls/panels/scroller_buttons.h"
#include "support/control_stage.h"

namespace tidewell {

// Its clock stands still until a test moves it on.
class TimedScroller : public TQuickScroller {
 public:
  std::uint32_t Time = 0;

 protected:
  std::uint32_t Now() const override { return Time; }
};

// A bar over 0..100 whose 22-pixel knob stands at twice the position.
class ScrollerStage : public testing::Test {
 protected:
  ScrollerStage() {
    bar.OnChange = [this](TComponent&) { ++changes; };
    bar.OnRelease = [this](TComponent&) { ++releases; };
    stage.ShowOnScreen();
  }

  void AddOptions(TNumBarOptions options) { bar.SetOptions(bar.Options() | options); }
  TPoint At(int x, int y = 8) const { return bar.ClientToScreen({x, y}); }

  int changes = 0;
  int releases = 0;
  ControlStage stage{400, 300};
  TimedScroller& bar = stage.Place<TimedScroller>(TRect::Sized(50, 40, 222, 17));
};

}  // namespace tidewell
