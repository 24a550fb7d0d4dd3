/*
 * Checks the ipps and ipp functions one call at a time, against plain scalar formulas or values
 * worked out by hand. Tables of cases hold a call beside its formula, so that loops over lengths
 * and offsets put each through the same checks: right results, no stray writes, and error codes
 * for an empty size or a null pointer with the data left alone. The last test changes the
 * processor's floating-point mode and puts it back.
 */
#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>
#include <pmmintrin.h>

#include "abi/primitives.h"
#include "noise.h"

namespace tidewell {
namespace {

using Floats = std::vector<float>;
using Ints = std::vector<std::int32_t>;

// Results are compared with ==, so a function must round as the scalar formula does, even the
// square roots, whose suffixes promise only 11 or 21 bits.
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
    // Arrays that start part of the way into a register, as a row of a buffer may.
    for (const int offset : {0, 1, 3}) {
      // Up to 19 elements, so that whole registers of four floats occur with each possible
      // remainder.
      for (int count = 1; count < 20; ++count) {
        Floats x(offset + count), y(offset + count), expected(offset + count);
        for (int i = 0; i < count; ++i) {
          // The first array starts at -3 and passes the limit of -1 at its seventh element, so
          // both branches of that threshold run. The second holds its own index, which lets the
          // slope be written as 1 - 2 * y.
          x[offset + i] = 0.37f * i - 3;
          y[offset + i] = i;
          // Worked out before the call, which overwrites x. Elements ahead of the offset are zero
          // in both arrays, so a write before the start shows too.
          expected[offset + i] = test.Expected(x[offset + i], y[offset + i]);
        }
        ASSERT_EQ(test.Run(&x[offset], &y[offset], count), ippStsNoErr) << test.Name;
        ASSERT_EQ(x, expected) << test.Name << " at offset " << offset;
      }
    }
    float one = 0;
    EXPECT_EQ(test.Run(&one, &one, 0), ippStsSizeErr) << test.Name;
    EXPECT_EQ(test.Run(&one, &one, -1), ippStsSizeErr) << test.Name;
    EXPECT_EQ(test.Run(nullptr, &one, 1), ippStsNullPtrErr) << test.Name;
    EXPECT_EQ(one, 0) << test.Name;
  }
}

TEST(VectorPrimitives, ExpAndAtanKeepElevenBits) {
  // Tiny inputs matter for the arctangent, whose allowed error shrinks with the result: near 1e-20
  // it is about 5e-24, and at 0 there is none.
  Floats x = {0, 1e-20f, -1e-6f, 1, -1};
  // The range keeps exp within normal floats, which run from about 1.2e-38 to 3.4e38.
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
  // Far beyond the range, the exponential must settle at 0 or infinity rather than wrap round
  // through the exponent bits.
  EXPECT_EQ(Floats(exp.begin(), exp.begin() + 4), (Floats{0, 0, INFINITY, INFINITY}));
  EXPECT_NEAR(atan[0], -1.570796, 1e-5);
  EXPECT_NEAR(atan[3], 1.570796, 1e-5);

  exp[0] = 7;
  for (const auto function : {ippsExp_32f_A11, ippsAtan_32f_A11}) {
    EXPECT_EQ(function(far, exp.data(), 0), ippStsSizeErr);
    EXPECT_EQ(function(nullptr, exp.data(), 1), ippStsNullPtrErr);
    EXPECT_EQ(function(far, nullptr, 1), ippStsNullPtrErr);
  }
  EXPECT_EQ(exp[0], 7);
}

