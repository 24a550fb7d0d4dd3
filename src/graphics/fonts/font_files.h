#pragma once

// Where font files are: the fonts installed in Windows, and the folders that are searched.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/font.h"

namespace tidewell {

// One installed face.
struct TFontRecord {
  std::wstring Family;
  std::wstring FileName;  // usually without a folder
  TFontStyles Style;

  friend bool operator==(const TFontRecord&, const TFontRecord&) = default;
};

using TFontArray = std::vector<TFontRecord>;

// The faces in one entry of Windows' font list, such as "Cambria & Cambria Math (TrueType)". None
// unless they are outline fonts.
TFontArray ParseFontListEntry(std::wstring entry, const std::wstring& fileName);

void BuildInstalledFontList();
void ClearInstalledFontList();
const TFontArray& InstalledFonts();

// The face of exactly this family in this style, or else in the nearest. Nil for an unknown family.
const TFontRecord* FindInstalledFont(std::wstring_view family, TFontStyles style,
                                     std::span<const TFontRecord> fonts = InstalledFonts());

// Adds Windows' font folder, then the shared artwork's.
void InitFontFolders();
void AddFontFolder(std::wstring path);
void ClearFontFolders();

// The path that a file of this name would have in the first font folder.
std::wstring InFirstFontFolder(std::wstring_view fileName);

// The path of a font file named with or without folder and extension. One that is nowhere is placed
// in the first folder, and the font library finds a substitute.
std::wstring ResolveFontFile(std::wstring_view name);

// Whether the file holds a glyph font of our own text format, which begins with the word "qvfont".
bool IsGlyphFontFile(const std::wstring& path);

}  // namespace tidewell
