// How the mouse, a finger and the keyboard press a button.

#include <utility>

#include "controls/base/quick_input.h"
#include "controls/buttons/quick_btn.h"
#include "graphics/env/touch_engine.h"
#include "platform/gui/pointer.h"

namespace tidewell {

void TCustomQuickBtn::UpdateHover(bool on) {
  on = on && Enabled() && MayShowHover(*this);
  if (std::exchange(hovered_, on) == on) return;
  if (FXWhen == FX_OnOver) StartFX(on);
  if (options_.Has(tbOnOver)) Invalidate();
}

void TCustomQuickBtn::MouseDown(const TMouseEvent& event) {
  if (IsSystemTouchMouse(*this, event.Shift)) return;
  const Weak alive(this);
  TCustomSelector::MouseDown(event);
  if (!alive || !Enabled()) return;

  if (OpensPopupOn(event.Button)) {
    // With Popup_Normal the menu is left to GetPopupMenu and the inherited context menu handling.
    // Either way this mouse button does not press.
    if (PopupAlign != Popup_Normal) ShowPopup(PopupMenu(), PopupAlign);
  } else if (event.Button == mbLeft) {
    if (options_.Has(tbFocusParent) && Parent()) Parent()->SetFocus();
    if (alive) Press(event.Shift);
  }
}

bool TCustomQuickBtn::OpensPopupOn(TMouseButton button) const {
  const bool extra = button == mbX1 || button == mbX2;
  // A BeforePopup handler is enough, even without a menu. The extra buttons can only stand in for
  // the left one.
  return (PopupMenu() || BeforePopup) &&
         (button == PopupButton || (extra && PopupButton == mbLeft));
}

void TCustomQuickBtn::Press(TShiftState shift) {
  mayClick_ = true;
  // A press that is still pending counts from the state before it, so a second press without a
  // release does not toggle twice.
  const bool wasDown = downBeforePress_.value_or(Down());
  if (wasDown && options_.Has(tbNoRelease)) {
    downBeforePress_.reset();
    return SetMouseCapture(false);
  }

  const Weak alive(this);
  // Noted before SetDown, since that runs handlers which may already cause the press to be undone.
  downBeforePress_ = wasDown;
  SetDown(!wasDown);
  if (!alive) return;
  UpdateHover(true);
  if (!options_.Has(tbDirectClick)) return;
  // The click is about to be reported, so leaving the button must no longer take the new state
  // back.
  if (Options2.Has(tbStayDown)) downBeforePress_.reset();
  ClickWithBlink(shift);
}

// A finger hides the button and never hovers, so a blink has to tell that the tap was taken.
void TCustomQuickBtn::ClickWithBlink(TShiftState shift) {
  if (shift.Has(ssTouch) && FXWhen == FX_OnOver && !Options2.Has(tbStayDown)) StartFX(true, true);
  Click();
}

void TCustomQuickBtn::MouseMove(const TMouseEvent& event) {
  const Weak alive(this);
  TCustomSelector::MouseMove(event);
  if (!alive || !downBeforePress_ || options_.Has(tbNoLostFocus)) return;
  const bool inside = RectContainsPoint(HotRect, event.Pos);
  // A button that was up is down while the pointer is inside; one that was down is up inside and
  // down again outside.
  SetDown(inside != *downBeforePress_);
  if (alive) UpdateHover(inside);
}

void TCustomQuickBtn::MouseUp(const TMouseEvent& event) {
  if (IsSystemTouchMouse(*this, event.Shift)) return;
  const Weak alive(this);
  const bool left = event.Button == mbLeft;
  // Cleared on every left release that gets here, so that LetGoOfFinger finds no finished press to
  // undo.
  const bool pressedHere = left && std::exchange(mayClick_, false);
  if (left && !options_.Has(tbDirectClick)) {
    if (event.Pos == kLostCapturePos) {
      if (pressedHere) AbandonPress();
    } else if (hovered_) {
      ClickWithBlink(event.Shift);
    }
  }
  if (alive) TCustomSelector::MouseUp(event);
  if (!alive || !Enabled() || (!left && !downBeforePress_)) return;

  downBeforePress_.reset();
  // Without tbStayDown the button springs back after its click, unless tbOnOver is set.
  if (!Options2.Has(tbStayDown) && !options_.Has(tbOnOver)) SetDown(false);
  if (alive && event.Shift.Has(ssTouch)) UpdateHover(false);
  if (alive) ReleaseQuickCapture(*this);
}

// The mouse was taken away, which is no decision of the user's.
void TCustomQuickBtn::AbandonPress() {
  // The exchange empties the record, so a second call does nothing.
  if (const auto before = std::exchange(downBeforePress_, {})) SetDown(*before);
}

// A mouse press has already ended with the capture; a finger holds none, and would still click.
void TCustomQuickBtn::LetGoOfFinger() {
  if (!std::exchange(mayClick_, false)) return;
  // Hover has to go as well, because MouseUp clicks whenever hovered_ is set, even with mayClick_
  // cleared.
  UpdateHover(false);
  AbandonPress();
}

void TCustomQuickBtn::DoTouch() {
  const Weak alive(this);
  TCustomSelector::DoTouch();
  // Only the leading finger counts. It is passed on as the left mouse button, so touch and mouse
  // share one course of a press.
  const TTouchPoint* finger = alive ? TouchEngine().LeadingPoint() : nullptr;
  if (!finger) return;

  const TMouseEvent event{
      mbLeft, TouchShiftState(), {Round(finger->Position.X), Round(finger->Position.Y)}};
  if (finger->IsDown()) {
    MouseDown(event);
  } else if (finger->IsUp()) {
    MouseUp(event);
  } else {
    MouseMove(event);
  }
}

// True makes WndProc answer 1 and keeps the key from the inherited handler. A key that repeats, or
// one struck while the mouse is captured, is left to others.
bool TCustomQuickBtn::TakeAccelerator(const TMessage& message) {
  const auto character = static_cast<wchar_t>(message.WParam);
  const bool repeated = (HIWORD(message.LParam) & KF_REPEAT) != 0;
  if (AccelKey == kNoAccelKey || repeated || GetCapture() || character == 0) return false;
  if (character != AccelKey && !IsAccel(character, Caption())) return false;
  // A disabled button still owns its key, and does nothing with it.
  if (!Enabled()) return true;

  // A button that stays down toggles and clicks; the others click without changing Down.
  if (Options2.Has(tbStayDown)) {
    SetDownAndClick(!Down(), true);
  } else {
    Click();
  }
  return true;
}

}  // namespace tidewell
