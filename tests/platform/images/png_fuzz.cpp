/*
 * Mends the chunk checksums of arbitrary input and passes it to the PNG decoder, so that mutations
 * reach the code behind the CRC test.
 */
#include "platform/images/byte_reader.h"
#include "platform/images/png.h"
#include "platform/images/png_format.h"

namespace tidewell {
namespace {

// Without right CRCs almost every mutation would be turned away at the door.
Bytes WithRightCrcs(ByteView file) {
  Bytes copy(file.begin(), file.end());
  ByteReader reader(file);
  reader.Skip(png::kSignature.size());
  // The smallest chunk has 12 bytes: length, tag and CRC.
  while (reader.Remaining() >= 12) {
    const std::size_t length = reader.BigEndian(4);
    // Tag, body and CRC must all be there; from a truncated chunk on, the copy stays unchanged.
    if (length + 8 > reader.Remaining()) break;
    const std::uint32_t crc = png::Crc(reader.Take(4 + length));
    // The reader now stands at the stored CRC.
    for (int i = 0; i < 4; ++i) copy[reader.Position() + i] = crc >> (24 - 8 * i) & 0xFF;
    reader.Skip(4);
  }
  return copy;
}

}  // namespace
}  // namespace tidewell

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    tidewell::DecodePng(tidewell::WithRightCrcs({data, size}));
  } catch (const tidewell::InvalidImage&) {
  }
  return 0;
}
