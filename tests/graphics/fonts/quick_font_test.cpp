/*
 * Tests the font object: how it limits its parameters, when it tells its listener of a change, how
 * names select presets or files, and how it measures text. Setting a name first looks for a
 * preset, which brings a whole style, and otherwise for a file. Many expected widths rest on the
 * glyph font P_QVGlyphs, whose even metrics make them easy to work out.
 */
#include "graphics/fonts/quick_font.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/fonts/font_presets.h"
#include "platform/gui/font.h"

namespace tidewell {
namespace {

// A negative height loses its sign, and the result is held between 1 and 1000. Size is in points
// at 96 pixels an inch, so 9 points give 9 * 96 / 72 = 12 pixels.
TEST(QuickFont, KeepsItsParametersInRange) {
  TQuickFont font;
  EXPECT_EQ(font.Size(), 12);
  for (const auto& [given, kept] : {std::pair{-12.f, 12}, {0.f, 1}, {0.4f, 1}, {5000.f, 1000}}) {
    font.SetHeight(given);
    EXPECT_EQ(font.Height(), kept);
  }
  font.SetSize(9);
  EXPECT_EQ(font.Height(), 12);
  font.SetWeightAspect(-1);
  EXPECT_EQ(font.WeightAspect(), 0);
}

TEST(QuickFont, NotifiesOfRealChangesAndFollowsThemAtOnce) {
  TQuickFont font;
  font.SetName(L"P_QVGlyphs");
  std::vector<int> widths;
  // Measures within the notification, which shows that the new value is already in force when the
  // listener hears of it.
  font.OnChange = [&](TQuickFont& sender) { widths.push_back(sender.MeasureText(L"aa").Width); };
  font.SetHeight(16);
  font.SetColor(kNoFontColor);
  font.SetXSpacing(0.2);
  EXPECT_TRUE(widths.empty());
  font.SetColor(clBlack);
  font.SetHeight(5);
  font.SetAspect(2);
  // One width for each real change: 33 after the colour, 11 at height 5 and 21 at twice the
  // aspect. The three calls before them report nothing.
  EXPECT_EQ(widths, (std::vector{33, 11, 21}));
}

// Preset names ignore case, and the font takes the preset's own spelling. The style replaces what
// was set, so the italic goes back to 0, but the colour stays. Parameters need storing only once
// the font no longer names a preset; the copy then keeps height 9 and the colour, although its
// face has changed.
TEST(QuickFont, APresetBringsItsStyleButNoColour) {
  TQuickFont font;
  EXPECT_EQ(font.GetColorARGB().Bits, 0xFFFFFFFF);
  font.SetColor(TColor{0x30A8FF});
  font.SetItalic(1);
  font.SetName(L"p_smallbold");
  EXPECT_EQ(font.Name(), L"P_SmallBold");
  EXPECT_FALSE(font.IsParamsStored());
  EXPECT_EQ(font.Height(), 9);
  EXPECT_EQ(font.Italic(), 0);
  EXPECT_EQ(font.XSpacing(), 0.6499999761581421);
  EXPECT_EQ(font.GetColorARGB().Bits, 0xFFFFA830);

  TQuickFont copy;
  copy.AssignFont(font);
  copy.SetName(L"OpenSans-CondLight");
  EXPECT_TRUE(copy.IsParamsStored());
  EXPECT_EQ(copy.Color(), font.Color());
  EXPECT_EQ(copy.Height(), 9);
  EXPECT_LT(copy.MeasureText(L"FILTER").Width, font.MeasureText(L"FILTER").Width);
}

// The listener runs when the file has changed but the name has not, so it hears the old name with
// the new path. Code that reads the name there must allow for that.
TEST(QuickFont, ANewFileIsAnnouncedUnderTheOldName) {
  TQuickFont font;
  std::vector<std::wstring> heard;
  font.OnChange = [&](TQuickFont& sender) {
    heard.push_back(sender.Name() + L" " + sender.FilePath());
  };
  const std::wstring arial = font.FilePath();
  font.SetName(L"OpenSans-CondLight");
  EXPECT_NE(font.FilePath(), arial);
  EXPECT_EQ(heard, (std::vector<std::wstring>{L"arial " + font.FilePath()}));
  EXPECT_EQ(font.Name(), L"OpenSans-CondLight");
}

// An empty name is no file to look for, so the path becomes empty, and the library's substitute
// face draws.
TEST(QuickFont, AnEmptyNameEmptiesTheFile) {
  TQuickFont font;
  font.SetName(L"P_QVGlyphs");
  int changes = 0;
  font.OnChange = [&](TQuickFont&) { ++changes; };
  font.SetName(L"");
  EXPECT_EQ(font.Name(), L"");
  EXPECT_EQ(font.FilePath(), L"");
  EXPECT_EQ(changes, 1);
  EXPECT_GT(font.MeasureText(L"Delay").Width, 0);
  font.SetName(L"");
  EXPECT_EQ(changes, 1);
}

// The second name differs only in case and must replace the first, so the lookup by the first
// spelling gives height 30. The store takes over ownership of the font.
TEST(QuickFont, APresetReplacesItsNamesake) {
  for (const auto& [name, height] : {std::pair{L"P_Mine", 20.f}, {L"p_MINE", 30.f}}) {
    auto font = std::make_unique<TQuickFont>();
    font->SetHeight(height);
    StoreAsPreset(name, std::move(font));
    EXPECT_EQ(FindFontPreset(L"P_Mine")->Height(), height);
  }
}

TEST(QuickFont, ImitatesPlatformFonts) {
  const struct {
    const wchar_t* Family;
    int Height;
    TFontStyles Style;
    std::wstring Name;
    float NewHeight;
  } cases[] = {
      {L"Tahoma", -9, fsBold, L"P_SmallBold", 9},  {L"Tahoma", -10, fsBold, L"P_Small", 9},
      {L"Tahoma", -12, {}, L"P_Normal", 11},       {L"Tahoma", -13, {}, L"Tahoma", 13},
      {L"MS Sans Serif", 20, {}, L"P_Normal", 11}, {L"Arial", -12, fsBold, L"P_NormalBold", 11},
      {L"Arial", -12, {}, L"Arial", 13},           {L"Segoe UI", -10, {}, L"segoeui", 9}};
  TFont platform;
  for (const auto& [family, height, style, name, newHeight] : cases) {
    platform.Name = family;
    platform.Height = height;
    platform.Style = style;
    // A new font for each case, since a name taken from one case would affect how the next is
    // synchronised.
    const auto font = TQuickFont::CreateOwned();
    font->SyncWithPlatformFont(&platform);
    EXPECT_EQ(font->Name(), name);
    EXPECT_EQ(font->Height(), newHeight) << name;
  }

  TQuickFont font;
  platform.Style = {fsBold, fsItalic};
  font.AssignPlatformFont(platform);
  // Assigning directly turns bold into a weight of one third and italic into a slant of 0.5, where
  // the synchronising above picks a preset instead.
  EXPECT_EQ(font.Weight(), 0.33333334f);
  EXPECT_EQ(font.Italic(), 0.5f);
  EXPECT_EQ(font.Aspect(), 1);
}

// A null platform font is accepted and changes nothing. Black is taken because the font has no
// colour yet; white comes too late, as the colour is no longer missing. The height stays at its
// initial 16.
TEST(QuickFont, ANamedFontTakesOnlyAMissingColourFromThePlatform) {
  TQuickFont font;
  TFont platform;
  font.SyncWithPlatformFont(nullptr);
  for (const TColor color : {clBlack, clWhite}) {
    platform.Color = color;
    font.SyncWithPlatformFont(&platform);
    EXPECT_EQ(font.Color(), clBlack);
  }
  EXPECT_EQ(font.Height(), 16);
}

// A glyph font's body and capitals are half its height.
TEST(QuickFont, DerivesRowHeightsAndTheItalicShiftFromItsMetrics) {
  TQuickFont font;
  font.SetName(L"P_QVGlyphs");
  font.SetHeight(20);
  EXPECT_EQ(font.GetLineHeight(0.5f), 13);
  EXPECT_EQ(font.GetLineHeight(1), 25);
  EXPECT_EQ(font.GetItalicShift(), 0);
  font.SetItalic(0.5f);
  // At height 20 the capitals are 10 high, which with a slant of 0.5 gives about -0.87.
  EXPECT_NEAR(font.GetItalicShift(), -10 * std::tan(0.5) / (2 * std::numbers::pi), 1e-5);
}

// Measuring from the origin asks for a box back, draws nothing and clears the bits 0x2DFB.
TEST(QuickFont, MeasuringFromTheOriginDropsEveryPlacementBit) {
  // Each pair is the flags given and the flags sent. 0x3FFF without 0x2DFB leaves 0x1204, and
  // adding 0x180000 gives 0x181204. Where 0x200000 is given, only 0x80000 is added: 0x208400 loses
  // 0x400 and becomes 0x288000.
  const std::pair<std::uint32_t, std::uint32_t> cases[] = {{0, 0x180000},
                                                           {0x3FFF, 0x181204},
                                                           {0x208400, 0x288000},
                                                           {0x2048020, 0x21C8000},
                                                           {0x100000, 0x180000}};
  for (const auto& [given, sent] : cases) {
    EXPECT_EQ(OpenEndedMeasureFlags(TTextFlags::FromBits(given)).Bits(), sent) << given;
  }
}

TEST(QuickFont, MeasuresFromTheOriginWhateverThePlacement) {
  TQuickFont font;
  font.SetName(L"P_QVGlyphs");
  // The offset and the placement flags would move the text when drawn, but must not enter its
  // extent: two glyphs of 16 stay 32 wide and 16 high.
  font.SetYOffset(5);
  const TTextFlags placed = TextFlags::Right | TextFlags::CenterV | TextFlags::FillWidth;
  const TextExtent extent = font.MeasureTextExtent(L"--", placed, true);
  EXPECT_EQ(extent.Width, 32);
  EXPECT_EQ(extent.Height, 16);
  EXPECT_EQ(font.MeasureTextExtent(L"-", TextFlags::ReturnInk).Width, 8);
  EXPECT_EQ(font.MeasureTextExtent(L"-", TextFlags::ReturnInk, true).Width, 12);

  // Whole pixels are rounded up, so that the text fits in the width given.
  font.SetHinting(QFH_None);
  font.SetAspect(1.275f);
  const TextExtent exact = font.MeasureTextExtent(L"-", TextFlags::ReturnInk, true);
  EXPECT_NEAR(exact.Width, 12 * 1.275, 1e-4);
  // 12 * 1.275 is 15.3, so the whole width is 16; rounding to the nearest would give 15 and cut
  // the text.
  EXPECT_EQ(font.MeasureText(L"-", TextFlags::ReturnInk).Width, 16);
}

}  // namespace
}  // namespace tidewell
