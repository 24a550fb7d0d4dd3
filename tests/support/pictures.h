#pragma once

// Ways to tell what a control has drawn.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "support/control_stage.h"

namespace tidewell {

// The colours of a picture, row by row, to compare or to collect in a set.
inline std::vector<std::uint32_t> ColorsOf(const TDIB& picture) {
  std::vector<std::uint32_t> colors;
  for (int y = 0; y < picture.GetHeight(); ++y) {
    for (int x = 0; x < picture.GetWidth(); ++x) colors.push_back(ColorAt(picture, x, y).Bits);
  }
  return colors;
}

// The box around all that is not the stage's background; empty when there is nothing.
inline TRect InkBox(const TDIB& picture) {
  TRect box{picture.GetWidth(), picture.GetHeight(), 0, 0};
  for (int y = 0; y < picture.GetHeight(); ++y) {
    for (int x = 0; x < picture.GetWidth(); ++x) {
      if (ColorAt(picture, x, y) == ControlStage::kBackColor) continue;
      box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1),
             std::max(box.Bottom, y + 1)};
    }
  }
  return RectIsEmpty(box) ? TRect{} : box;
}

}  // namespace tidewell
