// The fixtures were written by ImageMagick from the 13 × 9 patterns below.

#include <cstring>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "platform/images/bmp.h"
#include "platform/images/png.h"
#include "platform/images/png_format.h"
#include "platform/images/rle.h"
#include "platform/images/tga.h"

namespace tidewell {
namespace {

using Pattern = std::function<TPixelColor(int x, int y)>;

// Red and green fit a byte across the 13 × 9 pixels: at (12, 8) they are 252 and 240. Blue wraps
// there, 672 % 256 = 160.
TPixelColor Rgb(int x, int y) {
  return TPixelColor::FromChannels(x * 21, y * 30, x * y * 7 % 256, 255);
}

// Spreads the levels evenly from black to white: 4 levels give 0, 85, 170 and 255. At least 2
// levels are needed, as the divisor is levels - 1.
Pattern Grey(int levels) {
  return [levels](int x, int y) {
    const int level = (x + 3 * y) % levels * 255 / (levels - 1);
    return TPixelColor::FromChannels(level, level, level, 255);
  };
}

Pattern Indexed(int colors) {
  return [colors](int x, int y) {
    // Halving x gives neighbouring pixels the same index, so there are runs to pack. With 30
    // colours the largest sum, 6 + 24 = 30, wraps to 0, and green stays positive at 255 - 29 * 6 =
    // 81.
    const int index = (x / 2 + 3 * y) % colors;
    return TPixelColor::FromChannels(index * 17 % 256, 255 - index * 6, index * 53 % 256, 255);
  };
}

Pattern Fading(const Pattern& pattern) {
  // Alpha falls from 255 to 255 - 108 - 40 = 107 at the far corner, so it differs between
  // neighbours and does not wrap.
  return [pattern](int x, int y) { return pattern(x, y).WithAlpha(255 - x * 9 - y * 5); };
}

// The colour of the first pixel is see-through.
Pattern Keyed(const Pattern& pattern) {
  return [pattern](int x, int y) {
    // The comparison is by colour, not by place. In Indexed(30) the pixels (0, 0), (1, 0) and (12,
    // 8) all have index 0 and turn transparent together.
    return pattern(x, y).WithAlpha(pattern(x, y) == pattern(0, 0) ? 0 : 255);
  };
}

Bytes Fixture(const std::string& name) {
  std::ifstream file(TIDEWELL_TESTS_DIR "/platform/images/fixtures/" + name, std::ios::binary);
  // This does not stop the test: an unreadable fixture is reported by name and then yields an
  // empty file.
  EXPECT_TRUE(file) << name;
  return {std::istreambuf_iterator<char>(file), {}};
}

// The extension picks the decoder, and any name that is neither .png nor .tga counts as a BMP.
Image Decode(const std::string& name, ByteView file) {
  if (name.ends_with(".png")) return DecodePng(file);
  if (name.ends_with(".tga")) return DecodeTga(file);
  DecodedBmp image = DecodeBmp(file);
  if (image.Compressed) {
    // Pixels first holds the packed runs and then receives the expanded rows, so the runs are
    // copied out before the buffer is reused.
    const Bytes runs = image.Pixels;
    image.Allocate();
    ExpandRle(runs, image, image.Pixels);
  }
  return image;
}

// Handles indexed pixels of up to 8 bits and plain ones of 24 or 32. 16-bit pixels depend on
// Masks, which are not consulted here, so tests of those compare the raw bytes.
TPixelColor PixelAt(const Image& image, int x, int y) {
  const int bit = x * image.BitCount;
  const std::uint8_t* at = image.Row(y) + bit / 8;
  if (image.BitCount <= 8) {
    // The leftmost pixel sits in the highest bits. At 4 bits and x = 3, bit is 12, so the byte is
    // number 1 and the shift is 8 - 4 - 4 = 0, the low half.
    const int index = *at >> (8 - image.BitCount - bit % 8) & ((1 << image.BitCount) - 1);
    // at() throws on an index outside the palette. Palette colours count as opaque, so a keyed
    // indexed picture can match its pattern only if it was decoded to 32 bits.
    return image.Palette.at(index).Opaque();
  }
  // Bytes in memory run blue, green, red and, at 32 bits, alpha.
  return TPixelColor::FromChannels(at[2], at[1], at[0], image.BitCount == 32 ? at[3] : 255);
}

// ASSERT leaves just this function, at the first differing pixel, and the caller carries on. The
// size is checked first so that the loops stay within the picture.
void ExpectPattern(const Image& image, const Pattern& pattern) {
  ASSERT_EQ(image.Width, 13);
  ASSERT_EQ(image.Height, 9);
  for (int y = 0; y < image.Height; ++y) {
    for (int x = 0; x < image.Width; ++x) {
      ASSERT_EQ(PixelAt(image, x, y).Bits, pattern(x, y).Bits) << x << ", " << y;
    }
  }
}

// The defaults describe a valid 1 × 1 picture of 24 bits, so a case names only what it changes.
// Many cases fill the fields by position, which makes their order matter.
struct InfoHeader {
  int Width = 1;
  int Height = 1;
  std::uint32_t BitCount = 24;
  std::uint32_t Compression = 0;
  std::uint32_t DataBytes = 0;
  std::uint32_t Colors = 0;
};

Bytes Dib(const InfoHeader& header, const std::vector<std::uint32_t>& rest) {
  // Ten 32-bit words make up the 40 bytes that the first one announces. The fourth holds two
  // 16-bit fields, one plane below and the bit count above: 24 bits give 0x00180001.
  std::vector<std::uint32_t> words{40,
                                   std::uint32_t(header.Width),
                                   std::uint32_t(header.Height),
                                   header.BitCount << 16 | 1,
                                   header.Compression,
                                   header.DataBytes,
                                   0,
                                   0,
                                   header.Colors,
                                   0};
  words.insert(words.end(), rest.begin(), rest.end());
  Bytes bytes(words.size() * 4);
  // Copies the words in host order, which is the file's order on a little-endian machine.
  std::memcpy(bytes.data(), words.data(), bytes.size());
  return bytes;
}

Bytes BigEndian(std::uint32_t value) {
  return {std::uint8_t(value >> 24), std::uint8_t(value >> 16), std::uint8_t(value >> 8),
          std::uint8_t(value)};
}

// The length counts the body alone, while the CRC covers tag and body. An empty body, as in IEND,
// still makes a chunk of 12 bytes.
Bytes PngChunk(std::uint32_t tag, const Bytes& body) {
  Bytes tagged = BigEndian(tag);
  tagged.insert(tagged.end(), body.begin(), body.end());
  Bytes chunk = BigEndian(static_cast<std::uint32_t>(body.size()));
  chunk.insert(chunk.end(), tagged.begin(), tagged.end());
  const Bytes crc = BigEndian(png::Crc(tagged));
  chunk.insert(chunk.end(), crc.begin(), crc.end());
  return chunk;
}

// Colour type 2 at depth 8 means three bytes per pixel, so the default header fits a row of one
// filter byte and three colour bytes.
struct PngHeader {
  std::uint32_t Width = 1;
  std::uint32_t Height = 1;
  std::uint8_t Depth = 8;
  std::uint8_t ColorType = 2;
  std::uint8_t Compression = 0;
  std::uint8_t Interlace = 0;
};

// A file with right CRCs, so that only what it says can be refused.
Bytes Png(const PngHeader& header, const Bytes& rows, const Bytes& palette = {}) {
  Bytes ihdr = BigEndian(header.Width);
  const Bytes height = BigEndian(header.Height);
  ihdr.insert(ihdr.end(), height.begin(), height.end());
  // The literal 0 is the filter method, which stands between compression and interlacing in IHDR.
  ihdr.insert(ihdr.end(),
              {header.Depth, header.ColorType, header.Compression, 0, header.Interlace});
  uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
  Bytes packed(packedSize);
  compress(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()));
  // compress() stores the real length in packedSize. Without the cut, the unused rest of the
  // worst-case buffer would trail the stream inside IDAT.
  packed.resize(packedSize);

