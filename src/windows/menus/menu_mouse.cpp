// The mouse in an open menu. It goes by screen points, whichever window a message was meant for.

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>

#include "core/base/optional_functions.h"
#include "graphics/dib/dibmp.h"
#include "graphics/env/windows_helpers.h"
#include "platform/gui/pointer.h"
#include "windows/menus/menu_tracker.h"
#include "windows/menus/menu_window.h"

namespace tidewell {
namespace {

constexpr int kOpenDelay = 300;  // milliseconds
constexpr int kCloseDelay = 450;
constexpr int kHeldDistance = 16;  // pixels
constexpr int kDragDistance = 8;
// As the X of LastClickPoint it means that no drag can start. No pointer position is that large.
constexpr int kNowhere = INT_MAX;

bool FartherThan(int distance, TPoint a, TPoint b) {
  // The two axes are tested apart: for a distance of 8, a move of 8 by 8 is not farther, while 9
  // along one axis is.
  return std::abs(a.X - b.X) > distance || std::abs(a.Y - b.Y) > distance;
}

bool IsDraggable(const TMenuItem* item) { return item && MenuItemFlags(*item).Has(qmfDraggable); }

TMenuItem* ItemUnder(const TQuickPopupMenuWindow& window, TPoint screenPos) {
  return window.ItemAt(window.ScreenToClient(screenPos));
}

// Turns the source of the current message into key bits, so that the copies posted by
// ClickedOutside() carry it along.
WPARAM SourceKeys() {
  const TShiftState source = MessageSourceShiftState();
  return (source.Has(ssTouch) ? kKeysFromTouch : 0) | (source.Has(ssPen) ? kKeysFromPen : 0) |
         (source.Has(ssCommand) ? kKeysFromPenExtra : 0);
}

void MoveCursorOnto(HWND window, const TRect& item) {
  constexpr int kEdge = 4;
  TPoint to{CursorPos().X, (item.Top + item.Bottom) / 2};
  // The pointer keeps its X if that is at least 4 pixels inside the item. For an item from 100 to
  // 300, an X of 102 becomes 250, three quarters across.
  if (to.X < item.Left + kEdge || to.X >= item.Right - kEdge) {
    to.X = item.Left + item.Width() * 3 / 4;
  }
  // Where the system lacks the physical call, the logical point goes to SetCursorPos() unchanged;
  // converting it there would miss the item.
  const auto setPhysical = OptionalFunctions.SetPhysicalCursorPos;
  if (setPhysical) to = LogicalToPhysical(window, to);
  (setPhysical ? setPhysical : SetCursorPos)(to.X, to.Y);
}

}  // namespace

void MenuTracker::ForgetDragStart() { SetLastClickPoint(kNowhere, kNowhere); }

void MenuTracker::MenuMouseMessage(const MSG& message) {
  const auto isParent = [&](const Window* menu) {
    return IsChild(menu->WindowHandle(), message.hwnd);
  };
  if (std::ranges::any_of(windows_, isParent)) {
    DispatchMessageW(&message);  // to a scroll bar
    return;
  }
  if (message.message == WM_LBUTTONUP || message.message == WM_RBUTTONUP) {
    SetCaptureControl(nullptr);
    // While heldAt_ is set, one release is swallowed, so letting go of a button near that point
    // chooses nothing. MouseMoved() clears it once the pointer is more than 16 pixels away, and
    // the release then counts.
    if (std::exchange(heldAt_, std::nullopt)) return;
  }

  Window* window = WindowAt(FromWin32(message.pt));
  switch (message.message) {
    case WM_MOUSEMOVE: MouseMoved(message, window); break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      if (window) {
        ButtonPressed(*window, message);
      } else {
        ClickedOutside(message);
      }
      break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    // The second press of a double click comes as this message in place of a button-down, and acts
    // at once without waiting for its release.
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK: ButtonReleased(window, message); break;
    case WM_MBUTTONDOWN:
    case WM_XBUTTONDOWN:
      if (!window) ClickedOutside(message);
      break;
    case WM_MOUSEWHEEL: TurnWheel(GET_WHEEL_DELTA_WPARAM(message.wParam)); break;
  }
}

void MenuTracker::MouseMoved(const MSG& message, Window* window) {
  const TPoint pos = FromWin32(message.pt);
  if (heldAt_ && FartherThan(kHeldDistance, pos, *heldAt_)) heldAt_.reset();
  // The system also reports a move when a window appears under the resting pointer.
  const bool moved = std::exchange(lastMousePos_, pos) != pos;

  // Outside the menu's windows, moves go on to the menu bar's host alone, so that the bar can
  // still follow the pointer.
  if (!window) {
    const TWinControl* bar = menuBar_ ? menuBar_->HostControl() : nullptr;
    if (bar && bar->WindowHandle() == message.hwnd) DispatchMessageW(&message);
  } else if (moved && LastClickPoint.X == kNowhere) {
    Hover(*window, pos);
  } else if (moved && FartherThan(kDragDistance, pos, LastClickPoint)) {
    DragItem(*window, pos);
  }
}

void MenuTracker::Hover(Window& window, TPoint screenPos) {
  // Changing the hot window or the highlight may close this window or free the item, so both are
  // held weakly and tested after each step.
  const Weak hovered(&window);
  SetHotWindow(window);
  if (!Holds(hovered)) return;
  const Weak item(ItemUnder(window, screenPos));
  // Moves within the highlighted item end here and leave a running timer alone; otherwise a
  // pointer that trembles would keep putting the submenu off.
  if (!item || item == window.Highlighted()) return;
  window.HighlightItem(item.get(), false, true);
  if (!Holds(hovered) || !item) return;

  const bool opens = item->Count() > 0 && item->Enabled;
  const bool closes = window.OpenItem && window.OpenItem != item.get();
  // Past this test, either something is to open or close, or pendingItem_ is set, which the next
  // condition needs to read its Count().
  if (!opens && !closes && !pendingItem_) return;
  // A submenu that is due to close stays due while the pointer crosses plain items.
  if (opens || closes || pendingItem_->Count() > 0) StopSubmenuTimer();
  StartSubmenuTimer(*item);
}

void MenuTracker::DragItem(Window& window, TPoint screenPos) {
  // Forgetting the start point first makes this happen once per press, even if the item turns out
  // not to be draggable.
  ForgetDragStart();
  const Weak item(window.Highlighted());
  if (!IsDraggable(item.get()) || !IsSelectable(*item)) return;
  const TPoint grabOffset = screenPos - window.ItemScreenRect(item.get()).TopLeft() + TPoint{1, 1};
  auto image = window.RenderItemImage(*item);
  // Drawing the image can run handlers that close the menu or free the item.
  if (!IsOpen() || !item) return;
  menu_.BeginDrag(std::move(image), grabOffset, window);
  ActivateMenuItem(*item);
}

void MenuTracker::ButtonPressed(Window& window, const MSG& message) {
  // ButtonReleased() reads this: a release outside closes the menu if a press inside came before
  // it.
  pressedInside_ = true;
  if (message.message == WM_LBUTTONDOWN && IsDraggable(ItemUnder(window, FromWin32(message.pt)))) {
    SetLastClickPoint(message.pt.x, message.pt.y);
  }
  window.ScrollBar().StopMotion();
}

void MenuTracker::ButtonReleased(Window* window, const MSG& message) {
  ForgetDragStart();
  // AsSinglePress() changes double-click messages and leaves the others, so a difference means a
  // double click.
  const bool isDouble = message.message != AsSinglePress(message.message);
  if (!window) {
    if (pressedInside_ || isDouble) Close();
    return;
  }
  TMenuItem* item = ItemUnder(*window, FromWin32(message.pt));
  // Releasing over empty space, or over an item that refuses clicks, leaves the menu open.
  if (!item || MenuItemFlags(*item).Has(qmfNoClick)) return;
  const TShiftKey button = ButtonOf(message.message, 0) == mbRight ? ssRight : ssLeft;
  // The released button is added by hand, because the shift state of a button-up message no longer
  // contains it.
  ActivateMenuItem(*item, MessageSourceShiftState().With(button).With(ssDouble, isDouble));
}

// A click on the control that opened the menu would only open it again.
void MenuTracker::ClickedOutside(const MSG& message) {
  const TComponent* opener = opener_.Component();
  const bool onOpener = opener && FindDragTarget(FromWin32(message.pt), true) == opener;
  // poEatClicks swallows every outside click. Without it, a click on the opener is swallowed
  // unless poClickAnyOutside is set, and other clicks pass through.
  const bool eaten = Options().Has(poEatClicks) || (onOpener && !Options().Has(poClickAnyOutside));
  const WPARAM keys = message.wParam | SourceKeys();
  Close();
  if (eaten) return;
  // The move goes first, so the window sees the pointer arrive before the press. Both are posted,
  // and so are handled after this call has returned.
  PostMessageW(message.hwnd, WM_MOUSEMOVE, keys, message.lParam);
  PostMessageW(message.hwnd, message.message, keys, message.lParam);
}

void MenuTracker::TurnWheel(int delta) {
  if (!Options().Has(poScrollOnMouseWheel)) return;
  const Weak window(windows_.back());
  if (window->ScrollBar().Visible()) {
    window->ScrollBar().MouseWheel({.Delta = delta});
    return;
  }

  // Without a scroll bar, a wheel message is one arrow key, whatever the size of its delta: 120
  // and 240 both step up once.
  MenuKeyMessage(WM_KEYDOWN, delta < 0 ? VK_DOWN : VK_UP);
  if (Holds(window) && window->Highlighted()) {
    // The pointer follows the highlight. Left where it was, its next small move would highlight
    // the item under it again.
    MoveCursorOnto(window->WindowHandle(), window->ItemScreenRect(window->Highlighted()));
  }
}

void MenuTracker::StartSubmenuTimer(TMenuItem& item) {
  pendingItem_ = &item;
  // An item with children waits 300 milliseconds to open them. A plain one waits 450 to close its
  // sibling's submenu, which gives the pointer time to cross it on the way there.
  submenuTimer_.SetInterval(item.Count() > 0 ? kOpenDelay : kCloseDelay);
  submenuTimer_.SetEnabled(true);
}

void MenuTracker::StopSubmenuTimer() {
  submenuTimer_.SetEnabled(false);
  pendingItem_ = nullptr;
}

// The pointer has rested on an item.
void MenuTracker::SubmenuTimerElapsed() {
  // The item must be read before the timer is stopped, since stopping clears pendingItem_.
  TMenuItem* item = pendingItem_.get();
  StopSubmenuTimer();
  Window* window = FindMenuWindow(item);
  if (!window) return;
  // A disabled parent opens nothing, and leaves the submenu of its sibling open.
  if (item->Count() > 0) {
    ActivateMenuItem(*item);
  } else {
    CloseDeeperWindows(*window);
  }
}

}  // namespace tidewell
