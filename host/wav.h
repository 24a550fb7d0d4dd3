#pragma once

#include <cstdint>
#include <iosfwd>
#include <span>
#include <stdexcept>
#include <vector>

#include "abi/audio.h"

namespace tidewell {

struct WavError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads mono or stereo sound of 16-, 24- or 32-bit integers or 32-bit floats as stereo frames, a
// block at a time. Throws WavError for any other file, and for one that is cut off.
class WavReader {
 public:
  explicit WavReader(std::istream& file);

  int SampleRate() const { return sampleRate_; }
  std::int64_t FrameCount() const { return frameCount_; }

  // Past the end of the sound there is silence.
  void Read(std::span<TStereoFrame32> frames);

 private:
  float SampleAt(std::size_t offset) const;

  std::istream& file_;
  std::vector<char> bytes_;
  int sampleRate_ = 0;
  int sampleSize_ = 0;
  int frameSize_ = 0;
  bool isFloat_ = false;
  std::int64_t frameCount_ = 0;
  std::int64_t framesLeft_ = 0;
};

// A stereo file of 32-bit floats is this header followed by the frames as they lie in memory.
// Throws WavError when that many do not fit the format.
void WriteWavHeader(std::ostream& file, int sampleRate, std::int64_t frameCount);
void WriteWavFrames(std::ostream& file, std::span<const TStereoFrame32> frames);

}  // namespace tidewell
