/*
 * Checks what is drawn straight into the pixels: fills and frames in each pixel mode, coverage at
 * fractional edges, gradients, patterns, filters and text. Expected pixels are mostly written out
 * in full, so rounding is part of what is fixed here. Several tests use the Add mode to make a
 * pixel that was drawn twice stand out. Others draw once as a whole and once through clips that
 * together cover the bitmap, and require equal results, since a partial repaint must not show.
 */
#include <array>
#include <string>

#include "bitmap_testing.h"
#include "graphics/dib/coverage_curves.h"
#include "graphics/dib/dib_scopes.h"
#include "graphics/fonts/quick_font.h"

namespace tidewell {
namespace {

using enum TDIBPixelMode;

TEST(DibFill, FillsAndPlotsFollowThePixelMode) {
  // Alpha runs from 0 to 256 and scales the color, its own alpha included. Add at 128 turns red
  // 0x20 into 0x10, and 0xF0 + 0x10 stops at 0xFF; Subtract at 256 takes 0x40 from green 0x20 and
  // stops at 0. Normal at 128 lies halfway: (0x20 + 0xF0) / 2 = 0x88.
  const struct {
    TDIBPixelMode Mode;
    int Alpha;
    std::uint32_t Expected;
  } cases[] = {
      {Normal, 256, 0x80204000},  {Normal, 128, 0x6088307F}, {Normal, 0, 0x40F020FF},
      {Add, 256, 0xC0FF60FF},     {Add, 128, 0x80FF40FF},    {Subtract, 256, 0x00D000FF},
      {Subtract, 64, 0x20E810FF},
  };
  constexpr TPixelColor color{0x80204000};
  for (const int bitCount : {24, 32}) {
    for (const auto [mode, alpha, expected] : cases) {
      // One pixel is plotted, one is filled alone and 19 are filled as a run. All 21 must come out
      // alike, whichever way they were drawn.
      const auto bitmap = PlainBitmap(21, 1, 0x40F020FF, bitCount);
      const ScopedPixelMode inMode(*bitmap, mode);
      bitmap->BlendPixel(0, 0, color, alpha);
      bitmap->FillRectAlpha({1, 0, 2, 1}, color, alpha);
      bitmap->FillRectAlpha({2, 0, 21, 1}, color, alpha);
      EXPECT_EQ(PixelsOf(*bitmap), Pixels(21, bitCount == 24 ? expected & 0xFFFFFF : expected))
          << bitCount << " bits, mode " << static_cast<int>(mode) << ", alpha " << alpha;
    }
  }
}

TEST(DibFill, AreaModePlotsButDoesNotFill) {
  const auto bitmap = BitmapOf(2, {1, 1});
  bitmap->SetPixelMode(Area);
  bitmap->FillRectAlpha({0, 0, 2, 1}, kWhitePixel);
  bitmap->FillGradientRect({0, 0, 2, 1}, kWhitePixel, kWhitePixel, 256);
  // The result is 5 and not 1 + 5, so in this mode plotting replaces the pixel, while the two
  // fills before it left the 1 alone.
  bitmap->PlotPixelClipped(1, 0, TPixelColor{5});
  EXPECT_EQ(PixelsOf(*bitmap), (Pixels{1, 5}));
}

TEST(DibFill, FramesCoverEachPixelOnce) {
  const auto bitmap = PlainBitmap(4, 3, 0);
  // Adding reveals overlaps: a corner painted by two strips of the frame would read 2 instead of
  // 1.
  bitmap->SetPixelMode(Add);
  bitmap->FillFramedRect(bitmap->GetBounds(), TPixelColor{1}, TPixelColor{4}, 256, 1);
  EXPECT_EQ(PixelsOf(*bitmap), (Pixels{1, 1, 1, 1, 1, 4, 4, 1, 1, 1, 1, 1}));
  // The light color 1 goes to the top and left, the dark color 6 to the bottom and right. The top
  // right and bottom left corners are dark, and again no corner is added to twice.
  bitmap->FrameRect3D(bitmap->GetBounds(), TPixelColor{1}, TPixelColor{6}, 256);
  EXPECT_EQ(PixelsOf(*bitmap), (Pixels{2, 2, 2, 7, 2, 4, 4, 7, 7, 7, 7, 7}));
}

// The far strips begin one pixel before Right or Bottom. In a rectangle of no width at 1 the dark
// column therefore falls on column 0, outside the rectangle, and is still drawn.
TEST(DibFill, ThreeDFramesDrawTheirStripsAlsoWithoutWidthOrHeight) {
  const struct {
    TRect Rect;
    Pixels Expected;
  } cases[] = {
      // Light left column (1, 1, 2, 2), dark right column (0, 0, 1, 2).
      {{1, 0, 1, 3}, {6, 0, 0, 6, 1, 0, 0, 0, 0}},
      // Light top row (0, 1, 2, 2), dark bottom row (0, 0, 3, 1).
      {{0, 1, 3, 1}, {6, 6, 6, 1, 1, 0, 0, 0, 0}},
  };
  for (const auto& [rect, expected] : cases) {
    const auto bitmap = PlainBitmap(3, 3, 0);
    bitmap->SetPixelMode(Add);
    bitmap->FrameRect3D(rect, TPixelColor{1}, TPixelColor{6}, 256);
    EXPECT_EQ(PixelsOf(*bitmap), expected) << rect.Left << ", " << rect.Top;
  }
}

TEST(DibFill, CoverageCurvesAreTablesBuiltAtStartUp) {
  // 256 × (c / 256)^e for e = 1, 5/6, 2/3 and 1/2, rounded.
  const struct {
    CoverageCurve Curve;
    std::array<int, 5> Entries;  // at 1, 16, 128, 255 and 256
  } cases[] = {{CoverageCurve::Linear, {1, 16, 128, 255, 256}},
               {CoverageCurve::Firm, {3, 25, 144, 255, 256}},
               {CoverageCurve::Heavy, {6, 40, 161, 255, 256}},
               {CoverageCurve::Heaviest, {16, 64, 181, 255, 256}}};
  for (const auto& [curve, entries] : cases) {
    // The table is indexed by coverage from 0 to 256, both included. For the exponent 1/2,
    // coverage 16 gives 256 × √(1/16) = 64.
    const CoverageTable& table = CoverageCurveTable(curve);
    EXPECT_EQ((std::array{table[1], table[16], table[128], table[255], table[256]}), entries);
    EXPECT_EQ(table[0], 0);
  }
}

TEST(DibFill, FractionalEdgesCoverInPart) {
  const auto fill = [](int width, int height, TRectF rect, CoverageCurve curve) {
    const auto bitmap = PlainBitmap(width, height, 0);
    bitmap->FillRectF(rect, TPixelColor{255}, 256, curve);
    return PixelsOf(*bitmap);
  };
  // The left and top edges cover half a pixel, the bottom edge a quarter. A top corner gets 0.5 ×
  // 0.5 of 255, about 63, and a bottom corner 0.5 × 0.25, about 31; the expected values include
  // the rounding down on the way.
  EXPECT_EQ(fill(3, 3, {0.5, 0.5, 2.5, 2.25}, CoverageCurve::Linear),
            (Pixels{62, 126, 62, 126, 255, 127, 30, 63, 31}));
  // Pixel 1 is covered by a quarter, which the curve raises to √0.25 = 0.5, hence 127. The parts
  // of the rectangle outside the bitmap do not count.
  EXPECT_EQ(fill(2, 1, {-1, -1, 1.25, 2}, CoverageCurve::Heaviest), (Pixels{255, 127}));
  // Both edges lie in the same pixel, so its coverage is the distance between them, 0.5, and not
  // the sum of two edges.
  EXPECT_EQ(fill(2, 1, {0.25, -1, 0.75, 2}, CoverageCurve::Linear), (Pixels{126, 0}));
  // Of no width: the edge coverages would wrap round to a full column.
  EXPECT_EQ(fill(2, 1, {0.5, -1, 0.5, 2}, CoverageCurve::Linear), (Pixels{0, 0}));
}

TEST(DibGradient, RunsFromTheFirstColorToTheLast) {
  const auto column = [](int rows, Flags<GradientFlag> flags, int alpha = 256) {
    const auto bitmap = PlainBitmap(1, rows, 100);
    bitmap->FillGradientRect(bitmap->GetBounds(), {}, TPixelColor{240}, alpha, flags);
    return PixelsOf(*bitmap);
  };
  // With five rows the color moves by 240 / 4 = 60 a row. With its ends outside, three rows take
  // the places 1/4, 2/4 and 3/4 instead; the quadratic form squares the place, so the middle row
  // has 240 × 0.25 = 60.
  EXPECT_EQ(column(5, {}), (Pixels{0, 60, 120, 180, 240}));
  EXPECT_EQ(column(3, GradientFlag::EndsOutside), (Pixels{60, 120, 180}));
  EXPECT_EQ(column(3, GradientFlag::Quadratic), (Pixels{0, 60, 240}));
  // An alpha of 64 moves the background of 100 a quarter of the way to the gradient: 0, 120 and
  // 240 give 75, 105 and 135.
  EXPECT_EQ(column(3, {}, 64), (Pixels{75, 105, 135}));
}

TEST(DibGradient, RampsInSinglePrecision) {
  // Row 4 of 24, ends outside: t = 5 × (1 / 25) rounds to 0.19999999 in single precision, so blue
  // 5 × t is 0.99999994, and with the dither offsets 0.25, 0, 0.75 and 0.5 less 0.49999997 the
  // second pixel rounds to 0 (exactly, blue would be 1 − 0.49999997 and round to 1).
  const auto bitmap = PlainBitmap(4, 24, 0);
  bitmap->FillGradientRect(bitmap->GetBounds(), {}, TPixelColor{5}, 256, GradientFlag::EndsOutside);
  const Pixels pixels = PixelsOf(*bitmap);
  EXPECT_EQ(Pixels(pixels.begin() + 4 * 4, pixels.begin() + 5 * 4), (Pixels{1, 0, 1, 1}));
}

TEST(DibGradient, DithersToTheExactMeanAndRepaintsInPiecesWithoutSeams) {
  constexpr TRect rect{0, 0, 12, 65};
  const auto whole = PlainBitmap(12, 65, 0);
  whole->FillGradientRect(rect, TPixelColor{10}, TPixelColor{11}, 256);
  for (int top = 0; top < 64; top += 4) {
    double sum = 0;
    for (int i = 0; i < 16; ++i) sum += whole->GetPixel(i % 4, top + i / 4).Blue();
    // Over 65 rows the color rises by 1/64 a row, and the mean of four rows lies 1.5 rows below
    // their top. One pixel more or less changes the mean of 16 by 0.0625, just within the
    // tolerance.
    EXPECT_NEAR(sum / 16, 10 + (top + 1.5) / 64, 0.07) << top;
  }
  const auto pieces = PlainBitmap(12, 65, 0);
  // The three clips cover the bitmap without overlapping. The color and the dither must follow
  // from the place in the full rectangle, or the pieces would not fit together.
  for (const TRect piece : {TRect{0, 0, 5, 65}, TRect{5, 0, 12, 31}, TRect{5, 31, 12, 65}}) {
    const ScopedClip clip(*pieces, piece);
    pieces->FillGradientRect(rect, TPixelColor{10}, TPixelColor{11}, 256);
  }
  EXPECT_EQ(PixelsOf(*pieces), PixelsOf(*whole));
}

TEST(DibPattern, CellsStartAtTheDitherOrigin) {
  const struct {
    FillPattern Pattern;
    const char* Cell;
  } cases[] = {{FillPattern::Checkerboard, "1212 2121 1212 2121 "},
               {FillPattern::Stripes, "1323 3132 2313 3231 "},
               {FillPattern::Mesh, "2313 3232 1323 3232 "},
               {FillPattern::Dots, "1311 1111 1311 3231 "},
               {FillPattern::Studs, "1111 1231 1331 1111 "}};
  for (const auto [pattern, expected] : cases) {
    TDIB bitmap(8, 8, 32, Storage::MemoryOnly);
    // Row -254 and row 2 are 256 rows apart, a multiple of the cell's 4, so a cell starts at (3,
    // 2), where the loops below begin to read.
    bitmap.SetDitherOrigin(3, -254);
    bitmap.FillPatternRect({1, 1, 8, 8}, TPixelColor{1}, TPixelColor{2}, TPixelColor{3}, pattern);
    std::string cell;
    for (int y = 2; y < 6; ++y) {
      for (int x = 3; x < 7; ++x) cell += std::to_string(bitmap.GetPixel(x, y).Bits);
      cell += ' ';
    }
    EXPECT_EQ(cell, expected);
  }
}

TEST(DibFilter, ScalesAndPremultiplies) {
  const auto bitmap = BitmapOf(3, {0x80FF8000, 0x00102030, 0xFF102030});
  bitmap->PremultiplyAlpha({0, 0, 1, 1});
  EXPECT_EQ(bitmap->GetPixel(0, 0).Bits, 0x80804000);
  bitmap->UnpremultiplyAlpha(bitmap->GetBounds());
  // The way back is not exact: green 0x80 became 0x40, and 64 × 255 / 128 is 127.5, cut to 0x7F.
  // Alpha 0 would mean dividing by zero, and such a pixel is left as it is.
  EXPECT_EQ(PixelsOf(*bitmap), (Pixels{0x80FF7F00, 0x00102030, 0xFF102030}));
  bitmap->MultiplyOpacity({2, 0, 3, 1}, 0.5f);
  // Alpha is scaled together with the colors, and 255 × 0.5 is cut to 127.
  EXPECT_EQ(bitmap->GetPixel(2, 0).Bits, 0x7F081018u);

  const auto narrow = BitmapOf(1, {0x1020F0}, 24);
  narrow->MultiplyOpacity(narrow->GetBounds(), 2.5f);
  // 0xF0 × 2.5 is 600 and stops at 0xFF instead of wrapping round.
  EXPECT_EQ(PixelsOf(*narrow), Pixels{0x2850FF});
}

TEST(DibFilter, BoxBlurLeavesTheRimItReadsFrom) {
  const auto bitmap = BitmapOf(6, {30, 0, 90, 0, 0, 60}, 24);
  bitmap->BoxBlur(bitmap->GetBounds(), {3, 1}, {1, 0});
  // Each inner pixel is the mean of itself and its neighbours as they were before: (30 + 0 + 90) /
  // 3 = 40, then (0 + 90 + 0) / 3 = 30. The first and last lack a neighbour inside the bitmap and
  // stay.
  EXPECT_EQ(PixelsOf(*bitmap), (Pixels{30, 40, 30, 30, 20, 60}));
}

TEST(DibText, LiesInTheSamePlaceWhateverTheClipAndMovesByTheFontsOffset) {
  TQuickFont font;
  const auto plain = PlainBitmap(60, 30, 0);
  const TRect box =
      plain->DrawText(font, L"Tide", {4, 5, 60, 30}, TextFlags::ReturnLayout, kWhitePixel);
  EXPECT_EQ(box.TopLeft(), (TPoint{4, 5}));
  EXPECT_NEAR(box.Width(), font.MeasureText(L"Tide").Width, 1);
  EXPECT_NE(PixelsOf(*plain), Pixels(60 * 30, 0));

  font.SetYOffset(3);
  const auto pieces = PlainBitmap(60, 30, 0);
  for (const TRect piece :
       {TRect{0, 0, 17, 30}, TRect{17, 0, 60, 14}, TRect{17, 14, 60, 30}, TRect{}}) {
    const ScopedClip clip(*pieces, piece);
    // The rectangle is 3 higher and the font's offset 3 lower, so the ink falls where it did
    // before. The returned box follows the rectangle and leaves the offset out; it is the same
    // even under the empty clip.
    EXPECT_EQ(pieces->DrawText(font, L"Tide", {4, 2, 60, 27}, TextFlags::ReturnLayout, kWhitePixel),
              box.Offset(0, -3));
  }
  EXPECT_EQ(PixelsOf(*pieces), PixelsOf(*plain));
}

TEST(DibText, CanBeClippedToItsRectangle) {
  const TQuickFont font;
  const auto bitmap = PlainBitmap(60, 30, 0);
  const TTextFlags flags = TextFlags::ClipToRect | TextFlags::ReturnLayout;
  EXPECT_EQ(bitmap->DrawText(font, L"WWWW", {70, 0, 90, 30}, flags, kWhitePixel), TRect{});
  bitmap->DrawText(font, L"WWWW", {0, 0, 20, 30}, flags, kWhitePixel);
  bitmap->TrimEmptyBorders();
  // Trimming leaves just the inked columns, so this sum is the right edge of the ink. It is 20,
  // where the rectangle cut the text, which also shows that the first call left no ink.
  EXPECT_EQ(bitmap->TrimLeft + bitmap->GetWidth(), 20);
}

}  // namespace
}  // namespace tidewell
