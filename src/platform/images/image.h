#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

#include "abi/color.h"

namespace tidewell {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

// What a decoder throws for data that is damaged, cut off or of a kind it does not read. No header
// is believed: a size is checked against the data before anything is allocated for it.
class InvalidImage : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The data ends before the image does: for a file, a read that failed rather than a wrong kind.
class CutOffImage : public InvalidImage {
 public:
  CutOffImage() : InvalidImage("the data is cut off") {}
};

// Where the channels sit in a pixel of 16 bits or more.
struct ChannelMasks {
  std::uint32_t Red = 0xFF0000;
  std::uint32_t Green = 0x00FF00;
  std::uint32_t Blue = 0x0000FF;

  friend bool operator==(const ChannelMasks&, const ChannelMasks&) = default;
};

inline constexpr ChannelMasks kMasks555{0x7C00, 0x03E0, 0x001F};

// Pixels in the layout of a Windows bitmap: top row first, rows padded to whole 32-bit words, blue
// before green before red, the leftmost of packed pixels in the high bits.
struct Image {
  int Width = 0;
  int Height = 0;
  int BitCount = 0;
  ChannelMasks Masks;
  std::vector<TPixelColor> Palette;
  Bytes Pixels;

  // A size and depth without pixels yet. Throws InvalidImage unless a bitmap can have them.
  static Image Shaped(std::int64_t width, std::int64_t height, int bitCount);

  std::size_t Stride() const { return (static_cast<std::size_t>(Width) * BitCount + 31) / 32 * 4; }
  std::size_t ByteCount() const { return Stride() * Height; }
  void Allocate() { Pixels.assign(ByteCount(), 0); }

  std::uint8_t* Row(int y) { return Pixels.data() + Stride() * y; }
  const std::uint8_t* Row(int y) const { return Pixels.data() + Stride() * y; }
};

}  // namespace tidewell
