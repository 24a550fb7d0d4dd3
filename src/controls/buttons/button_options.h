#pragma once

#include <cstdint>

#include "abi/color.h"
#include "abi/flags.h"
#include "graphics/frames/frame_styles.h"

namespace tidewell {

// Those marked "kept" are stored for the button's owner and change nothing in the button.
enum TTransBtnOption : std::uint32_t {
  tbDirectClick = 1u << 0,         // clicks on the press, not on the release
  tbNoRelease = 1u << 1,           // once down, a click does not bring it up
  tbNoLostFocus = 1u << 2,         // stays pressed while the pointer strays outside
  tbShowPressed = 1u << 3,         // the content sinks while it is down
  tbShowDisabled = 1u << 4,        // the caption looks disabled
  tbOnOver = 1u << 5,              // shows the hover, and a release leaves it down
  tbHasDownGlyph = 1u << 6,        // the strip has this cell after the normal one,
  tbHasDisabledGlyph = 1u << 7,    // then this one,
  tbHasOnOverGlyph = 1u << 8,      // then this one
  tbAutoOnOverGlyph = 1u << 9,     // kept
  tbAutoDisabledGlyph = 1u << 10,  // kept
  tbAutoSize = 1u << 11,           // an FS_Bitmap button takes the size of its glyph
  tbBorder = 1u << 12,             // the pixel styles draw their border
  tbFocusParent = 1u << 13,
  tbTransparent = 1u << 14,
  tbOwnPopupProp = 1u << 15,        // its menu takes its colours
  tbFlatCornersOnPopup = 1u << 16,  // squares the corners on which its menu joins
  tbHiddenAnim = 1u << 17,          // animates also while hidden
  tbDownArrow = 1u << 18,
  tbHighlight = 1u << 19,       // the caption stands out while it is down or shows the hover
  tbCanEdit = 1u << 20,         // kept
  tbSplitList = 1u << 21,       // kept
  tbGlyphFromValue = 1u << 22,  // kept
  tbNoText = 1u << 23,          // kept
  tbLeftPopupAlign = 1u << 24,  // kept
  tbTextFillWidth = 1u << 25,
  tbTextCenterUpper = 1u << 26,
  tbTextCenterGlyph = 1u << 27,
  tbTextMidEllipsis = 1u << 28,
  tbNoAutoMargins = 1u << 29,   // the content has the whole frame, corners and all
  tbTrashGlyph = 1u << 30,      // kept
  tbLightenCaption = 1u << 31,  // the effect lightens the caption instead of blending it
};
using TTransBtnOptions = Flags<TTransBtnOption>;

enum TTransBtnOption2 : std::uint8_t {
  tbStayDown = 0x1,
  tbSorted = 0x2,            // kept
  tbNoTree = 0x4,            // kept
  tbKeepStateOnPopup = 0x8,  // does not go down while its menu is open
};
using TTransBtnOptions2 = Flags<TTransBtnOption2>;

struct TButtonLook {
  TBtnFrameStyle Style = FS_Bitmap;
  TBtnCorners Corners = AllCorners(BC_Square);
  TQuickBorderStyleEx BorderStyleEx = bsxDouble;
  TTextAlign TextAlign = ttaCenter;  // the glyph sits opposite the caption
  int Spacing = 2;                   // between the content's edge, the glyph and the caption
  TColor ExtraColor;  // the second colour of some frames; a see-through button's highlighted text
  int QVIndex = 0;    // the button's first cell in the glyph strip

  friend bool operator==(const TButtonLook&, const TButtonLook&) = default;
};

}  // namespace tidewell
