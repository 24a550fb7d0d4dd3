#pragma once

// The endless drag. The cursor is hidden and the control reads only how far it has moved; near the
// edge of the screen the cursor jumps to the other side, and at the end it reappears where it
// began. The process has one such drag at a time.

#include "platform/gui/control.h"

namespace tidewell {

// False, with nothing changed, while another drag is running.
bool BeginRelativeDrag(TControl& control, TPoint screenPos, TShiftState shift);

// The previous position minus the present one, times RelativeDragFactor(): left and up are
// positive. Nothing outside a drag.
TPoint ReadRelativeDragDelta();

// Answers whether a drag was running.
bool EndRelativeDrag();

// Ends the drag if it belongs to `control`, to one of its children, or to a control that is gone.
void EndRelativeDragOf(TControl& control);

// For WM_CAPTURECHANGED: the same, unless the mouse has gone to the dragged control's own window,
// which is where the drag goes on.
void EndRelativeDragOnCaptureLoss(TWinControl& window);

// Where the cursor will reappear, in physical screen pixels.
TPoint RelativeDragStart();
void SetRelativeDragStart(TPoint position);

bool IsRelativeDragActive();
TShiftState RelativeDragShift();  // as it was at the start
int RelativeDragFactor();         // 3 for a finger or a pen, which cannot wrap around; else 1

}  // namespace tidewell
