#pragma once

// The words for a scroll bar's behaviour and looks.

#include <cstdint>

#include "abi/flags.h"
#include "controls/base/orientation.h"

namespace tidewell {

enum TQuickScrollerStyle : std::uint8_t {
  ssDefault,
  ssSimple,
  ssSimpleOpaque,
  ssSimpleTransparent,
  ssSober,
  ssSoberOpaque,
  ssArrowEnds,
  ssRoundedEnds,
};

constexpr bool IsOpaqueStyle(TQuickScrollerStyle style) {
  return style == ssDefault || style == ssSimpleOpaque || style == ssSoberOpaque;
}

enum TNumBarOption : std::uint32_t {
  nbInteger = 1 << 0,      // positions are whole numbers
  nbCanSelect = 1 << 1,    // the knob is a span whose edges can be dragged
  nbEndless = 1 << 2,      // a step past one end lands on the other
  nbPages = 1 << 3,        // a square cell for each page; the arrows fill the rest
  nbSnapToPage = 1 << 4,   // a gesture ends on a multiple of PageSize
  nbElastic = 1 << 5,      // a rubber band beyond MoveMin and MoveMax
  nbAutoElastic = 1 << 6,  // SetRange() adds the room for it
  nbHideArrows = 1 << 7,
  nbArrowsOnly = 1 << 8,
  nbShowNumber = 1 << 9,  // the knob shows the position
  nbNoGrip = 1 << 10,
  nbNotPressed = 1 << 11,      // the knob does not look pressed while it is dragged
  nbSlideKnob = 1 << 12,       // a press on the knob holds it at that point, not by its centre
  nbSlideKnobOnly = 1 << 13,   // so does a press on the track
  nbUpdateOnChange = 1 << 14,  // every change is painted at once
  nbSnapKnobWidth = 1 << 15,   // the knob's size suits the grip of ssDefault
  nb1To1KnobWidth = 1 << 16,   // the knob travels a pixel for each unit
  nbPaint_Arrows = 1 << 17,    // these three hand a part to OnPaintKnob
  nbPaint_Handle = 1 << 18,
  nbPaint_Background = 1 << 19,
  nbIncrementalScroll = 1 << 20,  // a press on the track steps like an arrow; Shift inverts this
  nbReversed = 1 << 21,           // arrows, wheel and drags move the other way
};
using TNumBarOptions = Flags<TNumBarOption>;

// What is being painted. A button has its part as its Tag.
enum class ScrollerPart { Knob = -2, Track, LeftArrow, RightArrow, UpArrow, DownArrow };

}  // namespace tidewell
