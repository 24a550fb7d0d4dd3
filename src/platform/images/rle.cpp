#include "platform/images/rle.h"

#include "platform/images/byte_reader.h"

namespace tidewell {
namespace {

// What the second byte of a pair means when the first is 0. Higher values count literal pixels.
enum Escape : std::uint8_t { kEndOfLine, kEndOfData, kDelta };

// The place where the next pixel goes. It may leave the image, and then writes nothing.
class Pen {
 public:
  Pen(const Image& shape, std::span<std::uint8_t> pixels) : shape_(shape), pixels_(pixels) {}

  // Writes the `n`-th pixel of a run from the byte that holds it: for 4 bits, high nibble first.
  void Put(std::uint8_t byte, int n) {
    const std::int64_t x = x_++;
    if (x >= shape_.Width || line_ >= shape_.Height) return;
    const auto row = pixels_.subspan(shape_.Stride() * (shape_.Height - 1 - line_));
    if (shape_.BitCount == 8) {
      row[x] = byte;
    } else {
      const int index = n % 2 ? byte & 0x0F : byte >> 4;
      row[x / 2] |= x % 2 ? index : index << 4;
    }
  }

  void Move(int right, int up) {
    x_ += right;
    line_ += up;
  }

  void NextLine() {
    x_ = 0;
    ++line_;
  }

 private:
  const Image& shape_;
  std::span<std::uint8_t> pixels_;
  std::int64_t x_ = 0;
  std::int64_t line_ = 0;  // counted from the bottom
};

}  // namespace

void ExpandRle(ByteView data, const Image& shape, std::span<std::uint8_t> pixels) {
  std::ranges::fill(pixels, 0);
  const int pixelsPerByte = 8 / shape.BitCount;
  Pen pen(shape, pixels);
  ByteReader reader(data);
  while (reader.Remaining() >= 2) {
    const int count = reader.Byte();
    const std::uint8_t value = reader.Byte();
    if (count > 0) {
      for (int n = 0; n < count; ++n) pen.Put(value, n);
    } else if (value == kEndOfLine) {
      pen.NextLine();
    } else if (value == kEndOfData || reader.Remaining() < 2) {
      return;
    } else if (value == kDelta) {
      const ByteView delta = reader.Take(2);
      pen.Move(delta[0], delta[1]);
    } else {
      const std::size_t paddedBytes = (value * shape.BitCount + 15) / 16 * 2;
      const ByteView literal = reader.Take(std::min(paddedBytes, reader.Remaining()));
      const int present = std::min<int>(value, static_cast<int>(literal.size()) * pixelsPerByte);
      for (int n = 0; n < present; ++n) pen.Put(literal[n / pixelsPerByte], n);
    }
  }
}

}  // namespace tidewell
