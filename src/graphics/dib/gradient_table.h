#pragma once

// The colour ramps of the vector renderer's gradients. Each channel of entry i is
// base + position[i] × slope, rounded and limited to 16 bits.

#include <array>
#include <cstdint>
#include <span>

#include "abi/flags.h"
#include "abi/vector_renderer.h"

namespace tidewell {

using TChannelValues = std::array<float, 4>;

enum class RampFlags : std::uint8_t {
  EaseInOut = 1,    // after the curve, flatten both ends
  Exponential = 2,  // the curve is an exponential, not a cubic
};

// Positions run from 0 to 1 over the table, which has at most kGradientSize entries. A positive
// `curve` makes them start slowly, a negative one quickly.
void FillGradientTable(std::span<TGradientEntry> table, const TChannelValues& base,
                       const TChannelValues& slope, float curve, Flags<RampFlags> flags);

void ExpandGradientRamp(std::span<const float> positions, std::span<TGradientEntry> table,
                        const TChannelValues& base, const TChannelValues& slope);

// Moves each value towards its cube by `amount`, which leaves 0 and 1 where they are.
void BendCurve(std::span<float> values, float amount);

}  // namespace tidewell
