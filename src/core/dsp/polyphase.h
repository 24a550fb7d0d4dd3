#pragma once

#include <array>
#include <span>

#include "core/dsp/frames.h"

namespace tidewell {

// Resamples by a power of two, through a cascade of 2x stages. Each stage is a half-band filter
// made of two parallel branches of three first-order all-pass sections. An object remembers one
// stream, so going up and coming down again takes two.
class TPolyphase {
 public:
  // This code's own limit, not the filter's: the stages' state is a fixed array of this many.
  static constexpr int kMaxStages = 4;

  // Also clears. A count beyond kMaxStages is cut to it, since it would run past the fixed array of
  // states, and a negative one to 0.
  void SetStages(int count);
  int GetFactor() const { return 1 << stageCount_; }
  // Plain assignment, so that a missing outside library cannot leave old state ringing.
  void Clear() { stages_ = {}; }

  // Both return the frames they wrote at the start of `dest`. With no stages they write nothing and
  // return `source`. Downsample uses `source` as its working space.
  ConstStereoSpan Upsample(ConstStereoSpan source, StereoSpan dest);
  StereoSpan Downsample(StereoSpan source, StereoSpan dest);

  // The last frame into and out of each section.
  struct Branch {
    std::array<WideFrame, 3> In;
    std::array<WideFrame, 3> Out;
  };
  struct Stage {
    Branch A;
    Branch B;
  };

  // The stages in use, first stage first.
  std::span<Stage> StagePtrs() { return std::span(stages_).first(stageCount_); }

 private:
  std::array<Stage, kMaxStages> stages_{};
  int stageCount_ = 0;
};

// One 2x stage: Up turns each frame of `source` into two of `dest`, Down two frames of `source`
// into one of `dest`. The SSE2 kernels until start-up chooses by the processor
// (SelectSignalKernels).
using PolyphaseKernel = void (*)(TPolyphase::Stage& stage, ConstStereoSpan source, StereoSpan dest);
extern constinit PolyphaseKernel PolyphaseUpKernel;
extern constinit PolyphaseKernel PolyphaseDownKernel;
void PolyphaseUpSse2(TPolyphase::Stage& stage, ConstStereoSpan source, StereoSpan dest);
void PolyphaseDownSse2(TPolyphase::Stage& stage, ConstStereoSpan source, StereoSpan dest);

}  // namespace tidewell