  Bytes file(png::kSignature.begin(), png::kSignature.end());
  // An absent palette becomes an empty entry that adds nothing. The order counts, since PLTE has
  // to come before IDAT.
  for (const Bytes& chunk : {PngChunk(png::Tag("IHDR"), ihdr),
                             palette.empty() ? Bytes{} : PngChunk(png::Tag("PLTE"), palette),
                             PngChunk(png::Tag("IDAT"), packed), PngChunk(png::Tag("IEND"), {})}) {
    file.insert(file.end(), chunk.begin(), chunk.end());
  }
  return file;
}

// An uncompressed true-colour file of this type, size and depth, whose pixels follow at once.
Bytes Tga(int type, int width, int height, int depth, const Bytes& pixels) {
  // Twelve bytes precede the sizes: no identification text, no colour map, the type, then an empty
  // colour map description and a zero origin.
  Bytes file{0, 0, std::uint8_t(type), 0, 0, 0, 0, 0, 0, 0, 0, 0};
  for (const int size : {width, height})
    file.insert(file.end(), {std::uint8_t(size), std::uint8_t(size >> 8)});
  // The final 0 is the descriptor: no alpha bits, and rows stored from the bottom up.
  file.insert(file.end(), {std::uint8_t(depth), 0});
  file.insert(file.end(), pixels.begin(), pixels.end());
  return file;
}

TEST(Images, DecodeWhatAnotherEncoderWroteAndRefuseEveryCutOfIt) {
  const std::pair<std::string, Pattern> cases[] = {
      {"png/grey1_interlaced.png", Grey(2)},
      {"png/grey2.png", Grey(4)},
      {"png/grey4.png", Grey(16)},
      {"png/grey8.png", Grey(256)},
      {"png/grey16.png", Grey(256)},
      {"png/grey_alpha8.png", Fading(Grey(256))},
      {"png/grey_alpha16.png", Fading(Grey(256))},
      {"png/rgb8_144dpi.png", Rgb},
      {"png/rgb8_keyed.png", Keyed(Rgb)},
      {"png/rgb16_interlaced.png", Rgb},
      {"png/rgba8.png", Fading(Rgb)},
      {"png/rgba16_interlaced.png", Fading(Rgb)},
      {"png/indexed1.png", Indexed(2)},
      {"png/indexed2.png", Indexed(4)},
      {"png/indexed4_interlaced.png", Indexed(16)},
      {"png/indexed8_keyed.png", Keyed(Indexed(30))},
      {"bmp/indexed1.bmp", Indexed(2)},
      {"bmp/indexed4.bmp", Indexed(16)},
      {"bmp/indexed8.bmp", Indexed(30)},
      {"bmp/core4.bmp", Indexed(16)},
      {"bmp/rle8.bmp", Indexed(30)},
      {"bmp/rgb24.bmp", Rgb},
      {"tga/rgb24.tga", Rgb},
      {"tga/rgba32_top_down.tga", Fading(Rgb)},
  };
  for (const auto& [name, pattern] : cases) {
    SCOPED_TRACE(name);
    const Bytes file = Fixture(name);
    ExpectPattern(Decode(name, file), pattern);
    // Tries a sample of prefixes: the file short of 1 byte, of 8, of 15 and so on, as long as the
    // cut is no longer than the file.
    for (std::size_t cut = 1; cut <= file.size(); cut += 7) {
      ASSERT_THROW(Decode(name, ByteView(file).first(file.size() - cut)), InvalidImage) << cut;
    }
  }
  // These two are refused even when whole.
  for (const char* name : {"bmp/header124.bmp", "tga/rle.tga"}) {
    EXPECT_THROW(Decode(name, Fixture(name)), InvalidImage) << name;
  }
}

TEST(Png, NoticesAnyChangedByte) {
  Bytes file = Fixture("png/rgb8_144dpi.png");
  // 144 dots per inch are 144 / 0.0254 = 5669.3 per metre.
  EXPECT_EQ(DecodePng(file).PixelsPerUnit, 5669u);
  for (std::uint8_t& byte : file) {
    // Flips a single bit and flips it back afterwards, so each round has exactly one damaged byte,
    // be it in the signature, a length, a body or a CRC.
    byte ^= 0x10;
    ASSERT_THROW(DecodePng(file), InvalidImage) << &byte - file.data();
    byte ^= 0x10;
  }
}

TEST(Png, RefusesHeadersThatLie) {
  const Bytes pixel{0, 10, 20, 30};  // one row: no filter, then red, green, blue
  // The unchanged header must decode first; otherwise the refusals below would prove nothing about
  // the field that each case alters.
  EXPECT_EQ(PixelAt(DecodePng(Png({}, pixel)), 0, 0).Bits, 0xFF0A141Eu);
  // 0x10000 × 0x10000 is 2^32 pixels, which wraps to 0 in 32 bits. Filter 5 is one past the last
  // defined type, 4. The palette {1, 2, 3} is a single colour, so index 1 lies outside it.
  const std::pair<const char*, Bytes> cases[] = {
      {"no width", Png({.Width = 0}, pixel)},
      {"no height", Png({.Height = 0}, pixel)},
      {"width beyond 31 bits", Png({.Width = 0x80000000}, pixel)},
      {"overflowing size", Png({.Width = 0x10000, .Height = 0x10000}, pixel)},
      {"size beyond the data", Png({.Width = 20000, .Height = 20000}, pixel)},
      {"depth of the type", Png({.Depth = 4}, pixel)},
      {"depth of a palette", Png({.Depth = 16, .ColorType = 3}, pixel, {1, 2, 3})},
      {"odd depth", Png({.Depth = 3, .ColorType = 0}, pixel)},
      {"colour type", Png({.ColorType = 1}, pixel)},
      {"compression", Png({.Compression = 1}, pixel)},
      {"interlacing", Png({.Interlace = 2}, pixel)},
      {"filter", Png({}, {5, 10, 20, 30})},
      {"no palette", Png({.ColorType = 3}, {0, 0})},
      {"index outside the palette", Png({.ColorType = 3}, {0, 1}, {1, 2, 3})},
  };
  for (const auto& [what, file] : cases) EXPECT_THROW(DecodePng(file), InvalidImage) << what;
}

TEST(Tga, ReadsRowsUpwardAndRefusesWhatItCannotRead) {
  const Image image = DecodeTga(Tga(2, 1, 2, 24, {1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(PixelAt(image, 0, 0).Bits, 0xFF060504u);  // the first row is the bottom one
  EXPECT_EQ(PixelAt(image, 0, 1).Bits, 0xFF030201u);
  // Two pixels of 24 bits need 6 bytes where "pixels cut off" has 5. The last case claims 65535 ×
  // 65535 × 4 bytes, over 17 billion and more than 32 bits can count.
  const std::pair<const char*, Bytes> cases[] = {
      {"no width", Tga(2, 0, 1, 24, {1, 2, 3})},
      {"no height", Tga(2, 1, 0, 24, {1, 2, 3})},
      {"depth", Tga(2, 1, 1, 7, {1, 2, 3})},
      {"odd depth", Tga(2, 1, 1, 12, {1, 2, 3})},
      {"colour-mapped", Tga(1, 1, 1, 8, {0})},
      {"grey", Tga(3, 1, 1, 8, {0})},
      {"run-length", Tga(10, 1, 1, 24, {0x80, 1, 2, 3})},
      {"pixels cut off", Tga(2, 2, 1, 24, {1, 2, 3, 4, 5})},
      {"size beyond the data", Tga(2, 0xFFFF, 0xFFFF, 32, {1, 2, 3, 4})},
  };
  for (const auto& [what, file] : cases) EXPECT_THROW(DecodeTga(file), InvalidImage) << what;
}

TEST(Png, EncodesRowsInEitherDirectionWithoutAlpha) {
  const Image source = DecodePng(Fixture("png/rgba8.png"));
  // The source is described by its first row, a step of 13 × 4 = 52 bytes, width, height and bytes
  // per pixel. The source has fading alpha, yet the result must equal the opaque Rgb.
  const Bytes packed = EncodePng({source.Row(0), 52, 13, 9, 4}, {.PixelsPerMeter = 5669});
  ExpectPattern(DecodePng(packed), Rgb);
  EXPECT_EQ(DecodePng(packed).PixelsPerUnit, 5669u);

  // Starting at row 8 with a negative step walks the picture from bottom to top, so output row y
  // is source row 8 - y.
  const Bytes stored = EncodePng({source.Row(8), -52, 13, 9, 4}, {.Compress = false});
  ExpectPattern(DecodePng(stored), [](int x, int y) { return Rgb(x, 8 - y); });
  // Stored uncompressed, the file has to exceed its 351 bytes of colour.
  EXPECT_GT(stored.size(), 13u * 9 * 3);
}

TEST(Bmp, RefusesHeadersThatLie) {
  // INT32_MIN has no positive counterpart, and 0x40000000 colours of 4 bytes wrap to 0 in 32 bits.
  // Among the masks, 0x0FE0 shares bit 11 with 0xF800, 0xD800 has a gap at bit 13, and 0x1F000
  // reaches bit 16 of a 16-bit pixel.
  const std::pair<const char*, Bytes> cases[] = {
      {"no width", Dib({.Width = 0}, {0})},
      {"negative width", Dib({.Width = -1}, {0})},
      {"no height", Dib({.Height = 0}, {0})},
      {"most negative height", Dib({.Height = INT32_MIN}, {0})},
      {"overflowing size", Dib({0x10000, 0x10000, 32}, {0})},
      {"size beyond the data", Dib({20000, 20000, 32}, {0})},
      {"size beyond the runs", Dib({20000, 20000, 8, 1, 4, 1}, {0, 0x0100})},
      {"no runs", Dib({4, 4, 8, 1, 0, 1}, {0})},
      {"runs beyond the data", Dib({1, 1, 8, 1, 0x7FFFFFFF, 1}, {0, 0x0100})},
      {"bit count", Dib({.BitCount = 7}, {0})},
      {"compression", Dib({.Compression = 4}, {0})},
      {"runs of 24 bits", Dib({1, 1, 24, 1, 4}, {0x0100})},
      {"colour count", Dib({.Colors = 0x40000000}, {0})},
      {"empty mask", Dib({1, 1, 16, 3}, {0xF800, 0x07E0, 0, 0})},
      {"overlapping masks", Dib({1, 1, 16, 3}, {0xF800, 0x0FE0, 0x1F, 0})},
      {"split mask", Dib({1, 1, 16, 3}, {0xD800, 0x07E0, 0x1F, 0})},
      {"mask beyond the pixel", Dib({1, 1, 16, 3}, {0x1F000, 0x07E0, 0x1F, 0})},
  };
  for (const auto& [what, data] : cases) EXPECT_THROW(DecodeDib(data), InvalidImage) << what;
}

TEST(Bmp, KeepsPlainMasksAndUnpacksOthers) {
  EXPECT_EQ(DecodeDib(Dib({1, 1, 16}, {0})).Masks, kMasks555);
  // The negative height means rows from the top down, so the pixels keep their file order. Each
  // 2-byte row is padded to 4 bytes.
  const Image plain = DecodeDib(Dib({1, -2, 16, 3}, {0xF800, 0x07E0, 0x1F, 0x1234, 0x5678}));
  EXPECT_EQ(plain.Masks, (ChannelMasks{0xF800, 0x07E0, 0x1F}));
  EXPECT_EQ(plain.Pixels, (Bytes{0x34, 0x12, 0, 0, 0x78, 0x56, 0, 0}));

  // Red is the top byte, 0x12, and blue is 0x56. Green has just 4 bits: 3 of 15 scales to 0x33 of
  // 0xFF.
  const Image odd = DecodeDib(Dib({1, 1, 32, 3}, {0xFF000000, 0x000000F0, 0x00FF0000, 0x12560030}));
  EXPECT_EQ(PixelAt(odd, 0, 0).Bits, 0xFF123356u);
}

TEST(Bmp, ReadsPastMasksOfIndexedPixelsWithoutLookingAtThem) {
  // Two colours, then one row whose first pixel is index 1 at each depth.
  const std::pair<std::uint32_t, std::uint32_t> cases[] = {{1, 0x80}, {4, 0x10}, {8, 0x01}};
  for (const auto& [bitCount, row] : cases) {
    const Image plain = DecodeDib(Dib({1, 1, bitCount, 0, 0, 2}, {0x111111, 0x222222, row}));
    // Compression 3 puts three mask words before the palette. These are split, empty and
    // overlapping, which a 16-bit picture would be refused for. Here they must be stepped over, or
    // the palette would start 12 bytes early.
    const Image masked = DecodeDib(
        Dib({1, 1, bitCount, 3, 0, 2}, {0xDEADBEEF, 0, 0xFFFFFFFF, 0x111111, 0x222222, row}));
    EXPECT_EQ(PixelAt(masked, 0, 0).Bits, 0xFF222222u) << bitCount;
    EXPECT_EQ(masked.Masks, ChannelMasks{}) << bitCount;
    EXPECT_EQ(masked.Pixels, plain.Pixels) << bitCount;
  }
}

TEST(Bmp, FollowsThePixelOffsetOnlyOverAGap) {
  // The 14 bytes of file header and 40 of picture header end at 54, where the first word begins;
  // the second begins at 58 and the file ends at 62. Offsets 0, 54 and 200 all fall back to the
  // byte after the headers.
  const auto firstPixel = [](std::uint8_t offset) {
    Bytes file = Dib({}, {0x111111, 0x222222});
    file.insert(file.begin(), {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, offset, 0, 0, 0});
    return DecodeBmp(file).Pixels[0];
  };
  EXPECT_EQ(firstPixel(58), 0x22);
  for (const std::uint8_t offset : {0, 54, 200}) EXPECT_EQ(firstPixel(offset), 0x11);
}

TEST(Rle, DrawsRunsLiteralsAndDeltasOnlyInsideTheImage) {
  const Image shape = Image::Shaped(7, 3, 4);
  const Bytes data{
      3, 0x12, 0, 5, 0x34, 0x56, 0x70, 0xEE, 0, 0,  // a run, then a padded literal past the row
      0, 2,    1, 1,                                // one right and one up
      2, 0xAB, 0, 6, 0xCD, 0xE1,                    // a literal that the data cuts off
  };
  // Filled with 0xFF to show that pixels which no run reaches, such as the whole middle row, are
  // cleared to 0.
  Bytes pixels(shape.ByteCount(), 0xFF);
  ExpandRle(data, shape, pixels);
  // The bottom row comes last: run 1, 2, 1 and literal 3, 4, 5, 6, with the 7 dropped at the edge.
  // The delta moves to column 1 of the top row, where A, B and the surviving C, D, E, 1 follow.
  EXPECT_EQ(pixels, (Bytes{0x0A, 0xBC, 0xDE, 0x10, 0, 0, 0, 0, 0x12, 0x13, 0x45, 0x60}));
}

}  // namespace
}  // namespace tidewell
