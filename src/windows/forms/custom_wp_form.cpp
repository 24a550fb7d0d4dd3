/*
 * Gives a form its own painting, frame and sizing in place of the system's. WndProc is the hub:
 * cases that return have answered the message in full, while those that break do their part and
 * let TCustomForm go on. Handlers run on the way may free the form, so many methods hold a Weak to
 * it and test that before they touch a member again. Changes to flags, layout or visibility also
 * drop the kept paint list through InvalidatePaintList.
 */
#include "windows/forms/custom_wp_form.h"

#include <algorithm>

#include "controls/base/invalidation.h"
#include "controls/base/painting.h"
#include "controls/base/quick_input.h"
#include "controls/base/quick_win_control.h"
#include "controls/base/relative_drag.h"
#include "core/base/scope_guard.h"
#include "graphics/env/touch_engine.h"
#include "graphics/env/windows_helpers.h"
#include "platform/gui/application.h"
#include "windows/forms/wallpaper.h"

namespace tidewell {
namespace {

// With WM_NCACTIVATE: the system is not to paint its own frame.
constexpr LPARAM kNoFrameRepaint = -1;

// The system has no command that maximises a window without activating it, so the maximised case
// uses the ordinary one.
int ShowCommandWithoutActivation(TWindowState state) {
  switch (state) {
    case wsMinimized: return SW_SHOWMINNOACTIVE;
    case wsMaximized: return SW_SHOWMAXIMIZED;
    default: return SW_SHOWNOACTIVATE;
  }
}

}  // namespace

void InitSkinnedForms() {
  UpdateDesktopWorkArea();
  Application().ModalPopupMode = pmAuto;
}

TCustomWPForm::TCustomWPForm() : canvas_(InstallQuickCanvas(*this, qfSolid)) {
  SetOwnPaintBuffer(*this, true);
  Touch = {igPressAndTap, igoParentPassthrough};
}

void TCustomWPForm::SetPaintFlags(TQuickFlags flags) {
  canvas_.QuickFlags = flags;
  // A list kept across a change of qfOwnBuffer, qfNoSelfPaint or qfOverlay would still paint the
  // form, or its children, as the old flags said.
  InvalidatePaintList(*this);
  UpdateWindowStyles();
}

void TCustomWPForm::UpdateWindowStyles() {
  // Without a window there is nothing to change yet; CreateWnd calls this again once there is one.
  if (!HandleAllocated()) return;
  ChangeWindowStyle(WindowHandle(), GWL_EXSTYLE, WS_EX_TRANSPARENT, !IsHitOpaque());
  // With qfOwnBuffer the style is taken off, so the form's painting is not clipped where its child
  // windows lie.
  ChangeWindowStyle(WindowHandle(), GWL_STYLE, WS_CLIPCHILDREN, !QuickFlags().Has(qfOwnBuffer));
  RegisterForTouchHitTesting(WindowHandle());
}

void TCustomWPForm::InvalidateFormRect(const TRect& rect) {
  InvalidateQuickWindowRect(*this, rect);
}

void TCustomWPForm::InvalidateForm() { InvalidateFormRect(kEverywhere); }

void TCustomWPForm::InvalidateControl() {
  InvalidatePaintList(*this);
  InvalidateControlArea(*this);
}

void TCustomWPForm::AlignControls() {
  const Weak alive(this);
  TCustomForm::AlignControls();
  if (alive) InvalidatePaintList(*this);
}

void TCustomWPForm::CreateWnd() {
  UpdateDesktopWorkArea();  // only a window hears of changes, and there may have been none

  // The system applies its own smallest size to a new window before it can be told ours.
  const Weak alive(this);
  const TRect bounds = BoundsRect();
  TCustomForm::CreateWnd();
  // Uses the bounds read before the window was made. Setting them can itself run handlers, which
  // is why alive is tested once more for the styles.
  if (alive) SetBoundsAligning(bounds);
  if (alive) UpdateWindowStyles();
}

void TCustomWPForm::SetZOrder(bool topMost) {
  // Child forms, and forms shown the normal way, follow the framework. A top-level form shown
  // without activation is moved by SetWindowPos with SWP_NOACTIVATE, so that raising it does not
  // take the activation.
  if (Parent() || !NoActivateShow) {
    TCustomForm::SetZOrder(topMost);
  } else if (HandleAllocated()) {
    SetWindowPos(WindowHandle(), topMost ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
}

void TCustomWPForm::WndProc(TMessage& message) {
  const Weak alive(this);
  switch (message.Msg) {
    // A result of 1 says that the background is erased, so the system does not fill it before
    // WM_PAINT covers it.
    case WM_ERASEBKGND: message.Result = 1; return;
    case WM_PAINT:
      return PaintQuickWindow(*this, reinterpret_cast<HDC>(message.WParam),
                              message.Pointer<TDIB>());
    case WM_NCCALCSIZE: return ReserveFrame(message, NonClientWidths());
    case WM_NCHITTEST: message.Result = HitTestCodeOf(EdgeAt(message.Point())); return;
    case WM_NCACTIVATE: message.LParam = kNoFrameRepaint; break;
    case WM_SETCURSOR: return ChooseBlockedCursor(message);
    case WM_WINDOWPOSCHANGING: CorrectPosition(*message.Pointer<WINDOWPOS>()); break;
    case WM_WINDOWPOSCHANGED: return PositionChanged(message);
    case WM_GETMINMAXINFO: return LimitTracking(*message.Pointer<MINMAXINFO>());
    case WM_SIZING: return Sizing(message);
    case kSizingDoneMessage: return SizingDone();
    case WM_DISPLAYCHANGE:
    case WM_SETTINGCHANGE: UpdateDesktopWorkArea(); break;
    // If the window goes while it is being sized, the lock must not outlast it.
    case WM_DESTROY: sizingLock_.reset(); break;
    case WM_TOUCHHITTESTING: message.Result = HitTestTouch(message); return;
    case WM_TOUCH: return TouchEngine().ProcessTouchMessage(*this, message);
    case WM_GESTURENOTIFY:
      if (BlockGesturesForMenu(*this)) return;
      break;
    case WM_CAPTURECHANGED: EndRelativeDragOnCaptureLoss(*this); break;
    case CM_CONTROLCHANGE:
      InvalidateChangedChild(*this, *reinterpret_cast<TControl*>(message.WParam));
      break;
    case CM_VISIBLECHANGED: InvalidateControl(); break;
    case CM_SHOWINGCHANGED: return ChangeShowing(message);
  }
  // Reached only by the cases that break and by messages not listed. The steps above may have
  // freed the form.
  if (alive) TCustomForm::WndProc(message);
}

// Over a window that a modal form has disabled, the system leaves the cursor as it came.
void TCustomWPForm::ChooseBlockedCursor(TMessage& message) {
  // HTERROR is -2 and arrives in the low word as 0xFFFE. Without the signed cast that would read
  // as 65534 and never match. The test is made before the inherited handler gets the message.
  const bool blocked =
      static_cast<std::int16_t>(LOWORD(message.LParam)) == HTERROR &&
      (reinterpret_cast<HWND>(message.WParam) == WindowHandle() || Application().ModalLevel() > 0);
  TCustomForm::WndProc(message);
  if (!blocked) return;
  ::SetCursor(Screen().Cursors[crDefault]);
  // TRUE stops further processing, which could set another cursor.
  message.Result = TRUE;
}

void TCustomWPForm::MouseWheelHandler(TMessage& message) {
  // A result other than 0 means that the wheel message is already handled.
  if (message.Result) return;
  const Weak alive(this);
  if (GetCapture() && !Options.Has(wpWheelOnCapture)) {
    // While the mouse is captured the wheel is swallowed, unless the form has wpWheelOnCapture.
    // The 1 also keeps the inherited handler below from running.
    message.Result = 1;
  } else {
    ForwardMouseWheel(*this, message, true);
  }
  if (alive && !message.Result) TCustomForm::MouseWheelHandler(message);
}

void TCustomWPForm::ShowNoActivate() {
  // Set before Show, since ChangeShowing reads it while the form appears. It stays set, and
  // SetZOrder goes by it later.
  NoActivateShow = true;
  Show();
}

void TCustomWPForm::ChangeShowing(TMessage& message) {
  // Only a top-level form with a border of its own asks for the extra full redraw, which TWPForm
  // does at its next WM_NCPAINT.
  if (Showing() && ncBorder_ != TMargins{} && !Parent() && !ParentWindow()) FramePending = true;

  // The system would animate a title bar that the form does not have.
  const bool pauseAnimation = BorderStyle() != TFormBorderStyle::None &&
                              Application().MainForm == this && GetMinimizeAnimation();
  if (pauseAnimation) SetMinimizeAnimation(false);
  // The animation is a system-wide setting, so it is restored on every way out, but only if it was
  // on before. The flag is captured by value because the form may be gone by then.
  const ScopeExit resume([=] {
    if (pauseAnimation) SetMinimizeAnimation(true);
  });

  const Weak alive(this);
  if (Showing() && NoActivateShow) {
    DoShow();
    // DoShow runs the form's handler, which may free the form or hide it again, so both are tested
    // before the window is shown.
    if (alive && Showing()) ShowWindow(WindowHandle(), ShowCommandWithoutActivation(WindowState()));
  }
  if (alive) TCustomForm::WndProc(message);
}

void TCustomWPForm::FocusIfShown() {
  if (!QuickFlags().Has(qfNoAutoFocus) && Parent() && Visible()) SetFocus();
}

// Focusing a window activates its top-level one, which must not happen as that is being hidden.
void TCustomWPForm::FocusTopSibling() {
  if (!Parent() || !Parent()->Showing()) return;
  const auto& siblings = Parent()->WinControls();
  // Searches from the back of the list, taking the last visible sibling as the top one. With A, B
  // and this form in that order, B is tried before A.
  const auto top = std::find_if(siblings.rbegin(), siblings.rend(), [this](TWinControl* sibling) {
    return sibling != this && sibling->Visible();
  });
  if (top != siblings.rend()) ::SetFocus((*top)->Handle());
}

void TCustomWPForm::DeactivateChildForm() {
  if (!Parent()) return;
  const Weak alive(this);
  // The system sends activation messages to top-level windows only, so a child form is sent them
  // by hand.
  Perform(WM_NCACTIVATE, FALSE);
  if (alive) Perform(WM_ACTIVATE, WA_INACTIVE);  // ends in Deactivate()
}

void DeactivateOtherChildForms(TWinControl& parent, const TControl* except) {
  // Deactivating a form runs handlers that may change the parent's list, so a snapshot is walked.
  // With except null, every active child form is deactivated.
  for (const auto& child : Snapshot(parent.WinControls())) {
    auto* form = dynamic_cast<TCustomWPForm*>(child.get());
    if (form && form != except && form->Active()) form->DeactivateChildForm();
  }
}

}  // namespace tidewell
