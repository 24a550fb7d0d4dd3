/*
 * Checks, on bitmaps a few pixels wide, which pixels a copy, blend, composition, margin change or
 * resize writes, and with what value. A test builds its bitmaps from literal pixels, runs the
 * operation and compares the image read back row by row. PixelsOf keeps the alpha, while ColorsOf
 * drops it and so also reads palette and 16-bit results. Backgrounds such as 9 or 0xFA show which
 * pixels were left alone.
 */
#include "bitmap_testing.h"

namespace tidewell {
namespace {

// A 24-bit pixel arrives in 32 bits with alpha 0xFF, while an untouched 9 keeps alpha 0. Placed at
// -2, the source loses two columns, so 3 and 6 land in column 0. A source rectangle from -1, -1
// puts pixel 1 at 1, 1. In the last case the rectangle is wider than an int can hold, and still
// nothing may be drawn.
TEST(DibBlit, MovesTheSourceAlongWithWhatEitherSideCutsOff) {
  const auto source = BitmapOf(3, {1, 2, 3, 4, 5, 6}, 24);
  const struct {
    TPoint At;
    TRect Source;
    Pixels Expected;
  } cases[] = {
      {{-2, 0}, {0, 0, 3, 2}, {0xFF000003, 9, 9, 0xFF000006, 9, 9}},
      {{0, 0}, {-1, -1, 1, 1}, {9, 9, 9, 9, 0xFF000001, 9}},
      {{1, 0}, {2, 1, 50, 50}, {9, 0xFF000006, 9, 9, 9, 9}},
      {{0, 0}, {3, 0, 6, 2}, Pixels(6, 9)},
      {{INT_MAX, 0}, {INT_MIN, 0, INT_MAX, 2}, Pixels(6, 9)},
  };
  for (const auto& [at, rect, expected] : cases) {
    const auto dest = PlainBitmap(3, 2, 9);
    source->CopyRectTo(*dest, at.X, at.Y, rect);
    EXPECT_EQ(PixelsOf(*dest), expected) << at.X << ", " << rect.Left;
  }
}

TEST(DibBlit, APaletteSourceGoesThroughTheSystemToASectionPastItsClip) {
  TDIB source(2, 1, 8, Storage::MemoryOnly);
  source.SetColorTable({TPixelColor{0x112233}, TPixelColor{0x445566}});
  source.GetPixelAddr(0, 0)[0] = 0;
  source.GetPixelAddr(0, 0)[1] = 1;
  for (const int bitCount : {24, 32}) {
    const auto dest = PlainBitmap(3, 1, 9, bitCount, Storage::Section);
    // Coordinate 0 is now the second pixel, and the clip from -1 to 0 covers the first alone. The
    // copy still fills the second and third, because this path does not apply the clip.
    dest->OffsetOrigin(1, 0);
    dest->SetClip({-1, 0, 0, 1});
    source.CopyRectTo(*dest, 0, 0, source.GetBounds());
    EXPECT_EQ(ColorsOf(*dest), (Pixels{9, 0x112233, 0x445566})) << bitCount;
  }
  // Into another depth below 24 bits the colours are converted here, inside the clip.
  TDIB packed(2, 1, 4, Storage::MemoryOnly);
  packed.SetColorTable({TPixelColor{0x112233}, TPixelColor{0x445566}});
  packed.GetPixelAddr(0, 0)[0] = 0x01;  // indices 0 and 1
  TDIB indexed(3, 1, 8, Storage::MemoryOnly);
  indexed.SetColorTable({TPixelColor{0x445566}, TPixelColor{0x112233}});
  std::fill_n(indexed.GetRow(0), 3, 9);
  // The clip ends before the third pixel. Colour 0x112233 is index 0 in the source but index 1
  // here, so the second pixel becomes 1, while 0x445566 would fall on the third, which keeps its
  // 9.
  indexed.SetClip({0, 0, 2, 1});
  packed.CopyRectTo(indexed, 1, 0, packed.GetBounds());
  EXPECT_EQ(std::vector<int>(indexed.GetRow(0), indexed.GetRow(0) + 3),
            (std::vector<int>{9, 1, 9}));
}

TEST(DibBlit, BlendingOnTheSystemsSideShowsInEveryBitmapThatSharesTheDestination) {
  const auto source = BitmapOf(1, {0xFFFA0000});
  const auto strip = BitmapOf(1, {0xFF000040});
  strip->DrawMode = dmAlphaBlend;
  for (const bool asStrip : {false, true}) {
    const auto shown = PlainBitmap(1, 1, 0xFA, 24, Storage::Section);
    TDIB sharer;
    // Both bitmaps now hold one image, and drawing into the sharer must not give it an image of
    // its own.
    sharer.Assign(shown.get());
    if (asStrip) {
      strip->DrawTo(sharer, 0, 0, strip->GetBounds());
    } else {
      source->BlendRectTo(sharer, 0, 0, source->GetBounds(), 51);
    }
    EXPECT_EQ(sharer.Image(), shown->Image());
    // An opacity of 51 in 255 is a fifth: red 250 adds 50 (0x32) and blue 250 keeps 200 (0xC8).
    // The strip's pixel is opaque, so it replaces the blue with 0x40.
    EXPECT_EQ(ColorsOf(*shown), Pixels{asStrip ? 0x40u : 0x3200C8u}) << asStrip;
  }
}

TEST(DibBlit, AlphaBlendToADeviceContextTakesTheSourceAsGiven) {
  const auto source = BitmapOf(2, {0xFF102030, 0xFF405060});
  // A source that reaches beyond the image is refused by the system as a whole.
  const std::pair<TRect, Pixels> cases[] = {
      {{1, 0, 2, 1}, {0x405060, 0xFA}}, {{1, 0, 3, 1}, {0xFA, 0xFA}}, {{1, 0, 1, 1}, {0xFA, 0xFA}}};
  for (const auto& [rect, expected] : cases) {
    const auto dest = PlainBitmap(2, 1, 0xFA, 24, Storage::Section);
    source->AlphaBlendToDC(dest->GetDC(), 0, 0, rect, 255);
    // GDI may still hold the blend in its batch, and ColorsOf flushes only after it has copied
    // from the bitmap.
    GdiFlush();
    EXPECT_EQ(ColorsOf(*dest), expected) << rect.Right;
  }
}

TEST(DibBlit, DrawAlphaToComposesOrMixesByTheSignOfTheOpacity) {
  const struct {
    int Opacity;
    std::uint32_t Expected;
  } cases[] = {{256, 0xE3A36363},
               {128, 0xD5B59595},
               {0, 0xC8C8C8C8},
               {-128, 0xA4846464},
               {-999, 0x80400000}};  // at most a full mix, which would otherwise overshoot
  for (const auto [opacity, expected] : cases) {
    const auto dest = BitmapOf(1, {0xC8C8C8C8});
    // The source is premultiplied. At 256 its alpha 0x80 leaves 99 of each 200, then red adds 64
    // and alpha 128, giving 0xA3 and 0xE3. At -128 the pixels are averaged instead, alpha
    // included: red (200 + 64) / 2 = 132, or 0x84.
    BitmapOf(1, {0x80400000})->DrawAlphaTo(*dest, 0, 0, {0, 0, 1, 1}, opacity);
    EXPECT_EQ(PixelsOf(*dest), Pixels{expected}) << opacity;
  }
}

TEST(DibBlit, BlendsWithinAndBetweenDepthsAtTheOrigin) {
  for (const int from : {24, 32}) {
    for (const int to : {24, 32}) {
      const auto source = BitmapOf(2, {0, 0xFFFA0000}, from);
      const auto dest = PlainBitmap(3, 1, 0xFF0000FA, to);
      source->OffsetOrigin(1, 0);
      dest->OffsetOrigin(2, 0);
      // Coordinate 0 is the source's second pixel and the destination's third, so the red must
      // come from the one and blend into the other.
      source->BlendRectTo(*dest, 0, 0, {0, 0, 1, 1}, 51);
      EXPECT_EQ(ColorsOf(*dest), (Pixels{0xFA, 0xFA, 0x3200C8})) << from << " on " << to;
    }
  }
}

TEST(DibBlit, ComposesOnlyWhereBothSourcesHavePixels) {
  const auto first = BitmapOf(4, {0, 0, 250, 0});
  const auto second = BitmapOf(1, {100});
  const auto dest = PlainBitmap(3, 1, 9);
  // Pixel x of the first meets x - 2 of the second and goes to x - 1, so only x = 2 has a partner.
  // The pixels' own alpha is 0, and the given opacities alone weigh them: 250 × 0.2 + 100 × 0.8 =
  // 130.
  first->AlphaComposeTo(*second, -2, 0, *dest, -1, 0, {0, 0, 4, 1}, Composition::Over, 51, 255);
  EXPECT_EQ(PixelsOf(*dest), (Pixels{9, 130, 9}));
}

TEST(DibMargins, GrowCropAndFill) {
  const auto bitmap = BitmapOf(3, {1, 2, 3, 4, 5, 6});
  // The margins run left, top, right, bottom, and a negative one crops. Here column 1, 4 goes, and
  // the top row and right column are repeated.
  bitmap->AddMargins({-1, 1, 1, 0}, MarginFill::RepeatEdge);
  EXPECT_EQ(PixelsOf(*bitmap), (Pixels{2, 3, 3, 2, 3, 3, 5, 6, 6}));
  bitmap->AddMargins({1, -2, -1, 1}, MarginFill::Color, TPixelColor{9});
  EXPECT_EQ(PixelsOf(*bitmap), (Pixels{9, 5, 6, 9, 9, 9}));
}

TEST(DibMargins, TrimmingCountsWhatItRemoves) {
  const auto bitmap = PlainBitmap(6, 5, 0);
  bitmap->SetPixel(3, 2, TPixelColor{7});
  bitmap->TrimEmptyBorders();
  EXPECT_EQ(PixelsOf(*bitmap), Pixels{7});
  EXPECT_EQ((TPoint{bitmap->TrimLeft, bitmap->TrimTop}), (TPoint{3, 2}));
  // With its last pixel cleared the image is all border, and trimming leaves no image at all.
  bitmap->SetPixel(0, 0, {});
  bitmap->TrimEmptyBorders();
  EXPECT_TRUE(bitmap->GetEmpty());
}

TEST(DibResize, MapsCornerToCornerUnderMovedOrigins) {
  const auto source = BitmapOf(3, {1, 2, 3});
  const auto dest = PlainBitmap(6, 1, 9);
  source->OffsetOrigin(2, 0);
  dest->OffsetOrigin(3, 0);
  // Source coordinates -1 to 1 hold the pixels 2 and 3, and destination coordinates -2 to 2 are
  // its pixels 1 to 4, so the outer two keep their 9.
  source->ResizeTo(*dest, {-1, 0, 1, 1}, {-2, 0, 2, 1}, {2, 1}, ResizeFlag::Nearest);
  EXPECT_EQ(PixelsOf(*dest), (Pixels{9, 2, 2, 3, 3, 9}));
}

TEST(DibResize, ShrinksByAveragingAndSeesTheBorderItIsGiven) {
  const auto bitmap = BitmapOf(4, {10, 30, 100, 200});
  bitmap->Rescale(0.5, 1);
  EXPECT_EQ(PixelsOf(*bitmap), (Pixels{20, 150}));

  const auto repeated = PlainBitmap(8, 8, 200, 24);
  repeated->RescaleUniform(2, RescaleFlag::RepeatedBorder);
  EXPECT_EQ(PixelsOf(*repeated), Pixels(16 * 16, 200));
  const auto faded = PlainBitmap(8, 8, 200, 24);
  faded->RescaleUniform(2, RescaleFlag::BlackBorder);
  EXPECT_EQ(faded->GetPixel(8, 8).Blue(), 200);
  // With black assumed beyond the image the edge darkens, equally on both sides, while the middle
  // keeps 200.
  EXPECT_LT(faded->GetPixel(0, 8).Blue(), 180);
  EXPECT_EQ(faded->GetPixel(0, 8), faded->GetPixel(15, 8));
}

TEST(DibResize, NearestKeepsIndicesAndConvertsWhatItCannotAddress) {
  for (const int bitCount : {1, 8, 16}) {
    const auto bitmap = BitmapOf(2, {0xFFFFFF, 0}, 24);
    bitmap->SetBitCount(bitCount);
    bitmap->Rescale(2, 1, RescaleFlag::Nearest);
    EXPECT_EQ(bitmap->BitCount(), bitCount == 8 ? 8 : 24);
    EXPECT_EQ(ColorsOf(*bitmap), (Pixels{0xFFFFFF, 0xFFFFFF, 0, 0}));
  }
}

}  // namespace
}  // namespace tidewell
