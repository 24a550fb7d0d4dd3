#pragma once

#include <array>
#include <cstdint>

#include "core/dsp/frames.h"

namespace tidewell {

enum class BiquadType : std::int32_t {
  None = 0,
  LowPass = 1,
  BandPass = 2,  // with its peak at 0 dB
  Notch = 3,
  HighPass = 4,
  LowShelf = 6,
  Peaking = 7,
  HighShelf = 8,
};

// A second-order section, silent until it is designed:
//
//   y[n] = B0·x[n] + B1·x[n−1] + B2·x[n−2] − A1·y[n−1] − A2·y[n−2]
struct TBiquadStage {
  BiquadType DesignType = BiquadType::None;
  double B0 = 0;
  double B1 = 0;
  double B2 = 0;
  double A1 = 0;
  double A2 = 0;
};

// Sets the coefficients for the stage's DesignType, by the usual bilinear-transform formulas.
// `amplitude` matters to the shelves and the peak only. `alpha` is the bandwidth term; for a shelf,
// alpha × sinW stands for the formulas' 2√A·α.
void CalcBiquadCoefficients(TBiquadStage& stage, double amplitude, double alpha, double sinW,
                            double cosW);

inline constexpr int kMaxBiquadStages = 3;

using BiquadHistory = std::array<WideFrame, 4>;  // x[n−1], x[n−2], y[n−1], y[n−2]
using BiquadState = std::array<BiquadHistory, kMaxBiquadStages>;

// Runs `stageCount` copies of `stage` in series and flushes the state. Each works in double
// precision and hands on single-precision samples. `dest` may be `source`.
using BiquadKernel = void (*)(const TBiquadStage& stage, int stageCount, BiquadState& state,
                              ConstStereoSpan source, StereoSpan dest);

// The SSE2 kernel until start-up chooses by the processor (SelectSignalKernels).
extern constinit BiquadKernel BiquadStereo32;
void BiquadStereo32Sse2(const TBiquadStage& stage, int stageCount, BiquadState& state,
                        ConstStereoSpan source, StereoSpan dest);

}  // namespace tidewell
