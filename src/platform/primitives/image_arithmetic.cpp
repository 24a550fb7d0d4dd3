#include <algorithm>
#include <array>
#include <functional>

#include <emmintrin.h>

#include "platform/primitives/arguments.h"

namespace tidewell {
namespace {

// value / 2^scale, halves to even, limited to a byte. `value` has at most 16 bits.
Ipp8u ScaleToByte(int value, int scale) {
  if (value <= 0) return 0;
  if (scale <= 0) return std::min(value << -std::max(scale, -8), 255);
  scale = std::min(scale, 24);
  const int belowHalf = (1 << (scale - 1)) - 1;
  return std::min((value + belowHalf + (value >> scale & 1)) >> scale, 255);
}

template <int Channels>
IppStatus CombineScaled(const Ipp8u* value, TargetRows image, IppiSize size, int scale,
                        auto operation) {
  if (const IppStatus error = Check(size, value, image.First)) return error;
  for (int y = 0; y < size.Height; ++y) {
    Ipp8u* pixel = image[y];
    for (int x = 0; x < size.Width; ++x, pixel += Channels) {
      for (int c = 0; c < Channels; ++c)
        pixel[c] = ScaleToByte(operation(pixel[c], value[c]), scale);
    }
  }
  return ippStsNoErr;
}

__m128i Saturated(std::plus<int>, __m128i a, __m128i b) { return _mm_adds_epu8(a, b); }
__m128i Saturated(std::minus<int>, __m128i a, __m128i b) { return _mm_subs_epu8(a, b); }

// Unscaled sums and differences, which are what fills ask for, go sixteen pixels at a time.
template <int Channels>
IppStatus AddOrSubtract(const Ipp8u* value, TargetRows image, IppiSize size, int scale,
                        auto operation) {
  if (const IppStatus error = Check(size, value, image.First)) return error;
  constexpr int kBlock = 16;
  const int blocks = scale == 0 ? size.Width / kBlock : 0;
  std::array<Ipp8u, kBlock * Channels> pattern;
  for (int i = 0; i < kBlock * Channels; ++i) pattern[i] = value[i % Channels];
  const auto* terms = reinterpret_cast<const __m128i_u*>(pattern.data());

  for (int y = 0; y < size.Height; ++y) {
    auto* bytes = reinterpret_cast<__m128i_u*>(image[y]);
    for (int block = 0; block < blocks; ++block, bytes += Channels) {
      for (int i = 0; i < Channels; ++i) {
        const __m128i term = _mm_loadu_si128(terms + i);
        _mm_storeu_si128(bytes + i, Saturated(operation, _mm_loadu_si128(bytes + i), term));
      }
    }
  }
  const int done = blocks * kBlock;
  if (done == size.Width) return ippStsNoErr;
  return CombineScaled<Channels>(value, {image.First + done * Channels, image.Step},
                                 {size.Width - done, size.Height}, scale, operation);
}

constexpr unsigned kOpaque = 255;

// How much of each source a composition keeps, in 255ths of 255ths.
struct Shares {
  unsigned First;
  unsigned Second;
};

Shares SharesOf(IppiAlphaType type, unsigned alpha1, unsigned alpha2) {
  const Shares straight[] = {
      {kOpaque, kOpaque - alpha1},           // over
      {alpha2, 0},                           // in
      {kOpaque - alpha2, 0},                 // out
      {alpha2, kOpaque - alpha1},            // atop
      {kOpaque - alpha2, kOpaque - alpha1},  // xor
      {kOpaque, kOpaque},                    // plus
  };
  const Shares shares = straight[type % ippAlphaOverPremul];
  if (type >= ippAlphaOverPremul) return {shares.First * kOpaque, shares.Second * kOpaque};
  return {shares.First * alpha1, shares.Second * alpha2};
}

// Shares that are whole 255ths, as those of a fade over an opaque image are, fit 16-bit lanes. This
// mixes as many of `count` bytes as fill whole registers, and answers how many that were.
int MixQuickly(const Ipp8u* first, const Ipp8u* second, Ipp8u* dst, int count, Shares shares) {
  if (shares.First % kOpaque != 0 || shares.Second % kOpaque != 0) return 0;
  const auto lanes = [](unsigned value) { return _mm_set1_epi16(static_cast<short>(value)); };
  const __m128i firstShare = lanes(shares.First / kOpaque);
  const __m128i secondShare = lanes(shares.Second / kOpaque);
  const auto mix = [&](__m128i a, __m128i b) {
    constexpr unsigned kInverseOfOpaque = 0x8081;  // in units of 2^-23; exact for 16 bits
    const __m128i sum =
        _mm_adds_epu16(_mm_mullo_epi16(a, firstShare), _mm_mullo_epi16(b, secondShare));
    const __m128i rounded = _mm_adds_epu16(sum, lanes(kOpaque / 2));
    return _mm_srli_epi16(_mm_mulhi_epu16(rounded, lanes(kInverseOfOpaque)), 7);
  };

  constexpr int kBlock = sizeof(__m128i);
  const __m128i zero = _mm_setzero_si128();
  int done = 0;
  for (; done <= count - kBlock; done += kBlock) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i_u*>(first + done));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i_u*>(second + done));
    const __m128i low = mix(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero));
    const __m128i high = mix(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i_u*>(dst + done), _mm_packus_epi16(low, high));
  }
  return done;
}

