#pragma once

#include <vector>

#include "windows/menus/menu_look.h"
#include "windows/menus/popup_menu.h"

namespace tidewell {

// One item in a menu window. A handler may free the item while the window is open.
struct MenuRow {
  Weak<TMenuItem> Item;
  TRect Rect;  // in the window, before scrolling; empty when hidden
  int Column = 0;
  bool Shown = false;

  bool Animating = false;
  float ArrowWiggle = 0;  // from 1, as its submenu opens, down to 0
  float HoverLevel = 0;   // the pixels by which its caption has moved right

  bool Selectable() const { return Shown && Item && IsSelectable(*Item); }
};

struct MenuColumn {
  int Width = 0;
  int Gap = 0;  // to the next column, with the bar and a margin on each side of it
};

struct AcceleratorMatch {
  TMenuItem* First = nullptr;
  bool Unique = false;
};

// Where the sub-items of one item lie, and the ways from one to another. It is made in three steps:
// construct it, give each shown row a Rect of its measured size, and Arrange() them.
class MenuLayout {
 public:
  MenuLayout() = default;
  // Items that show in a menu's first window only are shown or hidden here, by the level.
  MenuLayout(const TMenuItem& parent, const TQuickMenuProp& look, TQuickPopupOptions options,
             int level);

  // The size that an item asks for, without the gutter, the icon and the arrow. Widens the look's
  // icon column as needed.
  TextSize Measure(const TMenuItem& item, TQuickMenuProp& look) const;
  void Arrange(const TQuickMenuProp& look, int maxColumnHeight);

  int IndexOf(const TMenuItem* item) const;  // -1 when it has no row
  MenuRow* RowOf(const TMenuItem* item);
  TMenuItem* ItemAt(TPoint unscrolled, const TQuickMenuProp& look) const;
  int WidestColumn() const;

  // The default item, or the checked one of a menu that has radio items only.
  TMenuItem* InitialItem() const;

  // These two find selectable items only, and wrap around. Walk() starts outside when `from` is
  // null.
  TMenuItem* Walk(const TMenuItem* from, int steps) const;
  TMenuItem* ColumnNeighbour(const TMenuItem& from, int direction) const;
  // Wraps around too, but each of its two ways has conditions of its own.
  AcceleratorMatch FindAccelerator(wchar_t character, const TMenuItem* after) const;

  std::vector<MenuRow> Rows;
  std::vector<MenuColumn> Columns;
  bool HasGutter = false;
  bool HasArrows = false;
  int Gutter = 0;  // this width and the next follow from those two
  int ArrowSpace = 0;
  int Width = 0;  // of all columns, with the border and the margins
  int Height = 0;

 private:
  int Count() const { return static_cast<int>(Rows.size()); }
  int TitleWidth(const TMenuItem& item, const TQuickMenuProp& look) const;
  void FillColumns(const TQuickMenuProp& look, int maxColumnHeight);
  void SpreadColumns(const TQuickMenuProp& look);
};

}  // namespace tidewell