TEST(VectorPrimitives, ConversionRoundsScalesAndSaturates) {
  // The last three are the largest float below a half and halves where floats are 0.5 apart.
  const Floats source = {0.5f, 1.5f,  2.5f,        -2.5f,      -2.7f,
                         3e9f, -3e9f, 0.49999997f, 4194304.5f, -8388607.5f};
  // The scale divides by a power of two before rounding: 1 halves 3e9 to 1.5e9, which fits, and -1
  // doubles 0.5 to 1.
  const auto convert = [&](IppRoundMode mode, int scale) {
    Ints result(source.size());
    ippsConvert_32f32s_Sfs(source.data(), result.data(), source.size(), mode, scale);
    return result;
  };
  // Halves go to the even neighbour: 0.5 to 0, but 1.5 and 2.5 both to 2.
  EXPECT_EQ(convert(ippRndNear, 0),
            (Ints{0, 2, 2, -2, -3, INT_MAX, INT_MIN, 0, 4194304, -8388608}));
  EXPECT_EQ(convert(ippRndZero, 0),
            (Ints{0, 1, 2, -2, -2, INT_MAX, INT_MIN, 0, 4194304, -8388607}));
  // Halves go away from zero. Adding 0.5 and cutting off would fail on 0.49999997, since that sum
  // rounds up to 1 as a float.
  EXPECT_EQ(convert(ippRndFinancial, 0),
            (Ints{1, 2, 3, -3, -3, INT_MAX, INT_MIN, 0, 4194305, -8388608}));
  EXPECT_EQ(convert(ippRndNear, 1),
            (Ints{0, 1, 1, -1, -1, 1'500'000'000, -1'500'000'000, 0, 2097152, -4194304}));
  EXPECT_EQ(convert(ippRndNear, -1),
            (Ints{1, 3, 5, -5, -5, INT_MAX, INT_MIN, 1, 8388609, -16777215}));
  int word = 7;
  EXPECT_EQ(ippsConvert_32f32s_Sfs(source.data(), &word, 0, ippRndNear, 0), ippStsSizeErr);
  EXPECT_EQ(ippsConvert_32f32s_Sfs(nullptr, &word, 1, ippRndNear, 0), ippStsNullPtrErr);
  EXPECT_EQ(word, 7);
}

TEST(VectorPrimitives, IntegersAreFilledMovedAndLimited) {
  Ints words = {-9, 300, 7, 256, 257, 1000, 1000};
  // The count stops one short of the array, so the last 1000 would show a write past the end.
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
  // Source and destination overlap by three bytes; a plain byte-by-byte copy from the front would
  // spread the 1 over the rest.
  ippsMove_8u(bytes.data(), &bytes[1], 4);
  ippsZero_8u(bytes.data(), 1);
  EXPECT_EQ(bytes, (decltype(bytes){0, 1, 2, 3, 4, 6}));

  for (const int empty : {0, -1}) {
    EXPECT_EQ(ippsOrC_32u_I(1, pixels.data(), empty), ippStsSizeErr);
    EXPECT_EQ(ippsThreshold_GT_32s_I(words.data(), empty, 0), ippStsSizeErr);
  }
  EXPECT_EQ(ippsOrC_32u_I(1, nullptr, 1), ippStsNullPtrErr);
  EXPECT_EQ(ippsThreshold_GT_32s_I(nullptr, 1, 0), ippStsNullPtrErr);
  EXPECT_EQ(pixels[0], 0xFF000001);
  EXPECT_EQ(words[0], -9);
}

// Byte `index` of an element, which repeats.
template <class Element>
Ipp8u ByteOf(Element element, int index) {
  Ipp8u bytes[sizeof element];
  std::memcpy(bytes, &element, sizeof element);
  return bytes[index % sizeof element];
}

// The bytes all differ (this is 0x89ABCDEF as a signed number), so an element stored at a wrong
// shift shows up.
constexpr std::int32_t kWord = -0x76543211;
constexpr std::int64_t kWideWord = 0x0102030405060708;

