#pragma once

#include <cstdint>

#include "abi/flags.h"
#include "controls/base/orientation.h"

namespace tidewell {

// Those without a remark change nothing.
enum TWheelOption : std::uint32_t {
  wwAutoSize = 1 << 0,           // a slider fits its length to its ruler
  wwCentered = 1 << 1,           // the fill starts in the middle,
  wwRight = 1 << 2,              // or at the maximum
  wwEndless = 1 << 3,            // the minimum follows the maximum
  wwPause = 1 << 4,              // the default value is the pause step
  wwRulerPauses = 1 << 5,        // the ruler's big ticks are the pause steps,
  wwRulerPauses_Small = 1 << 6,  // or all its ticks
  wwShowDisabled = 1 << 7,       // drawn unlit, and without a press effect
  wwNoMouseRelocation = 1 << 8,  // after a drag the pointer does not go to a slider's handle
  wwSmoothing = 1 << 9,          // the picture glides to a new value,
  wwTweakSmoothing = 1 << 10,    // in a mouse drag or a repeat too
  wwBorder = 1 << 11,
  wwNoPress = 1 << 12,        // a numeric wheel never counts as pressed
  wwIncMode = 1 << 13,        // a press near the top or the bottom steps the value,
  wwSliderIncMode = 1 << 14,  // or one beside a slider's handle
  wwNeedRelease = 1 << 15,    // OnRelease also ends a drag that changed nothing
  wwDelayedChange = 1 << 16,  // OnRelease also fires when a drag comes to rest
  wwNoVisSmoothing = 1 << 17,
  wwInvalidateHandle = 1 << 18,  // a slider repaints only where its handle moves
  wwKnobBeforeMask = 1 << 19,
  wwFixedMoveSpeed = 1 << 20,   // a finger or a pen drags no faster than the mouse
  wwFlipOrientation = 1 << 21,  // drags run across the orientation
  wwNoRightClick = 1 << 22,     // a knob does not turn to where it is clicked
  wwBigLine = 1 << 23,
  wwShadow = 1 << 24,
};
using TWheelOptions = Flags<TWheelOption>;

}  // namespace tidewell
