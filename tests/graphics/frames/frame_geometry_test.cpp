/*
 * Checks the numbers that a frame's rectangle and corner styles lead to: radii, the outline left
 * after notches, the room for content, hit tests and text spans. Most cases use a frame of 100 by
 * 40, so the expected values can be worked out by hand. The last test turns border styles into
 * flag sets and back.
 */
#include "graphics/frames/frame_geometry.h"

#include <gtest/gtest.h>

#include "graphics/dib/dib.h"

namespace tidewell {
namespace {

TBtnFrameParams Frame(TBtnCorners corners) { return {.Rect = {0, 0, 100, 40}, .Corners = corners}; }

TEST(FrameGeometry, SizesCornersFromTheRectangle) {
  // The shorter side of 40 sets most sizes: a full rounding takes half of it, 20, and a soft pad
  // one pixel less, 19. A notch has a negative radius: 20 × 0.3709 rounds to 7, less 0.15 is 6.85.
  const struct {
    TBtnCornerStyle Style;
    float RadiusX, RadiusY;
    int Kind;
    float InsetX, InsetY;
  } cases[] = {
      {BC_Square, 0, 0, 0, 0, 0},
      {BC_Rounded_Full, 20, 20, 1, 5, 5},
      {BC_Rounded_Full_V, 50, 50, 1, 0, 50.0f / 3},
      {BC_Pad_Soft, 19, 19, 12, 0, 0},
      {BC_Bean_Alt_H, 11, 11, 1, 0, 0},
      {BC_Arrow_In_H, -6.85f, 20, 4, 7, 0},
      {BC_Arrow_Out_V, 50, 41, 3, 0, 50.0f / 3},
      {BC_Skew_H, 26.36396128f, 40, 8, 12, 0},
      {BC_AltSkew_V, 100, 71.213204f, 11, 0, 30},
  };
  for (const auto& known : cases) {
    SCOPED_TRACE(known.Style);
    TBtnFrameParams params = Frame({BC_Square, BC_Square, known.Style, BC_Square});
    const TCornerShape corner = CalcCornerGeometry(params).Corners[kBottomRight];
    EXPECT_FLOAT_EQ(corner.RadiusX, known.RadiusX);
    EXPECT_FLOAT_EQ(corner.RadiusY, known.RadiusY);
    EXPECT_EQ(static_cast<int>(corner.Style), known.Kind);
    // This overwrites params.Rect with the content room, so the corners had to be measured before
    // it.
    CalcFrameInnerRect(params);
    EXPECT_EQ(params.Rect.Left, 1.0f / 65536);
    // The tolerance must stay above the sliver of 1/65536, about 0.000015, that the left edge
    // shows.
    EXPECT_NEAR(params.Rect.Right, 100 - known.InsetX, 1e-4);
    EXPECT_NEAR(params.Rect.Bottom, 40 - known.InsetY, 1e-4);
  }
}

// Scale × 1/3 is a product in single precision, which at a scale of 1.25 is not Scale / 3.
TEST(FrameGeometry, ALightRoundingIsAThirdOfTheScale) {
  TDispMetrics metrics;
  metrics.SetUniformPPI(120);
  TBtnFrameParams params = Frame(AllCorners(BC_Rounded_Light));
  params.Metrics = &metrics;
  const float third = 1.0f / 3;
  // Guards the test itself: were both roundings equal at this scale, the last check could not tell
  // the product from the quotient.
  ASSERT_NE(1.25f * third, 1.25f / 3);
  EXPECT_EQ(CalcCornerGeometry(params).Corners[kTopLeft].RadiusX, 1.25f * third);
}

TEST(FrameGeometry, NotchesFitInsideTheFrame) {
  const TBtnFrameParams params =
      Frame({BC_Arrow_In_H, BC_Arrow_Out_H, BC_Arrow_Out_H, BC_Arrow_In_H});
  EXPECT_FLOAT_EQ(CalcCornerGeometry(params).Rect.Left, 6.85f);
  EXPECT_FLOAT_EQ(
      CalcCornerGeometry(Frame({BC_Square, BC_Drop_In_H, BC_Square, BC_Square})).Rect.Right,
      100 - 40.0f / 3);

  // The notch takes Round(50 × 0.37091717720031736) − 0.15 off the top, and the skew that follows
  // measures the height that is left.
  const TRoundRectPathShape notched =
      CalcCornerGeometry(Frame({BC_Arrow_In_V, BC_Skew_H, BC_Square, BC_Square}));
  EXPECT_FLOAT_EQ(notched.Rect.Top, 18.85f);
  EXPECT_FLOAT_EQ(notched.Rect.Bottom, 40);
  EXPECT_FLOAT_EQ(notched.Corners[kTopRight].RadiusY, 40 - 18.85f);
  // 21.15 × 0.6591 is about 13.94, where the full height of 40 would give the 26.36 of the first
  // test.
  EXPECT_NEAR(notched.Corners[kTopRight].RadiusX, (40 - 18.85) * 0.6590990320875273, 1e-4);

  TDIB bitmap(1, 1, 32, Storage::MemoryOnly);
  // The left side is notched and the right side pointed, both deepest at mid-height. So x = 2 is
  // inside near the top but not at y = 20, and x = 97 the other way round.
  EXPECT_TRUE(FrameContainsPoint(params, bitmap, 2, 1));
  EXPECT_FALSE(FrameContainsPoint(params, bitmap, 2, 20));
  EXPECT_TRUE(FrameContainsPoint(params, bitmap, 97, 20));
  EXPECT_FALSE(FrameContainsPoint(params, bitmap, 97, 1));

  const TFrameSpan span = GetFrameTextSpan(params, false);
  EXPECT_FLOAT_EQ(span.Start, 0);
  // 16 × 0.85 is 13.6, so the text must stop at 86.4.
  EXPECT_FLOAT_EQ(span.Stop, 100 - 16 * 0.85f);
  const TFrameSpan side = GetFrameTextSpan(Frame({BC_Square, BC_Bean, BC_Drop_H, BC_Square}), true);
  EXPECT_EQ(side.Start, 0);
  EXPECT_EQ(side.Stop, 20);
}

// A pad keeps a margin of one scaled pixel: its radius is half the shorter side less that margin
// (2 pixels at a scale of 2), and 0 on a frame too thin for it, whose corners a radius below zero
// would turn inward.
TEST(FrameGeometry, APadRadiusIsTheHalfSideLessItsMarginButNotBelowZero) {
  TDispMetrics doubled;
  doubled.SetUniformPPI(192);
  // At a scale of 1, a height of 2.5 gives 1.25 − 1 = 0.25, while 1.5 gives 0.75 − 1, which is
  // held at 0. At a scale of 2, a height of 3 gives 1.5 − 2, held at 0 too.
  const struct {
    const TDispMetrics* Metrics;
    float Height;
    float Radius;
  } cases[] = {{&DefaultDispMetrics, 40, 19},
               {&DefaultDispMetrics, 2.5f, 0.25f},
               {&DefaultDispMetrics, 1.5f, 0},
               {&doubled, 40, 18},
               {&doubled, 3, 0}};
  for (const TBtnCornerStyle style : {BC_Pad_Soft, BC_Pad_Light, BC_Pad_Medium, BC_Pad_Full}) {
    for (const auto& [metrics, height, radius] : cases) {
      TBtnFrameParams params = Frame(AllCorners(style));
      params.Rect.Bottom = height;
      params.Metrics = metrics;
      const TCornerShape corner = CalcCornerGeometry(params).Corners[kTopLeft];
      EXPECT_EQ(corner.RadiusX, radius) << style << ", " << height;
      EXPECT_EQ(corner.RadiusY, radius) << style << ", " << height;
    }
  }
}

TEST(BorderStyles, ConvertBothWays) {
  for (int i = bsRaised; i <= bsOpaqueDoubleAlt; ++i) {
    const TQuickBorderStyleEx flags = BorderStyleToEx(static_cast<TQuickBorderStyle>(i));
    EXPECT_EQ(BorderStyleFromEx(flags), i);
    // Relies on the order of the enumerators: width 0 before bsRounded, 1 from there up to
    // bsDouble, and 2 from bsDouble on.
    EXPECT_EQ(BorderWidthFromEx(flags), (i >= bsRounded) + (i >= bsDouble));
  }
  EXPECT_EQ(BorderStyleFromEx({}), bsNone);
  EXPECT_EQ(BorderStyleFromEx({bsxSingle, bsxMiter, bsxColor}), bsColorMiterSingle);
  // Flags that match no style give bsUnknown, unlike the empty set, which is bsNone.
  EXPECT_EQ(BorderStyleFromEx({bsxSingle, bsxGradient}), bsUnknown);
  // With both widths set, the single one wins.
  EXPECT_EQ(BorderWidthFromEx({bsxSingle, bsxDouble}), 1);
}

}  // namespace
}  // namespace tidewell
