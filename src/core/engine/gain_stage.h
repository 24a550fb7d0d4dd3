#pragma once

#include <atomic>

#include "core/dsp/gain_matrix.h"

namespace tidewell {

// Constant-power panning with unity gain in the centre. The further the pan, the more of the
// quieter side's channel is blended into the louder side, so that none of the sound is lost.
GainMatrix ComputePanGains(float pan, float volume);

// The feedback's pan law: ComputePanGains, and a `separation` above 0 blends both ways, up to mono
// at 1; below 0 it widens the image.
GainMatrix ComputeFeedbackMatrix(float pan, float volume, float separation);

// The level and pan of a bank's input, feedback or output. Set may run while the audio thread is
// rendering; the rest belongs to the audio thread, or to whoever holds the processing lock.
class TGainStage {
 public:
  void Set(float pan, float volume, float separation = 0) {
    pan_ = pan;
    volume_ = volume;
    separation_ = separation;
    changed_ = true;
  }

  // Aims at what was last set. `mirrored` sends each channel's share to the other side.
  void Update(bool mirrored = false) {
    // The flag is cleared before the values are read, so a change made meanwhile raises it again.
    if (changed_ && changed_.exchange(false)) {
      // Without separation this is ComputePanGains.
      wanted_ = ComputeFeedbackMatrix(pan_, volume_, separation_);
    }
    gains_.Target = mirrored ? Mirrored(wanted_) : wanted_;
  }

  GainRamp Glide(float maxStep, std::size_t frames) { return gains_.Glide(maxStep, frames); }
  void JumpToTarget() { gains_.JumpToTarget(); }

 private:
  static GainMatrix Mirrored(const GainMatrix& gains) {
    return {gains.LeftToRight, gains.RightToLeft, gains.RightToRight, gains.LeftToLeft};
  }

  std::atomic<float> pan_ = 0;
  std::atomic<float> volume_ = 0;
  std::atomic<float> separation_ = 0;
  std::atomic<bool> changed_ = false;
  GainMatrix wanted_;
  GlidingMatrix gains_;
};

}  // namespace tidewell
