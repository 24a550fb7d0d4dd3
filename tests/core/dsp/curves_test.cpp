/*
 * Checks the curve functions on short rows whose results are compared exactly, mostly with the
 * same row as source and destination.
 */
#include "core/dsp/curves.h"

#include <vector>

#include <gtest/gtest.h>

namespace tidewell {
namespace {

using Row = std::vector<float>;

TEST(Curves, TriangleTakesTheFractionTowardZero) {
  Row row{0, 0.125, 0.25, 0.625, -0.125};
  // Phase -0.125 times 2 is -0.25 and keeps its sign, which gives 6; rounding down would make it
  // 0.75 and give 2.
  TriangleFromPhases(row, row, 2, 4);
  EXPECT_EQ(row, (Row{4, 2, 0, 2, 6}));

  // Whole numbers beyond any 32-bit integer: their fraction is 0.
  Row large{0x1p30f, 3e9f, -5e9f, 0x1p40f};
  TriangleFromPhases(large, large, 2, 4);
  EXPECT_EQ(large, (Row{4, 4, 4, 4}));
}

TEST(Curves, DecayRampCanBeContinued) {
  Row row(3);
  // The return value is the level after the last frame, 1 halved three times, ready to be the next
  // call's start.
  EXPECT_EQ(FillExpDecayRamp(row, 1, 0.5), 0.125);
  EXPECT_EQ(row, (Row{0, 0.5, 0.75}));
}

TEST(Curves, SquaredBump) {
  Row row{0, 0.5, 1, 2};
  SquaredBumpCurve(row, row);
  EXPECT_EQ(row, (Row{0, 0.5625, 1, 0}));
}

}  // namespace
}  // namespace tidewell
