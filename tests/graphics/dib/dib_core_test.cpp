/*
 * Checks the bitmap class from the outside: pixel encoding, row layout, sharing of pixels and
 * palettes, assignment, device contexts, depth changes and the clip. Many tests build a small
 * bitmap from literal values with BitmapOf, act on it and read it back with PixelsOf or, where the
 * depth or a color table should not matter, with ColorsOf. Bitmaps share an image until one of
 * them writes, so several tests also look at the bitmap that must not have changed. Others run
 * once for each kind of storage, because only a DIB section has a device context.
 */
#include <array>

#include "bitmap_testing.h"
#include "graphics/dib/dib_scopes.h"
#include "platform/gui/clipboard.h"
#include "support/ipp_stand_in.h"

namespace tidewell {
namespace {

TEST(PixelFormat, SixteenBitLevelsSpreadEvenlyAndSurviveTheRoundTrip) {
  EXPECT_EQ(EncodePixel(kFormat555, TPixelColor{0xFF0000}), 0x7C00u);
  // Green has 64 levels here and the other two channels 32, yet 0xFFFF must reach 255 in all
  // three.
  const TDIBPixelFormat format565 = PixelFormatFromMasks(0xF800, 0x07E0, 0x001F);
  EXPECT_EQ(DecodePixel(format565, 0xFFFF).Bits, 0xFFFFFFu);
  // Widening a level by one overlapping "or" would decode 17 brighter than 18: the bits repeat.
  for (unsigned level = 0; level < 32; ++level) {
    // Shifting by 5 puts the level into the green field of 5-5-5. Even spacing puts level 17 at
    // 139.8 and level 18 at 148.1, and the decoded value may miss that by 1 at most.
    EXPECT_NEAR(DecodePixel(kFormat555, level << 5).Green(), level * 255.0 / 31, 1);
  }
  // Decoding fills in low bits that encoding has to drop again. ASSERT ends the test at the first
  // mismatch, where EXPECT could report thousands.
  for (unsigned value = 0; value <= 0xFFFF; ++value) {
    ASSERT_EQ(EncodePixel(format565, DecodePixel(format565, value)), value);
  }
}

TEST(Dib, HasRowsOfWholeWordsAndAtLeastOnePixel) {
  // Three pixels of 24 bits take 9 bytes and are padded to 12; 33 pixels of 1 bit take 5 bytes and
  // are padded to 8. A width of 0 counts as one pixel, so at 32 bits it still gives 4.
  const struct {
    int Width, BitCount, Stride;
  } cases[] = {{0, 32, 4}, {3, 24, 12}, {3, 16, 8}, {5, 8, 8}, {9, 4, 8}, {10, 1, 4}, {33, 1, 8}};
  for (const Storage storage : {Storage::Section, Storage::MemoryOnly}) {
    for (const auto [width, bitCount, stride] : cases) {
      // The height of -5 becomes a single row, which is why the image size equals the stride.
      const TDIB bitmap(width, -5, bitCount, storage);
      EXPECT_EQ(bitmap.Stride(), stride);
      EXPECT_EQ(bitmap.GetImageSize(), stride);
      EXPECT_EQ(bitmap.GetDC() != nullptr, storage == Storage::Section);
    }
  }
}

TEST(Dib, KeepsItsImageWhenTheNewOneCannotBeMade) {
  const auto bitmap = BitmapOf(2, {1, 2});
  // 65536 × 65536 pixels of 4 bytes make 2^34 bytes, more than a 32-bit size can express. Neither
  // this nor the depth of 15 may cost the bitmap its present image.
  EXPECT_THROW(bitmap->Recreate(0x10000, 0x10000, 32), EOutOfResources);
  EXPECT_THROW(bitmap->SetBitCount(15), EOutOfResources);
  EXPECT_EQ(PixelsOf(*bitmap), (Pixels{1, 2}));
}

TEST(Dib, SizesOfZeroClearAndAnEmptyBitmapGrowsToEightBits) {
  TDIB bitmap(4, 4, 32, Storage::Section);
  bitmap.SetWidth(0);
  EXPECT_TRUE(bitmap.GetEmpty());
  EXPECT_EQ(bitmap.GetBounds(), TRect{});
  // Nothing of the former 4 rows and 32 bits is remembered: only the width is given, and the
  // height comes out as 1.
  bitmap.SetWidth(10);
  EXPECT_EQ(bitmap.GetBounds(), (TRect{0, 0, 10, 1}));
  EXPECT_EQ(bitmap.BitCount(), 8);
}

TEST(Dib, SharesPixelsUntilTheCanvasOrTheColorTableWrites) {
  const auto first = BitmapOf(2, {1, 2}, 24, Storage::Section);
  TDIB second;
  int changes = 0;
  second.OnChange = [&] { ++changes; };
  second.Assign(first.get());
  EXPECT_EQ(changes, 1);
  // Equal addresses show that the assignment copied no pixels. The canvas must therefore detach
  // second before it draws, or first would change with it.
  EXPECT_EQ(second.GetBits(), first->GetBits());
  // TColor has red in its lowest byte, while a pixel has blue there, so 0x0000FF is read back as
  // 0xFF0000.
  second.GetCanvas().SetPixel(0, 0, TColor{0x0000FF});
  EXPECT_EQ(PixelsOf(second), (Pixels{0xFF0000, 2}));
  EXPECT_EQ(PixelsOf(*first), (Pixels{1, 2}));

  TDIB indexed(1, 1, 8, Storage::Section);
  second.Assign(&indexed);
  // The color table belongs to the shared image just as the pixels do. Writing it without
  // detaching would turn the pixel of indexed white as well.
  second.SetColorTable({kWhitePixel});
  EXPECT_EQ(ColorsOf(second), Pixels{0xFFFFFF});
  EXPECT_EQ(ColorsOf(indexed), Pixels{0});
}

TEST(Dib, CopiesTakeTheSourcesSizeDepthAndStorage) {
  for (const Storage storage : {Storage::Section, Storage::MemoryOnly}) {
    const auto source = BitmapOf(3, {1, 2, 3, 4, 5, 6}, 24, storage);
    source->OffsetOrigin(1, 1);
    const TDIB copy(*source, true);
    EXPECT_EQ(copy.GetBounds(), (TRect{0, 0, 3, 2}));
    EXPECT_EQ(copy.BitCount(), 24);
    EXPECT_EQ(copy.Image()->Kind(), storage);
    EXPECT_EQ(copy.PixelFormat, kFormat888);
    // The whole source, not the rectangle of its size from its moved origin, which would reach
    // beyond its last row.
    EXPECT_EQ(PixelsOf(copy), (Pixels{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(copy.Origin(), TPoint{});
    EXPECT_FALSE(copy.Image() == source->Image());
  }
  // A copy cannot have a size of zero: the source without pixels gives one pixel, and the result
  // no longer counts as empty.
  const TDIB ofEmpty(TDIB{}, false);
  EXPECT_EQ(ofEmpty.GetBounds(), (TRect{0, 0, 1, 1}));
  EXPECT_FALSE(ofEmpty.GetEmpty());

  // Indices and 16-bit values keep their colours: a black table or the format 5,5,5 would lose
  // them.
  const auto wide = BitmapOf(2, {0xFF0000, 0x00FF00}, 24, Storage::Section);
  wide->SetBitCount(8);
  EXPECT_EQ(ColorsOf(TDIB(*wide, true)), (Pixels{0xFF0000, 0x00FF00}));
  wide->PixelFormat = PixelFormatFromMasks(0xF800, 0x07E0, 0x001F);
  wide->SetBitCount(16);
  EXPECT_EQ(TDIB(*wide, true).PixelFormat, wide->PixelFormat);
}

TEST(Dib, ClearsThePixelsThroughThePrimitivesBeforeDrawingAnotherGraphic) {
  static std::vector<int> zeroed;
  const IppStandIn zero(IppFunctionTable.ippsZero_8u, [](Ipp8u* to, int count) {
    zeroed.push_back(count);
    std::fill_n(to, count, 0);
    return ippStsNoErr;
  });
  TBitmap source(3, 2, 24);
  source.Canvas().FillRect({0, 0, 3, 2}, TColor{0x112233});
  TDIB bitmap;
  bitmap.Assign(&source);
  EXPECT_EQ(zeroed, std::vector<int>{2 * 12});  // two rows of 9 bytes, each padded to 12
  EXPECT_EQ(PixelsOf(bitmap), Pixels(6, 0x332211));
}

TEST(Dib, TakesOverASystemBitmapWithoutWipingSharedPixels) {
  TBitmap source(2, 1, 24);
  source.Canvas().FillRect({0, 0, 2, 1}, TColor{0x112233});
  const auto sharer = BitmapOf(2, {1, 2}, 24, Storage::Section);
  TDIB bitmap;
  // Now bitmap and sharer use the same pixels, and the system bitmap has the same size and depth.
  // Drawing it into the present image would overwrite {1, 2} for both.
  bitmap.Assign(sharer.get());
  bitmap.Assign(&source);
  EXPECT_EQ(PixelsOf(bitmap), (Pixels{0x332211, 0x332211}));
  EXPECT_EQ(PixelsOf(*sharer), (Pixels{1, 2}));

  TPersistent stranger;
  EXPECT_THROW(bitmap.Assign(&stranger), EConvertError);
}

TEST(Dib, NothingOrAnEmptyPictureClearsAndThenAnnouncesTheAssignment) {
  TPicture blank;
  // The casts give both list elements one type, without which the loop could not deduce its
  // initializer list.
  for (TPersistent* source :
       {static_cast<TPersistent*>(nullptr), static_cast<TPersistent*>(&blank)}) {
    TDIB bitmap(2, 2, 24, Storage::Section);
    int changes = 0;
    bitmap.OnChange = [&] { ++changes; };
    bitmap.Assign(source);
    EXPECT_TRUE(bitmap.GetEmpty());
    EXPECT_EQ(changes, 2);  // once by the clearing, once by the assignment
  }
}

TEST(Dib, TravelsThroughTheClipboard) {
  const Pixels pixels{0x102030, 0x405060, 0x708090, 0xA0B0C0};
  TClipboard clipboard;
  clipboard.Assign(BitmapOf(2, pixels, 24).get());
  TDIB pasted;
  pasted.Assign(&clipboard);
  EXPECT_EQ(ColorsOf(pasted), pixels);
}

TEST(Dib, DrawsAndCopiesToADeviceContextUnscaled) {
  for (const Storage storage : {Storage::Section, Storage::MemoryOnly}) {
    const auto source = BitmapOf(3, {1, 2, 3, 4, 5, 6, 7, 8, 9}, 24, storage);
    TDIB dest(3, 2, 24, Storage::Section);
    // The target is 2 × 2 and the source 3 × 3. Without scaling, the source's third column and
    // third row are cut off, and column 0 of dest stays 0.
    source->Draw(dest.GetCanvas(), {1, 0, 3, 2});
    EXPECT_EQ(PixelsOf(dest), (Pixels{0, 1, 2, 0, 4, 5}));
    // The source rectangle is column 2 of rows 1 and 2, the pixels 6 and 9. They land in column 0
    // and leave the rest of the earlier drawing alone.
    source->CopyRectToDC(dest.GetDC(), 0, 0, {2, 1, 3, 3});
    EXPECT_EQ(PixelsOf(dest), (Pixels{6, 1, 2, 9, 4, 5}));
  }
}

TEST(Dib, EqualColorTablesShareOnePaletteUntilTheLastGoes) {
  TDIB first(1, 1, 4, Storage::MemoryOnly);
  TDIB second(9, 9, 4, Storage::MemoryOnly);
  TDIB other(1, 1, 4, Storage::MemoryOnly);
  first.SetColorTable({TPixelColor{0x010203}});
  second.SetColorTable({TPixelColor{0x010203}});
  other.SetColorTable({TPixelColor{0x030201}});  // the same checksum
  const HPALETTE palette = first.GetPalette();
  // The sizes of the two bitmaps differ, so the palette is shared by the colors alone. The table
  // of other shows that an equal checksum is not enough and the entries must be compared.
  EXPECT_EQ(second.GetPalette(), palette);
  EXPECT_NE(other.GetPalette(), palette);
  first.Clear();
  EXPECT_EQ(ColorsOfPalette(palette)[0].Bits, 0x010203u);
  second.Clear();
  // GetObjectType returns 0 for a handle that no longer names an object, so the last user has
  // deleted the palette.
  EXPECT_EQ(GetObjectType(palette), 0u);
}

TEST(Dib, WrapsABottomUpBuffer) {
  std::array<std::uint8_t, 12> buffer{};
  // The pointer is to the top row, and the stride of -6 puts the next row at buffer[0]. The top
  // row's bytes 1 to 6 thus end up in the second half of the buffer.
  TDIB bitmap(&buffer[6], 2, 2, -6, 24);
  BitmapOf(2, {0xFF030201, 0xFF060504, 0xFF090807, 0xFF0C0B0A})
      ->CopyRectTo(bitmap, 0, 0, {0, 0, 2, 2});
  EXPECT_EQ(buffer, (std::array<std::uint8_t, 12>{7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6}));
  bitmap.GetCanvas().SetPixel(0, 0, clWhite);  // there is none to draw on, and the buffer stays
  bitmap.OffsetOrigin(1, 1);
  // With the origin at (1, 1), pixel (0, 0) is the second one of the lower row: 6 - 6 + 3 = 3.
  EXPECT_EQ(bitmap.GetPixelAddr(0, 0), &buffer[3]);
  bitmap.Clear();  // the empty image is already its image, so it stays on the buffer
  EXPECT_EQ(bitmap.GetPixelAddr(0, 0), &buffer[3]);
  TDIB other;
  other.Assign(BitmapOf(1, {5}).get());
  // Unlike Clear, assigning another image takes the bitmap off the buffer, so it gets the size of
  // other.
  bitmap.Assign(&other);
  EXPECT_EQ(bitmap.GetBounds(), (TRect{0, 0, 1, 1}));
  EXPECT_EQ(PixelsOf(bitmap), Pixels{5});
}

TEST(Dib, CompressedPixelsAreExpandedWhereverTheyAreRead) {
  // Encoded rows run from the bottom up. The first pair repeats index 1 twice for the bottom row,
  // and after the end of the row come index 0 and index 1 for the top one.
  const std::uint8_t runs[] = {2, 1, 0, 0, 1, 0, 1, 1, 0, 1};
  const Pixels expected{0x11, 0x22, 0x22, 0x22};
  TDIB bitmap;
  bitmap.SetImage(TDIBSharedImage::NewCompressedImage(
      {2, 2, 8, kFormat888, {TPixelColor{0x11}, TPixelColor{0x22}}}, runs));
  EXPECT_EQ(ColorsOf(bitmap), expected);
  TDIB screen(2, 2, 24, Storage::Section);
  bitmap.Draw(screen.GetCanvas(), screen.GetBounds());
  EXPECT_EQ(PixelsOf(screen), expected);
  // Reading and drawing expand the runs without replacing the image. It is the change of depth
  // below that leaves plain pixels behind.
  EXPECT_TRUE(bitmap.Image()->Compressed());
  bitmap.SetBitCount(24);
  EXPECT_EQ(PixelsOf(bitmap), expected);
}

TEST(DibDepth, BlackAndWhiteSurviveEveryPairOfDepths) {
  const Pixels pixels{0xFFFFFF, 0, 0, 0xFFFFFF, 0xFFFFFF, 0, 0xFFFFFF, 0, 0, 0xFFFFFF, 0xFFFFFF};
  for (const int from : {1, 4, 8, 16, 24, 32}) {
    for (const int to : {1, 4, 8, 16, 24, 32}) {
      // Eleven pixels do not fill whole bytes at 1 or 4 bits, so the last byte of the row is only
      // partly used.
      const auto bitmap = BitmapOf(11, pixels, 24, Storage::Section);
      bitmap->SetBitCount(from);
      bitmap->SetBitCount(to);
      // GDI is the independent reader of what was packed.
      TDIB screen(11, 1, 24, Storage::Section);
      bitmap->CopyRectToDC(screen.GetDC(), 0, 0, bitmap->GetBounds());
      EXPECT_EQ(PixelsOf(screen), pixels) << from << " to " << to;
      EXPECT_EQ(ColorsOf(TDIB(*bitmap, true)), pixels) << from << " to " << to;
    }
  }
}

TEST(DibDepth, FewerBitsTakeTheNearestColorAndMoreAreOpaque) {
  const auto bitmap = BitmapOf(2, {0x8008F808, 0x80F80000});
  bitmap->SetBitCount(8);
  EXPECT_FALSE(bitmap->Image()->MemoryOnly());  // drawn through the canvas, on a DIB section
  EXPECT_EQ(bitmap->GetBits()[0], 0x1C);
  EXPECT_EQ(bitmap->GetBits()[1], 0xE0);
  bitmap->SetBitCount(16);
  // The 8-bit step turned the colors into pure green and pure red, as the result shows. The alpha
  // of 0x80 was lost on the way, and widening fills in 0xFF.
  bitmap->SetBitCount(32);
  EXPECT_EQ(PixelsOf(*bitmap), (Pixels{0xFF00FF00, 0xFFFF0000}));
}

TEST(DibClip, KeepsCoveringTheSamePixelsAndIsRestoredByItsGuards) {
  TDIB bitmap(50, 40, 32, Storage::MemoryOnly);
  const std::uint8_t* pixel = bitmap.GetPixelAddr(10, 20);
  {
    const ScopedOrigin origin(bitmap, {10, 20});
    EXPECT_EQ(bitmap.GetBits(), pixel);
    EXPECT_EQ(bitmap.GetClipRect(), (TRect{-10, -20, 40, 20}));
    // The bitmap now spans -10 to 40 across, so a clip starting at 60 misses it. The guard is then
    // false, and the clip is the zero rectangle rather than an inverted one.
    const ScopedClip clip(bitmap, {60, 5, 70, 9});
    EXPECT_FALSE(clip);
    EXPECT_EQ(bitmap.GetClipRect(), TRect{});
  }
  EXPECT_EQ(bitmap.GetClipRect(), bitmap.GetBounds());
  // The moved origin outlives Recreate: 20 × 10 new pixels seen from (5, 5) span -5 to 15 and -5
  // to 5.
  bitmap.OffsetOrigin(5, 5);
  bitmap.Recreate(20, 10, 32);
  EXPECT_EQ(bitmap.GetClipRect(), (TRect{-5, -5, 15, 5}));
}

}  // namespace
}  // namespace tidewell
