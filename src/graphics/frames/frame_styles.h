#pragma once

// The names for the looks of buttons, boxes and panels.

#include <array>
#include <cstdint>

#include "abi/flags.h"

namespace tidewell {

enum TBtnFrameStyle : std::uint8_t {
  FS_Bitmap,
  FS_Transparent,
  // Drawn pixel by pixel: DrawCanvasBtnFrame.
  FS_Brel3D,
  FS_Brel3D2,
  FS_BrelFlat,
  FS_BrelFlat2,
  FS_BrelGradient,
  FS_Raised,
  FS_Engraved,
  FS_Plain,
  FS_FlatBorder,
  FS_Glass,
  FS_Glass2,
  FS_BrelFlatOld,
  // Drawn as paths: DrawBtnFrame.
  FS_VectorTransparent,
  FS_Sober,
  FS_SoberCombo,
  FS_SoberDarkBottom,
  FS_SoberFlat,
  FS_SoberLight,
  FS_SoberLightFill,
  FS_SoberGlass,
  FS_SoberPlain,
  FS_Pad,
  FS_TitleBar,
  FS_DigiWheel,
  FS_SoberSunken,
  FS_SoberOutline,
  FS_SoberOutlineColor,
  FS_SoberOutlineTransparent,
  FS_SoberOutlineSwitch,
  FS_SoberOutlineFill,
  FS_SoberPlainFadeIn,
  FS_Channel,
  FS_PanelTab,
  FS_DistinctArrow,
  FS_ColorBtn,
  FS_Pad2Color,
};

constexpr bool IsVectorStyle(TBtnFrameStyle style) { return style >= FS_VectorTransparent; }
constexpr bool IsOutlineStyle(TBtnFrameStyle style) {
  return style >= FS_SoberOutline && style <= FS_SoberOutlineFill;
}

// _H suits the ends of a horizontal shape, _V those of a vertical one.
enum TBtnCornerStyle : std::uint8_t {
  BC_Square,
  BC_Rounded_Light,
  BC_Rounded_Medium,
  BC_Rounded_Full,
  BC_Rounded_Full_MoreRoom,
  BC_Rounded_Full_H,
  BC_Rounded_Full_V,
  BC_Rounded_Rel_Light,
  BC_Balloon_Light,
  BC_Balloon_Medium,
  BC_Balloon_Full,
  BC_CRT,
  BC_Pad_Soft,
  BC_Pad_Light,
  BC_Pad_Medium,
  BC_Pad_Full,
  BC_Pad_Cut,
  BC_Bulge_H,
  BC_Bulge_V,
  BC_Drop_H,
  BC_Drop_V,
  BC_Bean,
  BC_Bean_H,
  BC_Bean_V,
  BC_Bean_Alt_H,
  BC_Cushion_Light_H,
  BC_Cushion_Medium_H,
  BC_Drop_In_H,
  BC_Arrow_In_H,
  BC_Arrow_In_V,
  BC_Arrow_Out_H,
  BC_Arrow_Out_V,
  BC_Skew_H,
  BC_Skew_V,
  BC_AltSkew_H,
  BC_AltSkew_V,
  BC_SharpSkew_H,
  BC_SharpSkew_V,
};

// Clockwise from the top left.
using TBtnCorners = std::array<TBtnCornerStyle, 4>;

constexpr TBtnCorners AllCorners(TBtnCornerStyle style) { return {style, style, style, style}; }
constexpr void SetAllCorners(TBtnCorners& corners, TBtnCornerStyle style) { corners.fill(style); }
constexpr void SetCorner(TBtnCorners& corners, int index, TBtnCornerStyle style) {
  corners[index] = style;
}
constexpr void ClearCorners(TBtnCorners& corners) { corners.fill(BC_Square); }

// In place of corners: the frame follows the path that the renderer already holds.
inline constexpr TBtnCorners kCornersOfCurrentPath = AllCorners(TBtnCornerStyle{255});

// Each of these names one combination of the flags below.
enum TQuickBorderStyle : std::uint8_t {
  bsNone,
  bsUnknown,
  bsRaised,
  bsRounded,
  bsBlack,
  bsSingle,
  bsFlatSingle,
  bsOpaqueSingle,
  bsMiterSingle,
  bsOpaqueMiterSingle,
  bsColorSingle,
  bsColorMiterSingle,
  bsRoomSingle,
  bsDouble,
  bsFlatDouble,
  bsOpaqueDouble,
  bsMiterDouble,
  bsColorDouble,
  bsOutlineDouble,
  bsOpaqueDoubleAlt,
};

enum TQuickBorderFlag : std::uint16_t {
  bsxSingle = 0x1,
  bsxDouble = 0x2,
  bsxDoubleAlt = 0x4,
  bsxDoubleOutline = 0x8,
  bsxRoom = 0x10,  // leaves the space but draws nothing
  bsxOpaque = 0x20,
  bsxColor = 0x40,  // a shade of the face, not of the background
  bsxMiter = 0x80,
  bsxBlackFill = 0x100,
  bsxGradient = 0x200,
  bsxOldRaised = 0x400,
  bsxOldFlat = 0x800,
  bsxOldRounded = 0x1000,
};
using TQuickBorderStyleEx = Flags<TQuickBorderFlag>;

inline constexpr TQuickBorderStyleEx kDoubleBorders{bsxDouble, bsxDoubleAlt, bsxDoubleOutline};

TQuickBorderStyleEx BorderStyleToEx(TQuickBorderStyle style);
// bsUnknown for a combination without a name.
TQuickBorderStyle BorderStyleFromEx(TQuickBorderStyleEx border);
// In line widths: 0, 1 or 2.
int BorderWidthFromEx(TQuickBorderStyleEx border);

enum TTextAlign : std::uint8_t {
  ttaTopLeft,
  ttaTop,
  ttaTopRight,
  ttaRight,
  ttaBottomRight,
  ttaBottom,
  ttaBottomLeft,
  ttaLeft,
  ttaCenter,
  ttaBitmapLeft,
  ttaBitmapRight,
  ttaBitmapTop,
  ttaBitmapBottom,
};

}  // namespace tidewell
