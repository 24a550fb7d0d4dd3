/*
 * Tests how a font name becomes a file: through the list of installed fonts in the registry,
 * through the font folders, and through the presets built from what was found. Private registry
 * keys and a temporary folder stand in for the machine's own. Files made by Touch are empty, since
 * these lookups go by name. Folders are read when the library starts, so a test changes them,
 * reloads and then looks at paths, and the fixture reloads everything afterwards.
 */
#include "graphics/fonts/font_files.h"

#include <cstdint>
#include <fstream>

#include <gtest/gtest.h>

#include "core/base/paths.h"
#include "graphics/env/quick_cursors.h"
#include "graphics/fonts/font_presets.h"
#include "support/private_registry.h"
#include "support/temp_folder.h"

namespace tidewell {
namespace {

// These reload the font library, which the cursor font, kept between builds, must not live through.
class FontFilesTest : public testing::Test {
 protected:
  FontFilesTest() { FreeQuickCursors(); }
  ~FontFilesTest() override {
    // The library must be back before the cursors are made, as they are drawn with one of its
    // fonts. This body runs before folder_ is destroyed, so the library is unloaded while the
    // folder still exists.
    DoneQuickFonts();
    InitQuickFonts();
    CreateQuickCursors();
  }

  // Makes an empty file, with its parent folders, and returns its full path for comparison with a
  // resolved one.
  std::wstring Touch(const std::filesystem::path& name) const {
    std::filesystem::create_directories((folder_ / name).parent_path());
    std::ofstream file(folder_ / name);
    return (folder_ / name).wstring();
  }

