#include "platform/images/bmp.h"

#include <bit>
#include <cstdlib>
#include <cstring>

#include "platform/images/byte_reader.h"

namespace tidewell {
namespace {

constexpr std::uint32_t kCoreHeaderBytes = 12;
constexpr std::uint32_t kInfoHeaderBytes = 40;
constexpr std::size_t kMaskCount = 3;

enum class Compression : std::uint32_t { None, Rle8, Rle4, BitFields };

struct Header {
  std::int64_t Width = 0;
  std::int64_t Height = 0;  // negative: the top row comes first
  int BitCount = 0;
  Compression Method = Compression::None;
  std::uint32_t CompressedBytes = 0;
  std::uint32_t ColorsUsed = 0;
  int BytesPerColor = 4;
};

Header ReadHeader(ByteReader& reader) {
  const std::uint32_t size = reader.LittleEndian(4);
  if (size != kCoreHeaderBytes && size != kInfoHeaderBytes) throw InvalidImage("unknown header");
  const int sizeBytes = size == kCoreHeaderBytes ? 2 : 4;

  Header header;
  header.Width = static_cast<std::int32_t>(reader.LittleEndian(sizeBytes));
  header.Height = static_cast<std::int32_t>(reader.LittleEndian(sizeBytes));
  reader.Skip(2);  // planes
  header.BitCount = static_cast<int>(reader.LittleEndian(2));
  if (size == kCoreHeaderBytes) {
    header.BytesPerColor = 3;
    return header;
  }
  header.Method = static_cast<Compression>(reader.LittleEndian(4));
  header.CompressedBytes = reader.LittleEndian(4);
  reader.Skip(8);  // resolution
  header.ColorsUsed = reader.LittleEndian(4);
  reader.Skip(4);  // important colours
  return header;
}

bool MethodSuitsDepth(const Header& header) {
  switch (header.Method) {
    case Compression::None: return true;
    case Compression::Rle8: return header.BitCount == 8;
    case Compression::Rle4: return header.BitCount == 4;
    case Compression::BitFields: return true;
  }
  return false;
}

ChannelMasks ReadMasks(ByteReader& reader, int bitCount) {
  std::uint32_t taken = 0;
  const auto read = [&] {
    const std::uint32_t mask = reader.LittleEndian(4);
    const int width = static_cast<int>(std::bit_width(mask));
    const bool oneRun = mask != 0 && width - std::countr_zero(mask) == std::popcount(mask);
    // Refused: scattered, overlapping or too wide masks would read colours the pixels do not hold.
    if (!oneRun || width > bitCount || (mask & taken)) throw InvalidImage("impossible masks");
    taken |= mask;
    return mask;
  };
  return {read(), read(), read()};
}

std::vector<TPixelColor> ReadPalette(ByteReader& reader, const Header& header) {
  const std::size_t implied = header.BitCount <= 8 ? 1u << header.BitCount : 0;
  const std::size_t count = header.ColorsUsed ? header.ColorsUsed : implied;
  // All listed entries are consumed: entries beyond 256 would otherwise be read as the first
  // pixels.
  ByteReader entries(reader.Take(count * header.BytesPerColor));
  std::vector<TPixelColor> palette(std::min<std::size_t>(count, 256));
  for (TPixelColor& color : palette) color.Bits = entries.LittleEndian(header.BytesPerColor);
  return palette;
}

// Runs can skip pixels, so a few bytes may honestly stand for a modest image. Beyond that, believe
// only what the longest runs could fill: else a few bytes of file would expand to up to 2 GB. A
// block of under 2 bytes is refused too: its image would read as empty although it has a size.
void CheckRleSize(const Image& image, std::size_t dataBytes) {
  constexpr std::size_t kModestPixels = 1 << 20;
  constexpr std::size_t kPixelsPerPair = 255;
  const std::size_t pixels = static_cast<std::size_t>(image.Width) * image.Height;
  if (dataBytes < 2 || pixels > std::max(kModestPixels, dataBytes / 2 * kPixelsPerPair)) {
    throw InvalidImage("too little data for the size");
  }
}

// Whether a bitmap, which knows only the width of each channel, can describe the masks.
bool HasPlainMasks(const Image& image) {
  const auto [red, green, blue] = image.Masks;
  if (image.BitCount != 16) return image.Masks == ChannelMasks{};
  const bool packed = std::has_single_bit((red | green | blue) + 1) && red > green && green > blue;
  return packed && std::bit_width(green) >= 8 &&
         std::max({std::popcount(red), std::popcount(green), std::popcount(blue)}) <= 8;
}

Image WithPlainMasks(const Image& image) {
  Image plain = Image::Shaped(image.Width, image.Height, 32);
  plain.Allocate();
  const int pixelBytes = image.BitCount / 8;
  for (int y = 0; y < image.Height; ++y) {
    for (int x = 0; x < image.Width; ++x) {
      std::uint32_t pixel = 0;
      std::memcpy(&pixel, image.Row(y) + x * pixelBytes, pixelBytes);
      const auto level = [pixel](std::uint64_t mask) {
        return static_cast<unsigned>(((pixel & mask) * 255 + mask / 2) / mask);
      };
      const auto [red, green, blue] = image.Masks;
      const auto color = TPixelColor::FromChannels(level(red), level(green), level(blue), 255);
      std::memcpy(plain.Row(y) + x * 4, &color, 4);
    }
  }
  return plain;
}

// The header, masks and colours, up to where the pixels would follow at once.
struct Prelude {
  Header Info;
  Image Shape;
  bool Compressed = false;
  std::size_t DataBytes = 0;  // of the runs, or of the rows
  std::size_t Gap = 0;        // bytes to skip before the pixels
};

// `pixelsAt` is the file header's claim. Writers get it wrong, so it counts only where it leaves a
// gap after the colours and all the pixels still fit.
Prelude ReadPrelude(ByteReader& reader, std::size_t pixelsAt) {
  Prelude prelude{ReadHeader(reader)};
  const Header& header = prelude.Info;
  // Refused: runs of another depth would be expanded into pixels of the wrong size.
  if (!MethodSuitsDepth(header)) throw InvalidImage("unknown compression");
  Image& image = prelude.Shape;
  image = Image::Shaped(header.Width, std::abs(header.Height), header.BitCount);
  if (header.Method == Compression::BitFields && header.BitCount < 16) {
    reader.Skip(kMaskCount * 4);  // the pixels are indices: their masks change nothing
  } else if (header.Method == Compression::BitFields) {
    image.Masks = ReadMasks(reader, header.BitCount);
  }
  image.Palette = ReadPalette(reader, header);

  prelude.Compressed = header.Method == Compression::Rle8 || header.Method == Compression::Rle4;
  prelude.DataBytes = prelude.Compressed ? header.CompressedBytes : image.ByteCount();
  const std::size_t gap = pixelsAt - std::min(pixelsAt, reader.Position());
  // Followed over a gap: read straight on, the gap's bytes would come out as the first pixels.
  if (gap + prelude.DataBytes <= reader.Remaining()) prelude.Gap = gap;
  return prelude;
}

DecodedBmp Decode(ByteReader& reader, std::size_t pixelsAt) {
  Prelude prelude = ReadPrelude(reader, pixelsAt);
  reader.Skip(prelude.Gap);
  Image& image = prelude.Shape;
  const bool compressed = prelude.Compressed;

  if (compressed) {
    const ByteView runs = reader.Take(prelude.DataBytes);
    CheckRleSize(image, runs.size());
    image.Pixels.assign(runs.begin(), runs.end());
  } else {
    reader.ReadRows(image, image.Stride(), prelude.Info.Height < 0);
    // Unpacked to 32 bits: a bitmap keeps only each channel's width, and would misplace such masks.
    if (!HasPlainMasks(image)) image = WithPlainMasks(image);
  }
  return {std::move(image), compressed, reader.Position()};
}

// Leaves the reader just after the file header and answers the pixel offset it claims.
std::size_t ReadFileHeader(ByteReader& reader) {
  if (reader.LittleEndian(2) != kBmpSignature) throw InvalidImage("not a BMP file");
  reader.Skip(8);  // file size and reserved words
  return reader.LittleEndian(4);
}

}  // namespace

DecodedBmp DecodeBmp(ByteView file) {
  ByteReader reader(file);
  const std::size_t pixelsAt = ReadFileHeader(reader);
  return Decode(reader, pixelsAt);
}

BmpGap FindPixelGap(ByteView file) {
  ByteReader reader(file);
  const std::size_t pixelsAt = ReadFileHeader(reader);
  const Prelude prelude = ReadPrelude(reader, pixelsAt);
  return {reader.Position(), prelude.Gap};
}

DecodedBmp DecodeDib(ByteView data) {
  ByteReader reader(data);
  return Decode(reader, 0);
}

}  // namespace tidewell
