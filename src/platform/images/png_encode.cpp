/*
 * Writes rows of blue, green, red bytes as a PNG file held in memory. EncodePng appends the chunks
 * in file order; the pixels pass through FilteredRows and then Deflate on their way into the data
 * chunk.
 */
#include <new>

#include "platform/images/png.h"
#include "platform/images/png_format.h"

namespace tidewell {
namespace {

using namespace png;

// High byte first; bits above the low 32 are dropped.
void AppendWord(Bytes& bytes, std::size_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) {
    bytes.push_back(static_cast<std::uint8_t>(value >> shift));
  }
}

Bytes WordsThenBytes(std::initializer_list<std::size_t> words, const Bytes& tail) {
  Bytes bytes;
  for (const std::size_t word : words) AppendWord(bytes, word);
  bytes.insert(bytes.end(), tail.begin(), tail.end());
  return bytes;
}

// The length counts the body alone, while the CRC covers tag and body.
void AppendChunk(Bytes& file, std::uint32_t tag, const Bytes& body) {
  const Bytes tagged = WordsThenBytes({tag}, body);
  AppendWord(file, body.size());
  file.insert(file.end(), tagged.begin(), tagged.end());
  AppendWord(file, Crc(tagged));
}

// One filter for all rows: Paeth suits the flat areas and soft gradients of an interface.
Bytes FilteredRows(const BgrRows& rows) {
  Bytes filtered;
  Bytes above;
  for (int y = 0; y < rows.Height; ++y) {
    Bytes row;
    // Top is the top row in either memory order, so a negative stride simply walks backwards.
    const std::uint8_t* pixel = rows.Top + y * rows.Stride;
    for (int x = 0; x < rows.Width; ++x, pixel += rows.BytesPerPixel) {
      row.insert(row.end(), {pixel[2], pixel[1], pixel[0]});
    }
    filtered.push_back(static_cast<std::uint8_t>(Filter::Paeth));
    for (std::size_t at = 0; at < row.size(); ++at) {
      // Predicted from unfiltered bytes, as the decoder will have them; hence the separate output.
      // Differences wrap: 10 - 12 is stored as 254, and 254 + 12 gives 10 again.
      filtered.push_back(
          static_cast<std::uint8_t>(row[at] - Predict(Filter::Paeth, row, above, at, 3)));
    }
    above = std::move(row);
  }
  return filtered;
}

Bytes Deflate(const Bytes& data, int level) {
  const auto dataSize = static_cast<uLong>(data.size());
  // Room for the worst case, so the output always fits. compress2 then replaces `size` with the
  // length used.
  uLongf size = compressBound(dataSize);
  Bytes packed(size);
  if (compress2(packed.data(), &size, data.data(), dataSize, level) != Z_OK) throw std::bad_alloc();
  packed.resize(size);
  return packed;
}

}  // namespace

Bytes EncodePng(const BgrRows& rows, const PngOptions& options) {
  constexpr std::uint8_t kBitDepth = 8;
  constexpr auto kColorType = static_cast<std::uint8_t>(PngColorType::Rgb);
  constexpr std::uint8_t kUnitIsMeter = 1;
  if (rows.Width < 1 || rows.Height < 1) throw InvalidImage("impossible size");

  Bytes file(kSignature.begin(), kSignature.end());
  AppendChunk(file, Tag("IHDR"),
              WordsThenBytes({std::size_t(rows.Width), std::size_t(rows.Height)},
                             {kBitDepth, kColorType, 0, 0, 0}));
  AppendChunk(file, Tag("pHYs"),
              WordsThenBytes({options.PixelsPerMeter, options.PixelsPerMeter}, {kUnitIsMeter}));
  // Without compression the data is still wrapped as a zlib stream, so readers need no special
  // case.
  AppendChunk(
      file, Tag("IDAT"),
      Deflate(FilteredRows(rows), options.Compress ? Z_BEST_COMPRESSION : Z_NO_COMPRESSION));
  AppendChunk(file, Tag("IEND"), {});
  return file;
}

}  // namespace tidewell
