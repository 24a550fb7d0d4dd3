#include "graphics/fonts/font_files.h"

#include <fstream>

#include <gtest/gtest.h>

#include "graphics/fonts/font_presets.h"
#include "support/private_registry.h"
#include "support/temp_folder.h"

namespace tidewell {
namespace {

class FontFilesTest : public testing::Test {
 protected:
  ~FontFilesTest() override {
    DoneQuickFonts();
    InitQuickFonts();
  }

  std::wstring Touch(const std::filesystem::path& name) const {
    std::filesystem::create_directories((folder_ / name).parent_path());
    std::ofstream file(folder_ / name);
    return (folder_ / name).wstring();
  }

  TempFolder folder_;
};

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
  font.SetName(L"Alpha Bold");
  EXPECT_EQ(font.FilePath(), InFirstFontFolder(L"Alpha Bold.ttf"));
}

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
  const auto resolve = [] {
    ClearFontFolders();
    InitFontFolders();
    return ResolveFontFile(L"marks.qvfont");
  };
  const std::filesystem::path current = std::filesystem::current_path();
  std::filesystem::current_path(folder_.Path());
  EXPECT_EQ(resolve(), InFirstFontFolder(L"marks.qvfont"));

  // The shipped fonts do not depend on the current directory either.
  DoneQuickFonts();
  InitQuickFonts();
  const TQuickFont& text = *FindFontPreset(L"P_Normal");
  EXPECT_LT(text.MeasureText(L"iii").Width, text.MeasureText(L"WW").Width);
  std::filesystem::current_path(current);

  user.Set(LR"(Software\Halvorn\Shared\Paths)", L"Shared DLLs", folder_.Path().wstring());
  EXPECT_EQ(resolve(), artwork);
}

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

}  // namespace
}  // namespace tidewell
