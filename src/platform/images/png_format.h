#pragma once

// What the PNG decoder and encoder share.

#include <array>
#include <cstdlib>

#include <zlib.h>

#include "platform/images/image.h"

namespace tidewell::png {

inline constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P',  'N',  'G',
                                                        '\r', '\n', 0x1A, '\n'};

constexpr std::uint32_t Tag(const char (&name)[5]) {
  return std::uint32_t(name[0]) << 24 | name[1] << 16 | name[2] << 8 | name[3];
}

inline std::uint32_t Crc(ByteView tagAndBody) {
  return static_cast<std::uint32_t>(crc32_z(0, tagAndBody.data(), tagAndBody.size()));
}

// Each row stores its bytes as differences from a prediction, made in one of these ways.
enum class Filter : std::uint8_t { None, Left, Above, Average, Paeth };

inline int Predict(Filter filter, int left, int above, int aboveLeft) {
  switch (filter) {
    case Filter::None: return 0;
    case Filter::Left: return left;
    case Filter::Above: return above;
    case Filter::Average: return (left + above) / 2;
    case Filter::Paeth: {
      const auto miss = [guess = left + above - aboveLeft](int n) { return std::abs(guess - n); };
      if (miss(left) <= miss(above) && miss(left) <= miss(aboveLeft)) return left;
      return miss(above) <= miss(aboveLeft) ? above : aboveLeft;
    }
  }
  throw InvalidImage("unknown filter");
}

// The prediction for byte `at` of a row whose pixels are `step` bytes apart. The first row has an
// empty `above`.
inline int Predict(Filter filter, ByteView row, ByteView above, std::size_t at, std::size_t step) {
  const bool hasLeft = at >= step;
  const bool hasAbove = !above.empty();
  return Predict(filter, hasLeft ? row[at - step] : 0, hasAbove ? above[at] : 0,
                 hasLeft && hasAbove ? above[at - step] : 0);
}

}  // namespace tidewell::png