TEST(VectorPrimitives, FillsAndCopiesEndWhereTheyShouldAtAnyAlignment) {
  // Each writes `count` elements at `to`, of which byte j must become Expected(from, j).
  struct Case {
    const char* Name;
    IppStatus (*Run)(const Ipp8u* from, Ipp8u* to, int count);
    Ipp8u (*Expected)(const Ipp8u* from, int j);
    int Size;
    // False for the fills, which ignore `from`, so a null there is no error to test.
    bool Reads;
  };
  const auto copied = [](const Ipp8u* from, int j) { return from[j]; };
  const Case cases[] = {
      {"Zero", [](const Ipp8u*, Ipp8u* to, int n) { return ippsZero_8u(to, n); },
       [](const Ipp8u*, int) -> Ipp8u { return 0; }, 1, false},
      {"Move", ippsMove_8u, copied, 1, true},
      {"Copy 32f",
       [](const Ipp8u* from, Ipp8u* to, int n) {
         return ippsCopy_32f(reinterpret_cast<const float*>(from), reinterpret_cast<float*>(to), n);
       },
       copied, 4, true},
      {"Copy 32s",
       [](const Ipp8u* from, Ipp8u* to, int n) {
         return ippsCopy_32s(reinterpret_cast<const std::int32_t*>(from),
                             reinterpret_cast<std::int32_t*>(to), n);
       },
       copied, 4, true},
      {"Set 32s",
       [](const Ipp8u*, Ipp8u* to, int n) {
         return ippsSet_32s(kWord, reinterpret_cast<std::int32_t*>(to), n);
       },
       [](const Ipp8u*, int j) { return ByteOf(kWord, j); }, 4, false},
      {"Set 64s",
       [](const Ipp8u*, Ipp8u* to, int n) {
         return ippsSet_64s(kWideWord, reinterpret_cast<std::int64_t*>(to), n);
       },
       [](const Ipp8u*, int j) { return ByteOf(kWideWord, j); }, 8, false},
  };
  constexpr int kGuard = 8;
  for (const Case& test : cases) {
    // Past the longest unrolled step of every one, and from every byte of a word.
    for (int count = 1; count <= 80; ++count) {
      for (int offset = 0; offset < 8; ++offset) {
        const int size = count * test.Size;
        // The extra byte gives source and destination different alignments within a word.
        const Bytes from = Noise(size + offset + 1);
        // Noise on both sides of the target, eight bytes each, is also part of the expected bytes,
        // so the comparison catches a write before or after the range.
        Bytes memory = Noise(kGuard + offset + size + kGuard), expected = memory;
        for (int j = 0; j < size; ++j)
          expected[kGuard + offset + j] = test.Expected(&from[offset + 1], j);
        ASSERT_EQ(test.Run(&from[offset + 1], &memory[kGuard + offset], count), ippStsNoErr);
        ASSERT_EQ(memory, expected) << test.Name << " of " << count << " at offset " << offset;
      }
    }
    Bytes memory(8, 7);
    const Bytes untouched = memory;
    EXPECT_EQ(test.Run(memory.data(), memory.data(), 0), ippStsSizeErr) << test.Name;
    EXPECT_EQ(test.Run(memory.data(), memory.data(), -1), ippStsSizeErr) << test.Name;
    EXPECT_EQ(test.Run(memory.data(), nullptr, 1), ippStsNullPtrErr) << test.Name;
    if (test.Reads) {
      EXPECT_EQ(test.Run(nullptr, memory.data(), 1), ippStsNullPtrErr) << test.Name;
    }
    EXPECT_EQ(memory, untouched) << test.Name;
  }
}

TEST(VectorPrimitives, DenormalModesSwitchOnAndOff) {
  // The control register belongs to the thread, so the old value is put back at the end for tests
  // that run after this one.
  const unsigned before = _mm_getcsr();
  _mm_setcsr(before & ~(_MM_MASK_UNDERFLOW | _MM_FLUSH_ZERO_ON | _MM_DENORMALS_ZERO_ON));
  unsigned mask = 1;
  ippSetFlushToZero(1, &mask);
  ippSetDenormAreZeros(1);
  // The call hands back the underflow mask as it was before, 0 here because it was just cleared;
  // starting from 1 shows that it was written.
  EXPECT_EQ(mask, 0u);
  // Flushing works only while underflows are masked, so switching it on masks them.
  EXPECT_EQ(_mm_getcsr() & (_MM_MASK_UNDERFLOW | _MM_FLUSH_ZERO_ON | _MM_DENORMALS_ZERO_ON),
            _MM_MASK_UNDERFLOW | _MM_FLUSH_ZERO_ON | _MM_DENORMALS_ZERO_ON);
  ippSetFlushToZero(0, &mask);
  EXPECT_EQ(mask, unsigned{_MM_MASK_UNDERFLOW});
  // Only flushing goes off; treating denormal inputs as zero has its own switch and stays on.
  EXPECT_EQ(_mm_getcsr() & (_MM_FLUSH_ZERO_ON | _MM_DENORMALS_ZERO_ON),
            unsigned{_MM_DENORMALS_ZERO_ON});
  ippSetDenormAreZeros(0);
  EXPECT_EQ(_mm_getcsr() & _MM_DENORMALS_ZERO_ON, 0u);
  _mm_setcsr(before);
}

}  // namespace
}  // namespace tidewell
