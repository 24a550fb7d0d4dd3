/*
 * Runs pixel arithmetic along rows with SSE2, in groups of four 32-bit pixels. The row functions
 * hand a lambda to WriteRow, directly or by way of MapRow, CombineRows or PlotRow; it cuts the row
 * into groups, calls the lambda and stores the answer. Where products are needed, Low and High
 * widen the bytes to 16-bit lanes, which are packed back to bytes afterwards. That pack reads
 * lanes as signed, so results may pass 255 or drop below 0 and still clamp, but must not reach
 * 32768. Three-byte pixels, columns and the library fill have loops of their own.
 */
#include "graphics/dib/pixel_kernels.h"

#include <algorithm>
#include <cstring>

#include <emmintrin.h>

#include "core/base/cpu.h"
#include "core/ipp/ipp_table.h"

namespace tidewell {
namespace {

constexpr int kPixelBytes = 4;
constexpr int kGroup = 4;  // pixels in a register

// Two pixels with each byte widened to 16 bits.
using Pair = __m128i;

__m128i Load(const void* from) { return _mm_loadu_si128(static_cast<const __m128i*>(from)); }
void Store(void* to, __m128i value) { _mm_storeu_si128(static_cast<__m128i*>(to), value); }

// The first `count` (1..4) 32-bit words of a register; memory beyond them is not touched.
__m128i LoadWords(const void* from, int count) {
  if (count == kGroup) return Load(from);
  if (count == 1) return _mm_loadu_si32(from);
  // Words beyond `count` come back as zero, and StoreWords later leaves them out.
  const __m128i two = _mm_loadu_si64(from);
  if (count == 2) return two;
  return _mm_unpacklo_epi64(two, _mm_loadu_si32(static_cast<const char*>(from) + 8));
}

void StoreWords(void* to, __m128i value, int count) {
  if (count == kGroup) return Store(to, value);
  if (count == 1) return _mm_storeu_si32(to, value);
  _mm_storeu_si64(to, value);
  // The shift brings the third word down to where the 4-byte store takes it from.
  if (count == 3) _mm_storeu_si32(static_cast<char*>(to) + 8, _mm_srli_si128(value, 8));
}

Pair Low(__m128i pixels) { return _mm_unpacklo_epi8(pixels, _mm_setzero_si128()); }
Pair High(__m128i pixels) { return _mm_unpackhi_epi8(pixels, _mm_setzero_si128()); }
Pair Lanes(int value) { return _mm_set1_epi16(static_cast<short>(value)); }
// One pixel's four 16-bit words, repeated to cover both pixels of a Pair.
Pair Twice(const TColorWords& words) {
  const __m128i once = _mm_loadu_si64(words.data());
  return _mm_unpacklo_epi64(once, once);
}

// A register's worth of a row: four pixels, or fewer at its end.
struct Group {
  int First;
  int Count;

