#pragma once

#include "core/base/win32.h"

#include "abi/color.h"

namespace tidewell {

// A colour property can name an entry of the user's colour scheme: 0xFF above a COLOR_ index.
constexpr TColor SystemColor(int index) { return TColor(index).WithAlpha(0xFF); }
constexpr bool IsSystemColor(TColor color) { return color.Bits >> 8 == 0xFF0000; }

inline constexpr TColor clBtnFace = SystemColor(COLOR_BTNFACE);
inline constexpr TColor clMenu = SystemColor(COLOR_MENU);
inline constexpr TColor clWindow = SystemColor(COLOR_WINDOW);
inline constexpr TColor clWindowText = SystemColor(COLOR_WINDOWTEXT);
inline constexpr TColor clSilver{0xC0C0C0};

// What a colour property stands for right now.
inline TColor ColorToRGB(TColor color) {
  return IsSystemColor(color) ? TColor{GetSysColor(color.Red())} : color;
}

// GDI reads the top byte as a palette selector, so it has to go.
inline COLORREF ToColorRef(TColor color) { return ColorToRGB(color).WithAlpha(0).Bits; }

}  // namespace tidewell
