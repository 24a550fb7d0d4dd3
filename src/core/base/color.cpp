#include "core/base/color.h"

#include "core/base/arithmetic.h"
#include "core/base/rounding.h"

namespace tidewell {
namespace {

constexpr double kFullLuminance = 1 << 24;

float WrapHue(float hue) { return hue < 0 ? hue + 1 : hue > 1 ? hue - 1 : hue; }

// One channel's trapezoid around the hue circle, between its lowest and highest level.
float ChannelAt(double hue, float low, float high) {
  const float at = WrapHue(static_cast<float>(hue));
  if (at < 1.0 / 6) return low + (high - low) * 6 * at;
  if (at < 1.0 / 2) return high;
  if (at < 2.0 / 3) return static_cast<float>(low + (high - low) * (2.0 / 3 - at) * 6);
  return low;
}

unsigned ToLevel(float channel) { return std::clamp(Round(channel * 255), 0, 255); }

// In 16384ths of a level.
std::int64_t FineLuminance(TColor color) {
  return color.Red() * 4899 + color.Green() * 9617 + color.Blue() * 1868;
}

// How much darker than `a` its shadow is, in 256ths of that unit.
std::int64_t ShadowDepth(TColor a, TColor b, int shareOfA, int shareOfB) {
  return FineLuminance(a) * 256 -
         std::min(FineLuminance(a) * (256 - shareOfA), FineLuminance(b) * (256 - shareOfB));
}

}  // namespace

void TShadedColor::Setup(TColor color, int amount) { *this = CalcShadePair(color, amount); }

TColor TShadedColor::Shade(float factor) const {
  return ColorAddAmount(Color, Round(Amount * factor));
}

TShadedColor CalcShadePair(TColor color, int amount) {
  const auto step = static_cast<float>(detail::WeightedSum(color) / kFullLuminance * amount);
  return {color, ColorAddAmount(color, -Round(step)), ColorAddAmount(color, Round(step)), step};
}

ShadePair CalcShadePairEx(TColor color, int darkAmount, int lightAmount) {
  const auto luminance = static_cast<float>(detail::WeightedSum(color) / kFullLuminance);
  return {ColorAddAmount(color, -Round(luminance * static_cast<float>(darkAmount))),
          ColorAddAmount(color, Round(luminance * static_cast<float>(lightAmount)))};
}

TColor ContrastShadow(TColor a, TColor b, int shareOfA, int shareOfB) {
  return ColorAddAmount(a, -static_cast<int>(ShadowDepth(a, b, shareOfA, shareOfB) >> 22)).Opaque();
}

TColor ContrastVeil(TColor a, TColor b, int shareOfA, int shareOfB) {
  const auto alpha =
      ShadowDepth(a, b, shareOfA, shareOfB) / std::max<std::int64_t>(FineLuminance(a), 1);
  return clBlack.WithAlpha(static_cast<unsigned>(std::clamp<std::int64_t>(alpha, 0, 255)));
}

RgbColor HSLToRGB(HlsColor color) {
  const auto [hue, lightness, saturation] = color;
  if (!(saturation > 0)) return {lightness, lightness, lightness};
  const float high = lightness <= 0.5f ? lightness * (1 + saturation)
                                       : (lightness + saturation) - lightness * saturation;
  const float low = 2 * lightness - high;
  return {ChannelAt(hue + 1.0 / 3, low, high), ChannelAt(hue, low, high),
          ChannelAt(hue - 1.0 / 3, low, high)};
}

TColor HSLToColor(HlsColor color) {
  const auto [red, green, blue] = HSLToRGB(color);
  return TColor::FromChannels(ToLevel(red), ToLevel(green), ToLevel(blue));
}

HlsColor RGBToHSL(RgbColor color) {
  const auto [red, green, blue] = color;
  const float high = Max3Single(red, green, blue);
  const float low = Min3Single(red, green, blue);
  const float lightness = (high + low) * 0.5f;
  const float spread = high - low;
  if (spread == 0) return {0, lightness, 0};

  const auto distance = [=](float channel) {
    return static_cast<float>(((high - channel) * (1.0 / 6) + spread * 0.5) * (1.0 / spread));
  };
  const double hue = red == high     ? distance(blue) - distance(green)
                     : green == high ? 1.0 / 3 + distance(red) - distance(blue)
                                     : 2.0 / 3 + distance(green) - distance(red);
  return {WrapHue(static_cast<float>(hue)), lightness,
          spread / (lightness < 0.5f ? high + low : 2 - (high + low))};
}

HlsColor ColorToHSL(TColor color) {
  const auto unit = [](int level) { return static_cast<float>(level) * (1.0f / 255); };
  return RGBToHSL({unit(color.Red()), unit(color.Green()), unit(color.Blue())});
}

}  // namespace tidewell