  __m128i Read(const void* row) const {
    return LoadWords(static_cast<const char*>(row) + First * kPixelBytes, Count);
  }
};

// Stores `compute(group)` along a row. The end of the row goes through the same code as the rest.
[[gnu::always_inline]] inline void WriteRow(void* dst, int count, auto compute) {
  auto* bytes = static_cast<char*>(dst);
  int first = 0;
#pragma GCC unroll 4
  // The bound is signed, so a count below 4 skips the loop and a count of 0 writes nothing. With a
  // count of 7, the loop handles pixels 0 to 3 and the tail gets Group{4, 3}.
  for (; first <= count - kGroup; first += kGroup) {
    // `compute` has read its group before this store overwrites it, which is what lets `dst` be
    // `src`.
    Store(bytes + first * kPixelBytes, compute(Group{first, kGroup}));
  }
  if (const int rest = count - first; rest > 0) {
    StoreWords(bytes + first * kPixelBytes, compute(Group{first, rest}), rest);
  }
}

// dst = compute(src), a pair at a time.
void MapRow(const void* src, void* dst, int count, auto compute) {
  WriteRow(dst, count, [=](Group group) {
    const __m128i pixels = group.Read(src);
    return _mm_packus_epi16(compute(Low(pixels)), compute(High(pixels)));
  });
}

// dst = combine(src, dst), a pair at a time.
void CombineRows(const void* src, void* dst, int width, int height, std::ptrdiff_t srcStride,
                 std::ptrdiff_t dstStride, auto combine) {
  for (int y = 0; y < height; ++y) {
    // The stride is signed, so rows stored bottom-up work with a negative one.
    const char* srcRow = static_cast<const char*>(src) + y * srcStride;
    char* dstRow = static_cast<char*>(dst) + y * dstStride;
    WriteRow(dstRow, width, [=](Group group) {
      const __m128i over = group.Read(srcRow);
      const __m128i under = group.Read(dstRow);
      return _mm_packus_epi16(combine(Low(over), Low(under)), combine(High(over), High(under)));
    });
  }
}

// Only for products that fit 16 bits.
Pair Times256ths(Pair values, Pair factors) {
  // A byte times a factor of up to 256 qualifies, as 255 × 256 = 65280.
  return _mm_srli_epi16(_mm_mullo_epi16(values, factors), 8);
}

// For any factor, as the high half of a product.
Pair TimesWide256ths(Pair bytes, Pair factors) {
  // Byte 200 shifted up is 51200; times a factor of 512 that makes 26214400, whose high half is
  // 400, the same as 200 × 512 / 256.
  return _mm_mulhi_epu16(_mm_slli_epi16(bytes, 8), factors);
}

// Unsigned lanes down to 255 at most.
Pair LimitToByte(Pair values) { return _mm_sub_epi16(values, _mm_subs_epu16(values, Lanes(255))); }

// Needs a share of 0..256. The two weights then add up to 256, so the sum stays within 255 × 256 =
// 65280 and no lane overflows. From 100 to 200 with a share of 64: (200 × 64 + 100 × 192) / 256 =
// 125.
Pair Lerp(Pair from, Pair to, Pair share) {
  const Pair rest = _mm_sub_epi16(Lanes(256), share);
  return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(to, share), _mm_mullo_epi16(from, rest)), 8);
}

// The 1 added to `dst` keeps it exact under a transparent source: with alpha 0, a 100 gives 101 ×
// 255 / 256 = 100, while 100 × 255 / 256 would lose a level. With alpha 255 nothing of `dst`
// remains.
Pair SourceOver(Pair src, Pair dst) {
  constexpr int kAlphaLane = _MM_SHUFFLE(3, 3, 3, 3);
  // Copies each pixel's fourth lane, its alpha, over all four of its lanes.
  const Pair alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, kAlphaLane), kAlphaLane);
  // For values of 0..255, flipping the low eight bits equals 255 - alpha.
  const Pair showsThrough = _mm_xor_si128(alpha, Lanes(255));
  return _mm_add_epi16(src, Times256ths(_mm_add_epi16(dst, Lanes(1)), showsThrough));
}

// Each of four 32-bit values, saturated to 16 bits, in all lanes of its pixel.
struct SpreadValues {
  Pair Low;
  Pair High;
};

SpreadValues Spread(__m128i values) {
  // The pack saturates: 70000 becomes 32767 instead of wrapping to 4464, so later limits still see
  // a large value.
  const __m128i words = _mm_packs_epi32(values, values);
  // Doubling twice turns the words a b c d into a a b b c c d d, and then into a a a a b b b b and
  // c c c c d d d d.
  const __m128i doubled = _mm_unpacklo_epi16(words, words);
  return {_mm_unpacklo_epi32(doubled, doubled), _mm_unpackhi_epi32(doubled, doubled)};
}

// dst = combine(dst, colour, alpha), a pair at a time.
void PlotRow(void* dst, int count, TPixelColor color, const std::int32_t* alphas, auto combine) {
  const Pair colors = Low(_mm_set1_epi32(static_cast<int>(color.Bits)));
  // Keeps a byte times alpha within 16 bits, and Lerp's other weight, 256 - alpha, from going
  // negative.
  const auto limit = [](Pair alpha) {
    return _mm_max_epi16(_mm_min_epi16(alpha, Lanes(256)), Lanes(0));
  };
  WriteRow(dst, count, [=](Group group) {
    const SpreadValues alpha = Spread(group.Read(alphas));
    const __m128i under = group.Read(dst);
    return _mm_packus_epi16(combine(Low(under), colors, limit(alpha.Low)),
                            combine(High(under), colors, limit(alpha.High)));
  });
}

