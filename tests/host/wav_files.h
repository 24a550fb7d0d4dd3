/*
 * Small builders that nest into one another to give a whole WAV file as a string, for tests that
 * need exact bytes.
 */
#pragma once

// WAV files spelled out byte by byte.

#include <cstdint>
#include <string>

namespace tidewell {

// Low byte first: Little(8000, 2) gives 40 1F in hex.
inline std::string Little(std::int64_t value, int size) {
  std::string bytes;
  for (int i = 0; i < size; ++i) bytes += static_cast<char>(value >> 8 * i);
  return bytes;
}

// The size leaves out the padding byte: "odd" is stored with size 3, then one zero.
inline std::string Chunk(const std::string& id, const std::string& body) {
  return id + Little(body.size(), 4) + body + std::string(body.size() % 2, '\0');
}

inline std::string Format(int tag, int channels, int bits, int rate = 8000) {
  const int frameSize = channels * bits / 8;
  return Little(tag, 2) + Little(channels, 2) + Little(rate, 4) + Little(rate * frameSize, 4) +
         Little(frameSize, 2) + Little(bits, 2);
}

inline std::string Wav(const std::string& format, const std::string& samples) {
  // Chunks of odd size before and after the sound test skipping and padding.
  return Chunk("RIFF", "WAVE" + Chunk("LIST", "odd") + Chunk("fmt ", format) +
                           Chunk("data", samples) + Chunk("note", "after the sound"));
}

}  // namespace tidewell
