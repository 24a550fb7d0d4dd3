/*
 * Turns the bytes of a PNG file into an image of 32-bit pixels. The header chunk comes first,
 * since its channel count and depth decide how later chunks are read; palette, transparency and
 * packed data are then gathered chunk by chunk. Only after the end chunk is the packed data
 * inflated, unfiltered row by row and spread over the image, pass by pass. Damaged data throws
 * InvalidImage, so no partial image is returned.
 */
#include <bit>
#include <cstring>
#include <optional>

#include "platform/images/byte_reader.h"
#include "platform/images/png.h"
#include "platform/images/png_format.h"

namespace tidewell {
namespace {

using namespace png;

struct Chunk {
  std::uint32_t Tag;
  ByteView Body;

  // A lower-case first letter says that a reader may pass over the chunk.
  bool Optional() const { return (Tag >> 24 & 0x20) != 0; }
};

// The CRC covers tag and body but not the length, so those two are taken as one view. Body points
// into the file's bytes, which must outlive the chunk.
Chunk ReadChunk(ByteReader& reader) {
  const std::size_t length = reader.BigEndian(4);
  const ByteView tagged = reader.Take(4 + length);
  if (reader.BigEndian(4) != Crc(tagged)) throw InvalidImage("wrong CRC");
  return {ByteReader(tagged).BigEndian(4), tagged.subspan(4)};
}

// The pixels of one pass: a grid with its own first pixel and spacing.
struct Pass {
  int Left, Top, StepX, StepY;

  // Rounds up: for the pass that starts at column 4 with step 8, a width of 5 gives (5 - 4 + 7) /
  // 8 = 1 and a width of 4 gives 0.
  int Columns(const Image& image) const { return (image.Width - Left + StepX - 1) / StepX; }
  int Rows(const Image& image) const {
    // A pass without columns has no rows either, or ReadPixels would expect a filter byte for each
    // empty row.
    return Columns(image) ? (image.Height - Top + StepY - 1) / StepY : 0;
  }
};

constexpr Pass kWholeImage[] = {{0, 0, 1, 1}};
constexpr Pass kInterlaced[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};

// Samples per pixel, or 0 for a combination that the format does not have.
int ChannelCount(PngColorType type, unsigned depth) {
  // A depth of 0 has no bit set and is refused here too. A type outside the enum matches no case
  // and reaches the final 0.
  if (!std::has_single_bit(depth) || depth > 16) return 0;
  switch (type) {
    case PngColorType::Grey: return 1;
    case PngColorType::Indexed: return depth <= 8 ? 1 : 0;
    case PngColorType::GreyAlpha: return depth >= 8 ? 2 : 0;
    case PngColorType::Rgb: return depth >= 8 ? 3 : 0;
    case PngColorType::Rgba: return depth >= 8 ? 4 : 0;
  }
  return 0;
}

// The first `size` bytes of a zlib stream. The result grows as they arrive, so a header that
// promises more than the data holds costs no memory.
Bytes Inflate(Bytes& packed, std::size_t size) {
  struct Stream : z_stream {
    Stream() : z_stream{} {
      // A throw here skips the destructor, so inflateEnd runs only for a stream that was set up.
      if (inflateInit(this) != Z_OK) throw std::bad_alloc();
    }
    ~Stream() { inflateEnd(this); }
  } stream;
  stream.next_in = packed.data();
  stream.avail_in = static_cast<uInt>(packed.size());

  constexpr std::size_t kStep = 1 << 16;
  Bytes data;
  while (data.size() < size) {
    const std::size_t count = std::min(kStep, size - data.size());
    data.resize(data.size() + count);
    stream.next_out = &data[data.size() - count];
    stream.avail_out = static_cast<uInt>(count);
    // A stream that ends early may report no error, but it leaves part of the piece unfilled.
    if (inflate(&stream, Z_NO_FLUSH) < Z_OK || stream.avail_out > 0) {
      throw InvalidImage("damaged pixel data");
    }
  }
  return data;
}

class Decoder {
 public:
  // Moves the image out at the end, so one decoder serves one file.
  DecodedPng Decode(ByteView file) && {
    ByteReader reader(file);
    if (!std::ranges::equal(reader.Take(kSignature.size()), kSignature)) {
      throw InvalidImage("not a PNG file");
    }
    ReadHeader(ReadChunk(reader));
    for (Chunk chunk = ReadChunk(reader); chunk.Tag != Tag("IEND"); chunk = ReadChunk(reader)) {
      Take(chunk);
    }
    ReadPixels();
    return std::move(image_);
  }

 private:
  using Samples = std::array<unsigned, 4>;

  void ReadHeader(const Chunk& chunk) {
    if (chunk.Tag != Tag("IHDR")) throw InvalidImage("no header");
    ByteReader body(chunk.Body);
    const std::uint32_t width = body.BigEndian(4);
    const std::uint32_t height = body.BigEndian(4);
    const int depth = body.Byte();
    const auto type = static_cast<PngColorType>(body.Byte());
    const std::uint32_t methods = body.BigEndian(2);  // of compression and filtering
    const int interlacing = body.Byte();
    channels_ = ChannelCount(type, depth);
    if (channels_ == 0 || methods != 0 || interlacing > 1) throw InvalidImage("unknown format");
    // Shaped for the 32-bit result, whatever the file's depth. The pixels are allocated in
    // ReadPixels, once inflating has succeeded.
    image_ = {Image::Shaped(width, height, 32), type, depth};
    if (interlacing) passes_ = kInterlaced;
  }