// A factor of 16384 is one, so `scaled` is in 64ths of a level, leaving six bits for the dither to
// act on before the shift drops them. Byte 200 at factor 8192 gives 200 × 8192 / 256 = 6400; a
// dither of 32 makes it 6432, and 6432 / 64 rounds down to 100. The signed high half keeps a
// negative product negative, for the caller's pack to turn into 0.
Pair Modulate(Pair bytes, Pair signedFactors, Pair dither) {
  // Bits 8 to 23 of the 32-bit product.
  const Pair scaled = _mm_or_si128(_mm_slli_epi16(_mm_mulhi_epi16(bytes, signedFactors), 8),
                                   Times256ths(bytes, signedFactors));
  return _mm_srai_epi16(_mm_adds_epi16(scaled, dither), 6);
}

}  // namespace

void BlendPremulRows(const void* src, void* dst, int width, int height, std::ptrdiff_t srcStride,
                     std::ptrdiff_t dstStride) {
  CombineRows(src, dst, width, height, srcStride, dstStride,
              [](Pair over, Pair under) { return SourceOver(over, under); });
}

void BlendPremulRowsOpacity(const void* src, void* dst, int width, int height,
                            std::ptrdiff_t srcStride, std::ptrdiff_t dstStride, int opacity) {
  // Scaling covers the alpha lane too, so more of `dst` shows through: at opacity 128 a source
  // alpha of 255 drops to 127, and `dst` is weighted with 128.
  CombineRows(src, dst, width, height, srcStride, dstStride, [=](Pair over, Pair under) {
    return SourceOver(Times256ths(over, Lanes(opacity)), under);
  });
}

void LerpRows(const void* src, void* dst, int width, int height, std::ptrdiff_t srcStride,
              std::ptrdiff_t dstStride, int opacity) {
  CombineRows(src, dst, width, height, srcStride, dstStride,
              [=](Pair over, Pair under) { return Lerp(under, over, Lanes(opacity)); });
}

void ScalePixels32(const void* src, void* dst, int count, int factor) {
  // From 65535 on every byte but 0 reaches 255 anyway, and a negative factor gives 0.
  const int limited = std::clamp(factor, 0, UINT16_MAX);
  // Factors above 32767 turn negative as shorts, but the bits are what the unsigned multiplication
  // needs.
  const Pair factors = Lanes(limited);
  if (limited <= INT16_MAX) {
    return MapRow(src, dst, count, [=](Pair pixels) { return TimesWide256ths(pixels, factors); });
  }
  // Products of 32768 and more are limited first: the signed pack would turn them into 0.
  MapRow(src, dst, count,
         [=](Pair pixels) { return LimitToByte(TimesWide256ths(pixels, factors)); });
}

// Here `add` is in 256ths of a level: byte 100 with a `mul` of 128 and an `add` of 2560 gives
// (12800 + 2560) / 256 = 60. Callers must keep src × mul + add below 65536 to avoid the wrap.
void BlendConstRow32(const void* src, void* dst, int count, TColorWords add, TColorWords mul) {
  MapRow(src, dst, count, [terms = Twice(add), factors = Twice(mul)](Pair pixels) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(pixels, factors), terms), 8);
  });
}

// Unlike in BlendConstRow32, `add` counts whole levels and joins after the division, and the sum
// saturates.
void BlendConstRow24(const void* src, void* dst, int count, TColorWords add, TColorWords mul) {
  // Eight bytes go through a register at a time, so the channels line up again after three.
  constexpr int kLanes = 8;
  constexpr int kPeriod = 3 * kLanes;
  std::array<std::uint16_t, kPeriod> terms;
  std::array<std::uint16_t, kPeriod> factors;
  // At byte 8 the tables are read from entry 8, which belongs to the third channel as 8 % 3 = 2;
  // at byte 16 from the second channel; at byte 24 the cycle starts over. Loads begin at entry 0,
  // 8 or 16, so they end within the 24 entries.
  for (int i = 0; i < kPeriod; ++i) {
    terms[i] = add[i % 3];
    factors[i] = mul[i % 3];
  }

  const auto* from = static_cast<const std::uint8_t*>(src);
  auto* to = static_cast<std::uint8_t*>(dst);
  const int bytes = 3 * count;
  int i = 0;
  for (; i <= bytes - kLanes; i += kLanes) {
    const __m128i scaled =
        TimesWide256ths(Low(_mm_loadu_si64(from + i)), Load(&factors[i % kPeriod]));
    const __m128i sum = _mm_adds_epu16(scaled, Load(&terms[i % kPeriod]));
    const __m128i limited = LimitToByte(sum);
    _mm_storeu_si64(to + i, _mm_packus_epi16(limited, limited));
  }
  // The last bytes, seven at most, get the same arithmetic one by one, so a pixel comes out alike
  // wherever it lies in the row.
  for (; i < bytes; ++i) to[i] = std::min((from[i] * mul[i % 3] >> 8) + add[i % 3], 255);
}

