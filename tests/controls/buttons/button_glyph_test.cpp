/*
 * Checks which cell of a glyph strip a button draws, where it puts it, and how two cells are
 * mixed. The strip has one plain colour per cell, so a single pixel tells which cell was painted,
 * and a mixed pixel tells in what proportion. Most tests set up a button on a stage, render it and
 * read pixels or the box of what was drawn. The last one drives the painter directly on a bitmap,
 * without a button.
 */
#include <gtest/gtest.h>

#include "controls/buttons/glyph_painter.h"
#include "controls/buttons/quick_btn.h"
#include "support/pictures.h"

namespace tidewell {
namespace {

// Red is the lowest byte, so the cells are red, green, blue and grey, with 200 in each channel
// that is lit.
constexpr TColor kCells[] = {TColor{0x0000C8}, TColor{0x00C800}, TColor{0xC80000},
                             TColor{0xC8C8C8}};

// Four cells of 10 × 8 pixels, each of one colour.
std::unique_ptr<TDIBmp> FourCells() {
  auto strip = std::make_unique<TDIBmp>(40, 8, 32, Storage::MemoryOnly);
  // The count has to be set before the loop, because GetFrameRect divides the strip by it.
  strip->SetQVCount(4);
  for (int cell = 0; cell < 4; ++cell) {
    strip->FillRectAlpha(strip->GetFrameRect(cell), ToPixel(kCells[cell]).Opaque());
  }
  return strip;
}

class ButtonGlyph : public testing::Test {
 protected:
  ControlStage stage;
  TQuickBtn& button = stage.Place<TQuickBtn>(TRect::Sized(20, 20, 50, 30));
};

TEST_F(ButtonGlyph, EachStateShowsItsCellOrTheNextBest) {
  button.SetGlyph(FourCells().get());
  // The button takes the size of one cell, so (25, 24) below is the middle of the glyph.
  EXPECT_EQ(button.BoundsRect(), TRect::Sized(20, 20, 10, 8));
  // The extra cells follow First in the order down, disabled, hovered, and a missing one closes
  // the gap. With all three, hovering shows cell 3; without a down cell it shows cell 2, which a
  // press then borrows.
  const struct {
    TTransBtnOptions Options;
    int First;
    std::array<int, 4> Expected;  // at rest, hovered, down and disabled
  } cases[] = {
      {{tbHasDownGlyph, tbHasDisabledGlyph, tbHasOnOverGlyph}, 0, {0, 3, 1, 2}},
      {{tbHasDisabledGlyph, tbHasOnOverGlyph}, 0, {0, 2, 2, 1}},
      {tbHasDownGlyph, 2, {2, 2, 3, 2}},
      {{}, 1, {1, 1, 1, 1}},
  };
  for (const auto& [options, first, expected] : cases) {
    button.SetOptions(options);
    button.SetLook({.QVIndex = first});
    for (int state = 0; state < 4; ++state) {
      button.SetEnabled(state != 3);
      button.UpdateHover(state == 1);
      button.SetDown(state == 2);
      EXPECT_EQ(stage.RenderedAt(25, 24), kCells[expected[state]]) << first << ", state " << state;
    }
  }
}

TEST_F(ButtonGlyph, AStripThatIsToBlendGetsEnoughColors) {
  const auto strip = FourCells();
  strip->SetBitCount(16);
  button.SetGlyph(strip.get());
  button.SetFXType(FX_Blend);
  // The button widens a copy of its own; the strip that was passed in keeps its 16 bits.
  EXPECT_EQ(button.Glyph().BitCount(), 24);
  EXPECT_EQ(strip->BitCount(), 16);

  stage.ShowOnScreen();
  // 384 × 16 = 6144 is half of 12288, and the press takes that step at once, so red and green each
  // stand at 100.
  button.FXAttack = 384;  // half the way in a frame
  button.SetDown(true);
  EXPECT_NEAR(stage.RenderedAt(25, 24).Red(), 100, 5);
  EXPECT_NEAR(stage.RenderedAt(25, 24).Green(), 100, 5);
}

TEST_F(ButtonGlyph, SitsOppositeTheCaptionAndSinksWhenPressed) {
  button.SetOptions(tbShowPressed);
  button.SetGlyph(FourCells().get());
  // In the 50 × 30 button the centre is 20 + (50 - 10) / 2 = 40 and 20 + (30 - 8) / 2 = 31. At a
  // side a margin of 2 remains, as in 70 - 10 - 2 = 58.
  const std::pair<TTextAlign, TPoint> cases[] = {
      {ttaCenter, {40, 31}}, {ttaLeft, {58, 31}},        {ttaBitmapRight, {22, 31}},
      {ttaTop, {40, 40}},    {ttaBottomRight, {40, 22}},
  };
  for (const auto& [align, at] : cases) {
    button.SetLook({.Style = FS_Transparent, .TextAlign = align});
    button.SetDown(false);
    EXPECT_EQ(InkBox(*stage.Render()), TRect::Sized(at.X, at.Y, 10, 8)) << int{align};
    button.SetDown(true);
    EXPECT_EQ(InkBox(*stage.Render()), TRect::Sized(at.X + 1, at.Y + 1, 10, 8));
  }
}

TEST_F(ButtonGlyph, AloneOnASeeThroughButtonItShrinksTheBoundsButNotTheHotArea) {
  button.SetStyle(FS_Transparent);
  button.SetOptions(tbTransparent);
  EXPECT_EQ(button.Width(), 50);
  button.SetGlyph(FourCells().get());
  EXPECT_EQ(button.BoundsRect(), TRect::Sized(40, 31, 10, 8));
  EXPECT_EQ(InkBox(*stage.Render()), button.BoundsRect());
  // HotRect is relative to the shrunken bounds, so it is moved by their corner before the
  // comparison.
  EXPECT_EQ(button.HotRect.Offset(40, 31), TRect::Sized(20, 20, 50, 30));
  EXPECT_EQ(stage.ControlAtPos({20, 20}, false), &button);
}

TEST_F(ButtonGlyph, IsSharedScaledOnceAndMayGoAway) {
  auto& list = stage.Add<TDIBmpList>();
  list.SetGlyph(FourCells().get());
  button.SetBmpList(&list);
  TQuickBtn* last = nullptr;
  stage.Load([&] {
    auto& middle = stage.Place<TQuickBtn>(TRect::Sized(40, 20, 5, 5));
    last = &stage.Place<TQuickBtn>(TRect::Sized(60, 20, 5, 5));
    last->SourceButton = &middle;
    middle.SourceButton = &button;
    button.SourceButton = last;  // a loop must not hang
  });
  // The glyph reaches the last button through two others, yet it is only doubled: 10 × 8 becomes
  // 20 × 16.
  stage.SetScale(2);
  EXPECT_EQ(last->BoundsRect(), TRect::Sized(120, 40, 20, 16));
  EXPECT_EQ(last->Look().Spacing, 4);
  EXPECT_EQ(last->NumGlyphs(), 4);
  EXPECT_EQ(stage.RenderedAt(130, 48), kCells[0]);
  // The buttons outlive the list here and must then draw nothing.
  list.Free();
  EXPECT_EQ(InkBox(*stage.Render()), TRect{});
}

TEST(GlyphPainter, FadesAndSweepsFromOneCellToTheNext) {
  const auto strip = FourCells();
  TDIB picture(12, 8, 32, Storage::Section);
  GlyphPainter painter(*strip, picture, {0, 0, 6, 8});
  for (const TDIBmpDrawMode mode : {dmNormal, dmAlphaBlend}) {
    strip->DrawMode = mode;
    picture.FillRectAlpha(picture.GetBounds(), ToPixel(clWhite).Opaque());
    // 64 of 256 is a quarter: red 200 × 3/4 = 150, green 200 / 4 = 50. Column 5 is the last inside
    // the painter's area, and column 6 must stay white.
    painter.CrossFade(0, 1, 64);
    EXPECT_NEAR(picture.GetPixel(5, 4).Red(), 150, 2);
    EXPECT_NEAR(picture.GetPixel(5, 4).Green(), 50, 2);
    EXPECT_EQ(ColorAt(picture, 6, 4), clWhite);
  }

  // At the full amount the band's sine is 0.707 in row 0, 0.995 in row 2 and 0 from row 5 on.
  painter.Sweep(0, 1, 1);
  EXPECT_NEAR(picture.GetPixel(0, 0).Green(), 117, 2);
  EXPECT_NEAR(picture.GetPixel(0, 2).Green(), 194, 5);
  EXPECT_EQ(ColorAt(picture, 0, 5), kCells[0]);
}

}  // namespace
}  // namespace tidewell
