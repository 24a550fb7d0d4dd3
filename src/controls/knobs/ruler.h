#pragma once

#include <cstdint>
#include <vector>

#include "abi/flags.h"

namespace tidewell {

struct TRulerTick {
  float Position = 0;  // 0..1 along the control's travel
  float Size = 1;      // its relative length; negative for a big tick

  bool IsBig() const { return Size < 0; }
};

// How the ticks' lengths vary along the travel.
enum class RulerShape : std::uint8_t {
  Growing = 1,
  Waisted = 2,  // short in the middle and long at the ends
};

// Ticks for `bigSteps` intervals of `smallSteps` each, with one at both ends. Without big steps all
// are small, without small steps all are big, and without either there are none.
std::vector<TRulerTick> MakeRuler(int bigSteps, int smallSteps, Flags<RulerShape> shape = {});

}  // namespace tidewell
