#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "abi/color.h"

namespace tidewell {

// How red, green and blue sit in a pixel of 16, 24 or 32 bits: side by side, blue lowest. A shift
// lines a channel's top bit up with the top bit of a byte; a loss is the bits it has less than one.
struct TDIBPixelFormat {
  std::uint32_t RedMask, GreenMask, BlueMask;
  int RedBits, GreenBits, BlueBits;
  int RedShift, GreenShift, BlueShift;  // red and green to the left of the byte, blue to the right
  int RedLoss, GreenLoss, BlueLoss;

  friend constexpr bool operator==(const TDIBPixelFormat&, const TDIBPixelFormat&) = default;
};

namespace detail {

// Takes any distance, either way.
constexpr std::uint32_t ShiftLeft(std::uint32_t value, int by) {
  if (by <= -32 || by >= 32) return 0;
  return by >= 0 ? value << by : value >> -by;
}

// Repeats the top `bits` of a byte through the rest of it, so that the highest level becomes 255.
// One "or" with the byte shifted by its loss overlaps its own bits: 5-bit level 17 would decode
// brighter than 18, and 16 and 18 would both come back as 18.
constexpr unsigned RepeatHighBits(unsigned byte, int bits) {
  for (; bits > 0 && bits < 8; bits *= 2) byte |= byte >> bits;
  return byte;
}

}  // namespace detail

constexpr TDIBPixelFormat InitPixelFormat(int redBits, int greenBits, int blueBits) {
  const auto mask = [](int bits, int lowest) {
    return detail::ShiftLeft(detail::ShiftLeft(1, bits) - 1, lowest);
  };
  return {.RedMask = mask(redBits, greenBits + blueBits),
          .GreenMask = mask(greenBits, blueBits),
          .BlueMask = mask(blueBits, 0),
          .RedBits = redBits,
          .GreenBits = greenBits,
          .BlueBits = blueBits,
          .RedShift = redBits + greenBits + blueBits - 8,
          .GreenShift = greenBits + blueBits - 8,
          .BlueShift = 8 - blueBits,
          .RedLoss = 8 - redBits,
          .GreenLoss = 8 - greenBits,
          .BlueLoss = 8 - blueBits};
}

inline constexpr TDIBPixelFormat kFormat888 = InitPixelFormat(8, 8, 8);
inline constexpr TDIBPixelFormat kFormat555 = InitPixelFormat(5, 5, 5);

// The length of the lowest run of set bits.
constexpr int CountMaskBits(std::uint32_t mask) {
  return mask == 0 ? 0 : std::countr_one(mask >> std::countr_zero(mask));
}

constexpr TDIBPixelFormat PixelFormatFromMasks(std::uint32_t red, std::uint32_t green,
                                               std::uint32_t blue) {
  return InitPixelFormat(CountMaskBits(red), CountMaskBits(green), CountMaskBits(blue));
}

// The format that an image of this depth can really have: only 16-bit images have a choice.
constexpr TDIBPixelFormat FormatForDepth(int bitCount, const TDIBPixelFormat& wanted) {
  if (bitCount != 16) return kFormat888;
  const bool fits = wanted.RedBits + wanted.GreenBits + wanted.BlueBits <= 16 &&
                    std::min({wanted.RedBits, wanted.GreenBits, wanted.BlueBits}) > 0;
  return fits ? wanted : kFormat555;
}

constexpr std::uint32_t EncodePixel(const TDIBPixelFormat& format, TPixelColor color) {
  return (detail::ShiftLeft(color.Red(), format.RedShift) & format.RedMask) |
         (detail::ShiftLeft(color.Green(), format.GreenShift) & format.GreenMask) |
         (detail::ShiftLeft(color.Blue(), -format.BlueShift) & format.BlueMask);
}

// The colour has alpha 0.
constexpr TPixelColor DecodePixel(const TDIBPixelFormat& format, std::uint32_t value) {
  const auto channel = [value](std::uint32_t mask, int shift, int bits) {
    return detail::RepeatHighBits(detail::ShiftLeft(value & mask, shift), bits);
  };
  return TPixelColor::FromChannels(channel(format.RedMask, -format.RedShift, format.RedBits),
                                   channel(format.GreenMask, -format.GreenShift, format.GreenBits),
                                   channel(format.BlueMask, format.BlueShift, format.BlueBits));
}

constexpr bool IsBitCount(int bits) {
  return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// Rows are whole 32-bit words.
constexpr std::ptrdiff_t StrideOf(int width, int bitCount) {
  return (std::ptrdiff_t{width} * bitCount + 31) / 32 * 4;
}

}  // namespace tidewell
