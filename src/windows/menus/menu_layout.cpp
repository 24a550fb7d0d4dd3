/*
 * Turns the sub-items of a menu item into rows, places these in columns, and answers which item
 * lies at a point or comes next for a key. The constructor settles visibility and the gutter and
 * arrow widths. The window then stores measured sizes in the rows' Rects, and Arrange() replaces
 * them with positions, first top to bottom, then left to right. Measure() also widens the icon
 * column of the look, so all shown items must be measured before Arrange() reads it. The searches
 * go by the row order and tolerate rows whose item has been freed.
 */
#include "windows/menus/menu_layout.h"

#include <algorithm>
#include <cstdlib>

#include "core/base/arithmetic.h"

namespace tidewell {
namespace {

bool NeedsGutter(const TMenuItem* item) {
  return item->Checked() || item->RadioItem || item->AutoCheck || MarkOf(*item);
}

bool HasChildren(const TMenuItem* item) { return item->Count() > 0; }

bool HasPlainCaption(const TMenuItem& item) { return MenuItemFlags(item).Has(qmfNormalCaption); }

// The first way to find an item by a key: an enabled, visible item marks it with "&".
bool HasAccelerator(const TMenuItem& item, wchar_t character) {
  return item.Enabled && item.Visible && !HasPlainCaption(item) && IsAccel(character, item.Caption);
}

// The second, when no item has that mark: an enabled item, shown or not, begins with the character.
bool HasInitial(const TMenuItem& item, wchar_t character) {
  // A caption with a mark elsewhere is left out: "E&xit" answers to X and not to E. The comparison
  // ignores case, so the key 'S' finds "save".
  return item.Enabled && !item.Caption.empty() &&
         (HasPlainCaption(item) || !AcceleratorOf(item.Caption)) &&
         CompareStringOrdinal(item.Caption.data(), 1, &character, 1, TRUE) == CSTR_EQUAL;
}

}  // namespace

// The initialisers depend on the declaration order in the class: HasGutter and HasArrows come
// before Gutter and ArrowSpace, which read them. An item that needs a gutter or an arrow overrides
// the option to hide it, for the whole window.
MenuLayout::MenuLayout(const TMenuItem& parent, const TQuickMenuProp& look,
                       TQuickPopupOptions options, int level)
    : HasGutter(!options.Has(poHideGutter) || std::ranges::any_of(parent.Items(), NeedsGutter)),
      HasArrows(!options.Has(poHideSubArrows) || std::ranges::any_of(parent.Items(), HasChildren)),
      Gutter(HasGutter ? look.GutterWidth : look.NarrowGutter),
      ArrowSpace(HasArrows ? look.ArrowWidth : look.NarrowArrow) {
  for (TMenuItem* item : parent.Items()) {
    // This writes to the item itself, and must precede the copy into Shown. Level 0 shows such an
    // item and deeper levels hide it, whatever Visible was before.
    if (MenuItemFlags(*item).Has(qmfHideIfChild)) item->Visible = level < 1;
    Rows.push_back({.Item = item, .Shown = item->Visible});
  }
}

TextSize MenuLayout::Measure(const TMenuItem& item, TQuickMenuProp& look) const {
  if (IsTitle(item)) return {TitleWidth(item, look), look.TitleHeight};
  // A line asks for no width, as SpreadColumns() stretches it over its column. With a pad of 3 and
  // a thickness of 1 it is 7 pixels high.
  if (item.IsLine()) return {0, 2 * look.SeparatorPad + look.SeparatorThickness};

  if (const auto icon = IconOf(item)) {
    const int iconWidth = look.GlyphFont.MeasureText({*icon}, TextFlags::NoPrefix).Width;
    look.IconColumn = std::max(look.IconColumn, iconWidth + look.IconPad);
  }
  int width = look.CaptionFont(item).MeasureText(item.Caption, CaptionFlags(item)).Width;
  if (item.ShortCut) {
    const std::wstring keys = ShortCutToText(item.ShortCut);
    width += look.ShortcutGap + look.ShortcutFont.MeasureText(keys, TextFlags::NoPrefix).Width;
  }
  return {2 * look.TextIndent + width + 1, look.ItemHeight};
}

// A title also has the room of the arrows, and of the gutter when it has an indent of its own.
int MenuLayout::TitleWidth(const TMenuItem& item, const TQuickMenuProp& look) const {
  // A title that may be cut short asks for no width, so the other items decide how wide the column
  // is.
  if (MenuItemFlags(item).HasAny({qmfStartEllipsis, qmfEndEllipsis})) return 0;
  const int text = look.SmallFont.MeasureText(item.Caption.substr(1), TextFlags::NoPrefix).Width;
  const int indent = look.TitleIndent > 0 ? 2 * look.TitleIndent - Gutter : look.TextIndent;
  // SpreadColumns() adds the gutter and the arrow space to every column, so what the title can use
  // of them is taken off here. With a TitleIndent, both cancel out, and the text keeps that indent
  // on each side.
  return 2 * look.TextIndent + text + 1 - ArrowSpace + indent;
}

void MenuLayout::Arrange(const TQuickMenuProp& look, int maxColumnHeight) {
  FillColumns(look, maxColumnHeight);
  SpreadColumns(look);
}

// On entry a row's Rect holds its measured size; on return it holds the top and bottom, with no
// width yet. Calling this again without new sizes would therefore lose the column widths. With a
// room of 100 and rows 40 high, the third row starts a new column, since 80 + 40 exceeds 100.
void MenuLayout::FillColumns(const TQuickMenuProp& look, int maxColumnHeight) {
  const TRect& margins = look.Margins;
  const int room = maxColumnHeight - margins.Top - margins.Bottom;
  int filled = 0;
  int tallest = 0;
  Columns.assign(1, {});
  for (MenuRow& row : Rows) {
    if (!row.Shown) continue;
    const int height = row.Rect.Height();
    const TMenuBreak wish = row.Item ? row.Item->Break : mbNone;
    // The first item too: on a break, or too tall for a column, it leaves an empty one before it.
    if (filled + height > room || wish != mbNone) {
      const int bar = wish == mbBreak ? look.Border : look.BreakGap;
      // The gap belongs to the column being left, so the last column keeps a gap of 0. Margins of
      // 2 around a bar of 1 make it 5.
      Columns.back().Gap = margins.Right + bar + margins.Left;
      Columns.emplace_back();
      filled = 0;
    }
    Columns.back().Width = std::max(Columns.back().Width, row.Rect.Width());
    row.Column = static_cast<int>(Columns.size()) - 1;
    row.Rect = TRect::Sized(0, look.Border + margins.Top + filled, 0, height);
    filled += height;
    tallest = std::max(tallest, filled);
  }
  Height = tallest + margins.Top + margins.Bottom + 2 * look.Border;
}

void MenuLayout::SpreadColumns(const TQuickMenuProp& look) {
  std::vector<int> lefts;
  int x = look.Border + look.Margins.Left;
  for (MenuColumn& column : Columns) {
    column.Width += Gutter + look.IconColumn + ArrowSpace;
    lefts.push_back(x);
    x += column.Width + column.Gap;
  }
  const int needed = x + look.Margins.Right + look.Border;
  Width = std::max(needed, look.MinWidth);
  // Room that MinWidth adds goes to the last column: if 90 is needed and 120 is the minimum, that
  // column grows by 30. The rows take their right edges afterwards, so they grow with it.
  Columns.back().Width += Width - needed;

  for (MenuRow& row : Rows) {
    if (!row.Shown) continue;
    row.Rect.Left = lefts[row.Column];
    row.Rect.Right = row.Rect.Left + Columns[row.Column].Width;
  }
}

int MenuLayout::IndexOf(const TMenuItem* item) const {
  const auto found = std::ranges::find_if(Rows, [=](const auto& row) { return row.Item == item; });
  // The test for null matters because a row whose item was freed holds null as well, and would
  // otherwise be found.
  return item && found != Rows.end() ? static_cast<int>(found - Rows.begin()) : -1;
}

MenuRow* MenuLayout::RowOf(const TMenuItem* item) {
  const int index = IndexOf(item);
  return index < 0 ? nullptr : &Rows[index];
}

// A column reaches up to the left margin of the next, so the bar between them belongs to the
// column before it. Beyond the last column no row matches. Going down, the first row whose bottom
// lies below the point wins, so the top margin counts as the first row, and the space under the
// last row gives null.
TMenuItem* MenuLayout::ItemAt(TPoint unscrolled, const TQuickMenuProp& look) const {
  int column = 0;
  for (int end = look.Border; column < std::ssize(Columns); ++column) {
    end += Columns[column].Width + Columns[column].Gap;
    if (unscrolled.X < end) break;
  }
  for (const MenuRow& row : Rows) {
    if (row.Shown && row.Column == column && unscrolled.Y < row.Rect.Bottom) return row.Item.get();
  }
  return nullptr;
}

int MenuLayout::WidestColumn() const {
  // Needs at least one column, which Arrange() provides even for an empty menu; the maximum of an
  // empty range is undefined.
  return std::ranges::max(Columns, {}, &MenuColumn::Width).Width;
}

TMenuItem* MenuLayout::InitialItem() const {
  TMenuItem* checked = nullptr;
  bool allRadio = true;
  for (const MenuRow& row : Rows) {
    if (row.Selectable() && row.Item->Default()) return row.Item.get();
    // One row that is hidden, freed or not a radio item rules out the checked item for good, but
    // the loop goes on, because a default item may still follow. If several radio items are
    // checked, the last one counts.
    allRadio = allRadio && row.Shown && row.Item && row.Item->RadioItem;
    if (allRadio && row.Item->Checked()) checked = row.Item.get();
  }
  return allRadio ? checked : nullptr;
}

TMenuItem* MenuLayout::Walk(const TMenuItem* from, int steps) const {
  // Without a selectable row the loop below would never end.
  if (std::ranges::none_of(Rows, &MenuRow::Selectable)) return nullptr;
  const int direction = steps < 0 ? -1 : 1;
  int index = IndexOf(from);
  // Stepping back from outside must land on the last row. From 0 the first step goes to -1, which
  // wraps there; from -1 it would go to -2 and skip a row.
  if (index < 0 && direction < 0) index = 0;
  for (int left = std::abs(steps); left > 0;) {
    index = WrapIndex(index + direction, Count());
    // Separators, titles and disabled items cost no step, so a page is eight selectable items. A
    // null `from` needs at least one step, or the index stays at -1.
    if (Rows[index].Selectable()) --left;
  }
  return Rows[index].Item.get();
}

TMenuItem* MenuLayout::ColumnNeighbour(const TMenuItem& from, int direction) const {
  const int index = IndexOf(&from);
  if (index < 0) return nullptr;
  const MenuRow& start = Rows[index];
  const int column = WrapIndex(start.Column + direction, static_cast<int>(Columns.size()));
  // Takes the first selectable row that reaches down to the middle of the starting row, else the
  // last one above it. From a row at 40 to 60 the middle is 50, so among rows ending at 24, 48 and
  // 72 it picks the third.
  const int middle = (start.Rect.Top + start.Rect.Bottom) / 2;

  TMenuItem* nearest = nullptr;
  for (const MenuRow& row : Rows) {
    if (row.Column != column || !row.Selectable()) continue;
    nearest = row.Item.get();
    if (row.Rect.Bottom >= middle) break;
  }
  return nearest;
}

// A caption's first letter serves only when no item has the character as its accelerator.
AcceleratorMatch MenuLayout::FindAccelerator(wchar_t character, const TMenuItem* after) const {
  // The search ends with the item it started from: after row 2 of five it tries 3, 4, 0, 1 and 2.
  // With no row to start from, it begins at row 0.
  const int start = IndexOf(after) + 1;
  for (const auto matches : {HasAccelerator, HasInitial}) {
    TMenuItem* first = nullptr;
    for (int step = 0; step < Count(); ++step) {
      const MenuRow& row = Rows[WrapIndex(start + step, Count())];
      if (!row.Item || !matches(*row.Item, character)) continue;
      // A second match settles that the character is ambiguous. The caller still gets the nearer
      // one.
      if (first) return {first, false};
      first = row.Item.get();
    }
    if (first) return {first, true};
  }
  return {};
}

}  // namespace tidewell
