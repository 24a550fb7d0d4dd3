// How a window's input finds its control: mouse routing, keys, the focus and gestures.

#include <algorithm>
#include <utility>

#include "core/base/rect.h"
#include "platform/gui/application.h"
#include "platform/gui/form.h"
#include "platform/gui/menus.h"
#include "platform/gui/pointer.h"
#include "platform/gui/win_control.h"

namespace tidewell {
namespace {

// The mouse messages that carry a client point.
bool IsPointerMessage(UINT msg) {
  // WM_MOUSEWHEEL lies inside this range but carries a screen point, so it is excluded.
  return msg >= WM_MOUSEMOVE && msg <= WM_XBUTTONDBLCLK && msg != WM_MOUSEWHEEL;
}

bool IsKeyMessage(UINT msg) {
  return msg == WM_KEYDOWN || msg == WM_KEYUP || msg == WM_CHAR || msg == WM_SYSKEYDOWN ||
         msg == WM_SYSKEYUP || msg == WM_SYSCHAR;
}

// The WM_GETDLGCODE bit with which a control keeps a dialog key to itself; 0 for other keys.
LRESULT DialogCodeFor(WPARAM key) {
  switch (key) {
    case VK_TAB: return DLGC_WANTTAB;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: return DLGC_WANTARROWS;
    // Enter and Escape have no bit of their own, so a control keeps them by asking for all keys.
    case VK_RETURN:
    case VK_ESCAPE: return DLGC_WANTALLKEYS;
    default: return 0;
  }
}

// WM_SYSCHAR matches none of the tests, so a character typed with Alt raises no KeyPress.
void CallKeyHook(TWinControl& control, UINT msg, TKeyEvent& event) {
  if (control.ControlStyle.Has(csNoStdEvents)) return;
  if (msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN) control.KeyDown(event);
  if (msg == WM_KEYUP || msg == WM_SYSKEYUP) control.KeyUp(event);
  if (msg == WM_CHAR) control.KeyPress(event);
}

// `control` and its parents, up to but without the first that also holds `other`.
std::vector<Weak<TWinControl>> ChainApartFrom(TWinControl* control, const TControl* other) {
  // For an edit in a panel, with `other` a button on the same form, the chain is edit, panel; the
  // form holds both and ends it. A null `other` gives the chain up to the root, a null `control`
  // an empty one.
  std::vector<Weak<TWinControl>> chain;
  for (; control && !control->ContainsControl(other); control = control->Parent()) {
    chain.emplace_back(control);
  }
  return chain;
}

}  // namespace

// What must happen whatever a subclass's WndProc() does with the message.
void TWinControl::Dispatch(TMessage& message) {
  // Mouse and key messages take their own routes, which call WndProc() later or not at all.
  if (IsPointerMessage(message.Msg)) return RouteMouse(message);
  if (IsKeyMessage(message.Msg)) return RouteKey(message);

  const Weak alive(this);
  // A control already being destroyed still gets its messages, but one that dies in the switch
  // below does not.
  const bool wasAlive = !IsDestroying();
  switch (message.Msg) {
    case WM_SETFOCUS: MoveFocus(this); break;
    case WM_KILLFOCUS:
      // When the focus goes to another of our windows, that window's WM_SETFOCUS calls MoveFocus()
      // with both ends known. Acting here as well would announce an exit from parents that the two
      // share.
      if (!FindControl(reinterpret_cast<HWND>(message.WParam))) MoveFocus(nullptr);
      break;
    case WM_CAPTURECHANGED: CaptureLost(*this); break;
    case WM_DESTROY: TakeMouseFrom(*this); break;
    case WM_MOUSELEAVE:
      Application().RequestIdle();
      // The hovered control may be a windowless child, which has no leave message of its own.
      if (HoverControl() && HoverControl()->HostControl() == this) SetHoverControl(nullptr);
      break;
    case WM_NCHITTEST: return HitTest(message);
  }
  if (alive || !wasAlive) WndProc(message);
}

// True means that the message has been dealt with, even if Result is still 0; false hands it to
// TControl::WndProc().
bool TWinControl::HandleInput(TMessage& message) {
  if (IsKeyMessage(message.Msg)) {
    // Reached from RouteKey() once the announcement has left the key unconsumed and WndProc() has
    // passed it down.
    DeliverKey(message);
    return true;
  }
  switch (message.Msg) {
    case CN_KEYDOWN:
    case CN_SYSKEYDOWN:
    case CN_CHAR:
    case CN_SYSCHAR: AnnounceKey(message); break;
    case CM_ACTIONEXECUTE:
    case CM_DIALOGKEY:
    case CM_DIALOGCHAR: Broadcast(message); break;
    case CM_ENTER: Fire(OnEnter, *this); break;
    case CM_EXIT: Fire(OnExit, *this); break;
    case WM_SETCURSOR: ChooseCursor(message); break;
    case WM_MOUSEACTIVATE: MouseActivate(message); break;
    case WM_CONTEXTMENU: RouteContextMenu(message); break;
    case WM_GESTURENOTIFY: PrepareGesture(message); break;
    case WM_GESTURE: RouteGesture(message); break;
    case kTabletQueryGestureStatus:
      message.Result = TabletGestureStatus(ControlOrSelfAt(message.Point()).TabletOptions());
      break;
    default: return false;
  }
  return true;
}

TControl* TWinControl::ControlAtPos(TPoint pos, bool allowDisabled) {
  // The last child is the topmost, so the search runs backwards. A child at (30, 10) sees the
  // point (35, 12) as (5, 2), and can still decline it by answering CM_HITTEST with 0.
  for (auto place = graphicControls_.rbegin(); place != graphicControls_.rend(); ++place) {
    TControl& child = **place;
    const TPoint inChild = pos - child.BoundsRect().TopLeft();
    if (child.Visible() && (child.Enabled() || allowDisabled) &&
        RectContainsPoint(child.ClientRect(), inChild) &&
        child.Perform(CM_HITTEST, 0, PackPoint(inChild))) {
      return &child;
    }
  }
  return nullptr;
}

// Takes a screen point and skips disabled children. Code that holds a client point calls
// ControlAtPos() directly.
TControl& TWinControl::ControlOrSelfAt(TPoint screenPos) {
  TControl* child = ControlAtPos(ScreenToClient(screenPos), false);
  return child ? *child : *this;
}

// A window that lets the mouse through still takes it for its children.
void TWinControl::HitTest(TMessage& message) {
  const Weak alive(this);
  WndProc(message);
  // The point of WM_NCHITTEST is in screen coordinates, as ControlOrSelfAt() expects.
  if (alive && message.Result == HTTRANSPARENT && &ControlOrSelfAt(message.Point()) != this) {
    message.Result = HTCLIENT;
  }
}

void TWinControl::RouteMouse(TMessage& message) {
  const Weak alive(this);
  Application().RequestIdle();
  TControl* child = ControlAtPos(message.Point(), false);
  const Weak under(child ? child : this);
  if (!under) return;
  // Hover changes run handlers that may destroy the child or this window, so both are tested again
  // below.
  if (message.Msg == WM_MOUSEMOVE) TrackHover(*under, message.Point());
  if (!alive) return;

  TControl* holder = GetCaptureControl();
  // A windowless child that holds the mouse gets the message even when the point lies outside it.
  TControl* target = holder && holder->HostControl() == this ? holder : under.get();
  // Calls the base method, since Dispatch() of this class would lead straight back here.
  if (!target || target == this) return TControl::Dispatch(message);

  const TPoint inTarget = message.Point() - target->BoundsRect().TopLeft();
  message.Result = target->Perform(message.Msg, message.WParam, PackPoint(inTarget));
  // An answer of 0 counts as not consumed, and the system then gets the message with its original
  // client point.
  if (alive && message.Result == 0) DefaultHandler(message);
}

// While one control holds the mouse, no other is entered.
void TWinControl::TrackHover(TControl& under, TPoint pos) {
  const TControl* holder = GetCaptureControl();
  // During a capture the point can lie outside the client area, and then nothing is hovered.
  const bool hovers = RectContainsPoint(ClientRect(), pos) && (!holder || holder == &under);
  if (hovers && handle_) {
    TRACKMOUSEEVENT tracking{sizeof tracking, TME_LEAVE, handle_};
    // The system forgets the request once it has sent WM_MOUSELEAVE, so it is renewed on each move
    // inside.
    TrackMouseEvent(&tracking);
  }
  SetHoverControl(hovers ? &under : nullptr);
}

void TWinControl::ChooseCursor(TMessage& message) {
  // A child window's default handling offers WM_SETCURSOR to its parent first, so the message may
  // concern another window. Borders and captions are left to the system too.
  if (reinterpret_cast<HWND>(message.WParam) != handle_ || LOWORD(message.LParam) != HTCLIENT) {
    return DefaultHandler(message);
  }
  // The screen-wide cursor wins, then that of the control under the mouse, then this window's own.
  TCursor cursor = Screen().Cursor();
  if (cursor == crDefault) cursor = ControlOrSelfAt(CursorPos()).Cursor();
  if (cursor == crDefault) cursor = Cursor();
  ::SetCursor(Screen().Cursors[cursor]);
  message.Result = TRUE;
}

void TWinControl::MouseActivate(TMessage& message) {
  const Weak alive(this);
  const TPoint pos = CursorPos();
  TControl& pressed = ControlOrSelfAt(pos);
  // The high word is the mouse message that caused the activation. Where no button can be told
  // from it, mbX1 stands in.
  const TMouseButton button = ButtonOf(HIWORD(message.LParam), 0).value_or(mbX1);
  Fire(pressed.OnMouseActivate, pressed,
       TMouseEvent{button, KeyboardShiftState(), pressed.ScreenToClient(pos)});
  if (alive) DefaultHandler(message);
}

void TWinControl::RouteContextMenu(TMessage& message) {
  const Weak alive(this);
  // A menu asked for from the keyboard has no point, so no windowless child is looked up for it.
  if (message.Point() != kContextMenuByKey) {
    if (TControl& child = ControlOrSelfAt(message.Point()); &child != this) child.Dispatch(message);
  }
  // The child had the same message object, so its answer is visible here in Result.
  if (alive) ShowContextMenu(message);
}

// A gesture stays with the control on which it began.
void TWinControl::PrepareGesture(TMessage& message) {
  if (const auto* notice = message.Pointer<GESTURENOTIFYSTRUCT>()) {
    // The notice gives a screen point. The target is kept weakly, as it may be gone before the
    // gesture messages arrive.
    gestureTarget_ = &ControlOrSelfAt({notice->ptsLocation.x, notice->ptsLocation.y});
    if (gestureTarget_) ConfigureGestures(handle_, *gestureTarget_);
  }
  DefaultHandler(message);
}

void TWinControl::RouteGesture(TMessage& message) {
  const auto gesture = reinterpret_cast<HGESTUREINFO>(message.LParam);
  GESTUREINFO info{.cbSize = sizeof info};
  // Whoever handles the gesture must close its handle, while default handling closes it otherwise.
  // That is why exactly one of the two branches runs.
  if (gestureTarget_ && GetGestureInfo(gesture, &info) && info.hwndTarget == handle_ &&
      DeliverGesture(*gestureTarget_, info)) {
    CloseGestureInfoHandle(gesture);
  } else {
    DefaultHandler(message);
  }
}

void TWinControl::KeyDown(TKeyEvent& event) { Fire(OnKeyDown, *this, event); }
void TWinControl::KeyUp(TKeyEvent& event) { Fire(OnKeyUp, *this, event); }
void TWinControl::KeyPress(TKeyEvent& event) { Fire(OnKeyPress, *this, event); }

void TWinControl::RouteKey(TMessage& message) {
  if (RootControl()->passingKeyOn_) return;  // the foreign window has sent it straight back
  const Weak alive(this);
  Application().RequestIdle();
  // A new keystroke has not been through DoKey() yet; DeliverKey() reads this to avoid showing it
  // twice.
  keyShown_ = false;
  // The announcement is the same message moved up by CN_BASE, an offset that DoKey() takes off
  // again. A non-zero answer consumes the key, and WndProc() never sees it.
  if (!Perform(CN_BASE + message.Msg, message.WParam, message.LParam) && alive) WndProc(message);
}

void TWinControl::AnnounceKey(TMessage& message) {
  const bool isCharacter = message.Msg == CN_CHAR || message.Msg == CN_SYSCHAR;
  // Shortcuts are matched against key codes, so character messages skip this step.
  if (!isCharacter && ClickShortCut(message)) {
    message.Result = 1;
  } else if (!WantsKey(message)) {
    // Starts at the root, from where Broadcast() carries the question down until a control answers
    // non-zero.
    message.Result = RootControl()->Perform(isCharacter ? CM_DIALOGCHAR : CM_DIALOGKEY,
                                            message.WParam, message.LParam);
  }
}

bool TWinControl::ClickShortCut(TMessage& message) {
  const TShortCut pressed{static_cast<int>(message.WParam), KeyboardShiftState()};
  // The nearest popup menu with a matching item wins over those of the parents.
  for (TWinControl* control = this; control; control = control->Parent()) {
    TPopupMenu* menu = control->PopupMenu();
    if (TMenuItem* item = menu ? menu->Items().FindShortCut(pressed) : nullptr) {
      menu->PopupComponent = control;
      // The handler may destroy the control or its menu, so nothing is touched after the click.
      item->Click();
      return true;
    }
  }
  return false;
}

// False when the announced key is first offered to the whole tree as a dialog key.
bool TWinControl::WantsKey(const TMessage& message) {
  switch (message.Msg) {
    case CN_KEYDOWN: {
      const LRESULT code = DialogCodeFor(message.WParam);
      // F5 has code 0 and is kept without asking. For the Left key, the control must answer with
      // DLGC_WANTARROWS or DLGC_WANTALLKEYS to keep it.
      return code == 0 || Perform(WM_GETDLGCODE) & (code | DLGC_WANTALLKEYS);
    }
    case CN_CHAR: return Perform(WM_GETDLGCODE) & DLGC_WANTCHARS;
    // Alt+Space opens the system menu, so it is not offered as a dialog character.
    case CN_SYSCHAR: return message.WParam == VK_SPACE;
    default: return true;
  }
}

bool TWinControl::DoKey(TMessage& message) {
  keyShown_ = true;
  // Accepts both forms of the message, so the hooks see the plain WM_ number.
  const UINT msg = message.Msg >= CN_BASE ? message.Msg - CN_BASE : message.Msg;
  TKeyEvent event{static_cast<int>(message.WParam), KeyboardShiftState()};

  const Weak alive(this);
  // Previewing forms come first, from the innermost outwards. A handler consumes the key by
  // setting event.Key to 0, which stops the later hooks.
  for (const auto& parent : ChainApartFrom(Parent(), nullptr)) {
    auto* form = dynamic_cast<TCustomForm*>(parent.get());
    if (form && form->KeyPreview && event.Key != 0) CallKeyHook(*form, msg, event);
  }
  if (alive && event.Key != 0) CallKeyHook(*this, msg, event);

  // A handler may also replace the key, and the new code travels on in WParam. If the control
  // died, the key counts as consumed.
  message.WParam = alive ? event.Key : 0;
  return message.WParam == 0;
}

void TWinControl::DeliverKey(TMessage& message) {
  if (!keyShown_ && DoKey(message)) return;
  const HWND foreign = RootControl()->parentWindow_;
  if (!foreign) return DefaultHandler(message);

  const Weak root(RootControl());
  // A foreign window may send an unused key back to the child; the flag on the root makes
  // RouteKey() drop it instead of looping.
  root->passingKeyOn_ = true;
  message.Result =
      SendMessageW(foreign, message.Msg, std::exchange(message.WParam, 0), message.LParam);
  // The foreign window may have destroyed the whole tree during the call.
  if (root) root->passingKeyOn_ = false;
}

bool TWinControl::Focused() const { return handle_ && GetFocus() == handle_; }

// A form that is still hidden does not count: it will hand on the focus when it is shown.
bool TWinControl::CanFocus() const {
  // The climb through the parents ends here for a top-level control, where being enabled is
  // enough.
  if (!Parent() && CanBeTopLevel()) return Enabled();
  return Visible() && Enabled() && (!Parent() || Parent()->CanFocus());
}

void TWinControl::SetFocus() {
  if (!CanFocus()) return;
  // The system answers with WM_SETFOCUS, which leads to MoveFocus(). While the control is not
  // showing, its form just notes it as the active one.
  if (showing_) {
    ::SetFocus(handle_);
  } else if (TCustomForm* form = ParentForm(); form && form != this) {
    form->activeControl_ = this;
  }
}

// Lists each child directly before its own descendants: with B at 0 holding C, and A at 1, the
// order is B, C, A. Hidden controls and those without TabStop are included.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) {
  std::vector<TWinControl*> children = winControls_;
  std::ranges::stable_sort(children, {}, &TWinControl::TabOrder);
  for (TWinControl* child : children) {
    list.push_back(child);
    child->GetTabOrderList(list);
  }
}

void TWinControl::MoveFocus(TWinControl* to) {
  // Changed before any handler runs, so that OnExit and OnEnter already see the new active
  // control.
  TWinControl* from = std::exchange(Screen().activeControl_, to).get();
  for (TWinControl* parent = to ? to->Parent() : nullptr; parent; parent = parent->Parent()) {
    if (auto* form = dynamic_cast<TCustomForm*>(parent)) form->activeControl_ = to;
  }

  // Parents common to both controls are neither left nor entered. Moving from edit E in panel P to
  // button B in panel Q on one form gives exits E, P and then enters Q, B. Both chains are fixed
  // before the first handler can change the tree.
  const auto left = ChainApartFrom(from, to);
  auto entered = ChainApartFrom(to, from);
  std::ranges::reverse(entered);
  for (const auto& control : left) {
    if (control) control->Perform(CM_EXIT);
  }
  for (const auto& control : entered) {
    // An exit handler may have moved the focus again. Controls that no longer hold it are then not
    // told that they were entered.
    if (control && control->ContainsControl(Screen().ActiveControl())) control->Perform(CM_ENTER);
  }
}

}  // namespace tidewell
