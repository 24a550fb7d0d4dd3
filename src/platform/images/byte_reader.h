#pragma once

#include <algorithm>

#include "platform/images/image.h"

namespace tidewell {

// Walks through untrusted bytes. Reading past the end throws CutOffImage, so a decoder needs no
// checks of its own for data that was cut off.
class ByteReader {
 public:
  explicit ByteReader(ByteView data) : data_(data) {}

  std::size_t Position() const { return position_; }
  std::size_t Remaining() const { return data_.size() - position_; }

  ByteView Take(std::size_t count) {
    if (count > Remaining()) throw CutOffImage();
    position_ += count;
    return data_.subspan(position_ - count, count);
  }
  void Skip(std::size_t count) { Take(count); }

  std::uint8_t Byte() { return Take(1)[0]; }

  std::uint32_t LittleEndian(int byteCount) {
    std::uint32_t value = 0;
    for (int i = 0; i < byteCount; ++i) value |= std::uint32_t{Byte()} << 8 * i;
    return value;
  }

  std::uint32_t BigEndian(int byteCount) {
    std::uint32_t value = 0;
    for (int i = 0; i < byteCount; ++i) value = value << 8 | Byte();
    return value;
  }

  // Fills `image` from rows of `rowBytes` each, allocating only once they are known to be there.
  void ReadRows(Image& image, std::size_t rowBytes, bool topDown) {
    const ByteView rows = Take(rowBytes * image.Height);
    image.Allocate();
    for (int y = 0; y < image.Height; ++y) {
      std::copy_n(&rows[rowBytes * y], rowBytes, image.Row(topDown ? y : image.Height - 1 - y));
    }
  }

 private:
  ByteView data_;
  std::size_t position_ = 0;
};

}  // namespace tidewell
