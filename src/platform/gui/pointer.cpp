/*
 * Tracks which control holds the mouse capture and which one the mouse is over, and notifies
 * controls as this changes. Windows gives the capture to a window, so a control takes it through
 * its HostControl(), and captureControl records which control is meant. Handlers run in the middle
 * of these changes and may destroy controls or call back in, hence the weak references and the
 * updates made before each notification.
 */
#include "platform/gui/pointer.h"

#include <utility>

#include "platform/gui/win_control.h"

namespace tidewell {
namespace {

// Not weak: a control that is being destroyed must still be found here, to release the window's
// capture. TakeMouseFrom() clears it then.
constinit TControl* captureControl = nullptr;
constinit Weak<TControl> hoverControl;

// The ancestor counts as within itself, and a null control is within nothing.
bool IsWithin(const TControl* control, const TControl& ancestor) {
  while (control && control != &ancestor) control = control->Parent();
  return control != nullptr;
}

void EndDrag(const Weak<TControl>& control) {
  if (!control) return;
  control->ControlState.Clear(csClicked);
  control->MouseUp({mbLeft, {}, kLostCapturePos});
}

}  // namespace

TPoint CursorPos() {
  POINT pos{};
  GetCursorPos(&pos);
  return FromWin32(pos);
}

TControl* FindDragTarget(TPoint screenPos, bool allowDisabled) {
  TWinControl* window = FindControl(WindowFromPoint(ToWin32(screenPos)));
  if (!window) return nullptr;
  TControl* child = window->ControlAtPos(window->ScreenToClient(screenPos), allowDisabled);
  return child ? child : window;
}

TControl* GetCaptureControl() {
  return captureControl ? captureControl : FindControl(GetCapture());
}

void SetCaptureControl(TControl* control) {
  const Weak wanted(control);
  TWinControl* host = wanted ? wanted->HostControl() : nullptr;
  const HWND window = host ? host->Handle() : nullptr;

  // Cleared before the capture moves, because SetCapture() and ReleaseCapture() send
  // WM_CAPTURECHANGED at once. A CaptureLost() during that finds no holder and ends no drag, which
  // keeps this function silent.
  captureControl = nullptr;
  if (window) {
    if (GetCapture() != window) SetCapture(window);
    if (GetCapture() == window) captureControl = wanted.get();
  } else if (FindControl(GetCapture())) {
    ReleaseCapture();
  }
}

void CancelCapture() {
  // Remembered first, since the next call clears captureControl and may run code that destroys the
  // control.
  const Weak holder(captureControl);
  SetCaptureControl(nullptr);
  EndDrag(holder);
}

void CaptureLost(const TWinControl& window) {
  if (captureControl && captureControl->HostControl() == &window) {
    // The exchange empties captureControl before MouseUp() runs, so a nested call cannot end the
    // same drag twice.
    EndDrag(std::exchange(captureControl, nullptr));
  }
}

TControl* HoverControl() { return hoverControl.get(); }

void SetHoverControl(TControl* control) {
  if (hoverControl == control) return;
  const Weak entered(control);
  if (const auto left = std::exchange(hoverControl, entered)) left->Perform(CM_MOUSELEAVE);
  // The handler of CM_MOUSELEAVE may have moved the hover elsewhere or destroyed the new control,
  // which then must not be told that it was entered.
  if (entered && hoverControl == control) entered->Perform(CM_MOUSEENTER);
}

void TakeMouseFrom(TControl& control) {
  // Asked before CancelCapture(), whose MouseUp() may change the chain of parents.
  const bool hovered = IsWithin(HoverControl(), control);
  if (IsWithin(captureControl, control)) CancelCapture();
  if (hovered) SetHoverControl(nullptr);
}

}  // namespace tidewell
