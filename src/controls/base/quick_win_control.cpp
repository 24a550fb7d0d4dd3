#include "controls/base/quick_win_control.h"

#include "controls/base/invalidation.h"
#include "controls/base/quick_input.h"
#include "controls/base/relative_drag.h"
#include "controls/base/scrolling.h"
#include "graphics/env/touch_engine.h"
#include "platform/gui/form.h"

namespace tidewell {

void TQuickWinControl::SetQuickFlags(TQuickFlags flags) {
  TQuickControl::SetQuickFlags(flags);
  UpdateWindowStyle();
}

void TQuickWinControl::SetSolidTransparent(bool solid) {
  SetQuickFlags(QuickFlags().With(qfTransparent).With(qfSolid, solid));
  Invalidate();
}

// With a window, WindowMoved() does the work. Without one it is still listed, and a list kept
// across the change would paint it in its old place.
void TQuickWinControl::SetBounds(int left, int top, int width, int height) {
  const Weak alive(this);
  TQuickControl::SetBounds(left, top, width, height);
  if (alive && !HandleAllocated()) InvalidatePaintList(*this);
}

void TQuickWinControl::Invalidate() { InvalidateQuickWinRect(*this, kEverywhere); }

void TQuickWinControl::Update() {
  TWinControl* root = FindPaintRoot(*this).Window;
  root == this ? TQuickControl::Update() : root->Update();
}

void TQuickWinControl::WndProc(TMessage& message) {
  const Weak alive(this);
  switch (message.Msg) {
    case WM_WINDOWPOSCHANGED: return WindowMoved(message);
    case WM_WINDOWPOSCHANGING:
      // What shows through a transparent window belongs to its old place, not to its new one.
      if (auto* pos = message.Pointer<WINDOWPOS>(); pos && Transparent()) {
        pos->flags |= SWP_NOCOPYBITS;
      }
      break;
    case WM_ERASEBKGND:
      if (QuickFlags().Has(qfEraseBkgnd)) break;
      message.Result = 1;
      return;
    case WM_CAPTURECHANGED:
      EndRelativeDragOnCaptureLoss(*this);
      // Ends a press that the lost mouse carried; the quick holder's is left to the class library.
      if (alive && QuickCaptureControl() != this) MouseUp({mbLeft, {}, {-1, -1}});
      if (!alive) return;
      break;
    case WM_GESTURENOTIFY:
      if (BlockGesturesForMenu(*this) || !alive) return;
      break;
    case WM_TOUCH:
      // The engine has closed the input's handle, so the system must not see it again.
      return TouchEngine().ProcessTouchMessage(*this, message);
    case CM_CONTROLCHANGE:
      ChildChanged(*reinterpret_cast<TControl*>(message.WParam), message.LParam != 0);
      break;
  }
  TQuickControl::WndProc(message);
  if (alive && message.Msg == CM_VISIBLECHANGED) InvalidateControl();
}

void TQuickWinControl::ChildChanged(TControl& child, bool inserted) {
  // A window without a canvas has no metrics of its own and would hand the child the defaults.
  if (inserted && QuickCanvasOf(*this) && !dynamic_cast<TCustomForm*>(&child)) {
    AssignDispMetrics(child, GetDispMetrics(*this));
  }
  InvalidateChangedChild(*this, child);
}

// What the system invalidates in a window that its root paints is lost, so the root is told of the
// old place and the new.
void TQuickWinControl::WindowMoved(TMessage& message) {
  constexpr UINT kStill = SWP_NOMOVE | SWP_NOSIZE;
  const auto* pos = message.Pointer<WINDOWPOS>();
  const bool repaint =
      pos && Visible() && (pos->flags & kStill) != kStill && !(pos->flags & SWP_NOREDRAW);
  if (repaint) InvalidateControlArea(*this);
  InvalidatePaintList(*this);

  const Weak alive(this);
  TQuickControl::WndProc(message);
  // Also an opaque window without overhang: its own WM_PAINT paints nothing, so its new place and
  // any growth would stay stale.
  if (alive && repaint) InvalidateControlArea(*this);
}

void TQuickWinControl::CreateWnd() {
  const Weak alive(this);
  TQuickControl::CreateWnd();
  if (alive) UpdateWindowStyle();
}

void TQuickWinControl::AlignControls() {
  const Weak alive(this);
  const PaintListLock lock(*this);
  TQuickControl::AlignControls();
  if (alive) InvalidatePaintList(*this);
}

TRect TQuickWinControl::GetControlExtents() const {
  return GetChildExtent(*this, ExtentFloor::Origin);
}

void TQuickWinControl::UpdateWindowStyle() {
  if (!HandleAllocated()) return;
  ChangeWindowStyle(WindowHandle(), GWL_STYLE, WS_CLIPCHILDREN, !QuickFlags().Has(qfOwnBuffer));
  if (ControlStyle.Has(csAcceptsControls) || QuickFlags().Has(qfTouchTarget)) {
    RegisterForTouchHitTesting(WindowHandle());
  }
}

void ChangeWindowStyle(HWND window, int index, LONG bits, bool on) {
  const LONG style = GetWindowLongW(window, index);
  const LONG wanted = on ? style | bits : style & ~bits;
  if (wanted != style) SetWindowLongW(window, index, wanted);
}

}  // namespace tidewell
