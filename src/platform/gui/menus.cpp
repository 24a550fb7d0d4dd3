/*
 * Keeps trees of menu items and ties each item to a command number, so that a posted command or a
 * pressed shortcut leads back to the item to click. Parent and sub-item point at each other
 * without either owning the other, and Insert(), Remove() and the destructor keep both ends in
 * agreement. Checked and default states, line reduction and shortcut search all work by walking
 * these links.
 */
#include "platform/gui/menus.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/gui/application.h"

namespace tidewell {
namespace {

constexpr std::pair<int, std::wstring_view> kKeyNames[] = {
    {VK_BACK, L"BkSp"},   {VK_TAB, L"Tab"},    {VK_RETURN, L"Enter"}, {VK_ESCAPE, L"Esc"},
    {VK_SPACE, L"Space"}, {VK_PRIOR, L"PgUp"}, {VK_NEXT, L"PgDn"},    {VK_END, L"End"},
    {VK_HOME, L"Home"},   {VK_LEFT, L"Left"},  {VK_UP, L"Up"},        {VK_RIGHT, L"Right"},
    {VK_DOWN, L"Down"},   {VK_INSERT, L"Ins"}, {VK_DELETE, L"Del"},
};

std::wstring KeyName(int key) {
  for (const auto& [known, name] : kKeyNames) {
    if (known == key) return std::wstring(name);
  }
  // The function keys have consecutive codes: VK_F5 - VK_F1 + 1 is 5, which gives "F5".
  if (key >= VK_F1 && key <= VK_F24) return L'F' + std::to_wstring(key - VK_F1 + 1);
  // Virtual-key codes of digits and capital letters equal their character codes.
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return {static_cast<wchar_t>(key)};

  wchar_t name[64];
  const auto scanCode = static_cast<LONG>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
  // The scan code belongs in bits 16 to 23 of the argument. The call answers the name's length, so
  // a key without a name gives an empty string.
  return {name, name + GetKeyNameTextW(scanCode << 16, name, std::size(name))};
}

}  // namespace

std::wstring ShortCutToText(TShortCut shortCut) {
  if (!shortCut) return {};
  std::wstring text;
  if (shortCut.Shift.Has(ssCtrl)) text += L"Ctrl+";
  if (shortCut.Shift.Has(ssShift)) text += L"Shift+";
  if (shortCut.Shift.Has(ssAlt)) text += L"Alt+";
  return text + KeyName(shortCut.Key);
}

wchar_t AcceleratorOf(std::wstring_view caption) {
  for (std::size_t at = 0; at + 1 < caption.size(); ++at) {
    // The inner step consumes the character after "&", so both halves of "&&" are passed over: in
    // "A&&B&c" index 1 skips to 2, and index 4 finds "c" at 5. The loop's bound leaves out a
    // trailing "&", which has nothing to mark.
    if (caption[at] == L'&' && caption[++at] != L'&') return caption[at];
  }
  return 0;
}

bool IsAccel(wchar_t character, std::wstring_view caption) {
  const wchar_t accelerator = AcceleratorOf(caption);
  // Without the first test, a character of 0 would match a caption that has no accelerator.
  return accelerator && CompareStringOrdinal(&accelerator, 1, &character, 1, TRUE) == CSTR_EQUAL;
}

// Commands are never used twice, so one that is read late cannot reach a stranger.
TMenuItem::TMenuItem() : command_(++Application().lastCommand_) {
  Application().commands_.emplace(command_, this);
}

TMenuItem::~TMenuItem() {
  Destroying();
  Application().commands_.erase(command_);
  if (parent_) parent_->Remove(*this);
  // Sub-items may outlive this item and must not reach it through parent_ afterwards.
  for (TMenuItem* item : items_) item->parent_ = nullptr;
}

void TMenuItem::Insert(int index, TMenuItem& item) {
  // Detaching comes first, so within the same parent the index counts the list without the item:
  // Insert(2, A) on A, B, C gives B, C, A. An index past the end appends.
  if (item.parent_) item.parent_->Remove(item);
  items_.insert(index < 0 || index > Count() ? items_.end() : items_.begin() + index, &item);
  item.parent_ = this;
}

void TMenuItem::Remove(TMenuItem& item) {
  if (std::erase(items_, &item) > 0) item.parent_ = nullptr;
}

void TMenuItem::Delete(int index) {
  TMenuItem& item = Item(index);
  Remove(item);
  item.Free();
}

int TMenuItem::MenuIndex() const {
  if (!parent_) return -1;
  return static_cast<int>(std::ranges::find(parent_->items_, this) - parent_->items_.begin());
}

TMenu* TMenuItem::GetParentMenu() const { return parent_ ? parent_->GetParentMenu() : menu_; }

void TMenuItem::SetChecked(bool checked) {
  // Clears the whole group, this item included, before the new state is set below. Unchecking
  // touches no sibling, so a group may end up with none checked.
  if (checked && RadioItem && parent_) {
    for (TMenuItem* sibling : parent_->items_) {
      if (sibling->RadioItem && sibling->GroupIndex == GroupIndex) sibling->checked_ = false;
    }
  }
  checked_ = checked;
}

void TMenuItem::SetDefault(bool isDefault) {
  if (isDefault && parent_) {
    for (TMenuItem* sibling : parent_->items_) sibling->default_ = false;
  }
  default_ = isDefault;
}

void TMenuItem::Click() {
  if (!Enabled) return;
  // A radio item stays checked when clicked again, while others toggle. The handler below already
  // sees the new state.
  if (AutoCheck) SetChecked(RadioItem || !checked_);
  Fire(OnClick, *this);
}

void TMenuItem::RethinkLines() {
  // Undoes the previous reduction first, so each run starts from the visibility the callers chose.
  // This also happens under maManual, while items hidden by others stay hidden.
  for (TMenuItem* item : items_) {
    if (std::exchange(item->reduced_, false)) item->Visible = true;
  }
  if (const TMenu* menu = GetParentMenu(); menu && menu->AutoLineReduction == maManual) return;

  const auto isPlainLine = [](const TMenuItem* item) {
    // A line with text after its dash is not plain and is never hidden, though it makes a plain
    // line right after it superfluous.
    return item->IsLine() && item->Caption.size() == 1;
  };
  const auto reduce = [](TMenuItem* item) {
    item->Visible = false;
    item->reduced_ = true;
  };
  TMenuItem* lastShown = nullptr;
  for (TMenuItem* item : items_) {
    if (!item->Visible) continue;
    // Of "-", Open, "-", "-", Exit, "-" this hides the first line and the third. The last one
    // still follows Exit here and goes after the loop, where a single check is enough because no
    // two plain lines in a row are left.
    if (isPlainLine(item) && (!lastShown || lastShown->IsLine())) {
      reduce(item);
    } else {
      lastShown = item;
    }
  }
  if (lastShown && isPlainLine(lastShown)) reduce(lastShown);
}

bool TMenuItem::ShortCutWorks() const {
  for (const TMenuItem* item = this; item; item = item->parent_) {
    if (!item->Visible || !item->Enabled) return false;
  }
  return true;
}

TMenuItem* TMenuItem::FindShortCut(TShortCut shortCut) {
  // An item that cannot be used is passed over, and the search goes on to a later one with the
  // same shortcut. An empty shortcut finds nothing.
  if (shortCut && ShortCut == shortCut && ShortCutWorks()) return this;
  for (TMenuItem* item : items_) {
    if (TMenuItem* found = item->FindShortCut(shortCut)) return found;
  }
  return nullptr;
}

}  // namespace tidewell
