/*
 * Reads WAV files as stereo float frames, and writes such frames as a float WAV file. The
 * WavReader constructor walks the chunks, checks the format and leaves the stream at the first
 * sample; Read() goes on from there, so nothing else may move the stream in between. The header is
 * written once, with the final frame count, and exactly that many frames have to follow through
 * WriteWavFrames().
 */
#include "host/wav.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <istream>
#include <limits>
#include <ostream>
#include <string_view>

namespace tidewell {
namespace {

static_assert(std::endian::native == std::endian::little, "records are copied as they are");

enum class Encoding : std::uint16_t { Pcm = 1, Float = 3, Extensible = 0xFFFE };

constexpr std::uint32_t kHighestRate = 768'000;

struct FourCC {
  constexpr FourCC() = default;
  constexpr FourCC(const char (&text)[5]) { std::copy_n(text, 4, Letters); }
  bool operator==(const FourCC&) const = default;
  char Letters[4]{};
};

struct Chunk {
  FourCC Id;
  std::uint32_t Size = 0;  // of what follows, without the byte that pads it to an even size
};

struct RiffHeader {
  Chunk Riff;
  FourCC Kind;
};

#pragma pack(push, 2)
struct Format {
  Encoding Tag{};
  std::uint16_t Channels = 0;
  std::uint32_t SampleRate = 0;
  std::uint32_t BytesPerSecond = 0;
  std::uint16_t FrameSize = 0;
  std::uint16_t Bits = 0;
};

struct FormatExtension {
  std::uint16_t Size;
  std::uint16_t ValidBits;
  std::uint32_t Speakers;
  Encoding Tag;  // the start of a GUID
  char GuidTail[14];
};
#pragma pack(pop)

// The length is given because the text starts with zero bytes: without it the view would end at
// the first one and be empty.
constexpr std::string_view kStandardGuidTail("\0\0\0\0\x10\0\x80\0\0\xAA\0\x38\x9B\x71", 14);

// Record has to be a plain struct laid out as in the file. A short read throws the caller's
// complaint, which says what an early end means at that place.
template <class Record>
Record Take(std::istream& file, const char* complaint) {
  Record record;
  if (!file.read(reinterpret_cast<char*>(&record), sizeof record)) throw WavError(complaint);
  return record;
}

void Put(std::ostream& file, const auto&... records) {
  (file.write(reinterpret_cast<const char*>(&records), sizeof records), ...);
}

constexpr char kCutOff[] = "the file is cut off";

// Leaves the file somewhere inside the chunk.
Format TakeFormat(std::istream& file, std::uint32_t size) {
  if (size < sizeof(Format)) throw WavError("the format is damaged");
  auto format = Take<Format>(file, kCutOff);
  if (format.Tag == Encoding::Extensible && size >= sizeof(Format) + sizeof(FormatExtension)) {
    const auto extension = Take<FormatExtension>(file, kCutOff);
    // With an unknown tail the tag stays Extensible, which the checks below refuse.
    if (std::ranges::equal(extension.GuidTail, kStandardGuidTail)) format.Tag = extension.Tag;
  }

  const bool isPcm = format.Tag == Encoding::Pcm && (format.Bits == 16 || format.Bits == 24);
  const bool isWide =
      (format.Tag == Encoding::Pcm || format.Tag == Encoding::Float) && format.Bits == 32;
  if (!isPcm && !isWide) throw WavError("only 16-, 24- and 32-bit PCM and 32-bit float are read");
  if (format.Channels != 1 && format.Channels != 2) throw WavError("only mono and stereo are read");
  // 24-bit stereo must have 2 * 24 / 8 = 6 bytes. Read() relies on this to find its samples. It
  // also rules out a size of zero, by which the constructor recognises a missing format.
  if (format.FrameSize != format.Channels * format.Bits / 8)
    throw WavError("the format is damaged");
  if (format.SampleRate < 1 || format.SampleRate > kHighestRate) {
    throw WavError("the sample rate is not between 1 Hz and 768 kHz");
  }
  return format;
}

}  // namespace

WavReader::WavReader(std::istream& file) : file_(file) {
  constexpr char kNotWav[] = "not a WAV file";
  const auto header = Take<RiffHeader>(file, kNotWav);
  if (header.Riff.Id != "RIFF" || header.Kind != "WAVE") throw WavError(kNotWav);

  Format format;
  Chunk chunk;
  while ((chunk = Take<Chunk>(file, "the file holds no sound")).Id != "data") {
    // Worked out before the format is taken, because that moves the stream. A chunk of 5 bytes has
    // a pad byte, so 6 are skipped; the wider type keeps sizes near 4 GB from wrapping.
    const auto next = file.tellg() + (std::streamoff{chunk.Size} + chunk.Size % 2);
    if (chunk.Id == "fmt ") format = TakeFormat(file, chunk.Size);
    file.seekg(next);
  }
  if (format.FrameSize == 0) throw WavError("the sound comes without its format");

  sampleRate_ = static_cast<int>(format.SampleRate);
  sampleSize_ = format.Bits / 8;
  frameSize_ = format.FrameSize;
  isFloat_ = format.Tag == Encoding::Float;
  // Rounds down, so an incomplete last frame is left out: 1003 bytes of 4-byte frames count as
  // 250.
  frameCount_ = framesLeft_ = chunk.Size / format.FrameSize;
}

void WavReader::Read(std::span<TStereoFrame32> frames) {
  const auto count = std::min<std::int64_t>(std::ssize(frames), framesLeft_);
  framesLeft_ -= count;
  bytes_.resize(count * frameSize_);
  if (!file_.read(bytes_.data(), std::ssize(bytes_))) throw WavError(kCutOff);

  // In a mono frame the first sample is also the last.
  for (std::int64_t i = 0; i < count; ++i) {
    // In 16-bit stereo the right sample of frame i is at 4 * (i + 1) - 2, two bytes after the left
    // one.
    frames[i] = {SampleAt(i * frameSize_), SampleAt((i + 1) * frameSize_ - sampleSize_)};
  }
  std::ranges::fill(frames.subspan(count), TStereoFrame32{});
}

float WavReader::SampleAt(std::size_t offset) const {
  // In the top bytes of a word, integers of every size have the same full scale.
  std::int32_t word = 0;
  // A 16-bit 0x4000 fills the upper two bytes, which gives 0x40000000 and so 0.5. A float fills
  // all four.
  std::memcpy(reinterpret_cast<char*>(&word) + sizeof word - sampleSize_, &bytes_[offset],
              sampleSize_);
  return isFloat_ ? std::bit_cast<float>(word) : static_cast<float>(word) * 0x1p-31f;
}

void WriteWavHeader(std::ostream& file, int sampleRate, std::int64_t frameCount) {
  constexpr std::uint16_t kFrameSize = sizeof(TStereoFrame32);
  constexpr std::uint16_t kNoExtension = 0;
  constexpr std::uint32_t kFormatSize = sizeof(Format) + sizeof kNoExtension;
  constexpr std::uint32_t kFactSize = sizeof(std::uint32_t);
  constexpr std::uint32_t kOverhead = sizeof(FourCC) + 3 * sizeof(Chunk) + kFormatSize + kFactSize;
  // Sizes in the header have 32 bits. The overhead is 4 + 24 + 18 + 4 = 50 bytes, so at 8 bytes a
  // frame 536870905 frames fit. Testing by division keeps the products below from wrapping.
  if (frameCount > (std::numeric_limits<std::uint32_t>::max() - kOverhead) / kFrameSize) {
    throw WavError("the result would be too long for a WAV file");
  }

  const auto rate = static_cast<std::uint32_t>(sampleRate);
  const auto frames = static_cast<std::uint32_t>(frameCount);
  Put(file, RiffHeader{{"RIFF", kOverhead + frames * kFrameSize}, "WAVE"});
  Put(file, Chunk{"fmt ", kFormatSize},
      Format{Encoding::Float, 2, rate, rate * kFrameSize, kFrameSize, 32}, kNoExtension);
  Put(file, Chunk{"fact", kFactSize}, frames);
  Put(file, Chunk{"data", frames * kFrameSize});
}

void WriteWavFrames(std::ostream& file, std::span<const TStereoFrame32> frames) {
  file.write(reinterpret_cast<const char*>(frames.data()), frames.size_bytes());
}

}  // namespace tidewell
