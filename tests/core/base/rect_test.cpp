#include "core/base/rect.h"

#include <gtest/gtest.h>

#include "core/base/arithmetic.h"

namespace tidewell {
namespace {

TEST(Rect, TouchingIsNotIntersecting) {
  EXPECT_FALSE(RectsIntersect({0, 0, 10, 10}, {10, 0, 20, 10}));
  EXPECT_FALSE(RectContainsPoint({0, 0, 10, 10}, {10, 5}));
  EXPECT_EQ(Intersection({0, 0, 10, 10}, {20, 2, 30, 8}), (TRect{20, 2, 20, 2}));
}

TEST(Rect, ScalingTruncatesTowardZero) {
  TRect rect{-5, 5, 7, -7};
  ScaleRect(rect, 1, 2);
  EXPECT_EQ(rect, (TRect{-2, 2, 3, -3}));
  ScaleRect(rect, 3, -2);
  EXPECT_EQ(rect, (TRect{3, -3, -4, 4}));
  TransposeRect(rect);
  EXPECT_EQ(rect, (TRect{-3, 3, 4, -4}));
}

TEST(Rect, SnapsToTheOutsideAndLinesUpCorners) {
  constexpr TRect target{100, 100, 200, 200};
  const struct {
    TRect From;
    TPoint To;
    TPoint Reach;
  } cases[] = {
      {TRect::Sized(203, 105, 50, 50), {200, 100}, {3, 5}},
      {TRect::Sized(48, 130, 50, 50), {50, 130}, {2, 8}},
      {TRect::Sized(146, 54, 50, 50), {150, 50}, {4, 4}},
      {TRect::Sized(208, 105, 50, 50), {208, 105}, {8, 8}},
      {TRect::Sized(103, 103, 50, 50), {103, 103}, {8, 8}},
  };
  for (const auto& [from, to, reachLeft] : cases) {
    TRect rect = from;
    TPoint reach{8, 8};
    SnapRect(rect, from, target, reach.X, reach.Y);
    EXPECT_EQ(rect, TRect::Sized(to.X, to.Y, 50, 50));
    EXPECT_EQ(reach, reachLeft);
  }
}

TEST(Arithmetic, WideProductsAndAngles) {
  EXPECT_EQ(MulDiv64(1LL << 62, 4, 8), 1LL << 61);
  EXPECT_EQ(MulDiv64(-(1LL << 62), 6, 4), -3 * (1LL << 61));
  EXPECT_EQ(MulDiv64(-7, 3, 2), -10);
  EXPECT_EQ(ClampInt64(0, 5, 3), 3);
  EXPECT_EQ(VectorAngle(1, 0), 6.2831854820251465f);
  EXPECT_EQ(VectorAngle(0, 1), static_cast<float>(4.71238898038469));
  EXPECT_FLOAT_EQ(VectorAngle(-1, 0), std::numbers::pi_v<float>);
}

}  // namespace
}  // namespace tidewell
