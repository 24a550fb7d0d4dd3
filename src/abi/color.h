#pragma once

#include <cstdint>

namespace tidewell {

enum class ColorLayout { Platform, Bitmap, Renderer };

// Four bytes of colour in one word. The layout is part of the type, so the compiler catches red
// and blue changing places; a literal is written in the layout's own order: TColor{0x30A8FF} and
// TPixelColor{0xFFA830} are the same orange.
template <ColorLayout Layout>
struct PackedColor {
  static constexpr int kRedShift = Layout == ColorLayout::Bitmap ? 16 : 0;
  static constexpr int kBlueShift = 16 - kRedShift;

  std::uint32_t Bits = 0;

  constexpr PackedColor() = default;
  constexpr explicit PackedColor(std::uint32_t bits) : Bits(bits) {}

  // Each channel is 0..255.
  static constexpr PackedColor FromChannels(unsigned red, unsigned green, unsigned blue,
                                            unsigned alpha = 0) {
    return PackedColor{red << kRedShift | green << 8 | blue << kBlueShift | alpha << 24};
  }

  constexpr int Red() const { return Bits >> kRedShift & 0xFF; }
  constexpr int Green() const { return Bits >> 8 & 0xFF; }
  constexpr int Blue() const { return Bits >> kBlueShift & 0xFF; }
  constexpr int Alpha() const { return static_cast<int>(Bits >> 24); }

  constexpr PackedColor WithAlpha(unsigned alpha) const {
    return PackedColor{(Bits & 0xFFFFFF) | alpha << 24};
  }
  constexpr PackedColor Opaque() const { return WithAlpha(0xFF); }

  friend constexpr bool operator==(PackedColor, PackedColor) = default;
};

using TColor = PackedColor<ColorLayout::Platform>;          // 0x00BBGGRR: properties and GDI
using TPixelColor = PackedColor<ColorLayout::Bitmap>;       // 0xAARRGGBB: bitmaps and text
using TRendererColor = PackedColor<ColorLayout::Renderer>;  // 0xAABBGGRR: the vector renderer

// The same colour in another layout. The top byte travels unchanged.
template <ColorLayout From>
constexpr TColor ToColor(PackedColor<From> color) {
  return TColor::FromChannels(color.Red(), color.Green(), color.Blue(), color.Alpha());
}
template <ColorLayout From>
constexpr TPixelColor ToPixel(PackedColor<From> color) {
  return TPixelColor::FromChannels(color.Red(), color.Green(), color.Blue(), color.Alpha());
}
template <ColorLayout From>
constexpr TRendererColor ToRenderer(PackedColor<From> color) {
  return TRendererColor::FromChannels(color.Red(), color.Green(), color.Blue(), color.Alpha());
}

// What a bitmap is filled with for a colour that carries no alpha of its own.
template <ColorLayout From>
constexpr TPixelColor SolidPixel(PackedColor<From> color) {
  return ToPixel(color).Opaque();
}

inline constexpr TColor clBlack{0x000000};
inline constexpr TColor clWhite{0xFFFFFF};
inline constexpr TColor clNone{0x1FFFFFFF};  // in a colour property: no colour

}  // namespace tidewell
