#pragma once

#include <optional>
#include <vector>

#include "core/base/handles.h"
#include "graphics/env/quick_timer.h"
#include "platform/gui/control.h"
#include "windows/menus/popup_menu.h"

namespace tidewell {

// One opening of a menu, from its first window to its last: the windows, the hooks, and a message
// loop that takes all of the thread's keys and mouse input.
//
// It lives on the stack of Popup(), so it outlasts every handler that it calls, whatever they
// destroy. It closes as soon as its menu, its opener or one of its windows goes, so the menu and
// all listed windows exist for as long as it IsOpen().
//
// The implementation is split by topic; each heading below names its file.
class MenuTracker : public TComponent {
 public:
  using Window = TQuickPopupMenuWindow;

  // Windows and choices (menu_tracker.cpp)

  MenuTracker(TQuickPopupMenu& menu, TControl* menuBar, const TButtonPopup& wishes);
  ~MenuTracker() override;

  static MenuTracker* Current();  // the one that is open

  // Shows the sub-items of `rootItem` at the menu's popup point, and returns when they have closed.
  void Run(TMenuItem& rootItem);
  void Close() noexcept;
  bool IsOpen() const { return Current() == this; }

  TQuickPopupMenu& Menu() const { return menu_; }
  TQuickPopupOptions Options() const { return menu_.Options(); }
  TPopupAlign Side() const { return wishes_.Align; }
  const std::vector<Window*>& Windows() const { return windows_; }  // by level

  void CloseMenuWindows(Window& window);  // and the deeper ones
  void CloseDeeperWindows(Window& window);
  void SetHotWindow(Window& window);  // the one that the user is working in
  void UpdateWindowAlphas();

  // Chooses an item or opens its submenu. `shift` tells of the click, and is empty for a key.
  void ActivateMenuItem(TMenuItem& item, TShiftState shift = {});

  // Keys (menu_keys.cpp)

  void MenuKeyMessage(UINT msg, int key);

  // Mouse (menu_mouse.cpp)

  static void ForgetDragStart();

 protected:
  void Notification(TComponent& gone) override;

 private:
  using OwnedHook = Owned<HHOOK, UnhookWindowsHookEx>;

  bool Holds(const Weak<Window>& window) const;         // no handler has closed it
  Window* FindMenuWindow(const TMenuItem* item) const;  // that lists it
  Window* WindowAt(TPoint screenPos) const;
  void OpenMenuWindow(TMenuItem& item, TPoint at, int level);
  Window& AddWindow(TMenuItem& item, int level);
  void PlaceSubmenu(Window& window, TPoint at);
  void ShowMenuWindow(Window& window);
  void OpenSubmenu(Window& parent, TMenuItem& item);
  void Choose(TMenuItem& item);
  void Finish();

  // The loop and the hooks (menu_loop.cpp)

  static LRESULT CALLBACK SentMessageHook(int code, WPARAM wParam, LPARAM lParam) noexcept;
  static LRESULT CALLBACK MouseHook(int code, WPARAM wParam, LPARAM lParam) noexcept;
  void RunMenuLoop();
  void Idle();
  void HandleMessage(const MSG& message);
  bool LostItsGround() const;
  void ShowHelp();

  void KeyDown(Window& window, int key);
  void StepHighlight(Window& window, const TMenuItem* from, int steps);
  void StepSideways(Window& window, int key);
  void TypeAccelerator(Window& window, wchar_t character);

  void MenuMouseMessage(const MSG& message);
  void MouseMoved(const MSG& message, Window* window);
  void Hover(Window& window, TPoint screenPos);
  void DragItem(Window& window, TPoint screenPos);
  void ButtonPressed(Window& window, const MSG& message);
  void ButtonReleased(Window* window, const MSG& message);
  void ClickedOutside(const MSG& message);
  void TurnWheel(int delta);
  void StartSubmenuTimer(TMenuItem& item);
  void StopSubmenuTimer();
  void SubmenuTimerElapsed();

  TQuickPopupMenu& menu_;
  MenuOpener opener_;
  Weak<TControl> menuBar_;
  TButtonPopup wishes_;
  HWND activeWindow_ = GetActiveWindow();

  std::vector<Window*> windows_;
  std::vector<Weak<Window>> closingWindows_;  // OnCloseWindow has been told of these
  Weak<Window> hotWindow_;
  bool shown_ = false;
  OwnedHook sentMessageHook_;
  OwnedHook mouseHook_;

  TQuickTimer submenuTimer_;
  Weak<TMenuItem> pendingItem_;
  std::optional<TPoint> lastMousePos_;
  // Where the button was that opened a window, until it is released or moved away.
  std::optional<TPoint> heldAt_;
  bool pressedInside_ = false;
  bool finishing_ = false;  // the closing handlers are running
};

}  // namespace tidewell
