/*
 * Reads and writes single pixels as their raw stored bits, and translates between those bits and
 * colours. Value and SetValue find the pixel's first byte through Address; below 8 bits they shift
 * and mask within that byte, otherwise they copy whole bytes. ColorOf and ValueOf use the colour
 * table up to 8 bits and packed colours above.
 */
#include "graphics/dib/pixel_grid.h"

#include <algorithm>
#include <cstring>

namespace tidewell {
namespace {

int SquaredDistance(TPixelColor a, TPixelColor b) {
  const auto squared = [](int difference) { return difference * difference; };
  return squared(a.Red() - b.Red()) + squared(a.Green() - b.Green()) + squared(a.Blue() - b.Blue());
}

}  // namespace

std::uint8_t* PixelGrid::Address(int x, int y) const {
  // Rounds down to the byte that holds the pixel: at 4 bits, x = 5 gives byte 20 / 8 = 2, and
  // PackedShift then picks its low half with a shift of 0.
  return first_ + y * stride_ + std::ptrdiff_t{x} * bitCount_ / 8;
}

// Of the pixels that share a byte, the leftmost has the highest bits.
int PixelGrid::PackedShift(int x) const { return 8 - bitCount_ - x % 8 * bitCount_ % 8; }

std::uint32_t PixelGrid::Value(int x, int y) const {
  if (bitCount_ < 8) return *Address(x, y) >> PackedShift(x) & ((1u << bitCount_) - 1);
  std::uint32_t value = 0;
  std::memcpy(&value, Address(x, y), bitCount_ / 8);
  return value;
}

void PixelGrid::SetValue(int x, int y, std::uint32_t value) const {
  std::uint8_t* address = Address(x, y);
  if (bitCount_ < 8) {
    const unsigned mask = ((1u << bitCount_) - 1) << PackedShift(x);
    *address = static_cast<std::uint8_t>((*address & ~mask) | (value << PackedShift(x) & mask));
  } else {
    std::memcpy(address, &value, bitCount_ / 8);
  }
}

TPixelColor PixelGrid::ColorOf(std::uint32_t value) const {
  return bitCount_ <= 8 ? colors_[value] : DecodePixel(format_, value);
}

std::uint32_t PixelGrid::ValueOf(TPixelColor color) const {
  if (bitCount_ == 16) return EncodePixel(format_, color);
  if (bitCount_ > 16) return color.Opaque().Bits;
  // Only the entries this depth can index compete, 16 of them at 4 bits. On a tie the lowest index
  // wins.
  const auto nearest =
      std::ranges::min_element(colors_.begin(), colors_.begin() + (1 << bitCount_), {},
                               [color](TPixelColor each) { return SquaredDistance(each, color); });
  return static_cast<std::uint32_t>(nearest - colors_.begin());
}

}  // namespace tidewell
