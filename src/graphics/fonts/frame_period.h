#pragma once

#include <cstdint>

namespace tidewell {

// What the system tells about the display's refresh rate; 0 where it tells nothing.
struct DisplayTiming {
  std::uint32_t CompositorNumerator = 0;  // the compositor's rate in Hz, as a fraction
  std::uint32_t CompositorDenominator = 0;
  int DisplayFrequency = 0;  // Hz
};

// The milliseconds that `skippedFrames` + 1 animation frames take. Positive when it comes from the
// desktop compositor, negated when it is an estimate.
int GetAnimFramePeriod(int skippedFrames);
int GetAnimFramePeriod(int skippedFrames, const DisplayTiming& timing);

}  // namespace tidewell
