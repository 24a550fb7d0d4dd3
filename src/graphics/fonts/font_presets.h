#pragma once

// The named fonts of the toolkit: P_SmallBold, P_Small, P_Tiny, P_Tiny2, P_Normal, P_NormalLight,
// P_NormalBold, P_Large, P_LargeBold, P_TitleBar, P_LargeTitleBar, P_DigitWheel, P_Monospaced,
// P_QVGlyphs and P_WebSymbols. TQuickFont::SetName copies one.

#include <memory>
#include <string_view>

#include "graphics/fonts/quick_font.h"

namespace tidewell {

// Reads the installed fonts, loads the font library and builds the presets. Does nothing when they
// are already there.
void InitQuickFonts();
void DoneQuickFonts();

// Letter case is ignored. Nil when there is no such preset.
const TQuickFont* FindFontPreset(std::wstring_view name);

// Gives the font this name and keeps it, in place of any preset of the same name.
void StoreAsPreset(std::wstring_view name, std::unique_ptr<TQuickFont> font);

}  // namespace tidewell
