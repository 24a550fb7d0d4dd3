#pragma once

#include <span>

namespace tidewell {

// Curves over rows of floats, for shading. `dest` is at least as long as `source` and may be it.

// |2 × frac(phase × frequency) − 1| × amplitude, the fraction being taken toward zero. A product
// too large to have a fraction gives the amplitude.
void TriangleFromPhases(std::span<const float> source, std::span<float> dest, float frequency,
                        float amplitude);

// dest[i] = 1 − start × ratio^i. Returns the `start` with which the ramp would go on.
float FillExpDecayRamp(std::span<float> dest, float start, float ratio);

// (x − 2)² × x²: 0 at 0 and at 2, and 1 at 1.
void SquaredBumpCurve(std::span<const float> source, std::span<float> dest);

}  // namespace tidewell
