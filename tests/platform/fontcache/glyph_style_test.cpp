/*
 * Checks how the font parameters change the drawn glyphs: size, slant, weight, hinting and
 * filters. Expected values come from the font's own proportions, and are compared either with
 * measured ink boxes or with the coverage of single rows and pixels. Each test sets params_ first,
 * and the next Draw, Measure or Metrics picks it up.
 */
#include <cmath>
#include <numbers>

#include "platform/fontcache/text_fixture.h"

namespace tidewell {
namespace {

using enum TextFlags;

// From the tables of Open Sans, in ems.
constexpr double kXHeight = 1096.0 / 2048;
constexpr double kCapHeight = 1462.0 / 2048;

// With the Baseline flag the top of the rectangle is the baseline, so letters stand on y = 60.
constexpr TRectD kOnBaseline{20, 60, 200, 80};

class GlyphStyleTest : public TextTest {
 protected:
  // Without hinting and filter the outlines keep their fractional sizes, which the tolerances
  // below rely on.
  void UseExactShapes() { params_ = {.Filter = QFF_None, .Hinting = QFH_None}; }
  TRectD InkOf(const wchar_t* text) { return Measure(text, Baseline | ReturnInk, kOnBaseline); }
};

TEST_F(GlyphStyleTest, HeightIsTheEmAndTheBodyIsTheXHeight) {
  UseExactShapes();
  params_.Height = 50;
  EXPECT_NEAR(Metrics().BodyHeight, 50 * kXHeight, 0.01);
  EXPECT_NEAR(Metrics().CapHeight, 50 * kCapHeight, 0.01);
  EXPECT_NEAR(InkOf(L"H").Height(), 50 * kCapHeight, 0.01);

  params_.Options = FontFlags::Glyphs;
  // For a glyph font the body is half the height, 25 of 50, and not the x-height, which would be
  // 26.8.
  EXPECT_EQ(Metrics().BodyHeight, 25);
  params_ = {.Height = 12};
  file_ = "fonts/QVGlyphsEx.qvfont";
  EXPECT_EQ(Metrics().BodyHeight, 6);
}

TEST_F(GlyphStyleTest, AspectStretchesAndItalicShears) {
  UseExactShapes();
  const TRectD upright = InkOf(L"H");
  const double advance = Measure(L"HH").Width();
  params_.Italic = 0.75f;
  EXPECT_NEAR(InkOf(L"H").Left, upright.Left, 1e-6);
  // The foot of the H stays on the baseline and its top moves right: 11.42 pixels of cap height
  // times 0.2965 is 3.39 pixels.
  EXPECT_NEAR(InkOf(L"H").Right - upright.Right,
              16 * kCapHeight * std::tan(0.75) / std::numbers::pi, 0.01);
  params_.Aspect = 1.5f;
  // Italic is still set, so this also shows that the slant adds nothing to the advance.
  EXPECT_NEAR(Measure(L"HH").Width(), 1.5 * advance, 1e-6);
}

TEST_F(GlyphStyleTest, WeightWidensEachStemByItsPixels) {
  UseExactShapes();
  params_.Height = 11;
  const double height = InkOf(L"o").Height();
  // Row 57 runs near the middle of the o, which is 5.9 pixels high above y = 60, and so crosses
  // its two sides.
  const double stems = Draw(L"o", Baseline, kOnBaseline).RowInk(57);
  for (const float weight : {0.65f, -0.2f}) {
    params_.Weight = weight;
    // Two stems change by the weight: 0.65 adds 1.3 pixels of ink to the row, -0.2 takes away 0.4.
    EXPECT_NEAR(Draw(L"o", Baseline, kOnBaseline).RowInk(57), stems + 2 * weight, 0.05);
    EXPECT_NEAR(InkOf(L"o").Height(), height, 1e-6);
  }
  params_.Weight = 1;
  params_.WeightAspect = 0.5f;
  // Vertical growth is the weight times WeightAspect, here 1 * 0.5.
  EXPECT_NEAR(InkOf(L"o").Height(), height + 0.5, 0.02);
}

TEST_F(GlyphStyleTest, SmallCaptionsHaveSolidBarsAndEmptyGaps) {
  params_ = {.Height = 9, .Weight = 0.65f, .Filter = QFF_None};
  const TRectD label{20, 20.3, 64, 29.3};
  const TextPicture letter = Draw(L"E", CenterUpper, label);
  std::vector<int> column;
  for (int y = 20; y < 29; ++y) column.push_back(letter.Level(23, y));
  // The label starts at 20.3, yet the three bars of the E fill rows 21, 24 and 27 completely and
  // leave nothing in between.
  EXPECT_EQ(column, (std::vector{0, 255, 0, 0, 255, 0, 0, 255, 0}));

  // Round letters do not spill over the rows of the flat ones.
  const TRect round = Draw(L"OSG", CenterUpper, label).Inked();
  EXPECT_EQ(round.Top, 21);
  EXPECT_EQ(round.Bottom, 28);
}

TEST_F(GlyphStyleTest, EveryStyleLooksDifferentAndStaysInsideItsMeasure) {
  std::vector<TQuickFontParams> styles = {{.Sharpness = 1.5f},
                                          {.Sharpness = 0.7f},
                                          {.Hinting = QFH_None},
                                          {.Hinting = QFH_Light},
                                          {.Hinting = QFH_Internal},
                                          {.Options = FontFlags::Unkerned},
                                          {.Aspect = 0.7f, .Weight = 0.65f, .Italic = 0.2f}};
  // Relies on the filters being numbered without gaps from QFF_None to QFF_OutGlow.
  for (int filter = QFF_None; filter <= QFF_OutGlow; ++filter) {
    styles.push_back({.Filter = static_cast<TQFFilter>(filter)});
  }
  std::vector<TextPicture> seen;
  for (const TQuickFontParams& style : styles) {
    SCOPED_TRACE(seen.size());
    params_ = style;
    const TextPicture picture = Draw(L"jAVe Wet");
    EXPECT_EQ(std::ranges::count(seen, picture), 0);
    seen.push_back(picture);

    const TRect inked = picture.Inked();
    const TRect measured = EnclosingPixels(Measure(L"jAVe Wet", ReturnInk));
    // No ink may lie outside the measured box, or a caller that reserves only that box would cut
    // it off.
    EXPECT_EQ(Intersection(measured, inked), inked);
    if (style.Filter > QFF_Greyscale) continue;  // these fade out well inside their reach
    // The other way round: the box may exceed the ink by one pixel per side at most.
    EXPECT_EQ(Intersection(measured, inked.Inflated(1, 1)), measured);
  }
}

TEST_F(GlyphStyleTest, BracketsAreUnbrokenAndStandOverTheirSliders) {
  file_ = "Cuprum.ttf";
  params_ = {.Height = 11, .Aspect = 1.1f};
  const TextPicture bracket = Draw(L"├───┬───┐");
  const int bottom = bracket.Inked().Bottom - 1;
  // The last row holds just the three feet, one full pixel each, at the columns checked next.
  EXPECT_EQ(bracket.RowInk(bottom), 3);
  for (const int rail : {24, 58, 92}) EXPECT_EQ(bracket.Level(rail, bottom), 255);

  int solidRows = 0;
  // Counts the rows filled from column 24 to 92, which is 69 pixels: the horizontal line must be
  // one row thick and have no gaps where characters meet.
  for (int y = 0; y < bottom; ++y) solidRows += bracket.RowInk(y) == 93 - 24;
  EXPECT_EQ(solidRows, 1);
}

}  // namespace
}  // namespace tidewell
