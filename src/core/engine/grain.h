#pragma once

#include <span>
#include <vector>

#include "core/dsp/frames.h"

namespace tidewell {

// A raised cosine from 0 up to 1 and back, each sample from its own single-precision angle, its
// cosine taken in double precision and rounded once with the bend. A `shape` toward -1 sharpens it
// and one toward 1 fills it out. A window of one sample is 1.
void BuildGrainWindow(std::span<float> window, float shape);

// Chops a signal into grains by multiplying it with a window, over and over. The period is seldom
// a whole number of frames, so a running phase keeps the grains in step with the echoes.
class Grain {
 public:
  // A period that rounds to no frames turns it off, as does a window that cannot be allocated.
  void Set(float period, float shape);
  void TurnOff() { Set(0, 0); }
  void Reset() { phase_ = 0; }

  void Process(StereoSpan frames);

  // In frames, and the window's length is the period rounded. The phase runs within the period.
  double GrainPeriod() const { return period_; }
  double GrainPhase() const { return phase_; }
  std::size_t GrainLength() const { return window_.size(); }

 private:
  std::vector<float> window_;
  float shape_ = 0;
  double period_ = 0;
  double phase_ = 0;
};

}  // namespace tidewell
