/*
 * Checks bitmaps divided into frames, the list that scales such a strip, and the pool that lends
 * scratch bitmaps. Each test builds small bitmaps with known pixels, runs an operation and
 * compares sizes or pixels with values worked out by hand. The pool outlives its handles: a bitmap
 * is free once its handle is destroyed, and the pool tests compare addresses to see which one
 * comes back. Their results thus depend on the order and lifetime of the requests.
 */
#include <climits>

#include "bitmap_testing.h"
#include "graphics/dib/dibmp_list.h"
#include "graphics/dib/scratch_pool.h"

namespace tidewell {
namespace {

TEST(Strip, LaysFramesOutByCountOrByWidth) {
  // A positive count divides the 100 columns, rounding up: 3 frames are 34 wide and frames 1 and 2
  // start at 34 and 67. A negative count is a frame width, so -20 gives 5 frames. A negative index
  // is itself a start in pixels, -7 giving column 7.
  const struct {
    int QVCount, Index, FrameCount;
    TDIBmp::FrameSpan Span;
  } cases[] = {{3, 1, 3, {34, 34}},   {3, 2, 3, {67, 34}}, {4, 3, 4, {75, 25}},
               {-20, 2, 5, {40, 20}}, {3, -7, 3, {7, 34}}, {0, 2, 0, {0, 0}}};
  TDIBmp strip(100, 8, 32, Storage::MemoryOnly);
  for (const auto [qvCount, index, frameCount, span] : cases) {
    strip.SetQVCount(qvCount);
    EXPECT_EQ(strip.GetFrameCount(), frameCount);
    EXPECT_EQ(strip.GetFrameSpan(index), span) << qvCount << ", " << index;
  }
  strip.RescaleUniform(2);
  EXPECT_EQ(strip.GetWidth(), 200);
}

TEST(Strip, UsesItsAlphaOnlyWhenTold) {
  for (const int bitCount : {24, 32}) {
    const auto strip = BitmapOf(2, {0, 0xFF000040});
    const auto dest = PlainBitmap(2, 1, 0x80, bitCount);
    strip->DrawMode = dmAlphaBlend;
    strip->DrawTo(*dest, 0, 0, strip->GetBounds());
    EXPECT_EQ(ColorsOf(*dest), (Pixels{0x80, 0x40}));
    strip->DrawMode = dmTransparent;
    strip->DrawTo(*dest, 0, 0, strip->GetBounds());
    // The first pixel has alpha 0 and still replaces the 0x80 that blending left there, so this
    // mode copies without regard to alpha.
    EXPECT_EQ(ColorsOf(*dest), (Pixels{0, 0x40}));
  }
}

TEST(StripList, FollowsItsGlyphToAnotherResolutionWithoutBleedingFrames) {
  for (const int qvCount : {4, -10}) {
    const auto strip = PlainBitmap(40, 10, 0);
    strip->FillRectAlpha({10, 0, 20, 10}, kWhitePixel);
    strip->SetQVCount(qvCount);
    strip->DrawMode = dmAlphaBlend;
    TDIBmpList list;
    list.SetGlyph(strip.get());
    EXPECT_EQ(list.DefaultWidth, 10);
    EXPECT_EQ(list.Glyph().DrawMode, dmAlphaBlend);

    list.SetDPI(144);
    EXPECT_EQ((TPoint{list.DefaultWidth, list.DefaultHeight}), (TPoint{15, 15}));
    const auto expected = PlainBitmap(60, 15, 0);
    expected->FillRectAlpha({15, 0, 30, 15}, kWhitePixel);
    // White fills frame 1 alone. Resampling the strip in one go would mix white and black around
    // columns 15 and 30, which this exact comparison would show.
    EXPECT_EQ(PixelsOf(list.Glyph()), PixelsOf(*expected));
    EXPECT_EQ(strip->GetWidth(), 40);

    list.SetDPI(50);
    EXPECT_EQ(list.Glyph().DPI(), 96);
    EXPECT_EQ(list.DefaultWidth, 10);
  }
}

TEST(Strip, ReadsItsStoredPixelsAndStoresNone) {
  // A BMP file of 2 x 1 pixels at 24 bits: file header, info header, one row padded to 8 bytes.
  const std::vector<std::uint8_t> file{
      'B',  'M',  62,   0,    0,    0,    0, 0, 0, 0, 54, 0, 0, 0,  // file header
      40,   0,    0,    0,    2,    0,    0, 0, 1, 0, 0,  0, 1, 0, 24, 0,
      0,    0,    0,    0,    8,    0,    0, 0,                            // info header...
      0,    0,    0,    0,    0,    0,    0, 0, 0, 0, 0,  0, 0, 0, 0,  0,  // ...to its end
      0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0, 0};
  TDIBmp strip;
  // Set before the pixels are read, to show further down that loading them keeps the count.
  strip.SetQVCount(2);
  TReader other({{L"Other", file}});
  strip.DefineProperties(other);
  EXPECT_TRUE(strip.GetEmpty());

  TReader reader({{L"DIB", file}});
  strip.DefineProperties(reader);
  EXPECT_EQ(PixelsOf(strip), (Pixels{0x030201, 0x060504}));
  EXPECT_EQ(strip.QVCount(), 2);
  TWriter writer;
  strip.DefineProperties(writer);
  EXPECT_TRUE(writer.Properties().empty());
}

TEST(Strip, DerivedOperationsTakePartInTheBitmapsOwn) {
  struct Counted : TDIBmp {
    void ReadDIBData(TStream& stream) override {
      ++Reads;
      TDIBmp::ReadDIBData(stream);
    }
    void WriteDIBData(TStream& stream) override {
      ++Writes;
      TDIBmp::WriteDIBData(stream);
    }
    int Reads = 0;
    int Writes = 0;
  };
  const auto source = BitmapOf(2, {1, 2}, 24);
  Counted strip;
  strip.SetQVCount(4);
  strip.CreateCopy(*source, true);
  EXPECT_EQ(strip.QVCount(), 1);  // the strip's own CreateSized ran
  EXPECT_EQ(PixelsOf(strip), (Pixels{1, 2}));
  TMemoryStream stream;
  strip.SaveToStream(stream);
  const TClipboardData data = strip.SaveToClipboardFormat();
  strip.LoadFromClipboardFormat(data.Format, data.Data, nullptr);
  GlobalFree(data.Data);
  // Saving to the stream and to the clipboard format write once each, and loading reads once.
  EXPECT_EQ((TPoint{strip.Reads, strip.Writes}), (TPoint{1, 2}));
}

TEST(Strip, ChangesResolutionOnlyForANewOneAndNeverBelowTheLeast) {
  const struct {
    int From, To, DPI, Width, Changes;
  } cases[] = {{96, 96, 96, 10, 0},
               {96, 50, 96, 10, 1},  // 50 differs from 96: raised to 96, resampled by 1
               {96, 144, 144, 15, 1},
               {144, 50, 96, 10, 1}};
  for (const auto [from, to, dpi, width, changes] : cases) {
    const auto strip = PlainBitmap(10, 10, kWhitePixel.Bits);
    strip->SetDPI(from);
    int changed = 0;
    // Attached after the first SetDPI, so that only the second one is counted.
    strip->OnChange = [&] { ++changed; };
    strip->SetDPI(to);
    EXPECT_EQ((TPoint{strip->DPI(), strip->GetWidth()}), (TPoint{dpi, width})) << from << " " << to;
    EXPECT_EQ(changed, changes) << from << " " << to;
  }
}

class ScratchPool : public testing::Test {
  // Without this, a bitmap left by an earlier test could answer a request and upset the address
  // checks.
  void SetUp() override { ClearScratchDIBs(); }
};

TEST_F(ScratchPool, ReusesWhatIsLargeEnoughAndReallocatesWhatIsNot) {
  // The handle dies with this statement, which frees the bitmap but leaves it in the pool, so the
  // bare pointer stays usable until the pool is cleared.
  const TDIB* first = GetScratchDIB(100, 100).get();
  {
    const ScratchDIB smaller = GetScratchDIB(0, 50, Storage::MemoryOnly);
    EXPECT_EQ(smaller.get(), first);
    EXPECT_EQ(smaller->GetWidth(), 100);
    // The width of 0 is raised to 1, and the clip marks the part asked for while the bitmap keeps
    // its 100 columns.
    EXPECT_EQ(smaller->GetClipRect(), (TRect{0, 0, 1, 50}));
    EXPECT_NE(GetScratchDIB(1, 1).get(), first);
  }
  EXPECT_EQ(first->GetClipRect(), (TRect{INT_MAX, 0, 1, 50}));  // free by its left edge alone
  {
    const ScratchDIB wider = GetScratchDIB(200, 10);
    EXPECT_EQ(wider.get(), first);
    EXPECT_EQ(wider->GetBounds(), (TRect{0, 0, 200, 10}));
    wider->GetCanvas().SetPixel(199, 9, clWhite);
    EXPECT_EQ(ColorsOf(*wider).back(), 0xFFFFFFu);
  }
  ClearScratchDIBs();  // every bitmap goes, so the next one is made at the size asked for
  EXPECT_EQ(GetScratchDIB(5, 5)->GetBounds(), (TRect{0, 0, 5, 5}));
}

TEST_F(ScratchPool, MemoryGoesBackOnReleaseAndNeverStandsInForASection) {
  const TDIB* memory = GetScratchDIB(8, 8, Storage::MemoryOnly).get();
  EXPECT_EQ(memory->Image()->Bits(), nullptr);
  EXPECT_NE(GetScratchDIB(8, 8)->GetDC(), nullptr);
  const ScratchDIB again = GetScratchDIB(2, 1, Storage::MemoryOnly);
  EXPECT_EQ(again.get(), memory);
  again->FillRectAlpha({0, 0, 9, 9}, TPixelColor{7});
  EXPECT_EQ(PixelsOf(*again), (Pixels{7, 7}));
}

TEST_F(ScratchPool, LeavesSharedPixelsToTheirNewOwner) {
  TDIB keeper;
  {
    const ScratchDIB scratch = GetScratchDIB(1, 1, Storage::MemoryOnly);
    scratch->SetPixel(0, 0, TPixelColor{7});
    keeper.Assign(scratch.get());
  }
  // The handle is gone but keeper still uses its pixels, so white written through a new request of
  // the same size must not reach them.
  GetScratchDIB(1, 1, Storage::MemoryOnly)->SetPixel(0, 0, kWhitePixel);
  EXPECT_EQ(PixelsOf(keeper), Pixels{7});
}

}  // namespace
}  // namespace tidewell