  TempFolder folder_;
};

// An entry counts only if its name ends in a type such as (TrueType) and its file is an outline
// font, so Raster and vector.fon are left out. Style words at the end of a name become the style.
// One entry can name several faces, parted by &, each with the same file; the doubled && adds no
// empty face.
TEST_F(FontFilesTest, ReadsTheOutlineFontsOfTheFontList) {
  const PrivateRegistry machine(HKEY_LOCAL_MACHINE);
  BuildInstalledFontList();
  EXPECT_TRUE(InstalledFonts().empty());

  const wchar_t* key = LR"(Software\Microsoft\Windows NT\CurrentVersion\Fonts)";
  const std::wstring plain = Touch(L"plain.ttf");
  machine.Set(key, L"Alpha (TrueType)", plain);
  machine.Set(key, L"Alpha Bold Italic (OpenType)", L"alphabi.OTF");
  machine.Set(key, L"Beta Bold & Beta Math && Gamma (TrueType)", L"beta.ttc");
  machine.Set(key, L"Raster", L"raster.ttf");
  machine.Set(key, L"Vector (TrueType)", L"vector.fon");
  BuildInstalledFontList();
  EXPECT_EQ(InstalledFonts(), (TFontArray{{L"Alpha", plain, {}},
                                          {L"Alpha", L"alphabi.OTF", {fsBold, fsItalic}},
                                          {L"Beta", L"beta.ttc", fsBold},
                                          {L"Beta Math", L"beta.ttc", {}},
                                          {L"Gamma", L"beta.ttc", {}}}));

  TQuickFont font;
  font.SetName(L"Alpha");
  EXPECT_EQ(font.FilePath(), plain);
  // The list holds this face as family Alpha with a style, so the full name is not found there and
  // is taken as a file name in the first font folder.
  font.SetName(L"Alpha Bold");
  EXPECT_EQ(font.FilePath(), InFirstFontFolder(L"Alpha Bold.ttf"));
}

// An exact style wins wherever it stands in the list. Otherwise plain Heavy gives the bold face,
// Slim in bold italic gives the plain one, and Slim in bold gives the italic one. Family names are
// compared with case, and an unknown family gives null.
TEST(InstalledFonts, GivesTheExactStyleOrTheNearest) {
  const TFontArray fonts{{L"Heavy", L"bi", {fsBold, fsItalic}},
                         {L"Heavy", L"b", fsBold},
                         {L"Heavy", L"i", fsItalic},
                         {L"Slim", L"i", fsItalic},
                         {L"Slim", L"plain", {}}};
  EXPECT_EQ(FindInstalledFont(L"Heavy", fsItalic, fonts), &fonts[2]);
  EXPECT_EQ(FindInstalledFont(L"Heavy", {}, fonts), &fonts[1]);
  EXPECT_EQ(FindInstalledFont(L"Slim", {fsBold, fsItalic}, fonts), &fonts[4]);
  EXPECT_EQ(FindInstalledFont(L"Slim", fsBold, fonts), &fonts[3]);
  EXPECT_EQ(FindInstalledFont(L"slim", {}, fonts), nullptr);
}

// With a.ttf in folders 1 and 3 the first folder wins; with b.otf in 2 and 3 the last one does. A
// name without an extension gets .ttf. A path that does not exist is looked up by its file name,
// and if that fails too the result is a path in the first folder, whether or not a file is there.
TEST_F(FontFilesTest, LooksInTheFirstFolderThenFromTheLastOne) {
  ClearFontFolders();
  for (const char* name : {"1", "2", "3"}) AddFontFolder((folder_ / name).wstring());
  Touch(LR"(3\a.ttf)");
  const std::wstring first = Touch(LR"(1\a.ttf)");
  EXPECT_EQ(ResolveFontFile(L"a"), first);
  Touch(LR"(2\b.otf)");
  const std::wstring last = Touch(LR"(3\b.otf)");
  EXPECT_EQ(ResolveFontFile(L"b.otf"), last);
  EXPECT_EQ(ResolveFontFile(LR"(Q:\gone\b.otf)"), last);
  EXPECT_EQ(ResolveFontFile(LR"(Q:\gone\c)"), (folder_ / LR"(1\c.ttf)").wstring());
}

TEST_F(FontFilesTest, TakesArtworkFromTheSharedFolderAndNeverFromTheCurrentOne) {
  const std::wstring artwork = Touch(LR"(Artwork\Fonts\marks.qvfont)");
  const PrivateRegistry user;
  // The shared folder is read when the folder list is built, so each lookup rebuilds the list
  // first.
  const auto resolve = [] {
    ClearFontFolders();
    InitFontFolders();
    return ResolveFontFile(L"marks.qvfont");
  };
  const std::filesystem::path current = std::filesystem::current_path();
  // The current folder now contains Artwork\Fonts\marks.qvfont, so a lookup relative to it would
  // succeed. The result must still be the path in the first font folder.
  std::filesystem::current_path(folder_.Path());
  EXPECT_EQ(resolve(), InFirstFontFolder(L"marks.qvfont"));

  // The shipped fonts do not depend on the current directory either.
  DoneQuickFonts();
  InitQuickFonts();
  const TQuickFont& text = *FindFontPreset(L"P_Normal");
  EXPECT_LT(text.MeasureText(L"iii").Width, text.MeasureText(L"WW").Width);
  // Restored before the fixture ends, because Windows does not delete a folder that is a process's
  // current one.
  std::filesystem::current_path(current);

  user.Set(LR"(Software\Halvorn\Shared\Paths)", L"Shared DLLs", folder_.Path().wstring());
  EXPECT_EQ(resolve(), artwork);
}

// With the light face at hand P_NormalLight uses it at weight 0; without it the preset thins the
// shipped face to -0.2. The folder is added between unloading and loading, because the presets
// choose their files while loading.
TEST_F(FontFilesTest, PresetsPreferTheSystemsInterfaceFace) {
  const std::wstring regular = Touch(L"segoeui.ttf");
  const std::wstring light = Touch(L"segoeuisl.ttf");
  DoneQuickFonts();
  AddFontFolder(folder_.Path().wstring());
  InitQuickFonts();
  EXPECT_EQ(FindFontPreset(L"P_Tiny2")->FilePath(), regular);
  EXPECT_EQ(FindFontPreset(L"P_Tiny2")->XSpacing(), 2);
  EXPECT_EQ(FindFontPreset(L"P_Large")->Aspect(), 1);
  EXPECT_EQ(FindFontPreset(L"P_NormalLight")->FilePath(), light);
  EXPECT_EQ(FindFontPreset(L"P_NormalLight")->Weight(), 0);
}

// Without the system's interface face the presets imitate it with the faces that we ship.
TEST_F(FontFilesTest, PresetsMakeDoWithTheShippedFaces) {
  DoneQuickFonts();
  AddFontFolder(folder_.Path().wstring());
  InitQuickFonts();
  constexpr wchar_t kOpenSans[] = L"OpenSans-Regular.ttf";
  const struct {
    const wchar_t* Name;
    const wchar_t* File;
    float Height, Weight;
    // Compared exactly as a double. Values such as 0.6499999761581421 are the float 0.65 widened
    // to double, so writing 0.65 here would fail, while 0.3 is held as a double from the start.
    double XSpacing;
    float Aspect = 1, Sharpness = 1;
    TQFFilter Filter = QFF_Default;
    TQFHinting Hinting = QFH_Default;
    std::uint32_t Options = 0;
  } presets[] = {
      {L"P_SmallBold", kOpenSans, 9, 0.65f, 0.6499999761581421},
      {L"P_Small", kOpenSans, 9, 0.1f, 0.3},
      {L"P_Tiny", L"tahoma.ttf", 7, 0.7f, 1.7, 0.8f, 1.5f},
      {L"P_Tiny2", L"tahoma.ttf", 7, 0.7f, 1.7, 0.9f, 1.5f},
      {L"P_Normal", kOpenSans, 11, -0.075f, 0, 0.96f},
      {L"P_NormalLight", kOpenSans, 11, -0.2f, -0.20000000298023224, 0.96f},
      {L"P_NormalBold", kOpenSans, 11, 0.5f, 0.5, 0.96f},
      {L"P_Large", kOpenSans, 13, -0.075f, 0, 0.96f},
      {L"P_LargeBold", kOpenSans, 13, 0.5f, 0.5, 0.96f},
      {L"P_TitleBar", kOpenSans, 11, 0.5f, 0.5, 0.96f},
      {L"P_LargeTitleBar", kOpenSans, 13, 0.5f, 0.5, 0.96f},
      {L"P_DigitWheel", L"OpenSans-CondLight.ttf", 18, 0.2f, 0.20000000298023224},
      {L"P_Monospaced", L"lucon.ttf", 11, 0, 0},
      {L"P_QVGlyphs", L"QVGlyphsEx.qvfont", 16, 0, 0, 1, 1, QFF_Sharper, QFH_Internal, 0x20},
      {L"P_WebSymbols", L"WebSymbols-Regular.otf", 16, 0, 0, 1, 1, QFF_Sharper, QFH_Internal,
       0x120},
  };
  for (const auto& preset : presets) {
    SCOPED_TRACE(preset.Name);
    const TQuickFont* font = FindFontPreset(preset.Name);
    // Stops at a missing preset, since the checks below read through the pointer.
    ASSERT_TRUE(font);
    EXPECT_EQ(font->Name(), preset.Name);
    EXPECT_EQ(FileNameOf(font->FilePath()), preset.File);
    EXPECT_EQ(font->Height(), preset.Height);
    EXPECT_EQ(font->Weight(), preset.Weight);
    EXPECT_EQ(font->XSpacing(), preset.XSpacing);
    EXPECT_EQ(font->Aspect(), preset.Aspect);
    EXPECT_EQ(font->Sharpness(), preset.Sharpness);
    EXPECT_EQ(font->Filter(), preset.Filter);
    EXPECT_EQ(font->Hinting(), preset.Hinting);
    EXPECT_EQ(font->Options().Bits(), preset.Options);
    EXPECT_EQ(font->WeightAspect(), 0);
    EXPECT_EQ(font->Italic(), 0);
    EXPECT_EQ(font->YSpacing(), 1);
    EXPECT_EQ(font->MaxXSpacing(), 8);
  }
}

}  // namespace
}  // namespace tidewell
