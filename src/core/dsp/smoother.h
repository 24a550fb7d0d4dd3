#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace tidewell {

// Glides a value toward a moving target through two one-pole stages, so that it both starts and
// lands softly. One set of coefficients can drive any number of states.

enum class SmootherMode { PassThrough = -1, TwoStage = 3 };

struct TSmootherCoefs {
  SmootherMode Mode = SmootherMode::PassThrough;
  double Decay = 0;  // what each stage keeps of its distance from its input, per step
};

struct TSmootherState {
  double Base = 0;
  std::array<double, 2> Stages{};  // relative to Base
};

// `time` is about the number of steps in which all but 1 % of a jump is covered.
inline void SetupSmoother(TSmootherCoefs& coefs, SmootherMode mode, double time) {
  constexpr double kRemainder = 0.01;
  coefs.Mode = time > 0 ? mode : SmootherMode::PassThrough;
  if (coefs.Mode == SmootherMode::PassThrough) return;
  const double stageTime = std::max(time * (1 / std::numbers::sqrt2), 1.0);
  coefs.Decay = std::exp(std::log(kRemainder) / stageTime);
}

// Puts the smoother at rest on `value`.
inline void InitSmootherState(TSmootherState& state, double value) { state = {.Base = value}; }

inline double SmootherStep(const TSmootherCoefs& coefs, TSmootherState& state, double target) {
  if (coefs.Mode == SmootherMode::PassThrough) return target;
  double distance = target - state.Base;
  for (double& stage : state.Stages) {
    distance += (stage - distance) * coefs.Decay;
    stage = distance;
  }
  return state.Base + distance;
}

}  // namespace tidewell
