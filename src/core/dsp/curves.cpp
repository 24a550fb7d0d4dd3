/*
 * Shapes rows of floats for shading in one pass, keeping no state between calls.
 */
#include "core/dsp/curves.h"

#include <algorithm>
#include <cmath>

namespace tidewell {

void TriangleFromPhases(std::span<const float> source, std::span<float> dest, float frequency,
                        float amplitude) {
  std::ranges::transform(source, dest.begin(), [=](float phase) {
    const float turns = phase * frequency;
    const float fraction = turns - std::trunc(turns);
    return std::abs(2 * fraction - 1) * amplitude;
  });
}

float FillExpDecayRamp(std::span<float> dest, float start, float ratio) {
  for (float& value : dest) {
    value = 1 - start;
    start *= ratio;
  }
  return start;
}

void SquaredBumpCurve(std::span<const float> source, std::span<float> dest) {
  std::ranges::transform(source, dest.begin(), [](float x) { return (x - 2) * (x - 2) * (x * x); });
}

}  // namespace tidewell
