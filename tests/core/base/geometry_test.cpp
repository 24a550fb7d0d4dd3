#include "core/base/geometry.h"

#include <gtest/gtest.h>

namespace tidewell {
namespace {

TEST(Geometry, PowerSingle) {
  const struct {
    float Base, Exponent, Power;
  } cases[] = {{0, 0, 1},
               {0, 2, 0},
               {0, 0.5, 0},
               {2, 10, 1024},
               {-3, 3, -27},
               {2, -1, 0.5},
               {9, 1.5, 27},
               {0.5, 1e20f, 0},
               // Whole exponents past an int are still counted out, so a negative base keeps its
               // sign rule: an even power of -1 is 1.
               {-1, 0x1p31f, 1},
               {-1, 0x1p62f, 1},
               {-0.5f, 0x1p40f, 0}};
  for (const auto& [base, exponent, power] : cases) EXPECT_EQ(PowerSingle(base, exponent), power);
  EXPECT_TRUE(std::isnan(PowerSingle(-2, 0.5)));
}

TEST(Geometry, RoundSingleTruncatesAfterAddingAHalf) {
  EXPECT_EQ(RoundSingle(2.5f), 3);
  EXPECT_EQ(RoundSingle(-2.7f), -2);
  EXPECT_EQ(RoundSingle(0.49999997f), 0);
}

}  // namespace
}  // namespace tidewell
