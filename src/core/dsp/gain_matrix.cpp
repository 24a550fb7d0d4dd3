/*
 * Works out how one gain moves over a block, and how pan splits a volume between the channels.
 */
#include "core/dsp/gain_matrix.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "core/dsp/flush.h"

namespace tidewell {

float GlideGain(float& current, float target, float maxStep, std::size_t frames) {
  const auto count = static_cast<float>(frames);
  const float start = std::exchange(current, target);
  const float step = (target - start) / count;
  if (std::abs(step) <= maxStep) return step;

  const float limited = std::copysign(maxStep, step);
  // The gain stops short of its target: from 0 toward 1 over 100 frames, a `maxStep` of 0.001
  // leaves `current` at 0.1.
  current = start + limited * count;
  if (std::abs(current) >= kDenormalThreshold) return limited;
  // An end below the threshold becomes exactly 0, and the step is reworked so that the ramp lands
  // there too.
  current = 0;
  return -start / count;
}

// The angle and both products in extended precision, each result rounded once to single.
TStereoFrame32 PanLawSinCos(float pan, float volume) {
  // Pan -1 gives angle 0, all left; pan 0 gives π/4, about 0.707 of the volume on each side.
  const long double angle = (pan + 1.0L) * std::numbers::pi_v<long double> / 4;
  return {static_cast<float>(std::cos(angle) * volume),
          static_cast<float>(std::sin(angle) * volume)};
}

}  // namespace tidewell
