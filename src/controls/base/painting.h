#pragma once

// Painting controls: a whole window tree at a time, through one pooled bitmap.

#include "platform/gui/win_control.h"

namespace tidewell {

class TDIB;

// Answers WM_PAINT for a window with a quick canvas; `dc` is the message's, and usually none. A
// window that its root paints is only validated. With a bitmap, `dc` must be the bitmap's, and the
// window and all in it are painted into the bitmap's clip.
void PaintQuickWindow(TWinControl& window, HDC dc, TDIB* bitmap = nullptr);

// Paints a windowless control whose parent has no paint list. The device context, and the bitmap if
// there is one, have their origin at the control's corner.
void PaintGraphicControl(TControl& control, HDC dc, TDIB* bitmap);

// These two need a 32-bit bitmap with pixels of its own, and keep to its clip. The control's corner
// lands on (x, y).

// Paints the whole paint root that holds the control. It needs no window on the screen.
void PaintControlToDIB(TControl& control, TDIB& bitmap, int x, int y);
// Paints the control alone, under csPaintCopy.
void PaintControlTo(TControl& control, TDIB& bitmap, int x, int y);

}  // namespace tidewell
