#include "core/dsp/gain_matrix.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "core/base/geometry.h"
#include "core/dsp/flush.h"

namespace tidewell {

float GlideGain(float& current, float target, float maxStep, std::size_t frames) {
  const auto count = static_cast<float>(frames);
  const float start = std::exchange(current, target);
  const float step = (target - start) / count;
  if (std::abs(step) <= maxStep) return step;

  const float limited = std::copysign(maxStep, step);
  current = start + limited * count;
  if (std::abs(current) >= kDenormalThreshold) return limited;
  current = 0;
  return -start / count;
}

TStereoFrame32 PanLawSinCos(float pan, float volume) {
  const auto [sin, cos] = SinCosDouble((pan + 1.0) * std::numbers::pi / 4);
  return {static_cast<float>(cos * volume), static_cast<float>(sin * volume)};
}

}  // namespace tidewell
