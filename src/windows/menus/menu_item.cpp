#include "windows/menus/menu_item.h"

#include <utility>

namespace tidewell {
namespace {

constexpr wchar_t kNoImage = 0xFFFF;

}  // namespace

void TQuickMenuItem::Click() {
  if (!(RadioItem && Checked())) TMenuItem::Click();
}

bool TQuickMenuItem::ShortCutWorks() const {
  return Flags.Has(qmfClickIfInvisible) || TMenuItem::ShortCutWorks();
}

TQuickMenuItem& AddQuickMenuItem(TMenuItem& parent, int index, std::wstring caption,
                                 TNotifyEvent onClick) {
  auto& item = parent.Add<TQuickMenuItem>();
  item.Caption = std::move(caption);
  item.OnClick = std::move(onClick);
  parent.Insert(index, item);
  return item;
}

TQuickMenuItemFlags MenuItemFlags(const TMenuItem& item) {
  const auto* quick = dynamic_cast<const TQuickMenuItem*>(&item);
  return quick ? quick->Flags : TQuickMenuItemFlags{};
}

std::optional<wchar_t> MarkOf(const TMenuItem& item) {
  const wchar_t mark = LOWORD(item.ImageIndex);
  return mark == kNoImage ? std::nullopt : std::optional(mark);
}

std::optional<wchar_t> IconOf(const TMenuItem& item) {
  const wchar_t icon = HIWORD(item.ImageIndex);
  return icon == kNoImage ? std::nullopt : std::optional(icon);
}

}  // namespace tidewell
