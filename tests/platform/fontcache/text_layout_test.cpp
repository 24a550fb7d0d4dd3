/*
 * Checks where text is placed, spaced, shortened, wrapped and blended. Most tests use a font of
 * plain blocks, written to the test's folder by the fixture, so that positions are whole pixels
 * and can be worked out by hand. The last two go back to Open Sans for fractional positions and
 * extreme parameters.
 */
#include <limits>

#include "platform/fontcache/text_fixture.h"

namespace tidewell {
namespace {

using enum TextFlags;

// At a height of 20 each character is 10 pixels wide, a line is 15 above the baseline and 5 below,
// and both the capitals and the body are 10 high. Letters differ in their shape.
constexpr std::string_view kBlockFont = R"(qvfont 1 em 20
  glyph 20 10
  glyph 26 10    fill box 1 -10 9 -8
  glyph 5C 10    fill box 4 -10 6 0
  glyph 61 10    fill box 1 -10 9 0
  glyph 62 10    fill box 1 -6 9 0
  glyph 63 10    fill box 1 -4 9 0
  glyph 6A 10    fill box -3 -10 13 4
  glyph 2026 10  fill box 1 -2 9 0
  end)";

class TextLayoutTest : public TextTest {
 protected:
  TextLayoutTest() {
    file_ = WriteFile("blocks.qvfont", kBlockFont);
    params_.Height = 20;
  }

  // Same corner as kBox, only the width differs, so pictures can be compared with text drawn in
  // kBox.
  static TRectD Wide(double width) { return {20, 20, 20 + width, 60}; }
};

TEST_F(TextLayoutTest, PlacesTheText) {
  const struct {
    TTextFlags Flags;
    const wchar_t* Text;
    // In kBox the first line's baseline is 20 + 15 = 35, so "aa" inks 25 to 35. Vertical centring
    // is around y = 40: CenterV centres the line (30 to 50, baseline 45), CenterUpper the height
    // of the capitals (35 to 45), and CenterGlyph the ink itself (37 to 43 for b). When KeepInside
    // can't fit the text, as with twelve letters, the left edge wins.
    TRect Inked;
  } cases[] = {
      {{}, L"aa", {21, 25, 39, 35}},
      {Right, L"aa", {101, 25, 119, 35}},
      {CenterH, L"aa", {61, 25, 79, 35}},
      {Baseline, L"a", {21, 10, 29, 20}},
      {Bottom, L"a", {21, 45, 29, 55}},
      {CenterV, L"b", {21, 39, 29, 45}},
      {CenterUpper, L"a", {21, 35, 29, 45}},
      {CenterGlyph, L"b", {21, 37, 29, 43}},
      {Right | Bottom, L"aaa\r\na", {91, 25, 119, 55}},
      {CenterH | CenterUpper, L"a\naaa", {56, 25, 84, 55}},
      {{}, L"j", {17, 25, 33, 39}},
      {KeepInside, L"j", {20, 25, 36, 39}},
      {Right | KeepInside | Baseline, L"j", {104, 20, 120, 34}},
      {Right | KeepInside, L"aaaaaaaaaaaa", {20, 25, 138, 35}},
  };
  for (const auto& [flags, text, inked] : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << flags.Bits());
    EXPECT_EQ(Draw(text, flags).Inked(), inked);
    EXPECT_EQ(EnclosingPixels(Measure(text, flags | ReturnInk)), inked);
  }
}

TEST_F(TextLayoutTest, WritesBackOnlyTheBoxAskedFor) {
  EXPECT_EQ(Measure(L"j", {}), kBox);
  EXPECT_EQ(Measure(L"j", ReturnLayout), (TRectD{20, 20, 30, 40}));
  // Both flags together give the union: the line from 20 to 40 high and the ink of j from 17 to 33
  // wide.
  EXPECT_EQ(Measure(L"j", kTextWriteBack), (TRectD{17, 20, 33, 40}));
  // Empty text has no width but still the height of one line.
  EXPECT_EQ(Measure(L"", kTextWriteBack), (TRectD{20, 20, 20, 40}));
  EXPECT_EQ(Measure(nullptr, ReturnInk).Width(), 0);
  EXPECT_EQ(Draw(L"a", MeasureOnly), TextPicture());
}

TEST_F(TextLayoutTest, SpacesLettersAndLines) {
  params_.XSpacing = 3;
  params_.YSpacing = 1.5;
  // Spacing goes between letters only, 3 * 10 + 2 * 3 = 36. The second line starts 1.5 * 20 = 30
  // below the first, and with its own 20 the height is 50.
  EXPECT_EQ(Measure(L"aaa\na"), (TRectD{20, 20, 56, 70}));
}

TEST_F(TextLayoutTest, FillsTheWidthUpToTheSpacingLimit) {
  // The 10 spare pixels are split over two gaps, so the last letter starts at 50 and its ink ends
  // at 59.
  EXPECT_EQ(Draw(L"aaa", FillWidth, Wide(40)).Inked().Right, 59);
  // Filling 100 pixels would take 35 a gap, but the limit is 8. Text that is too wide isn't
  // squeezed, and a single letter has no gap to widen.
  EXPECT_EQ(Measure(L"aaa", FillWidth | ReturnLayout).Width(), 30 + 2 * 8);
  EXPECT_EQ(Measure(L"aaa", FillWidth | ReturnLayout, Wide(15)).Width(), 30);
  EXPECT_EQ(Measure(L"a", FillWidth | ReturnLayout).Width(), 10);
}

