#pragma once

#include <cstddef>

#include "core/dsp/frames.h"

namespace tidewell {

// How much of each input channel reaches each output channel.
struct GainMatrix {
  float LeftToLeft = 0;
  float RightToRight = 0;
  float RightToLeft = 0;
  float LeftToRight = 0;

  friend bool operator==(const GainMatrix&, const GainMatrix&) = default;
};

inline constexpr GainMatrix kUnityGain{1, 1, 0, 0};

// The matrix of a run of frames: frame k is given Start + k × Step.
struct GainRamp {
  GainMatrix Start;
  GainMatrix Step;

  bool Moves() const { return Step != GainMatrix{}; }
  bool IsSilent() const { return !Moves() && Start == GainMatrix{}; }
  bool IsUnity() const { return !Moves() && Start == kUnityGain; }
};

// Moves `current` toward `target` in a straight line over `frames` frames, or as far as `maxStep` a
// frame allows. Returns the step.
float GlideGain(float& current, float target, float maxStep, std::size_t frames);

// A matrix that follows its target without clicks.
struct GlidingMatrix {
  GainMatrix Target;
  GainMatrix Current;

  // The ramp for the next `frames` frames.
  GainRamp Glide(float maxStep, std::size_t frames) {
    GainRamp ramp{.Start = Current};
    if (Current == Target) return ramp;
    for (const auto gain : {&GainMatrix::LeftToLeft, &GainMatrix::RightToRight,
                            &GainMatrix::RightToLeft, &GainMatrix::LeftToRight}) {
      ramp.Step.*gain = GlideGain(Current.*gain, Target.*gain, maxStep, frames);
    }
    return ramp;
  }
  void JumpToTarget() { Current = Target; }
};

// The constant-power pan law: the gain of each channel for a `pan` from -1 to 1.
TStereoFrame32 PanLawSinCos(float pan, float volume);

// Calls kernel(apply) with the cheapest function that does the ramp's work. apply(frames, index)
// gives the matrix times the pair of frames that starts `index` frames into the run.
[[gnu::always_inline]] inline void WithGainRamp(const GainRamp& ramp, auto kernel) {
  const auto straightOf = [](const GainMatrix& gains) {
    return FramePair{gains.LeftToLeft, gains.RightToRight, gains.LeftToLeft, gains.RightToRight};
  };
  const auto crossedOf = [](const GainMatrix& gains) {
    return FramePair{gains.RightToLeft, gains.LeftToRight, gains.RightToLeft, gains.LeftToRight};
  };
  const FramePair straight = straightOf(ramp.Start);
  const FramePair crossed = crossedOf(ramp.Start);

  if (ramp.Moves()) {
    const FramePair straightStep = straightOf(ramp.Step);
    const FramePair crossedStep = crossedOf(ramp.Step);
    kernel([=](FramePair frames, std::size_t index) {
      // Summing the steps instead would drift audibly over a long block.
      const FramePair steps = static_cast<float>(static_cast<int>(index)) + FramePair{0, 0, 1, 1};
      return frames * (straight + steps * straightStep) +
             Swapped(frames) * (crossed + steps * crossedStep);
    });
  } else if (ramp.Start.RightToLeft != 0 || ramp.Start.LeftToRight != 0) {
    kernel([=](FramePair frames, std::size_t) {
      return frames * straight + Swapped(frames) * crossed;
    });
  } else {
    kernel([=](FramePair frames, std::size_t) { return frames * straight; });
  }
}

}  // namespace tidewell
