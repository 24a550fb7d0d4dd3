#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "abi/font_cache.h"
#include "platform/gui/menus.h"

namespace tidewell {

enum TQuickMenuItemFlag : std::uint16_t {
  qmfNormalCaption = 0x001,     // the caption is plain text: "-" and "&" mean nothing
  qmfStartEllipsis = 0x002,     // a title is cut at its start,
  qmfEndEllipsis = 0x004,       // or at its end, instead of widening the menu
  qmfClickIfInvisible = 0x008,  // the shortcut works while the item is hidden or disabled
  qmfNoAnim = 0x010,            // leaves no fading copy when it is chosen
  qmfHideIfChild = 0x020,       // shows in a menu's first window only
  qmfDraggable = 0x040,         // can be dragged out of the menu
  qmfNoClick = 0x080,           // neither Enter nor a mouse release chooses it
  qmfNoClose = 0x100,           // the right button, touch and pen choose it and keep the menu open
};
using TQuickMenuItemFlags = Flags<TQuickMenuItemFlag>;

// A menu item with flags; our menus show plain items too. A caption of "-" is a separator, and "-"
// followed by text is a title.
class TQuickMenuItem : public TMenuItem {
 public:
  bool IsLine() const override { return !Flags.Has(qmfNormalCaption) && TMenuItem::IsLine(); }
  void Click() override;  // does nothing for a radio item that is already checked

  TQuickMenuItemFlags Flags;

 protected:
  bool ShortCutWorks() const override;
};

// Makes an item that `parent` owns and lists. A negative index appends it.
TQuickMenuItem& AddQuickMenuItem(TMenuItem& parent, int index, std::wstring caption,
                                 TNotifyEvent onClick = {});

TQuickMenuItemFlags MenuItemFlags(const TMenuItem& item);  // none for a plain item

inline bool IsSelectable(const TMenuItem& item) {
  return item.Visible && item.Enabled && !item.IsLine();
}

inline bool IsTitle(const TMenuItem& item) { return item.IsLine() && item.Caption.size() > 1; }

// How its caption is laid out.
inline TTextFlags CaptionFlags(const TMenuItem& item) {
  return TTextFlags{}.With(TextFlags::NoPrefix, MenuItemFlags(item).Has(qmfNormalCaption));
}

// The two halves of ImageIndex, where 0xFFFF is none. The low half is for the gutter: the number
// of a MenuGlyph while ImageIndex is negative, else a character of the small glyph font. The high
// half is an icon before the caption, a character of the glyph font; 0 is a character like any
// other, so an item with a small non-negative ImageIndex has an icon column too.
std::optional<wchar_t> MarkOf(const TMenuItem& item);
std::optional<wchar_t> IconOf(const TMenuItem& item);

}  // namespace tidewell