TEST_F(TextLayoutTest, ShortensAndWrapsToTheWidth) {
  const struct {
    TTextFlags Flags;
    double Width;
    const wchar_t* Text;
    // What must appear, drawn without any flags. Text that fits exactly stays whole (60), one
    // pixel less cuts it, and the ellipsis remains even where it doesn't fit itself (5). A path
    // keeps its last part if there is room for it. Wrapping drops the spaces at the break and
    // leaves a word that is too long in one piece, unless an ellipsis is asked for.
    const wchar_t* Shown;
  } cases[] = {
      {EndEllipsis, 60, L"abcabc", L"abcabc"},
      {EndEllipsis, 59, L"abcabc", L"abca…"},
      {EndEllipsis, 5, L"abcabc", L"…"},
      {StartEllipsis, 40, L"aaaabc", L"…abc"},
      {PathEllipsis, 50, L"abaaabc", L"ab…bc"},
      {PathEllipsis, 60, L"ab\\aa\\cbc", L"a…\\cbc"},
      {PathEllipsis, 30, L"ab\\aa\\cbc", L"…bc"},
      {WordWrap, 50, L"ab ca  bc a", L"ab ca\nbc a"},
      {WordWrap, 25, L"abca b\n\nc", L"abca\nb\n\nc"},
      {WordWrap | EndEllipsis, 30, L"a bcab", L"a\nbc…"},
  };
  for (const auto& [flags, width, text, shown] : cases) {
    EXPECT_EQ(Draw(text, flags, Wide(width)), Draw(shown)) << std::wstring(text);
  }
}

TEST_F(TextLayoutTest, AnAmpersandUnderlinesTheNextLetter) {
  const TextPicture marked = Draw(L"a&bc&");
  EXPECT_EQ(Measure(L"a&bc&").Width(), 30);
  // The line lies just below the baseline at 35 and spans the full 10 pixels of the b. The last
  // ampersand marks nothing and takes no room.
  EXPECT_EQ(marked.RowInk(36), 10);
  EXPECT_EQ(marked.Level(35, 36), 255);
  EXPECT_EQ(Draw(L"a&&b"), Draw(L"a&b", NoPrefix));
  EXPECT_EQ(Measure(L"a&b", NoPrefix | ReturnLayout).Width(), 30);
}

TEST_F(TextLayoutTest, BlendsByOpacity) {
  TextPicture picture;
  std::ranges::fill(picture.Pixels, TPixelColor{0xFF000080});
  TFontRenderRequest request = Request(L"a", {}, kBox);
  request.Color = TPixelColor{0xFFC86400};
  request.Opacity = 128;
  // The two clips meet at x = 25, inside the letter, so neighbouring pixels show both opacities.
  DrawInto(picture, {0, 0, 25, 80}, request);
  request.Opacity = kSolidTextOpacity;
  DrawInto(picture, {25, 0, 50, 80}, request);
  // Halfway between text and ground: C8 over 00 gives 64, 64 over 00 gives 32, and 00 over 80
  // gives 40.
  EXPECT_EQ(picture.Pixels[30 * picture.kWidth + 24].Bits, 0xFF643240);
  EXPECT_EQ(picture.Pixels[30 * picture.kWidth + 25].Bits, 0xFFC86400);
}

TEST_F(TextTest, DrawingInPiecesEqualsDrawingAtOnce) {
  const TRectD rect{20.3, 20.5, 121, 59};
  for (const TQFFilter filter : {QFF_Default, QFF_StrongShadow, QFF_Glow}) {
    params_.Filter = filter;
    TextPicture pieces;
    // Three clips that cover the picture without overlap and meet near the middle of the word,
    // where shadow and glow reach across the cuts.
    for (const TRect& clip : {TRect{0, 0, 71, 39}, TRect{71, 0, 200, 39}, TRect{0, 39, 200, 80}}) {
      DrawInto(pieces, clip, Request(L"Feedback", CenterH | CenterV, rect));
    }
    EXPECT_EQ(pieces, Draw(L"Feedback", CenterH | CenterV, rect));
  }
}

TEST_F(TextTest, SurvivesAbsurdNumbers) {
  for (const float absurd : {std::numeric_limits<float>::quiet_NaN(),
                             std::numeric_limits<float>::infinity(), -1e30f, 3e9f}) {
    // The enum values lie outside their lists too. Most of these calls have no expected picture;
    // it is enough that they return.
    params_ = {0, 16, absurd, absurd, absurd, absurd, absurd, TQFFilter(99), TQFHinting(99)};
    Draw(L"a&g");
    params_ = {.XSpacing = absurd, .YSpacing = absurd, .MaxXSpacing = absurd};
    Draw(L"ag ag\nag", WordWrap | FillWidth | KeepInside);
    params_ = {};
    Draw(L"ag", CenterH | CenterV | EndEllipsis, {absurd, absurd, 10, 10});
    // With both sides out of any range there is no place for the text, so nothing may be drawn.
    EXPECT_EQ(Draw(L"ag", {}, {absurd, 20, absurd, 40}), TextPicture());
  }
}

}  // namespace
}  // namespace tidewell
