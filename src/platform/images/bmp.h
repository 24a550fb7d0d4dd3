#pragma once

#include "platform/images/image.h"

namespace tidewell {

inline constexpr std::uint16_t kBmpSignature = 0x4D42;  // "BM"

struct DecodedBmp : Image {
  bool Compressed = false;    // Pixels holds run-length data as stored: see ExpandRle
  std::size_t BytesRead = 0;  // whatever follows in the data is not part of the image
};

// Both read the 12-byte core header and the 40-byte info header. Masks in any order but red, green,
// blue from the top give a plain 32-bit image, so that every result is one a bitmap can hold.
DecodedBmp DecodeBmp(ByteView file);
DecodedBmp DecodeDib(ByteView data);  // without the file header, as on the clipboard

// Where the colours of a BMP file end, counted from its start, and how many bytes of no meaning
// stand between them and the pixels, by the file header's pixel offset as DecodeBmp follows it.
struct BmpGap {
  std::size_t At = 0;
  std::size_t Size = 0;
};
BmpGap FindPixelGap(ByteView file);

}  // namespace tidewell
