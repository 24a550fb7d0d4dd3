/*
 * Feeds WAV files built in memory to WavReader and compares the decoded frames, the refusals and
 * the bytes that the writing functions produce. SamplesOf carries a file through the reader; a
 * refusal leaves it as a WavError.
 */
#include "host/wav.h"

#include <sstream>

#include <gtest/gtest.h>

#include "host/wav_files.h"

namespace tidewell {
namespace {

// Forty bytes: the plain 16, a length of 22 and that many bytes of extension. The real tag stands
// at offset 24, since the usual place holds 0xFFFE.
std::string Extensible(int tag, int channels, int bits) {
  return Format(0xFFFE, channels, bits) + Little(22, 2) + Little(bits, 2) + Little(3, 4) +
         Little(tag, 4) + Little(0x00100000, 4) + Little(0x719B3800AA000080, 8);
}

// Always three frames, so a shorter sound shows the silence behind it.
std::vector<float> SamplesOf(const std::string& bytes) {
  std::istringstream file(bytes);
  WavReader reader(file);
  std::vector<float> samples;
  for (int i = 0; i < 3; ++i) {
    // Starts at 9, so a frame that the reader leaves untouched can't pass for silence.
    TStereoFrame32 frame{9, 9};
    reader.Read({&frame, 1});
    samples.insert(samples.end(), {frame.Left, frame.Right});
  }
  return samples;
}

TEST(Wav, ReadsEveryEncodingUnderBothHeaders) {
  const struct {
    int Tag, Bits;
    // Raw bit patterns of -1 and 0.5. With 16 bits 0x4000 is 16384 of 32768, hence 0.5; the last
    // row holds floats.
    std::int64_t Lowest, Half;
  } encodings[] = {{1, 16, 0x8000, 0x4000},
                   {1, 24, 0x800000, 0x400000},
                   {1, 32, 0x80000000, 0x40000000},
                   {3, 32, 0xBF800000, 0x3F000000}};
  for (const auto& [tag, bits, lowest, half] : encodings) {
    SCOPED_TRACE(bits);
    const std::string samples = Little(lowest, bits / 8) + Little(half, bits / 8);
    const std::vector<float> mono{-1, -1, 0.5, 0.5, 0, 0};
    const std::vector<float> stereo{-1, 0.5, 0, 0, 0, 0};
    EXPECT_EQ(SamplesOf(Wav(Format(tag, 1, bits), samples)), mono);
    EXPECT_EQ(SamplesOf(Wav(Format(tag, 2, bits), samples)), stereo);
    EXPECT_EQ(SamplesOf(Wav(Extensible(tag, 2, bits), samples)), stereo);
  }
}

TEST(Wav, RefusesWhatItCannotRead) {
  const std::string samples(12, '\1');
  const std::string good = Wav(Format(1, 2, 16), samples);
  // Stops one byte short of the end of the samples, so even a single missing byte of sound must be
  // refused.
  for (std::size_t size = 0; size < good.find(samples) + samples.size(); ++size) {
    EXPECT_THROW(SamplesOf(good.substr(0, size)), WavError) << size;
  }

  // Offset 12 holds the frame size, here 1 instead of 4; a cut at 14 loses the bit depth; offset
  // 39 is the last byte of the extension.
  const std::string formats[] = {Format(1, 2, 8),
                                 Format(3, 2, 64),
                                 Format(3, 2, 16),
                                 Format(2, 2, 16),
                                 Format(1, 0, 16),
                                 Format(1, 3, 16),
                                 Format(1, 2, 16, 0),
                                 Format(1, 2, 16, -1),
                                 Format(1, 2, 16).replace(12, 1, "\1"),
                                 Format(1, 2, 16).substr(0, 14),
                                 Format(0xFFFE, 2, 16),
                                 Extensible(1, 2, 16).replace(39, 1, "?")};
  for (const std::string& format : formats) {
    EXPECT_THROW(SamplesOf(Wav(format, samples)), WavError) << &format - formats;
  }
  EXPECT_THROW(SamplesOf(Chunk("RIFF", "WAVE" + Chunk("data", samples))), WavError);
  // The size is 0xFFFFFFF8. Added to the 8 bytes of the chunk's header in 32 bits it gives 0,
  // which would lead a reader back to the same chunk for ever.
  EXPECT_THROW(SamplesOf(Chunk("RIFF", "WAVEjunk" + Little(-8, 4))), WavError);
}

TEST(Wav, WritesStereoFloatsUpToTheFormatsLimit) {
  std::ostringstream file;
  const TStereoFrame32 frame{-1, 0.5};
  WriteWavHeader(file, 44100, 1);
  WriteWavFrames(file, {&frame, 1});
  EXPECT_EQ(file.str(),
            Chunk("RIFF", "WAVE" + Chunk("fmt ", Format(3, 2, 32, 44100) + Little(0, 2)) +
                              Chunk("fact", Little(1, 4)) +
                              Chunk("data", Little(0xBF800000, 4) + Little(0x3F000000, 4))));
  // The samples alone take 2^32 - 8 bytes, which still fits a 32-bit size, but the RIFF size adds
  // 50 bytes of headers and doesn't.
  EXPECT_THROW(WriteWavHeader(file, 44100, (1 << 29) - 1), WavError);
}

}  // namespace
}  // namespace tidewell
