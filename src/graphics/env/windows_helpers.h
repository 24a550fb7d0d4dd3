#pragma once

// Small Windows routines that the controls, forms and menus share.

#include "platform/gui/win_control.h"

namespace tidewell {

// What a numeric wheel shows for no value: a midline ellipsis, or "-" without a font that has one.
inline constinit wchar_t NullValueChar = L'\u22EF';

// Where the mouse was last pressed in a popup menu, in screen coordinates.
inline constinit TPoint LastClickPoint;
inline void SetLastClickPoint(int x, int y) { LastClickPoint = {x, y}; }

// Null when the system lacks it.
inline constinit decltype(&UpdateLayeredWindow) UpdateLayeredWindowProc = nullptr;

void InitWindowsHelpers();

inline bool IsKeyDown(int virtualKey) { return GetKeyState(virtualKey) < 0; }
constexpr bool IsTouchShift(TShiftState shift) { return shift.Has(ssTouch); }

// Releases a held button on `from` and presses it on `target`, if there is one, at the same place
// on the screen. The event's position is in the client coordinates of `from`.
void HandOverMouseButton(TWinControl& from, TControl* target, const TMouseEvent& held);

void SendMouseMoveAtCursor(TControl& control);

// Removes one queued message of the range. A WM_QUIT that comes out instead is posted again.
void RemovePendingMessage(UINT first, UINT last, HWND window);
void RemovePendingMouseMove(HWND window);

// Dispatches up to `count` waiting paint messages.
void PumpPaintMessages(int count);

// Puts the cursor where it is, so that the system looks again at what lies under it.
bool ResetCursorPos();

bool GetMinimizeAnimation();
void SetMinimizeAnimation(bool on);

// Both leave a hidden control alone, which switching the redraw on would show.
void DisableRedraw(TWinControl& control);
void EnableRedraw(TWinControl& control, UINT redrawFlags);

// The control itself or its nearest parent that is a form.
TCustomForm* FindParentForm(TControl* control);

}  // namespace tidewell
