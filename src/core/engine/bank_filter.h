#pragma once

#include "core/dsp/biquad.h"
#include "core/engine/patch.h"

namespace tidewell {

// The values of a filter's three parameters.
struct FilterKnobs {
  int Frequency;
  int Q;
  int Gain;
};

// The stage that is run Mode + 1 times. Resonance and gain are shared out among the stages, so that
// the whole cascade has what the knobs say. `rateRatio` is the renderer's.
TBiquadStage DesignBankFilter(FilterSettings settings, FilterKnobs knobs, double rateRatio);

// A bank's input or feedback filter. A new design takes over the running state.
class TBankFilter {
 public:
  void Design(FilterSettings settings, FilterKnobs knobs, double rateRatio) {
    stage_ = DesignBankFilter(settings, knobs, rateRatio);
    stageCount_ = settings.IsOn() ? settings.Mode + 1 : 0;
  }
  void Reset() { state_ = {}; }

  void Process(StereoSpan frames) {
    if (stageCount_ > 0) BiquadStereo32(stage_, stageCount_, state_, frames, frames);
  }

 private:
  BiquadState state_{};
  TBiquadStage stage_;
  int stageCount_ = 0;
};

}  // namespace tidewell
