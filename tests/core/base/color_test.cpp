#include "core/base/color.h"

#include <gtest/gtest.h>

namespace tidewell {
namespace {

TEST(Color, LayoutsAgreeOnChannels) {
  constexpr TColor orange{0x30A8FF};
  EXPECT_EQ(ToPixel(orange).Bits, 0xFFA830u);
  EXPECT_EQ(ToRenderer(ToPixel(orange).Opaque()).Bits, 0xFF30A8FFu);
  EXPECT_EQ(ColorLuminance(ToPixel(orange)), ColorLuminance(orange));
  EXPECT_EQ(ColorLuminance(clWhite), 255);
  EXPECT_EQ(ColorLuminance(TColor{0x00FF00}), 149);
}

TEST(Color, ArithmeticSaturatesAndRoundsDown) {
  constexpr TColor color{0x80FF8000};
  EXPECT_EQ(ColorAddAmount(color, 200).Bits, 0x80FFFFC8u);
  EXPECT_EQ(ColorAddAmount(color, -300).Bits, 0x80000000u);
  EXPECT_EQ(ColorScaleRGB(color, 384).Bits, 0x80FFC000u);
  EXPECT_EQ(ColorScaleRGBA(color, 128).Bits, 0x407F4000u);
  EXPECT_EQ(ColorScaleToWords(color, 384), (TColorWords{0, 192, 382, 192}));
  EXPECT_EQ(ColorMulToWords(color, 300), (TColorWords{0, 38400, 76500 - 65536, 38400}));
  EXPECT_EQ(BlendColors(clWhite, TColor{0x40000000}, 128).Bits, 0x407F7F7Fu);
  EXPECT_EQ(BlendColors(clBlack, clWhite.Opaque(), 128, 256).Bits, 0x007F7F7Fu);
}

TEST(Color, ShadesFollowLuminance) {
  constexpr TColor grey{0x808080};
  TShadedColor shaded;
  shaded.Setup(grey, 64);
  EXPECT_EQ(shaded.Darker.Bits, 0x606060u);
  EXPECT_EQ(shaded.Lighter.Bits, 0xA0A0A0u);
  EXPECT_EQ(shaded.Shade(-0.5f).Bits, 0x707070u);
  EXPECT_EQ(CalcShadePairEx(grey, 32, 200).Lighter.Bits, 0xE4E4E4u);
  EXPECT_EQ(ContrastShadow(grey, clWhite, 64, 64).Bits, 0xFF606060u);
  EXPECT_EQ(ContrastShadow(grey, TColor{0x404040}, 64, 64).Bits, 0xFF303030u);
}

TEST(Color, HueLightnessSaturationOfKnownColours) {
  const struct {
    RgbColor Rgb;
    HlsColor Hls;
  } cases[] = {{{0.5f, 0.5f, 0.5f}, {0, 0.5f, 0}},
               {{0, 0, 1}, {2.0f / 3, 0.5f, 1}},
               {{1, 0, 0}, {0, 0.5f, 1}},
               {{0.25f, 0.5f, 0.25f}, {1.0f / 3, 0.375f, 1.0f / 3}},
               {{1, 0, 0.5f}, {11.0f / 12, 0.5f, 1}},
               {{0.75f, 1, 0.5f}, {0.25f, 0.75f, 1}}};
  for (const auto& [rgb, hls] : cases) {
    const HlsColor found = RGBToHSL(rgb);
    EXPECT_FLOAT_EQ(found.Hue, hls.Hue);
    EXPECT_FLOAT_EQ(found.Lightness, hls.Lightness);
    EXPECT_FLOAT_EQ(found.Saturation, hls.Saturation);
  }
  EXPECT_EQ(HSLToColor({0.3f, 0.5f, 0}).Bits, 0x808080u);
  EXPECT_EQ(HSLToColor({0.3f, 0.2f, -0.25f}).Bits, 0x333333u);
}

TEST(Color, HueLightnessSaturationRoundTrips) {
  EXPECT_EQ(HSLToColor({0, 0.5f, 1}).Bits, 0x0000FFu);
  EXPECT_FLOAT_EQ(ColorToHSL(TColor{0xFF0000}).Hue, 2.0f / 3);
  for (std::uint32_t bits = 0; bits <= 0xFFFFFF; bits += 4099) {
    ASSERT_EQ(HSLToColor(ColorToHSL(TColor{bits})).Bits, bits);
  }
}

}  // namespace
}  // namespace tidewell
