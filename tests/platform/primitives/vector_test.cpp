#include <climits>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>
#include <xmmintrin.h>

#include "abi/primitives.h"

namespace tidewell {
namespace {

using Floats = std::vector<float>;
using Ints = std::vector<std::int32_t>;

TEST(VectorPrimitives, ArithmeticIsExactAtEveryLength) {
  // Each runs on x, which it replaces, and y.
  struct Case {
    const char* Name;
    IppStatus (*Run)(float* x, const float* y, int count);
    float (*Expected)(float x, float y);
  };
  // clang-format off
#define CASE(call, formula) \
  {#call, [](float* x, [[maybe_unused]] const float* y, int n) { return call; }, \
   []([[maybe_unused]] float x, [[maybe_unused]] float y) -> float { return formula; }}
  // clang-format on
  const Case cases[] = {
      CASE(ippsCopy_32f(y, x, n), y),
      CASE(ippsAddC_32f(y, 0.3f, x, n), y + 0.3f),
      CASE(ippsAddC_32f_I(0.3f, x, n), x + 0.3f),
      CASE(ippsSub_32f_I(y, x, n), x - y),
      CASE(ippsSubCRev_32f(y, 2, x, n), 2 - y),
      CASE(ippsSubCRev_32f_I(2, x, n), 2 - x),
      CASE(ippsMul_32f(y, x, x, n), y * x),
      CASE(ippsMul_32f_I(y, x, n), y * x),
      CASE(ippsMulC_32f(y, 0.7f, x, n), y * 0.7f),
      CASE(ippsMulC_32f_I(0.7f, x, n), x * 0.7f),
      CASE(ippsSqr_32f(y, x, n), y * y),
      CASE(ippsSqr_32f_I(x, n), x * x),
      CASE(ippsSqrt_32f_A11(y, x, n), std::sqrt(y)),
      CASE(ippsSqrt_32f_A21(y, x, n), std::sqrt(y)),
      CASE(ippsThreshold_LT_32f_I(x, n, -1), std::max(x, -1.f)),
      CASE(ippsThreshold_GT_32f(y, x, n, 4), std::min(y, 4.f)),
      CASE(ippsThreshold_GT_32f_I(x, n, -1), std::min(x, -1.f)),
      CASE(ippsVectorSlope_32f(x, n, 1, -2), 1 - 2 * y),
  };
#undef CASE
  for (const Case& test : cases) {
    for (int count = 1; count < 20; ++count) {
      Floats x(count), y(count), expected(count);
      for (int i = 0; i < count; ++i) {
        x[i] = 0.37f * i - 3;
        y[i] = i;
        expected[i] = test.Expected(x[i], y[i]);
      }
      ASSERT_EQ(test.Run(x.data(), y.data(), count), ippStsNoErr) << test.Name;
      ASSERT_EQ(x, expected) << test.Name;
    }
    float one = 0;
    EXPECT_EQ(test.Run(&one, &one, 0), ippStsSizeErr) << test.Name;
    EXPECT_EQ(test.Run(nullptr, &one, 1), ippStsNullPtrErr) << test.Name;
  }
}

TEST(VectorPrimitives, ExpAndAtanKeepElevenBits) {
  Floats x = {0, 1e-20f, -1e-6f, 1, -1};
  for (float value = -87; value < 88.7f; value += 0.0173f) x.push_back(value);
  Floats exp(x.size()), atan(x.size());
  ippsExp_32f_A11(x.data(), exp.data(), x.size());
  ippsAtan_32f_A11(x.data(), atan.data(), x.size());
  for (std::size_t i = 0; i < x.size(); ++i) {
    ASSERT_NEAR(exp[i], std::exp(x[i]), std::exp(x[i]) / 2048) << x[i];
    ASSERT_NEAR(atan[i], std::atan(x[i]), std::abs(std::atan(x[i])) / 2048) << x[i];
  }

  const float far[] = {-INFINITY, -500, 500, INFINITY};
  ippsExp_32f_A11(far, exp.data(), 4);
  ippsAtan_32f_A11(far, atan.data(), 4);
  EXPECT_EQ(Floats(exp.begin(), exp.begin() + 4), (Floats{0, 0, INFINITY, INFINITY}));
  EXPECT_NEAR(atan[0], -1.570796, 1e-5);
  EXPECT_NEAR(atan[3], 1.570796, 1e-5);
}

TEST(VectorPrimitives, ConversionRoundsScalesAndSaturates) {
  const Floats source = {0.5f, 1.5f, 2.5f, -2.5f, -2.7f, 3e9f, -3e9f};
  const auto convert = [&](IppRoundMode mode, int scale) {
    Ints result(source.size());
    ippsConvert_32f32s_Sfs(source.data(), result.data(), source.size(), mode, scale);
    return result;
  };
  EXPECT_EQ(convert(ippRndNear, 0), (Ints{0, 2, 2, -2, -3, INT_MAX, INT_MIN}));
  EXPECT_EQ(convert(ippRndZero, 0), (Ints{0, 1, 2, -2, -2, INT_MAX, INT_MIN}));
  EXPECT_EQ(convert(ippRndFinancial, 0), (Ints{1, 2, 3, -3, -3, INT_MAX, INT_MIN}));
  EXPECT_EQ(convert(ippRndNear, 1), (Ints{0, 1, 1, -1, -1, 1'500'000'000, -1'500'000'000}));
  EXPECT_EQ(convert(ippRndNear, -1), (Ints{1, 3, 5, -5, -5, INT_MAX, INT_MIN}));
}

TEST(VectorPrimitives, IntegersAreFilledMovedAndLimited) {
  Ints words = {-9, 300, 7, 256, 257, 1000, 1000};
  ippsThreshold_GT_32s_I(words.data(), 6, 256);
  EXPECT_EQ(words, (Ints{-9, 256, 7, 256, 256, 256, 1000}));
  ippsSet_32s(2, &words[1], 5);
  ippsCopy_32s(words.data(), &words[3], 2);
  EXPECT_EQ(words, (Ints{-9, 2, 2, -9, 2, 2, 1000}));

  std::vector<std::uint32_t> pixels = {1, 2, 3, 4, 5, 6};
  ippsOrC_32u_I(0xFF000000, pixels.data(), 5);
  EXPECT_EQ(pixels,
            (decltype(pixels){0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004, 0xFF000005, 6}));

  constexpr std::int64_t kWide = 0x0102030405060708;
  std::vector<std::int64_t> wide(4);
  ippsSet_64s(kWide, wide.data(), 3);
  EXPECT_EQ(wide, (decltype(wide){kWide, kWide, kWide, 0}));

  std::vector<Ipp8u> bytes = {1, 2, 3, 4, 5, 6};
  ippsMove_8u(bytes.data(), &bytes[1], 4);
  ippsZero_8u(bytes.data(), 1);
  EXPECT_EQ(bytes, (decltype(bytes){0, 1, 2, 3, 4, 6}));
}

TEST(VectorPrimitives, DenormalModesSwitchOnAndOff) {
  const unsigned before = _mm_getcsr();
  ippSetFlushToZero(1, nullptr);
  ippSetDenormAreZeros(1);
  EXPECT_EQ(_mm_getcsr() & 0x8040, 0x8040u);
  ippSetFlushToZero(0, nullptr);
  EXPECT_EQ(_mm_getcsr() & 0x8040, 0x0040u);
  _mm_setcsr(before);
}

}  // namespace
}  // namespace tidewell
