// Bevels and the gradient.

#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "controls/decor/vector_bevel.h"
#include "controls/decor/vector_gradient.h"
#include "support/pictures.h"

namespace tidewell {
namespace {

TEST(Bevel, EveryStyleHasItsOwnShape) {
  constexpr TColor kInk{0x102030};
  // The lines of solid colour at the middle of the top edge, and whether the corners are solid.
  const struct {
    TVectorBevelStyle Style;
    int Lines;
    bool TopCorner, BottomCorner;
  } cases[] = {
      {VB_Single, 0, false, false},
      {VB_OpaqueSingle, 1, true, true},
      {VB_Plain, 20, true, true},
      {VB_ShadowSplit_Up, 0, false, false},
      {VB_ShadowSplit_Down, 0, false, false},
      {VB_PlainRounded, 20, false, false},
      {VB_OpaqueDouble, 2, true, true},
      {VB_OpaqueDoubleRounded, 3, false, false},
      {VB_OpaqueSingleRounded, 1, false, false},
      {VB_PlainRoundedTop, 20, false, true},
      {VB_PlainRoundedBottom, 20, true, false},
  };
  // The bevel spans 10 to 50 across, so x = 30 is its middle, clear of any corner. The stage goes
  // on below it, which ends the count of rows for a plate that is solid over its full height of
  // 20.
  ControlStage stage(60, 40);
  auto& bevel = stage.Place<TVectorBevel>(TRect::Sized(10, 10, 40, 20));
  bevel.SetColor(kInk);
  for (const int scale : {1, 2}) {
    stage.SetScale(scale);
    const TRect bounds = bevel.BoundsRect();
    std::set<std::vector<std::uint32_t>> looks;
    for (const auto& [style, lines, topCorner, bottomCorner] : cases) {
      SCOPED_TRACE(testing::Message() << "style " << int{style} << " at scale " << scale);
      bevel.SetStyle(style);
      const auto picture = stage.Render();
      int rows = 0;
      while (ColorAt(*picture, 30 * scale, bounds.Top + rows) == kInk) ++rows;
      // Line widths grow with the scale: the three rows of VB_OpaqueDoubleRounded become six at
      // scale 2.
      EXPECT_EQ(rows, lines * scale);
      EXPECT_EQ(ColorAt(*picture, bounds.Left, bounds.Top) == kInk, topCorner);
      EXPECT_EQ(ColorAt(*picture, bounds.Right - 1, bounds.Bottom - 1) == kInk, bottomCorner);
      EXPECT_EQ(bevel.Transparent(), style != VB_Plain);
      EXPECT_TRUE(looks.insert(ColorsOf(*picture)).second);
    }
    // Kept out of the table because its colour changes from row to row: red falls from 0x30 at the
    // top to 0x20, two thirds of it, at the bottom.
    bevel.SetStyle(VB_PlainRoundedGradient);
    EXPECT_NEAR(stage.RenderedAt(30 * scale, bounds.Top).Red(), 0x30, 1);
    EXPECT_NEAR(stage.RenderedAt(30 * scale, bounds.Bottom - 1).Red(), 0x20, 1);
  }
  EXPECT_EQ(stage.ControlAtPos(bevel.BoundsRect().TopLeft(), false), nullptr);
}

TEST(Bevel, AShadowFadesAwayFromItsLine) {
  ControlStage stage(100, 20);
  auto& bevel = stage.Place<TVectorBevel>(stage.GetSizeRect());
  stage.SetColor(clWhite);
  bevel.SetColor(clBlack);
  // The line lies on the bottom row for Up and on the top row for Down, and away is the step in y
  // that leads from it into the shadow.
  for (const auto& [style, line, away] :
       {std::tuple{VB_ShadowSplit_Up, 19, -1}, {VB_ShadowSplit_Down, 0, 1}}) {
    bevel.SetStyle(style);
    const auto level = [&](int x, int y) { return stage.RenderedAt(x, y).Red(); };
    // Black over white at a third of full strength: 255 - 85 = 170. At x = 25 the line keeps 0.414
    // of those 85, giving 220, and the next row 0.290, giving 230.
    EXPECT_NEAR(level(50, line), 170, 3);
    // Halfway out, falloffs of 1 and 5 leave √2 - 1 and (√6 - 1) / 5 of that third.
    EXPECT_NEAR(level(25, line), 220, 1);
    EXPECT_NEAR(level(25, line + away), 230, 1);
    EXPECT_LT(level(50, line + away), level(50, line + 8 * away));
  }
}

// Small areas are lit on one thread and large ones in strips; neither may miss a row or light it
// twice.
TEST(Gradient, MultipliesWhatLiesUnderItByItsLightMap) {
  for (const TPoint size : {TPoint{199, 230}, {200, 200}, {580, 283}}) {
    ControlStage stage(size.X + 7, size.Y + 5);
    stage.SetColor(TColor{0xDC8040});
    // Set off from the stage's corner by 7 and 5, so that mixing up the control's coordinates with
    // the bitmap's would shift the light and show.
    auto& light = stage.Place<TVectorGradient>(TRect::Sized(7, 5, size.X, size.Y));
    light.XOffset = 20;
    light.YOffset = 3;
    light.Radius = 0.4f;  // far enough out, the factor would be negative
    light.Aspect = 1.25f;
    const auto picture = stage.Render();

    const double half = size.X / 2.0;
    double worst = 0;
    for (int y = 0; y < size.Y; ++y) {
      for (int x = 0; x < size.X; ++x) {
        // Distance is 0 at the light's centre and 1 at its radius. For 200 by 200, half is 100,
        // the centre is at 120, 3, heights are divided by 2.5, and the radius is 100 x 1.414 x 0.4
        // = 56.6 pixels.
        const double distance = std::hypot(x - half - 20, (y - 3) / (size.Y / half * 1.25)) /
                                (half * std::sqrt(2) * 0.4);
        // At the centre the factor is 0.625 + 0.7 = 1.325, which takes red from 64 to 85 and blue
        // from 220 to 291, clamped to 255. At distance 1 it is 0.625, and red drops to 40. The top
        // row has a stronger light term.
        const double factor = 160.0 / 256 + (y == 0 ? 1.175 : 1) * 0.7 * (1 - distance);
        const TColor shown = ColorAt(*picture, x + 7, y + 5);
        for (const auto& [level, before] : {std::pair{shown.Red(), 0x40}, {shown.Blue(), 0xDC}}) {
          worst = std::max(worst, std::abs(level - std::clamp(before * factor, 0.0, 255.0)));
        }
      }
    }
    EXPECT_LE(worst, 2) << size.X;
    // The column just left of the light keeps the stage's colour.
    EXPECT_EQ(ColorAt(*picture, 6, 50), stage.Color());
    EXPECT_EQ(picture->PixelMode(), TDIBPixelMode::Normal);
    EXPECT_EQ(stage.ControlAtPos({50, 50}, false), nullptr);
  }
}

TEST(Gradient, APartialRepaintLeavesNoSeam) {
  ControlStage stage(300, 240);
  stage.Place<TVectorGradient>(stage.GetSizeRect());
  const auto whole = stage.Render();
  stage.ShowOnScreen();
  const RECT patch{131, 3, 150, 14};
  InvalidateRect(stage.Handle(), &patch, FALSE);
  // These pixels straddle the patch's top left corner at 131, 3, so they take in both repainted
  // and older ones. Light reckoned from the patch's origin instead of the control's would differ
  // from the whole picture here.
  for (int y = 2; y < 6; ++y) {
    for (int x = 129; x < 135; ++x) EXPECT_EQ(stage.ShownAt(x, y), ColorAt(*whole, x, y));
  }
}

}  // namespace
}  // namespace tidewell
