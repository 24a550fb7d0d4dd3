#include "platform/images/tga.h"

#include "platform/images/byte_reader.h"

namespace tidewell {

Image DecodeTga(ByteView file) {
  constexpr int kTrueColor = 2;
  constexpr int kTopDown = 0x20;

  ByteReader reader(file);
  const std::size_t idBytes = reader.Byte();
  const bool hasColorMap = reader.Byte() != 0;
  // Any other kind would load as a blank image of its size, without a word that nothing was read.
  if (reader.Byte() != kTrueColor) throw InvalidImage("not an uncompressed true-colour image");
  reader.Skip(2);  // first index of the colour map
  const std::size_t mapEntries = reader.LittleEndian(2);
  const std::size_t mapEntryBytes = (reader.Byte() + 7) / 8;
  reader.Skip(4);  // position on the screen
  const std::uint32_t width = reader.LittleEndian(2);
  const std::uint32_t height = reader.LittleEndian(2);
  const int depth = reader.Byte();
  const bool topDown = (reader.Byte() & kTopDown) != 0;
  // Skipped and honoured: else the name and colour map are read as pixels, and top-down files flip.
  reader.Skip(idBytes + (hasColorMap ? mapEntries * mapEntryBytes : 0));

  if (depth < 8) throw InvalidImage("unknown bit count");
  Image image = Image::Shaped(width, height, depth == 15 ? 16 : depth);
  reader.ReadRows(image, std::size_t{width} * image.BitCount / 8, topDown);
  return image;
}

}  // namespace tidewell
