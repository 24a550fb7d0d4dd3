#pragma once

// Which control has the mouse.

#include "platform/gui/control.h"

namespace tidewell {

TPoint CursorPos();

// The control of ours under a screen point, windowless or not.
TControl* FindDragTarget(TPoint screenPos, bool allowDisabled);

// The control that gets all mouse input. Passing the capture on or giving it up here is silent. A
// control that loses it in any other way (to a foreign window, or by being hidden, disabled or
// taken from its parent) gets MouseUp() for the left button at kLostCapturePos, so every drag ends.
TControl* GetCaptureControl();
void SetCaptureControl(TControl* control);
void CancelCapture();  // takes it away in that other manner
inline constexpr TPoint kLostCapturePos{-1, -1};

// The control that last had CM_MOUSEENTER and has not had CM_MOUSELEAVE since.
TControl* HoverControl();

// For the class library itself.
void SetHoverControl(TControl* control);
void CaptureLost(const TWinControl& window);
void TakeMouseFrom(TControl& control);  // and from its children

}  // namespace tidewell
