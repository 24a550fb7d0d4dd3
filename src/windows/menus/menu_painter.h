#pragma once

#include "graphics/dib/dib.h"
#include "windows/menus/menu_layout.h"

namespace tidewell {

// The marks of the gutter, and the arrow.
enum class MenuGlyph {
  Arrow = 0,
  Check = 1,
  EmptyBox = 2,
  DragHandle = 3,
  RadioRing = 9,
  RadioDot = 11,
  Character = 12,  // the one that the item names
};

struct MenuItemColors {
  TColor Back;
  TColor Text;
};

// Where the caption of a highlighted item comes to rest, in pixels to the right.
inline float FullHoverLevel(const TQuickMenuProp& look) { return look.Scale * 1.75f; }

// The frame, the background and the bars between the columns. Items go inside `inner`.
void PaintMenuFrame(TDIB& bitmap, const TQuickMenuProp& look, const MenuLayout& layout,
                    const TRect& window, const TRect& inner, int scrollX);

struct MenuItemPose {
  TRect Rect;
  bool Highlighted = false;
  float Slide = 0;  // from 1, as the window opens, down to 0
  int WindowHeight = 0;
};

// The layers of one item, from the bottom up. The row's item must exist.
class MenuItemPainter {
 public:
  MenuItemPainter(TDIB& bitmap, const TQuickMenuProp& look, const MenuLayout& layout,
                  const MenuRow& row, const MenuItemPose& pose);

  const MenuItemColors& Colors() const { return colors_; }
  const TRect& ContentRect() const { return content_; }  // between the gutter and the arrow

  void Background() const;
  void Content() const;
  void Mark() const;
  void Arrow() const;

 private:
  MenuItemColors ChooseColors() const;
  void Separator() const;
  void Title() const;
  void Caption() const;
  void DrawMenuGlyph(const TRectD& rect, MenuGlyph glyph, int alpha) const;
  void Text(const TQuickFont& font, const std::wstring& text, const TRectD& rect, TTextFlags flags,
            int opacity) const;

  TDIB& bitmap_;
  const TQuickMenuProp& look_;
  const MenuLayout& layout_;
  const MenuRow& row_;
  const TMenuItem& item_;
  MenuItemPose pose_;
  TRect content_;
  MenuItemColors colors_;
};

}  // namespace tidewell