IppStatus Compose(SourceRows src1, Ipp8u alpha1, SourceRows src2, Ipp8u alpha2, TargetRows dst,
                  IppiSize size, IppiAlphaType type, int channels) {
  if (const IppStatus error = Check(size, src1.First, src2.First, dst.First)) return error;
  if (type < ippAlphaOver || type > ippAlphaPlusPremul) return ippStsBadArgErr;
  constexpr unsigned kWhole = kOpaque * kOpaque;
  const Shares shares = SharesOf(type, alpha1, alpha2);
  const auto mix = [=](Ipp8u a, Ipp8u b) {
    return std::min((a * shares.First + b * shares.Second + kWhole / 2) / kWhole, kOpaque);
  };
  const int count = size.Width * channels;
  for (int y = 0; y < size.Height; ++y) {
    const int done = MixQuickly(src1[y], src2[y], dst[y], count, shares);
    std::transform(src1[y] + done, src1[y] + count, src2[y] + done, dst[y] + done, mix);
  }
  return ippStsNoErr;
}

}  // namespace

IppStatus ippiAddC_8u_C3IRSfs(const Ipp8u value[3], Ipp8u* srcDst, int step, IppiSize size,
                              int scale) {
  return AddOrSubtract<3>(value, {srcDst, step}, size, scale, std::plus<int>());
}

IppStatus ippiAddC_8u_C4IRSfs(const Ipp8u value[4], Ipp8u* srcDst, int step, IppiSize size,
                              int scale) {
  return AddOrSubtract<4>(value, {srcDst, step}, size, scale, std::plus<int>());
}

IppStatus ippiSubC_8u_C3IRSfs(const Ipp8u value[3], Ipp8u* srcDst, int step, IppiSize size,
                              int scale) {
  return AddOrSubtract<3>(value, {srcDst, step}, size, scale, std::minus<int>());
}

IppStatus ippiSubC_8u_C4IRSfs(const Ipp8u value[4], Ipp8u* srcDst, int step, IppiSize size,
                              int scale) {
  return AddOrSubtract<4>(value, {srcDst, step}, size, scale, std::minus<int>());
}

IppStatus ippiMulC_8u_C3IRSfs(const Ipp8u value[3], Ipp8u* srcDst, int step, IppiSize size,
                              int scale) {
  return CombineScaled<3>(value, {srcDst, step}, size, scale, std::multiplies<int>());
}

IppStatus ippiAlphaPremul_8u_AC4IR(Ipp8u* srcDst, int step, IppiSize size) {
  if (const IppStatus error = Check(size, srcDst)) return error;
  const TargetRows image{srcDst, step};
  for (int y = 0; y < size.Height; ++y) {
    Ipp8u* pixel = image[y];
    for (int x = 0; x < size.Width; ++x, pixel += 4) {
      const unsigned alpha = pixel[3];
      for (int c = 0; c < 3; ++c) pixel[c] = (pixel[c] * alpha + kOpaque / 2) / kOpaque;
    }
  }
  return ippStsNoErr;
}

IppStatus ippiAlphaCompC_8u_C3R(const Ipp8u* src1, int src1Step, Ipp8u alpha1, const Ipp8u* src2,
                                int src2Step, Ipp8u alpha2, Ipp8u* dst, int dstStep, IppiSize size,
                                IppiAlphaType type) {
  return Compose({src1, src1Step}, alpha1, {src2, src2Step}, alpha2, {dst, dstStep}, size, type, 3);
}

IppStatus ippiAlphaCompC_8u_C4R(const Ipp8u* src1, int src1Step, Ipp8u alpha1, const Ipp8u* src2,
                                int src2Step, Ipp8u alpha2, Ipp8u* dst, int dstStep, IppiSize size,
                                IppiAlphaType type) {
  return Compose({src1, src1Step}, alpha1, {src2, src2Step}, alpha2, {dst, dstStep}, size, type, 4);
}

}  // namespace tidewell