  void Take(const Chunk& chunk) {
    ByteReader body(chunk.Body);
    switch (chunk.Tag) {
      // The stream can be split between chunks at any byte, so the pieces are joined before
      // inflating.
      case Tag("IDAT"): packed_.insert(packed_.end(), chunk.Body.begin(), chunk.Body.end()); break;
      case Tag("PLTE"): ReadPalette(body); break;
      case Tag("tRNS"): ReadTransparency(body); break;
      case Tag("pHYs"): image_.PixelsPerUnit = body.BigEndian(4); break;
      default:
        if (!chunk.Optional()) throw InvalidImage("unknown critical chunk");
    }
  }

  void ReadPalette(ByteReader& body) {
    palette_.clear();
    while (body.Remaining() > 0) palette_.push_back(TPixelColor{body.BigEndian(3)}.Opaque());
  }

  // For an indexed image the alphas go into the palette, which must have been read by then;
  // entries without a listed alpha stay opaque. Otherwise one colour is kept at the file's own
  // depth, its unused channels 0 as in Place.
  void ReadTransparency(ByteReader& body) {
    if (image_.ColorType == PngColorType::Indexed) {
      for (TPixelColor& color : palette_) {
        if (body.Remaining() > 0) color = color.WithAlpha(body.Byte());
      }
    } else if (!HasAlphaChannel()) {
      transparent_.emplace();
      for (int channel = 0; channel < channels_; ++channel) {
        (*transparent_)[channel] = body.BigEndian(2);
      }
    }
  }

  void ReadPixels() {
    std::size_t size = 0;
    for (const Pass& pass : passes_) size += (1 + RowBytes(pass)) * pass.Rows(image_);
    Bytes data = Inflate(packed_, size);
    image_.Allocate();

    std::span<std::uint8_t> rest = data;
    for (const Pass& pass : passes_) {
      // Empty again for each pass, whose first row has no row above to be predicted from.
      ByteView above;
      for (int line = 0; line < pass.Rows(image_); ++line) {
        const auto row = rest.subspan(1, RowBytes(pass));
        Unfilter(static_cast<Filter>(rest[0]), row, above);
        Place(row, pass, line);
        // Already restored in place, so the next row is predicted from true bytes and not from
        // differences.
        above = row;
        rest = rest.subspan(1 + row.size());
      }
    }
  }

  // Runs left to right, because a prediction reads the restored byte `step` places back. The step
  // is at least 1: 1-bit grey gives (1 + 7) / 8 = 1, 16-bit RGB (48 + 7) / 8 = 6. Sums wrap at
  // 256.
  void Unfilter(Filter filter, std::span<std::uint8_t> row, ByteView above) const {
    const std::size_t step = (PixelBits() + 7) / 8;
    for (std::size_t at = 0; at < row.size(); ++at)
      row[at] += Predict(filter, row, above, at, step);
  }

  void Place(ByteView row, const Pass& pass, int line) {
    std::uint8_t* out = image_.Row(pass.Top + line * pass.StepY);
    const std::size_t columns = pass.Columns(image_);
    for (std::size_t column = 0; column < columns; ++column) {
      Samples samples{};
      for (int channel = 0; channel < channels_; ++channel) {
        samples[channel] = Sample(row, column * channels_ + channel);
      }
      const TPixelColor color = ColorOf(samples);
      // Column 1 of the pass {4, 0, 8, 8} lands at x = 4 + 1 * 8 = 12.
      std::memcpy(out + (pass.Left + column * pass.StepX) * sizeof color, &color, sizeof color);
    }
  }

  unsigned Sample(ByteView row, std::size_t index) const {
    if (image_.BitDepth == 16) return row[2 * index] << 8 | row[2 * index + 1];
    const std::size_t bit = index * image_.BitDepth;
    // The leftmost sample sits in the high bits. At depth 2, index 5 starts at bit 10: byte 1,
    // shifted right by 8 - 2 - 2 = 4 and masked with 3.
    return row[bit / 8] >> (8 - image_.BitDepth - bit % 8) & FullSample();
  }

  TPixelColor ColorOf(const Samples& samples) const {
    if (image_.ColorType == PngColorType::Indexed) {
      if (samples[0] >= palette_.size()) throw InvalidImage("index outside the palette");
      return palette_[samples[0]];
    }
    const auto level = [&](int channel) {
      // Scales to 0..255, rounding to nearest: at depth 2, a sample of 1 gives (255 + 1) / 3 = 85.
      return (samples[channel] * 255 + FullSample() / 2) / FullSample();
    };
    // Compared before scaling, since different 16-bit samples can share a level. An empty
    // transparent_ equals no samples.
    const unsigned alpha = HasAlphaChannel()         ? level(channels_ - 1)
                           : samples == transparent_ ? 0
                                                     : 255;
    return channels_ >= 3 ? TPixelColor::FromChannels(level(0), level(1), level(2), alpha)
                          : TPixelColor::FromChannels(level(0), level(0), level(0), alpha);
  }

  // Of the counts 1 to 4, just grey and RGB with alpha are even, and alpha is their last channel.
  bool HasAlphaChannel() const { return channels_ % 2 == 0; }
  unsigned FullSample() const { return (1u << image_.BitDepth) - 1; }
  std::size_t PixelBits() const { return static_cast<std::size_t>(channels_) * image_.BitDepth; }
  std::size_t RowBytes(const Pass& pass) const {
    return (pass.Columns(image_) * PixelBits() + 7) / 8;
  }

  DecodedPng image_;
  int channels_ = 0;
  std::span<const Pass> passes_ = kWholeImage;
  std::vector<TPixelColor> palette_;
  std::optional<Samples> transparent_;  // the one colour that stands for no colour
  Bytes packed_;
};

}  // namespace

DecodedPng DecodePng(ByteView file) { return Decoder().Decode(file); }

}  // namespace tidewell