void Fill32SSE(void* dst, TPixelColor value, int count) {
  WriteRow(dst, count, [=](Group) { return _mm_set1_epi32(static_cast<int>(value.Bits)); });
}

void Fill32IPP(void* dst, TPixelColor value, int count) {
  IppFunctionTable.ippsSet_32s(static_cast<std::int32_t>(value.Bits),
                               static_cast<std::int32_t*>(dst), count);
}

void SelectFill32() { Fill32 = DetectCpu().Avx ? Fill32IPP : Fill32SSE; }

void FillColumn32(void* dst, TPixelColor value, int count, std::ptrdiff_t stride) {
  for (int y = 0; y < count; ++y) {
    // Copied as bytes because neither `dst` nor the stride has to be a multiple of four.
    std::memcpy(static_cast<char*>(dst) + y * stride, &value, kPixelBytes);
  }
}

void AddPatternRow32(const void* src, void* dst, int count, const TPixelPattern& pattern) {
  // The pattern fills exactly one register and groups start at multiples of four, so a single load
  // stays in step along the row; a short last group uses its first pixels.
  WriteRow(dst, count, [src, terms = Load(pattern.data())](Group group) {
    return _mm_adds_epu8(group.Read(src), terms);
  });
}

void SubPatternRow32(const void* src, void* dst, int count, const TPixelPattern& pattern) {
  WriteRow(dst, count, [src, terms = Load(pattern.data())](Group group) {
    return _mm_subs_epu8(group.Read(src), terms);
  });
}

void FillPatternRow32(const TPixelPattern& pattern, void* dst, int count) {
  WriteRow(dst, count, [pixels = Load(pattern.data())](Group) { return pixels; });
}

void AddLevelsRow32(const void* src, void* dst, int count, const std::int32_t* levels) {
  WriteRow(dst, count, [=](Group group) {
    const SpreadValues spread = Spread(group.Read(levels));
    // The pack limits the levels before they are added: 300 adds 255, and -5 adds 0.
    return _mm_adds_epu8(group.Read(src), _mm_packus_epi16(spread.Low, spread.High));
  });
}

void BlendColorRow32(void* dst, int count, TPixelColor color, const std::int32_t* alphas) {
  PlotRow(dst, count, color, alphas,
          [](Pair under, Pair over, Pair alpha) { return Lerp(under, over, alpha); });
}

void AddColorRow32(void* dst, int count, TPixelColor color, const std::int32_t* alphas) {
  PlotRow(dst, count, color, alphas, [](Pair under, Pair over, Pair alpha) {
    return _mm_add_epi16(under, Times256ths(over, alpha));
  });
}

void SubColorRow32(void* dst, int count, TPixelColor color, const std::int32_t* alphas) {
  PlotRow(dst, count, color, alphas, [](Pair under, Pair over, Pair alpha) {
    // May go negative, as in 20 - 50 = -30, which the pack in PlotRow turns into 0.
    return _mm_sub_epi16(under, Times256ths(over, alpha));
  });
}

void ModulateRow32Dithered(const void* src, void* dst, int count, const float* coverage,
                           const TDitherPattern& dither) {
  // Each load takes the words of two pixels, one load for either half of a group.
  const Pair lowDither = Load(&dither[0]);
  const Pair highDither = Load(&dither[2]);
  WriteRow(dst, count, [=](Group group) {
    // Limited first, because the conversion answers the lowest integer to what does not fit.
    const __m128 limited =
        _mm_min_ps(_mm_castsi128_ps(group.Read(coverage)), _mm_set1_ps(INT16_MAX));
    // No lower limit is needed: a hugely negative coverage converts to the lowest integer, which
    // Spread saturates to -32768.
    const SpreadValues factors = Spread(_mm_cvtps_epi32(limited));
    const __m128i pixels = group.Read(src);
    return _mm_packus_epi16(Modulate(Low(pixels), factors.Low, lowDither),
                            Modulate(High(pixels), factors.High, highDither));
  });
}

}  // namespace tidewell
