// The keys of an open menu. They work its deepest window.

#include "windows/menus/menu_tracker.h"
#include "windows/menus/menu_window.h"

namespace tidewell {
namespace {

constexpr int kItemsPerPage = 8;

// 0 for a key that is neither a letter nor a digit.
wchar_t CharacterOf(int key) {
  // The keypad digits have key codes of their own, so VK_NUMPAD7 becomes L'7'. The other digits
  // and the letters need no table, since their virtual key codes equal the characters '0' to '9'
  // and 'A' to 'Z'.
  if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9) return static_cast<wchar_t>(L'0' + key - VK_NUMPAD0);
  const bool plain = (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z');
  return plain ? static_cast<wchar_t>(key) : L'\0';
}

}  // namespace

// A key ends the wait for a submenu before it does its work; otherwise the timer could open or
// close a window after the highlight has moved on. TurnWheel() relies on this too when it passes
// the wheel on as an arrow key.
void MenuTracker::MenuKeyMessage(UINT msg, int key) {
  StopSubmenuTimer();
  if (msg == WM_KEYDOWN && !windows_.empty()) KeyDown(*windows_.back(), key);
  if (msg == WM_SYSKEYUP && key == VK_MENU) Close();
}

void MenuTracker::KeyDown(Window& window, int key) {
  TMenuItem* item = window.Highlighted();
  switch (key) {
    case VK_RETURN:
      if (item && !MenuItemFlags(*item).Has(qmfNoClick)) ActivateMenuItem(*item);
      break;
    case VK_ESCAPE:
    case VK_F3: CloseMenuWindows(window); break;
    case VK_DOWN: StepHighlight(window, item, 1); break;
    case VK_UP: StepHighlight(window, item, -1); break;
    case VK_NEXT: StepHighlight(window, item, kItemsPerPage); break;
    case VK_PRIOR: StepHighlight(window, item, -kItemsPerPage); break;
    // A null start puts Walk() outside the rows, so one step forward finds the first selectable
    // item, and one step back finds the last.
    case VK_HOME: StepHighlight(window, nullptr, 1); break;
    case VK_END: StepHighlight(window, nullptr, -1); break;
    case VK_LEFT:
      // With several columns and a highlighted item, Left moves between the columns, even in a
      // submenu.
      if (window.Level() > 0 && (!item || window.Layout().Columns.size() == 1)) {
        return CloseMenuWindows(window);
      }
      return StepSideways(window, key);
    case VK_RIGHT:
      if (item && item->Count() > 0 && IsSelectable(*item)) return ActivateMenuItem(*item);
      return StepSideways(window, key);
    default:
      if (const wchar_t character = CharacterOf(key)) TypeAccelerator(window, character);
  }
}

void MenuTracker::StepHighlight(Window& window, const TMenuItem* from, int steps) {
  // Walk() gives null when no row is selectable, and the highlight then stays as it is.
  if (TMenuItem* item = window.Layout().Walk(from, steps)) window.HighlightItem(item, true, true);
}

// To the next column, and without one to the menu bar's next menu.
void MenuTracker::StepSideways(Window& window, int key) {
  const TMenuItem* from = window.Highlighted();
  TMenuItem* to = from ? window.Layout().ColumnNeighbour(*from, key == VK_LEFT ? -1 : 1) : nullptr;
  // In a menu of one column the neighbouring column wraps to the same one, and the search can come
  // back to the starting item. That counts as having nowhere to go.
  if (to && to != from) {
    window.HighlightItem(to, true, true);
  } else if (menuBar_) {
    menuBar_->Perform(WM_KEYDOWN, key);
  }
}

void MenuTracker::TypeAccelerator(Window& window, wchar_t character) {
  const AcceleratorMatch match = window.Layout().FindAccelerator(character, window.Highlighted());
  // The highlight can run handlers that free the item, hence the weak reference and the second
  // test before it is activated.
  const Weak item(match.First);
  if (item) window.HighlightItem(item.get(), true, true);
  // A character that several items share moves the highlight without choosing. Pressed again, it
  // goes on to the next match, because the search starts behind the highlighted item.
  if (item && match.Unique) ActivateMenuItem(*item);
}

}  // namespace tidewell
