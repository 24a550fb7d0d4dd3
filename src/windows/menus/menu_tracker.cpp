#include "windows/menus/menu_tracker.h"

#include <algorithm>
#include <utility>

#include "core/base/scope_guard.h"
#include "graphics/env/windows_helpers.h"
#include "platform/gui/pointer.h"
#include "platform/gui/window_class.h"
#include "windows/menus/menu_window.h"

namespace tidewell {
namespace {

constinit MenuTracker* current = nullptr;

// False when there is nothing to show. The items that show in the first window only are sorted
// out later, by the layout.
bool PrepareItems(TMenuItem& parent) {
  parent.RethinkLines();
  return std::ranges::any_of(parent.Items(), &TMenuItem::Visible);
}

void GrantWishes(TQuickMenuProp& look, const TButtonPopup& wishes) {
  look.MinWidth = wishes.MinWidth.value_or(look.MinWidth);
  if (const auto& colors = wishes.OwnColors) {
    look.SetColorsFromBase(colors->Base, colors->Highlight);
    if (colors->Dimming) look.BlendColors(*colors->Dimming);
  }
}

TMenuItem* DefaultChildOf(const TMenuItem& parent) {
  const auto found = std::ranges::find_if(parent.Items(), &TMenuItem::Default);
  return found == parent.Items().end() ? nullptr : *found;
}

}  // namespace

MenuTracker::MenuTracker(TQuickPopupMenu& menu, TControl* menuBar, const TButtonPopup& wishes)
    : menu_(menu), opener_(menu.PopupComponent.get()), menuBar_(menuBar), wishes_(wishes) {
  menu.FreeNotification(*this);
  if (TComponent* opener = opener_.Component()) opener->FreeNotification(*this);
  submenuTimer_.OnTimer = [this](TComponent&) { SubmenuTimerElapsed(); };
}

MenuTracker::~MenuTracker() { Close(); }

MenuTracker* MenuTracker::Current() { return current; }

void MenuTracker::Run(TMenuItem& rootItem) {
  if (current) return;  // asked for by a handler of the open menu's closing
  current = this;
  Screen().SetCursor(crArrow);
  ForgetDragStart();
  OpenMenuWindow(rootItem, menu_.PopupPoint, 0);
  if (windows_.empty()) return;

  if (!menuBar_ && GetCapture()) SetCaptureControl(windows_.front());
  RunMenuLoop();
}

// Each handler is called once, so one that throws only delays the end. A closing handler that
// closes the menu again finds it closing already.
void MenuTracker::Close() noexcept {
  while (IsOpen() && !finishing_) {
    try {
      if (windows_.empty()) {
        Finish();
      } else {
        CloseMenuWindows(*windows_.front());
      }
    } catch (...) {
      ReportCurrentException();
    }
  }
}

void MenuTracker::Notification(TComponent& gone) {
  std::erase(windows_, &gone);
  Close();
}

// The menu is still open while its handlers hear of the closing; only then do the timer and the
// hooks go.
void MenuTracker::Finish() {
  if (std::exchange(finishing_, true)) return;
  const ScopeExit end([this] {
    StopSubmenuTimer();
    sentMessageHook_.reset();
    mouseHook_.reset();
    current = nullptr;
    Screen().SetCursor(crDefault);
  });
  if (!shown_) return;

  const Weak menu(&menu_);
  if (menu) Fire(menu->OnSelectItem, *menu, nullptr);
  if (menuBar_) SetCaptureControl(nullptr);
  if (menu) Fire(menu->OnCloseMenu, *menu);
}

bool MenuTracker::Holds(const Weak<Window>& window) const {
  return window && std::ranges::count(windows_, window.get()) > 0;
}

MenuTracker::Window* MenuTracker::FindMenuWindow(const TMenuItem* item) const {
  for (Window* window : windows_) {
    if (window->Layout().IndexOf(item) >= 0) return window;
  }
  return nullptr;
}

MenuTracker::Window* MenuTracker::WindowAt(TPoint screenPos) const {
  for (auto window = windows_.rbegin(); window != windows_.rend(); ++window) {
    if (RectContainsPoint((*window)->BoundsRect(), screenPos)) return *window;
  }
  return nullptr;
}

void MenuTracker::OpenMenuWindow(TMenuItem& item, TPoint at, int level) {
  const Weak parent(&item);
  if (&item != &menu_.Items()) item.Click();  // its handler may fill the submenu
  if (!parent || !IsOpen() || std::ssize(windows_) != level || !PrepareItems(item)) return;

  const Weak window(&AddWindow(item, level));
  Fire(menu_.OnOpenWindow, menu_, *window);
  if (!Holds(window)) return;
  if (level == 0) {
    window->LayoutMenuWindow(at.X, at.Y, menu_.Alignment);
  } else {
    PlaceSubmenu(*window, at);
  }
  if (Holds(window)) ShowMenuWindow(*window);
  if (!Holds(window)) return;

  // Only now does a submenu that opens unasked find its parent in place, and land on top of it.
  if (TMenuItem* first = window->Highlighted(); first && first->Count() > 0) {
    ActivateMenuItem(*first);
  }
}

MenuTracker::Window& MenuTracker::AddWindow(TMenuItem& item, int level) {
  Window& window = menu_.Add<Window>(*this, item, level);
  window.Look.Assign(level == 0 ? DefaultMenuLook() : windows_.back()->Look);
  GrantWishes(window.Look, wishes_);
  if (level > 0) windows_.back()->OpenItem = &item;
  window.FreeNotification(*this);
  windows_.push_back(&window);
  window.Handle();
  return window;
}

// It goes to the other side of its item where it would cover it, and deeper levels start there.
void MenuTracker::PlaceSubmenu(Window& window, TPoint at) {
  const Weak placed(&window);
  const TRect item = windows_[window.Level() - 1]->ItemScreenRect(window.ParentItem());
  TQuickMenuProp& look = window.Look;
  const auto layOut = [&](int rightX) {
    window.LayoutMenuWindow(look.OpenLeft ? item.Left : rightX, at.Y,
                            look.OpenLeft ? paRight : paLeft);
  };
  layOut(at.X);
  if (Holds(placed) &&
      RectsIntersect(window.BoundsRect().Inflated(-look.Border, -look.Border), item)) {
    look.OpenLeft = !look.OpenLeft;
    layOut(item.Right);
  }
}

void MenuTracker::ShowMenuWindow(Window& window) {
  const TPoint cursor = CursorPos();
  const TRect inside = window.BoundsRect().Inflated(-window.Look.Border, -window.Look.Border);
  const bool held =
      IsKeyDown(VK_RBUTTON) || (IsKeyDown(VK_LBUTTON) && RectContainsPoint(inside, cursor));
  heldAt_ = held ? std::optional(cursor) : std::nullopt;

  shown_ = true;
  UpdateWindowAlphas();
  window.StartAnimating();
  window.ShowNoActivate();
}

void MenuTracker::CloseMenuWindows(Window& window) {
  const Weak closing(&window);
  if (std::ranges::count(closingWindows_, &window, &Weak<Window>::get) == 0) {
    closingWindows_.push_back(closing);
    if (!menu_.IsDestroying()) Fire(menu_.OnCloseWindow, menu_, window);
  }
  if (Holds(closing)) CloseDeeperWindows(window);
  if (!Holds(closing)) return;

  windows_.pop_back();
  window.RemoveFreeNotification(*this);
  if (!windows_.empty()) {
    windows_.back()->OpenItem = nullptr;
    if (hotWindow_ == &window) hotWindow_ = windows_.back();
    // Without it the window that becomes hot keeps the dimmer opacity of a window behind the hot
    // one, and SetHotWindow() ignores it while it stays hot.
    UpdateWindowAlphas();
  }
  window.CloseMenuWindow();
  if (windows_.empty() && IsOpen()) Finish();
}

void MenuTracker::CloseDeeperWindows(Window& window) {
  const Weak kept(&window);
  while (Holds(kept) && windows_.back() != &window) CloseMenuWindows(*windows_.back());
}

void MenuTracker::SetHotWindow(Window& window) {
  if (hotWindow_ == &window) return;
  hotWindow_ = &window;
  if (FindMenuWindow(pendingItem_.get()) != &window) StopSubmenuTimer();

  // On its way here the pointer may have crossed other items of the windows behind.
  for (const auto& behind : Snapshot(windows_)) {
    if (!Holds(behind) || hotWindow_ == behind.get()) break;
    TMenuItem* open = behind->OpenItem.get();
    if (behind->Highlighted() != open) behind->HighlightItem(open, false, false);
  }
  UpdateWindowAlphas();
}

void MenuTracker::UpdateWindowAlphas() {
  const bool fades = MenuFadeMode != MenuFade::None;
  bool behindHot = false;
  int alpha = Window::kFullOpacity;
  for (auto place = windows_.rbegin(); place != windows_.rend(); ++place) {
    Window& window = **place;
    if (window.IsFadingCopy()) continue;
    if (fades && !behindHot) alpha = window.Look.Alpha;
    window.SetWindowAlpha(alpha);
    if (fades && hotWindow_ == &window && Options().Has(poMultiAlphaBlend)) behindHot = true;
    if (behindHot) alpha = std::max(alpha - window.Look.AlphaStep, window.Look.AlphaStep);
  }
}

void MenuTracker::ActivateMenuItem(TMenuItem& item, TShiftState shift) {
  Window* window = FindMenuWindow(&item);
  if (!window || !IsSelectable(item)) return;

  if (item.Count() > 0) {
    TMenuItem* child = shift.Has(ssDouble) ? DefaultChildOf(item) : nullptr;
    if (!child) return OpenSubmenu(*window, item);
    if (IsSelectable(*child)) Choose(*child);
    return;
  }

  const bool keepOpen =
      MenuItemFlags(item).Has(qmfNoClose) && shift.HasAny({ssRight, ssTouch, ssPen});
  if (shift.Has(ssDouble)) {
    if (keepOpen) Close();  // the first click has already chosen it
  } else if (keepOpen) {
    menu_.PostMenuCommand(item);
    window->InvalidateItem(&item);
    if (shift.Has(ssRight)) window->RestartHover(item);
  } else {
    Choose(item);
  }
}

void MenuTracker::Choose(TMenuItem& item) {
  menu_.PostMenuCommand(item);
  if (Window* window = FindMenuWindow(&item); window && !menu_.Dragging()) {
    window->FlashChosenItem(item);
  }
  Close();
}

void MenuTracker::OpenSubmenu(Window& parent, TMenuItem& item) {
  const Weak window(&parent);
  const Weak opened(&item);
  if (parent.OpenItem != &item) {
    CloseDeeperWindows(parent);
    if (!Holds(window) || !opened) return;

    parent.WiggleArrow(item);
    const TQuickMenuProp& look = parent.Look;
    const TRect rect = parent.ItemScreenRect(&item);
    const TPoint at{rect.Right + look.Margins.Right, rect.Top - look.Border - look.Margins.Top};
    OpenMenuWindow(item, at, parent.Level() + 1);
    RemovePendingMouseMove(nullptr);
  }
  if (IsWindow(activeWindow_) && GetActiveWindow() != activeWindow_) SetActiveWindow(activeWindow_);
}

}  // namespace tidewell
