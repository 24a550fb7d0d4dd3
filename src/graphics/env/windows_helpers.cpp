#include "graphics/env/windows_helpers.h"

#include "core/base/optional_functions.h"
#include "platform/gui/form.h"
#include "platform/gui/pointer.h"

namespace tidewell {
namespace {

struct ButtonMessages {
  UINT Up;
  UINT Down;
  WPARAM Keys;
};

constexpr ButtonMessages MessagesOf(TMouseButton button) {
  switch (button) {
    case mbLeft: return {WM_LBUTTONUP, WM_LBUTTONDOWN, MK_LBUTTON};
    case mbRight: return {WM_RBUTTONUP, WM_RBUTTONDOWN, MK_RBUTTON};
    case mbX1: return {WM_XBUTTONUP, WM_XBUTTONDOWN, MAKEWPARAM(0, XBUTTON1)};
    case mbX2: return {WM_XBUTTONUP, WM_XBUTTONDOWN, MAKEWPARAM(0, XBUTTON2)};
    default: return {WM_MBUTTONUP, WM_MBUTTONDOWN, MK_MBUTTON};
  }
}

// False for WM_QUIT, which comes out whatever was asked for and belongs to the host's loop.
bool TakeMessage(MSG& message, HWND window, UINT first, UINT last, UINT kinds = 0) {
  if (!PeekMessageW(&message, window, first, last, PM_REMOVE | kinds)) return false;
  if (message.message == WM_QUIT) PostQuitMessage(static_cast<int>(message.wParam));
  return message.message != WM_QUIT;
}

bool HasVisibleWindow(const TWinControl& control) {
  return control.Visible() && control.HandleAllocated();
}

}  // namespace

void InitWindowsHelpers() {
  BindExport(UpdateLayeredWindowProc, GetModuleHandleW(L"user32.dll"), "UpdateLayeredWindow");
  if (!Screen().HasFont(L"Segoe UI")) NullValueChar = L'-';
  // Numbers need no set-up: our own formatting writes "." and no thousands separator everywhere.
}

void HandOverMouseButton(TWinControl& from, TControl* target, const TMouseEvent& held) {
  auto [up, down, keys] = MessagesOf(held.Button);
  if (held.Shift.Has(ssCtrl)) keys |= MK_CONTROL;
  if (held.Shift.Has(ssShift)) keys |= MK_SHIFT;

  // The button-up handler may free the target, which would then be sent a message after its end.
  const Weak taker(target);
  from.Perform(up, keys, PackPoint(held.Pos));
  // Where the button went up: the handler may have moved the control it went up on.
  const TPoint onScreen = from.ClientToScreen(held.Pos);
  if (taker) taker->Perform(down, keys, PackPoint(taker->ScreenToClient(onScreen)));
}

void SendMouseMoveAtCursor(TControl& control) {
  control.Perform(WM_MOUSEMOVE, 0, PackPoint(control.ScreenToClient(CursorPos())));
}

void RemovePendingMessage(UINT first, UINT last, HWND window) {
  MSG message{};
  TakeMessage(message, window, first, last);
}

void RemovePendingMouseMove(HWND window) {
  RemovePendingMessage(WM_MOUSEMOVE, WM_MOUSEMOVE, window);
}

void PumpPaintMessages(int count) {
  // Stops at a WM_QUIT and posts it again: dispatching it would lose the host's request to quit.
  MSG message{};
  while (count-- > 0 && TakeMessage(message, nullptr, 0, 0, PM_QS_PAINT)) {
    DispatchMessageW(&message);
  }
}

bool ResetCursorPos() {
  const auto read = OptionalFunctions.GetPhysicalCursorPos;
  const auto write = OptionalFunctions.SetPhysicalCursorPos;
  POINT pos{};
  if (!(read ? read : GetCursorPos)(&pos)) return false;
  (write ? write : SetCursorPos)(pos.x, pos.y);
  return true;
}

bool GetMinimizeAnimation() {
  ANIMATIONINFO info{sizeof info};
  return SystemParametersInfoW(SPI_GETANIMATION, sizeof info, &info, 0) && info.iMinAnimate;
}

void SetMinimizeAnimation(bool on) {
  ANIMATIONINFO info{sizeof info, on};
  SystemParametersInfoW(SPI_SETANIMATION, sizeof info, &info, 0);
}

void DisableRedraw(TWinControl& control) {
  if (HasVisibleWindow(control)) control.Perform(WM_SETREDRAW, FALSE);
}

void EnableRedraw(TWinControl& control, UINT redrawFlags) {
  if (!HasVisibleWindow(control)) return;
  control.Perform(WM_SETREDRAW, TRUE);
  RedrawWindow(control.WindowHandle(), nullptr, nullptr, redrawFlags);
}

TCustomForm* FindParentForm(TControl* control) {
  for (; control; control = control->Parent()) {
    if (auto* form = dynamic_cast<TCustomForm*>(control)) return form;
  }
  return nullptr;
}

}  // namespace tidewell
