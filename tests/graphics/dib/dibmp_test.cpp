#include "bitmap_testing.h"
#include "graphics/dib/dibmp_list.h"
#include "graphics/dib/scratch_pool.h"

namespace tidewell {
namespace {

TEST(Strip, LaysFramesOutByCountOrByWidth) {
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
    EXPECT_EQ(PixelsOf(list.Glyph()), PixelsOf(*expected));
    EXPECT_EQ(strip->GetWidth(), 40);

    list.SetDPI(50);
    EXPECT_EQ(list.Glyph().DPI(), 96);
    EXPECT_EQ(list.DefaultWidth, 10);
  }
}

class ScratchPool : public testing::Test {
  void SetUp() override { ClearScratchDIBs(); }
};

TEST_F(ScratchPool, ReusesWhatIsLargeEnoughAndReallocatesWhatIsNot) {
  const TDIB* first = GetScratchDIB(100, 100).get();
  {
    const ScratchDIB smaller = GetScratchDIB(0, 50, Storage::MemoryOnly);
    EXPECT_EQ(smaller.get(), first);
    EXPECT_EQ(smaller->GetWidth(), 100);
    EXPECT_EQ(smaller->GetClipRect(), (TRect{0, 0, 1, 50}));
    EXPECT_NE(GetScratchDIB(1, 1).get(), first);
  }
  const ScratchDIB wider = GetScratchDIB(200, 10);
  EXPECT_EQ(wider.get(), first);
  EXPECT_EQ(wider->GetBounds(), (TRect{0, 0, 200, 10}));
  ClearScratchDIBs();  // must spare what is on loan
  wider->GetCanvas().SetPixel(199, 9, clWhite);
  EXPECT_EQ(ColorsOf(*wider).back(), 0xFFFFFFu);
}

TEST_F(ScratchPool, MemoryGoesBackOnReleaseAndNeverStandsInForASection) {
  const TDIB* memory = GetScratchDIB(8, 8, Storage::MemoryOnly).get();
  EXPECT_TRUE(memory->GetEmpty());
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
  GetScratchDIB(1, 1, Storage::MemoryOnly)->SetPixel(0, 0, kWhitePixel);
  EXPECT_EQ(PixelsOf(keeper), Pixels{7});
}

}  // namespace
}  // namespace tidewell
