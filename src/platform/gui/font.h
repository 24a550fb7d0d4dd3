#pragma once

#include <cstdint>
#include <string>

#include "abi/flags.h"
#include "platform/gui/system_colors.h"

namespace tidewell {

enum TFontStyle : std::uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = Flags<TFontStyle>;

// The font that a control names or inherits from its parent. It only describes: text is drawn with
// a TQuickFont, which can take its settings from one of these.
struct TFont {
  std::wstring Name = L"Tahoma";
  int Height = -11;  // in pixels; negative for the em size, as in GDI
  TFontStyles Style;
  TColor Color = clWindowText;
};

}  // namespace tidewell
