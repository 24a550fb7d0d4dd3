#pragma once

// The colour ramps of the vector renderer's gradients. A table holds four 16-bit values for each
// entry, one per channel, and entry i is base + position[i] × slope.

#include <array>
#include <cstdint>
#include <span>

#include "abi/flags.h"

namespace tidewell {

inline constexpr int kMaxGradientEntries = 256;

using TChannelValues = std::array<float, 4>;

enum class RampFlags : std::uint8_t {
  EaseInOut = 1,    // after the curve, flatten both ends
  Exponential = 2,  // the curve is an exponential, not a cubic
};

// Positions run from 0 to 1 over the `count` entries. A positive `curve` makes them start slowly, a
// negative one quickly.
void FillGradientTable(std::int16_t* table, int count, const TChannelValues& base,
                       const TChannelValues& slope, float curve, Flags<RampFlags> flags);

void ExpandGradientRamp(std::span<const float> positions, std::int16_t* table,
                        const TChannelValues& base, const TChannelValues& slope);

// Moves each value towards its cube by `amount`, which leaves 0 and 1 where they are.
void BendCurve(std::span<float> values, float amount);

}  // namespace tidewell
