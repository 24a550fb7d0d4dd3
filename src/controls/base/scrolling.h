#pragma once

// Scrolling a window is two steps: its pixels move, then its children do.

#include <cstdint>

#include "abi/flags.h"
#include "platform/gui/win_control.h"

namespace tidewell {

enum class ScrollFlag : std::uint8_t {
  KeepPending = 0x1,  // what was waiting to be painted moves with the pixels
  Repaint = 0x2,      // paints the area anew instead of moving pixels
  Unclipped = 0x4,    // includes what the parent's paint list shows to be hidden
};

// `rect` is in the window's coordinates.
void ScrollQuickWindow(TWinControl& window, TRect rect, int dx, int dy, Flags<ScrollFlag> flags);

// The part of a rectangle of the window that lies within what its paint root shows of it.
TRect ClipRectToPaintEntry(TWinControl& window, const TRect& rect);

// Moves the children that are neither aligned nor qfNoScroll, without repainting any that a paint
// root paints. `swpFlags` are SetWindowPos's. Answers how many moved.
int ScrollChildControls(TWinControl& window, int dx, int dy, UINT swpFlags);

enum class ExtentFloor { Origin, None };

// The box around the visible children that scroll, with their margins. Without any, its top left
// corner is at INT_MAX. Under ExtentFloor::Origin its right and bottom are at least 0.
TRect GetChildExtent(const TWinControl& window, ExtentFloor floor);

}  // namespace tidewell
