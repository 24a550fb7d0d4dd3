#pragma once

#include "abi/rect.h"
#include "graphics/fonts/quick_font.h"
#include "platform/gui/menus.h"

namespace tidewell {

// The part of a menu's look that is plain values. Sizes are in pixels.
struct MenuColorsAndSizes {
  TColor FrameColor;  // also of the bars between columns
  TColor Background;
  TColor TextColor;
  TColor Highlight;
  TColor HighlightText;
  TColor DisabledText;
  TColor SeparatorColor;  // lines, and the band behind a title
  TColor SeparatorText;
  TColor HoverTint;
  int Alpha = 255;        // of a window, 0..255
  int AlphaStep = 40;     // lost by each level that lies behind the window under the mouse
  bool OpenLeft = false;  // submenus open to the left; deeper levels inherit it

  float Scale = 1;
  TRect Margins;  // four widths, inside the border
  int MinWidth = 0;
  int ItemHeight = 0;
  int TextIndent = 0;
  int Border = 0;
  int BreakGap = 0;
  int GutterWidth = 0;  // the column of marks,
  int NarrowGutter = 0;
  int ArrowWidth = 0;  // and that of submenu arrows, when shown and when hidden
  int NarrowArrow = 0;
  int IconColumn = 0;  // grows as the items are measured
  int IconPad = 0;
  int TitleIndent = 0;
  int TitleHeight = 0;
  int SeparatorThickness = 0;
  int SeparatorPad = 0;
  int ShortcutGap = 0;
};

// The look of one level of a menu. Each window has its own copy: the first of the default look,
// and every submenu of its parent's.
class TQuickMenuProp : public MenuColorsAndSizes {
 public:
  // Where the colours of separators and disabled text come from.
  enum class ColorMode { Black, Tinted, Keep };

  void Assign(const TQuickMenuProp& source);
  void LoadDefaults();
  void SetMetrics(float scale);

  void SetColors(TColor background, TColor highlight, ColorMode mode);
  void SetColorSet(TColor background, TColor highlight, TColor text, TColor highlightText,
                   ColorMode mode);
  // A dark menu with text in `base`, as a button opens it.
  void SetColorsFromBase(TColor base, TColor highlight);
  // Dims all text to `amount` 256ths of its contrast.
  void BlendColors(int amount);

  const TQuickFont& CaptionFont(const TMenuItem& item) const {
    return item.Default() ? DefaultFont : TextFont;
  }

  TQuickFont TextFont;
  TQuickFont DefaultFont;  // of the default item
  TQuickFont SmallFont;    // of titles
  TQuickFont ShortcutFont;
  TQuickFont GlyphFont;       // marks and icons
  TQuickFont SmallGlyphFont;  // marks that an item names by their character
};

// Exists between InitQuickPopup() and DoneQuickPopup(). Change it in place.
TQuickMenuProp& DefaultMenuLook();

enum class MenuFade { None, Stepped, Animated };
inline constinit MenuFade MenuFadeMode = MenuFade::None;

// Follows the user's settings, and whether the desktop can show translucent windows.
void UpdateMenuFadeMode();

// For InitQuickPopup() and DoneQuickPopup().
void CreateDefaultMenuLook();
void FreeDefaultMenuLook();

}  // namespace tidewell
