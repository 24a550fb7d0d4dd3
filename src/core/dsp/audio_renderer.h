#pragma once

namespace tidewell {

// The rate at which audio is processed, oversampling included, and what follows from it.
class TAudioRenderer {
 public:
  // Filter frequencies and glide speeds are stated for this rate.
  static constexpr int kReferenceRate = 44100;

  void SetSampleRate(int rate) {
    sampleRate_ = rate;
    maxGainStep_ = static_cast<float>(RateRatio() * kReferenceGainStep);
  }
  int SampleRate() const { return sampleRate_; }
  double RateRatio() const { return double{kReferenceRate} / sampleRate_; }
  double MsToSamples(double ms) const { return ms * 0.001 * sampleRate_; }

  // The most that a gliding gain moves in one frame.
  float MaxGainStep() const { return maxGainStep_; }

 private:
  static constexpr double kReferenceGainStep = 0.001;

  int sampleRate_ = kReferenceRate;
  float maxGainStep_ = kReferenceGainStep;
};

}  // namespace tidewell
