/*
 * Does arithmetic on arrays of 32-bit floats and integers, four elements at a time with SSE2. Most
 * exported functions hand a small operation on whole vectors to Map, which checks the arguments,
 * loads, applies the operation and stores. The ramp has no source to load and runs a loop of its
 * own. In-place variants pass one array as both source and destination, which works because a
 * block is loaded in full before its results are stored.
 */
#include <cmath>
#include <cstring>
#include <numbers>

#include <emmintrin.h>

#include "platform/primitives/arguments.h"

namespace tidewell {
namespace {

// Four elements that take the ordinary operators, also with a plain number on one side.
using Floats = float __attribute__((vector_size(16)));
using Ints = std::int32_t __attribute__((vector_size(16)));

constexpr int kLanes = 4;

template <class Vector>
Vector Load(const void* from) {
  Vector vector;
  std::memcpy(&vector, from, sizeof vector);
  return vector;
}

// One element in every lane, so that the idle lanes raise no exception of their own.
template <class Vector>
Vector LoadOne(const void* from) {
  // Reads just four bytes, so the last element can be loaded without touching what lies behind the
  // array.
  return reinterpret_cast<Vector>(_mm_shuffle_epi32(_mm_loadu_si32(from), 0));
}

// dst[i] = operation(sources[i]...). The last few elements take the same arithmetic as the rest.
template <class Vector = Floats>
IppStatus Map(auto operation, auto* dst, int count, const auto*... sources) {
  if (const IppStatus error = Check(count, dst, sources...)) return error;
  int i = 0;
#pragma GCC unroll 2
  // With fewer than four elements the limit is negative and this loop is skipped; seven elements
  // make one block and three single steps.
  for (; i <= count - kLanes; i += kLanes) {
    const auto results = operation(Load<Vector>(sources + i)...);
    std::memcpy(dst + i, &results, sizeof results);
  }
  for (; i < count; ++i) {
    const auto results = operation(LoadOne<Vector>(sources + i)...);
    // All lanes hold the same result here, and storing one of them keeps the write inside the
    // array.
    std::memcpy(dst + i, &results, sizeof *dst);
  }
  return ippStsNoErr;
}

// Both leave a NaN as it is.
Floats AtLeast(Floats values, float level) { return _mm_max_ps(_mm_set1_ps(level), values); }
// The SSE minimum and maximum return their second operand when either one is a NaN, so `values`
// must stay second; swapped, a NaN would become `level`.
Floats AtMost(Floats values, float level) { return _mm_min_ps(_mm_set1_ps(level), values); }

// -0.0f has the sign bit set and no other, so this keeps the sign alone, also that of a negative
// zero.
Floats SignOf(Floats values) { return _mm_and_ps(values, _mm_set1_ps(-0.0f)); }
// Flipping a number by its own sign gives its magnitude; flipping a magnitude by a saved sign puts
// that sign back.
Floats FlipSign(Floats values, Floats sign) { return _mm_xor_ps(values, sign); }

// Builds the float directly from its exponent bits, which gives a normal number only for exponents
// from -126 to 127.
Floats PowerOfTwo(Ints exponent) {
  constexpr int kExponentBias = 127;
  constexpr int kMantissaBits = 23;
  return reinterpret_cast<Floats>((exponent + kExponentBias) << kMantissaBits);
}

// Whole powers of two times the Taylor series of what remains; good to 18 bits.
Floats Exp(Floats x) {
  constexpr float kBeyondRange = 104;  // the result is 0 or infinite from here on
  x = AtMost(AtLeast(x, -kBeyondRange), kBeyondRange);
  // Rounding to the nearest whole power leaves a rest of at most about 0.35 either way, where the
  // short series is accurate. For x = 1, 1.44 rounds to 1, the rest is 0.307, and the series gives
  // 1.359, which doubled is 2.718.
  const __m128i rounded = _mm_cvtps_epi32(x * std::numbers::log2e_v<float>);
  const Floats rest = x - _mm_cvtepi32_ps(rounded) * std::numbers::ln2_v<float>;
  const Floats series =
      1 + rest * (1 + rest * (1.f / 2 + rest * (1.f / 6 + rest * (1.f / 24 + rest * (1.f / 120)))));
  // In two halves, each of which fits a float's exponent.
  const auto octaves = reinterpret_cast<Ints>(rounded);
  // The factors must be applied one after the other. For x = 88.6 the power is 128, and 2^64 times
  // 2^64 would already be infinite, while 0.88 times each in turn stays finite.
  return series * PowerOfTwo(octaves >> 1) * PowerOfTwo(octaves - (octaves >> 1));
}

// The polynomial for 0..1 is Abramowitz and Stegun's 4.4.47, good to 1e-5; beyond 1,
// atan(x) = π/2 - atan(1/x).
Floats Atan(Floats x) {
  const Floats sign = SignOf(x);
  const Floats size = FlipSign(x, sign);
  // Gives x up to 1 and 1/x beyond, without a branch and with a divisor of at least 1. For x = 2
  // it is 0.5, whose angle 0.4636 is then taken from 1.5708 to give 1.1071; infinity reduces to 0
  // and yields π/2.
  const Floats reduced = AtMost(size, 1) / AtLeast(size, 1);
  const Floats square = reduced * reduced;
  const Floats angle =
      reduced * (0.9998660f +
                 square * (-0.3302995f +
                           square * (0.1801410f + square * (-0.0851330f + square * 0.0208351f))));
  return FlipSign(size > 1 ? std::numbers::pi_v<float> / 2 - angle : angle, sign);
}

template <IppRoundMode Mode>
Ints ToInts(Floats values) {
  if constexpr (Mode == ippRndFinancial) {
    // With a full half, the largest float below 0.5 would add up to 1 and round the wrong way.
    // With this value it stays below 1, while 0.5 itself still reaches 1.
    constexpr float kBelowHalf = 0.49999997f;
    values += FlipSign(_mm_set1_ps(kBelowHalf), SignOf(values));
  }
  const __m128i whole = Mode == ippRndNear ? _mm_cvtps_epi32(values) : _mm_cvttps_epi32(values);
  // What does not fit converts to the lowest integer, whose complement is the highest.
  return reinterpret_cast<Ints>(whole) ^ (values >= 0x1p31f);
}

template <IppRoundMode Mode>
IppStatus Convert(const float* src, std::int32_t* dst, int count, int scale) {
  // The result is divided by 2 to the power of `scale`, and a negative scale multiplies. With
  // scale 2, 10 becomes 2.5 before it is rounded.
  const float factor = scale == 0 ? 1 : std::exp2(-static_cast<float>(scale));
  return Map([=](Floats x) { return ToInts<Mode>(x * factor); }, dst, count, src);
}

}  // namespace

IppStatus ippsVectorSlope_32f(float* dst, int count, float offset, float slope) {
  if (const IppStatus error = Check(count, dst)) return error;
  Floats index = {0, 1, 2, 3};
  int i = 0;
  for (; i <= count - kLanes; i += kLanes, index += kLanes) {
    // Each value is computed from its index, not from the value before it, so rounding errors do
    // not build up along the ramp.
    _mm_storeu_ps(dst + i, offset + slope * index);
  }
  for (; i < count; ++i) dst[i] = offset + slope * static_cast<float>(i);
  return ippStsNoErr;
}

IppStatus ippsAddC_32f(const float* src, float value, float* dst, int count) {
  return Map([=](Floats x) { return x + value; }, dst, count, src);
}

IppStatus ippsAddC_32f_I(float value, float* srcDst, int count) {
  return ippsAddC_32f(srcDst, value, srcDst, count);
}

IppStatus ippsSub_32f_I(const float* src, float* srcDst, int count) {
  // The array that is overwritten is the one subtracted from: 5 in `srcDst` and 3 in `src` leave
  // 2.
  return Map([](Floats a, Floats b) { return a - b; }, srcDst, count, srcDst, src);
}

IppStatus ippsSubCRev_32f(const float* src, float value, float* dst, int count) {
  return Map([=](Floats x) { return value - x; }, dst, count, src);
}

IppStatus ippsSubCRev_32f_I(float value, float* srcDst, int count) {
  return ippsSubCRev_32f(srcDst, value, srcDst, count);
}

IppStatus ippsMul_32f(const float* src1, const float* src2, float* dst, int count) {
  return Map([](Floats a, Floats b) { return a * b; }, dst, count, src1, src2);
}

IppStatus ippsMul_32f_I(const float* src, float* srcDst, int count) {
  return ippsMul_32f(src, srcDst, srcDst, count);
}

IppStatus ippsMulC_32f(const float* src, float value, float* dst, int count) {
  return Map([=](Floats x) { return x * value; }, dst, count, src);
}

IppStatus ippsMulC_32f_I(float value, float* srcDst, int count) {
  return ippsMulC_32f(srcDst, value, srcDst, count);
}

IppStatus ippsSqr_32f(const float* src, float* dst, int count) {
  return Map([](Floats x) { return x * x; }, dst, count, src);
}

IppStatus ippsSqr_32f_I(float* srcDst, int count) { return ippsSqr_32f(srcDst, srcDst, count); }

IppStatus ippsSqrt_32f_A21(const float* src, float* dst, int count) {
  return Map([](Floats x) -> Floats { return _mm_sqrt_ps(x); }, dst, count, src);
}

// The exact root costs no more than an estimate that also copes with 0 and infinity.
IppStatus ippsSqrt_32f_A11(const float* src, float* dst, int count) {
  return ippsSqrt_32f_A21(src, dst, count);
}

IppStatus ippsExp_32f_A11(const float* src, float* dst, int count) {
  return Map([](Floats x) { return Exp(x); }, dst, count, src);
}

IppStatus ippsAtan_32f_A11(const float* src, float* dst, int count) {
  return Map([](Floats x) { return Atan(x); }, dst, count, src);
}

IppStatus ippsOrC_32u_I(std::uint32_t value, std::uint32_t* srcDst, int count) {
  // The cast keeps the bit pattern, and Ints are needed because float vectors have no bitwise
  // operators.
  return Map<Ints>([bits = static_cast<std::int32_t>(value)](Ints x) { return x | bits; }, srcDst,
                   count, srcDst);
}

IppStatus ippsConvert_32f32s_Sfs(const float* src, std::int32_t* dst, int count, IppRoundMode mode,
                                 int scale) {
  switch (mode) {
    case ippRndZero: return Convert<ippRndZero>(src, dst, count, scale);
    case ippRndNear: return Convert<ippRndNear>(src, dst, count, scale);
    case ippRndFinancial: return Convert<ippRndFinancial>(src, dst, count, scale);
  }
  // A mode outside the three gets here before the pointers and the count are looked at, and
  // nothing is written.
  return ippStsBadArgErr;
}

IppStatus ippsThreshold_LT_32f_I(float* srcDst, int count, float level) {
  return Map([=](Floats x) { return AtLeast(x, level); }, srcDst, count, srcDst);
}

IppStatus ippsThreshold_GT_32f(const float* src, float* dst, int count, float level) {
  return Map([=](Floats x) { return AtMost(x, level); }, dst, count, src);
}

IppStatus ippsThreshold_GT_32f_I(float* srcDst, int count, float level) {
  return ippsThreshold_GT_32f(srcDst, srcDst, count, level);
}

IppStatus ippsThreshold_GT_32s_I(std::int32_t* srcDst, int count, std::int32_t level) {
  const Ints levels = Ints{} + level;
  // SSE2 has no packed minimum for 32-bit integers, so each lane is compared and then selected.
  return Map<Ints>([=](Ints x) { return x > levels ? levels : x; }, srcDst, count, srcDst);
}

}  // namespace tidewell
