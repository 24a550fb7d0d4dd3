#pragma once

// Colour arithmetic. Controls derive their hover, pressed and shadow colours from these, so the
// rounding of each is part of the look. Factors and weights count in 256ths.

#include <algorithm>
#include <array>
#include <cstdint>

#include "abi/color.h"

namespace tidewell {

// Four 16-bit lanes, one for each byte of a colour in the order of its layout.
using TColorWords = std::array<std::uint16_t, 4>;

namespace detail {

// Builds a colour from `channel(shift)` of each byte, clamped to 0..255.
template <class Color>
constexpr Color MapBytes(auto channel) {
  std::uint32_t bits = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    bits |= static_cast<std::uint32_t>(std::clamp(channel(shift), 0, 255)) << shift;
  }
  return Color{bits};
}

constexpr int ByteAt(auto color, int shift) { return color.Bits >> shift & 0xFF; }

// Luminance in 65536ths of a level.
constexpr int WeightedSum(auto color) {
  return color.Red() * 19595 + color.Green() * 38470 + color.Blue() * 7471;
}

}  // namespace detail

// 0..255.
template <ColorLayout L>
constexpr int ColorLuminance(PackedColor<L> color) {
  return detail::WeightedSum(color) >> 16;
}

// Lightens, or darkens for a negative amount. Keeps alpha.
template <ColorLayout L>
constexpr PackedColor<L> ColorAddAmount(PackedColor<L> color, int amount) {
  return detail::MapBytes<PackedColor<L>>([=](int shift) {
           return detail::ByteAt(color, shift) + static_cast<std::int16_t>(amount);
         })
      .WithAlpha(color.Alpha());
}

// The same by a share of its luminance: `amount` levels for white, none for black.
template <ColorLayout L>
constexpr PackedColor<L> ColorShiftByLuminance(PackedColor<L> color, int amount) {
  return ColorAddAmount(
      color, static_cast<int>(std::int64_t{detail::WeightedSum(color)} * amount / (1 << 24)));
}

template <ColorLayout L>
constexpr PackedColor<L> ColorScaleRGBA(PackedColor<L> color, int factor) {
  return detail::MapBytes<PackedColor<L>>(
      [=](int shift) { return detail::ByteAt(color, shift) * factor >> 8; });
}

template <ColorLayout L>
constexpr PackedColor<L> ColorScaleRGB(PackedColor<L> color, int factor) {
  return ColorScaleRGBA(color, factor).WithAlpha(color.Alpha());
}

// Each byte times factor / 256, unclamped.
template <ColorLayout L>
constexpr TColorWords ColorScaleToWords(PackedColor<L> color, int factor) {
  TColorWords words{};
  for (int i = 0; i < 4; ++i) {
    words[i] = static_cast<std::uint16_t>(detail::ByteAt(color, 8 * i) * std::int64_t{factor} >> 8);
  }
  return words;
}

// The low 16 bits of each byte times factor.
template <ColorLayout L>
constexpr TColorWords ColorMulToWords(PackedColor<L> color, int factor) {
  return ColorScaleToWords(color, (factor & 0xFFFF) << 8);
}

// Weight 0 gives `b` and 256 gives `a`; more extrapolates. Alpha has a weight of its own, so a
// plain blend keeps the alpha of `b`.
template <ColorLayout L>
constexpr PackedColor<L> BlendColors(PackedColor<L> a, PackedColor<L> b, int weight,
                                     int alphaWeight = 0) {
  return detail::MapBytes<PackedColor<L>>([=](int shift) {
    const int from = detail::ByteAt(b, shift);
    return from + ((detail::ByteAt(a, shift) - from) * (shift == 24 ? alphaWeight : weight) >> 8);
  });
}

// A colour with a darker and a lighter shade. The step grows with the colour's luminance, so that
// dark and light surfaces look equally raised.
struct TShadedColor {
  TColor Color;
  TColor Darker;
  TColor Lighter;
  float Amount = 0;  // the step, in levels

  void Setup(TColor color, int amount);

  // `factor` steps lighter, or darker when negative.
  TColor Shade(float factor) const;
};

TShadedColor CalcShadePair(TColor color, int amount);

struct ShadePair {
  TColor Darker;
  TColor Lighter;
};

ShadePair CalcShadePairEx(TColor color, int darkAmount, int lightAmount);

// An opaque shadow of `a` that also stands out against `b`: darker than each by at least its share.
TColor ContrastShadow(TColor a, TColor b, int shareOfA, int shareOfB);
// The translucent black that darkens `a` as much.
TColor ContrastVeil(TColor a, TColor b, int shareOfA, int shareOfB);

// All components lie in 0..1.
struct RgbColor {
  float Red = 0;
  float Green = 0;
  float Blue = 0;
};

struct HlsColor {
  float Hue = 0;
  float Lightness = 0;
  float Saturation = 0;
};

RgbColor HSLToRGB(HlsColor color);
TColor HSLToColor(HlsColor color);
HlsColor RGBToHSL(RgbColor color);
HlsColor ColorToHSL(TColor color);

}  // namespace tidewell
