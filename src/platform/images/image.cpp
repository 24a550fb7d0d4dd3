#include "platform/images/image.h"

#include <limits>

namespace tidewell {

Image Image::Shaped(std::int64_t width, std::int64_t height, int bitCount) {
  // A bitmap counts the bits of a row, and the bytes of all rows, in 32-bit integers.
  constexpr std::int64_t kLimit = std::numeric_limits<std::int32_t>::max();
  if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 &&
      bitCount != 32) {
    throw InvalidImage("unknown bit count");
  }
  if (width < 1 || height < 1 || width > (kLimit - 31) / bitCount || height > kLimit) {
    throw InvalidImage("impossible size");
  }
  Image image{static_cast<int>(width), static_cast<int>(height), bitCount};
  if (image.ByteCount() > kLimit) throw InvalidImage("impossible size");
  if (bitCount == 16) image.Masks = kMasks555;
  return image;
}

}  // namespace tidewell
