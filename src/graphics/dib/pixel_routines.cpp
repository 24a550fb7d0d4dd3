/*
 * Supplies get, set and blend functions for one pixel size and mode, both of them template
 * arguments, so the functions themselves test neither. SelectPixelRoutines picks the size and
 * RoutinesFor the mode. Set and Blend both end in Apply, which combines the colour with the pixel
 * if the mode asks for it and does the writing.
 */
#include "graphics/dib/pixel_routines.h"

#include <algorithm>
#include <cstring>

#include <emmintrin.h>

namespace tidewell {
namespace {

template <int Bytes>
TPixelColor Load(const std::uint8_t* pixel) {
  TPixelColor color;
  std::memcpy(&color.Bits, pixel, Bytes);
  return color;
}

__m128i Packed(TPixelColor color) { return _mm_cvtsi32_si128(static_cast<int>(color.Bits)); }

// Each byte times a factor of 0..256, in 16-bit lanes.
__m128i Times(__m128i bytes, int factor) {
  return _mm_mullo_epi16(_mm_unpacklo_epi8(bytes, _mm_setzero_si128()),
                         _mm_set1_epi16(static_cast<short>(factor)));
}

__m128i HighBytes(__m128i lanes) {
  return _mm_packus_epi16(_mm_srli_epi16(lanes, 8), _mm_setzero_si128());
}

// Add and Subtract read the pixel back and saturate each byte at 255 or 0; Normal just overwrites.
// Only `Bytes` bytes are written, so at three the next pixel's first byte stays as it is.
template <int Bytes, TDIBPixelMode Mode>
void Apply(std::uint8_t* pixel, __m128i color) {
  if constexpr (Mode == TDIBPixelMode::Add) {
    color = _mm_adds_epu8(Packed(Load<Bytes>(pixel)), color);
  } else if constexpr (Mode == TDIBPixelMode::Subtract) {
    color = _mm_subs_epu8(Packed(Load<Bytes>(pixel)), color);
  }
  const int bits = _mm_cvtsi128_si32(color);
  std::memcpy(pixel, &bits, Bytes);
}

template <int Bytes, TDIBPixelMode Mode>
void Set(std::uint8_t* pixel, TPixelColor color) {
  Apply<Bytes, Mode>(pixel, Packed(color));
}

template <int Bytes, TDIBPixelMode Mode>
void Blend(std::uint8_t* pixel, TPixelColor color, int alpha) {
  // Limited to 0..256: beyond, a blend would overshoot the colour and the 16-bit products overflow.
  alpha = std::clamp(alpha, 0, kFullAlpha);
  // Normal mixes here, and Apply then merely stores: colour 240 over 40 at alpha 128 gives (240 ×
  // 128 + 40 × 128) / 256 = 140. Add and Subtract only scale the colour here and leave the pixel
  // to Apply: 240 becomes 120, and Add gives 160.
  __m128i sum = Times(Packed(color), alpha);
  if constexpr (Mode == TDIBPixelMode::Normal) {
    sum = _mm_add_epi16(sum, Times(Packed(Load<Bytes>(pixel)), kFullAlpha - alpha));
  }
  Apply<Bytes, Mode>(pixel, HighBytes(sum));
}

template <int Bytes>
PixelRoutines RoutinesFor(TDIBPixelMode mode) {
  using enum TDIBPixelMode;
  switch (mode) {
    case Add: return {Load<Bytes>, Set<Bytes, Add>, Blend<Bytes, Add>};
    case Subtract: return {Load<Bytes>, Set<Bytes, Subtract>, Blend<Bytes, Subtract>};
    // Normal lands here, as does any value other than Add and Subtract.
    default: return {Load<Bytes>, Set<Bytes, Normal>, Blend<Bytes, Normal>};
  }
}

}  // namespace

PixelRoutines SelectPixelRoutines(int bitCount, TDIBPixelMode mode) {
  if (bitCount == 32) return RoutinesFor<4>(mode);
  if (bitCount == 24) return RoutinesFor<3>(mode);
  return {[](const std::uint8_t*) { return TPixelColor{}; }, [](std::uint8_t*, TPixelColor) {},
          [](std::uint8_t*, TPixelColor, int) {}};
}

}  // namespace tidewell
