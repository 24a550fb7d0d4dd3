/*
 * Builds the toolkit's named fonts and looks them up without regard to letter case. InitQuickFonts
 * prepares the installed list, the library and the font folders before it creates the presets,
 * because their file names are resolved through those folders. Each preset is a TQuickFont owned
 * by one list, and TQuickFont::SetName copies from it. DoneQuickFonts undoes all this and allows a
 * later start.
 */
#include "graphics/fonts/font_presets.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/base/paths.h"
#include "graphics/fonts/font_files.h"
#include "graphics/fonts/font_library.h"

namespace tidewell {
namespace {

using PresetList = std::vector<std::unique_ptr<TQuickFont>>;

constinit PresetList presets;
constinit bool initialized = false;

PresetList::iterator PresetNamed(std::wstring_view name) {
  // Only a to z are folded, so the result does not depend on the locale; other letters must match
  // exactly.
  const auto upper = [](wchar_t c) { return c >= L'a' && c <= L'z' ? c - L'a' + L'A' : +c; };
  return std::ranges::find_if(presets, [&](const auto& preset) {
    return std::ranges::equal(preset->Name(), name, {}, upper, upper);
  });
}

struct Look {
  const wchar_t* File;
  float Height;
  float Weight = 0;
  // A member's default may use the members before it: {face, 9, 0.65f} gets a spacing of 0.65 too,
  // while {face, 9, 0.1f, 0.3} sets its own.
  double XSpacing = Weight;  // gives back the room that the weight takes
  float Aspect = 1;
  float Sharpness = 1;
};

TQuickFont& Keep(const wchar_t* name, std::unique_ptr<TQuickFont> font) {
  // The reference stays good after the move and while the list grows, because only the owning
  // pointer moves and not the font.
  TQuickFont& kept = *font;
  StoreAsPreset(name, std::move(font));
  return kept;
}

TQuickFont& Define(const wchar_t* name, const Look& look) {
  auto font = std::make_unique<TQuickFont>();
  font->SetFile(look.File);
  font->SetHeight(look.Height);
  font->SetWeight(look.Weight);
  font->SetXSpacing(look.XSpacing);
  font->SetAspect(look.Aspect);
  font->SetSharpness(look.Sharpness);
  return Keep(name, std::move(font));
}

TQuickFont& Derive(const wchar_t* name, const wchar_t* base) {
  auto font = std::make_unique<TQuickFont>();
  // Copies the base as it is now, so the base must be defined earlier and later changes to it do
  // not carry over. Storing the copy then replaces the name that came with it.
  font->SetName(base);
  return Keep(name, std::move(font));
}

void DefineGlyphs(const wchar_t* name, const wchar_t* file, Flags<FontFlags> options) {
  TQuickFont& font = Define(name, {file, 16});
  font.SetOptions(options);
  font.SetFilter(QFF_Sharper);
  font.SetHinting(QFH_Internal);
}

void DefineNormalLight() {
  TQuickFont& font = Derive(L"P_NormalLight", L"P_Normal");
  if (FileExists(InFirstFontFolder(L"segoeuisl.ttf"))) {
    font.SetFile(L"segoeuisl");
  } else {
    font.SetWeight(-0.2f);
    // Negative like the weight, so the thinner letters also move closer together.
    font.SetXSpacing(font.Weight());
  }
}

// The system's interface face where it is installed, and otherwise ours, adjusted to look like it.
void CreateFontPresets() {
  const bool hasSystemFace = FileExists(InFirstFontFolder(L"segoeui.ttf"));
  const auto either = [&](Look system, Look substitute) {
    // Both looks may use the same face variable, since it already holds the face that belongs to
    // the look chosen.
    return hasSystemFace ? system : substitute;
  };
  const wchar_t* face = hasSystemFace ? L"segoeui" : L"OpenSans-Regular";
  constexpr float kLargeHeight = 13;
  const Look bold = either({face, 11, 0.5f}, {face, 11, 0.5f, 0.5, 0.96f});

  // File, height, weight, spacing, aspect, sharpness.
  Define(L"P_SmallBold", {face, 9, 0.65f});
  Define(L"P_Small", either({face, 9, 0.1f}, {face, 9, 0.1f, 0.3}));
  Define(L"P_Tiny", either({face, 7, 1, 2, 0.8f, 1.5f}, {L"tahoma", 7, 0.7f, 1.7, 0.8f, 1.5f}));
  Derive(L"P_Tiny2", L"P_Tiny").SetAspect(0.9f);
  Define(L"P_Normal", either({face, 11}, {face, 11, -0.075f, 0, 0.96f}));
  DefineNormalLight();
  Define(L"P_NormalBold", bold);
  Derive(L"P_Large", L"P_Normal").SetHeight(kLargeHeight);
  Derive(L"P_LargeBold", L"P_NormalBold").SetHeight(kLargeHeight);
  Define(L"P_TitleBar", bold);
  Derive(L"P_LargeTitleBar", L"P_TitleBar").SetHeight(kLargeHeight);
  Define(L"P_DigitWheel", {L"OpenSans-CondLight", 18, 0.2f});
  Define(L"P_Monospaced", either({L"consola", 11}, {L"lucon", 11}));
  DefineGlyphs(L"P_QVGlyphs", L"QVGlyphsEx.qvfont", FontFlags::Glyphs);
  DefineGlyphs(L"P_WebSymbols", L"WebSymbols-Regular.otf",
               {FontFlags::Glyphs, FontFlags::Unkerned});
}

}  // namespace

void InitQuickFonts() {
  if (initialized) return;
  BuildInstalledFontList();
  LoadViduvOrizEridu();
  InitFontFolders();
  CreateFontPresets();
  initialized = true;
}

void DoneQuickFonts() {
  // The presets go first, so that their font objects are released while the library is still
  // loaded.
  presets = PresetList();
  UnloadViduvOrizEridu();
  ClearFontFolders();
  ClearInstalledFontList();
  initialized = false;
}

const TQuickFont* FindFontPreset(std::wstring_view name) {
  const auto found = PresetNamed(name);
  return found == presets.end() ? nullptr : found->get();
}

void StoreAsPreset(std::wstring_view name, std::unique_ptr<TQuickFont> font) {
  // Set directly, because SetName would look the name up and replace the font's file and
  // parameters.
  font->name_ = name;
  // Replacing destroys the old font, so pointers that FindFontPreset gave for it end here. Copies
  // made by SetName are separate and do not change.
  if (const auto old = PresetNamed(name); old != presets.end()) {
    *old = std::move(font);
  } else {
    presets.push_back(std::move(font));
  }
}

}  // namespace tidewell
