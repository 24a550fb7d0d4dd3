#pragma once

// Asking for repaints. Everything is painted by its paint root, so that is the window which gets
// invalidated, and only where the paint lists say that the control can be seen.

#include <climits>

#include "platform/gui/win_control.h"

namespace tidewell {

inline constexpr TRect kEverywhere{-INT_MAX, -INT_MAX, INT_MAX, INT_MAX};

// All that a control covers in its parent, visible or not: for when it comes, goes or moves.
void InvalidateControlArea(const TControl& control);

// What shows of `child`, which may be the window itself, within a rectangle of the window.
void InvalidateChildArea(TWinControl& window, const TControl& child, TRect rect);

// These take a rectangle in the control's own coordinates.
void InvalidateGraphicRect(TControl& control, const TRect& rect);
void InvalidateQuickWinRect(TWinControl& window, const TRect& rect);     // children included
void InvalidateQuickWindowRect(TWinControl& window, const TRect& rect);  // where the window shows
inline void InvalidateQuickWindow(TWinControl& window) {
  InvalidateQuickWindowRect(window, kEverywhere);
}

// Sets FPaintAlpha: 0 is unseen and 256 opaque.
void SetPaintAlpha(TControl& control, int alpha);

// For a window's CM_CONTROLCHANGE: repaints where a child comes or goes.
void InvalidateChangedChild(TWinControl& window, const TControl& child);

}  // namespace tidewell
