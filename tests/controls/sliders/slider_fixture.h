#pragma once

#include <gtest/gtest.h>

#include "controls/sliders/vector_slider.h"
#include "support/control_stage.h"

namespace tidewell {

// 40 pixels broad, with a handle of 15 and a travel of 100 pixels for as many values: the value v
// lies on row 107 - v, or in column 7 + v. Its ruler has a tick at every tenth value.
class Slider : public testing::Test {
 protected:
  static constexpr TColor kFill{0x30A8FF};
  static constexpr TColor kInk{0x6E6E6E};  // the rail's colour, less 80/256 of its luminance

  Slider() {
    slider.SetOptions({});
    slider.SetMax(100);
    slider.SetValue(50);
    slider.SetRailColor(TColor{0xA0A0A0});
    slider.SetRulerBigSteps(2);
    slider.SetRulerSmallSteps(5);
    slider.SetLook(look);
  }

  void LayFlat() {
    slider.Orientation = trHorizontal;
    slider.SetBounds(30, 30, 115, 40);
  }

  ControlStage stage{200, 200};
  TVectorSlider& slider = stage.Place<TVectorSlider>(TRect::Sized(30, 30, 40, 115));
  TSliderLook look{.FillColor = kFill, .HandleSize = 15};
};

}  // namespace tidewell
