// How mouse messages become a control's hooks and events.

#include "core/base/rect.h"
#include "platform/gui/control.h"
#include "platform/gui/form.h"
#include "platform/gui/menus.h"
#include "platform/gui/pointer.h"

namespace tidewell {
namespace {

TMouseEvent ToMouseEvent(const TMessage& message, TMouseButton button = mbLeft) {
  return {button, KeysToShiftState(message.WParam), message.Point()};
}

// Like Fire(), for an event that answers whether it was handled.
template <class Event>
bool Ask(Event handler, TControl& sender, const auto& argument) {
  return handler && handler(sender, argument);
}

}  // namespace

void TControl::MouseDown(const TMouseEvent& event) { Fire(OnMouseDown, *this, event); }
void TControl::MouseMove(const TMouseEvent& event) { Fire(OnMouseMove, *this, event); }
void TControl::MouseUp(const TMouseEvent& event) { Fire(OnMouseUp, *this, event); }
void TControl::Click() { Fire(OnClick, *this); }
void TControl::DblClick() { Fire(OnDblClick, *this); }
void TControl::DoTouch() { Fire(OnTouch, *this); }
bool TControl::MouseWheel(const TWheelEvent& event) { return Ask(OnMouseWheel, *this, event); }
bool TControl::ContextPopup(TPoint pos) { return Ask(OnContextPopup, *this, pos); }
bool TControl::Gesture(const TGestureEvent& event) { return Ask(OnGesture, *this, event); }

bool TControl::MouseCapture() const { return GetCaptureControl() == this; }

void TControl::SetMouseCapture(bool capture) {
  if (capture || MouseCapture()) SetCaptureControl(capture ? this : nullptr);
}

void TControl::Dispatch(TMessage& message) {
  if (!ControlStyle.Has(csDoubleClicks)) message.Msg = AsSinglePress(message.Msg);
  WndProc(message);
}

bool TControl::HandleMouse(TMessage& message) {
  if (const auto button = ButtonOf(message.Msg, message.WParam)) {
    if (IsRelease(message.Msg)) {
      ButtonUp(message, *button);
    } else {
      ButtonDown(message, *button, message.Msg != AsSinglePress(message.Msg));
    }
    return true;
  }

  switch (message.Msg) {
    case WM_MOUSEMOVE:
      if (!ControlStyle.Has(csNoStdEvents)) MouseMove(ToMouseEvent(message));
      return true;
    case WM_MOUSEWHEEL: RouteWheel(message); return true;
    case WM_CONTEXTMENU: ShowContextMenu(message); return true;
    case CM_MOUSEWHEEL: OfferWheel(message); return true;
    case CM_MOUSEENTER: Hover(message, OnMouseEnter); return true;
    case CM_MOUSELEAVE: Hover(message, OnMouseLeave); return true;
    case CM_HITTEST: message.Result = 1; return true;
    case CM_CURSORCHANGED:
      if (HoverControl() == this && Screen().Cursor() == crDefault) {
        ::SetCursor(Screen().Cursors[cursor_]);
      }
      return true;
    default: return false;
  }
}

void TControl::ButtonDown(TMessage& message, TMouseButton button, bool isDouble) {
  const Weak alive(this);
  DefaultHandler(message);
  if (alive && button == mbLeft) {
    const bool clicks = ControlStyle.Has(csClickEvents);
    ControlState.Set(csClicked, clicks && !isDouble);
    if (ControlStyle.Has(csCaptureMouse)) SetMouseCapture(true);
    if (alive && clicks && isDouble) DblClick();
  }
  if (!alive || ControlStyle.Has(csNoStdEvents)) return;

  TMouseEvent event = ToMouseEvent(message, button);
  event.Shift.Set(ssDouble, isDouble);
  MouseDown(event);
}

void TControl::ButtonUp(TMessage& message, TMouseButton button) {
  const Weak alive(this);
  // The system answers a right release with the context menu, which must find the drag over.
  const bool systemLast = button == mbRight;
  if (!systemLast) DefaultHandler(message);
  if (alive && button == mbLeft) {
    const bool clicked =
        ControlState.Has(csClicked) && RectContainsPoint(ClientRect(), message.Point());
    ControlState.Clear(csClicked);
    if (ControlStyle.Has(csCaptureMouse)) SetMouseCapture(false);
    if (alive && clicked) Click();
  }
  if (alive && !ControlStyle.Has(csNoStdEvents)) MouseUp(ToMouseEvent(message, button));
  if (alive && systemLast) DefaultHandler(message);
}

void TControl::Hover(TMessage& message, const TNotifyEvent& event) {
  const Weak alive(this);
  if (parent_) parent_->Perform(message.Msg, 0, reinterpret_cast<LPARAM>(this));
  if (alive && message.LParam == 0) Fire(event, *this);
}

void TControl::RouteWheel(TMessage& message) {
  const Weak<TControl> root(RootControl());
  MouseWheelHandler(message);
  // Every parent has had its turn, so the system takes the wheel on from the outermost.
  if (root && message.Result == 0) root->DefaultHandler(message);
}

void TControl::MouseWheelHandler(TMessage& message) {
  if (TCustomForm* form = ParentForm(); form && form != this) {
    form->MouseWheelHandler(message);
  } else {
    message.Result = Perform(CM_MOUSEWHEEL, message.WParam, message.LParam);
  }
}

void TControl::OfferWheel(TMessage& message) {
  const Weak alive(this);
  if (MouseWheel(ToWheelEvent(message.WParam, message.LParam)) || !alive) {
    message.Result = 1;
  } else if (parent_) {
    message.Result = parent_->Perform(CM_MOUSEWHEEL, message.WParam, message.LParam);
  }
}

void TControl::ShowContextMenu(TMessage& message) {
  if (message.Result) return;
  const Weak alive(this);
  const bool byKey = message.Point() == kContextMenuByKey;
  const TPoint at = byKey ? ClientOrigin() : message.Point();

  if (ContextPopup(byKey ? kContextMenuByKey : ScreenToClient(at)) || !alive) {
    message.Result = 1;
  } else if (const Weak menu(GetPopupMenu()); menu && menu->AutoPopup) {
    message.Result = 1;
    menu->PopupComponent = this;
    CancelCapture();
    if (alive && menu) menu->Popup(at.X, at.Y);
  } else {
    DefaultHandler(message);
  }
}

}  // namespace tidewell
