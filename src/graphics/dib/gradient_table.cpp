#include "graphics/dib/gradient_table.h"

#include <algorithm>
#include <cmath>

#include <emmintrin.h>

#include "core/dsp/curves.h"
#include "core/ipp/ipp_table.h"

namespace tidewell {
namespace {

void FillBentRamp(std::span<float> positions, float step, float curve) {
  const auto count = static_cast<int>(positions.size());
  if (curve >= 0) {
    IppFunctionTable.ippsVectorSlope_32f(positions.data(), count, 0, step);
    if (curve > 0) BendCurve(positions, curve);
  } else {
    // The same bend, seen from the other end.
    IppFunctionTable.ippsVectorSlope_32f(positions.data(), count, 1, -step);
    BendCurve(positions, -curve);
    IppFunctionTable.ippsSubCRev_32f_I(1, positions.data(), count);
  }
}

void FillExponentialRamp(std::span<float> positions, float step, float curve) {
  constexpr double kGrowthPerCurve = 4;
  const auto ratio = static_cast<float>(std::exp(curve * kGrowthPerCurve * step));
  FillExpDecayRamp(positions, 1, ratio);
  // A curve too slight for single precision never leaves 0, and scaling by 1 / 0 would fill the
  // table with NaN; its limit is the straight line.
  if (positions.back() == 0) return FillBentRamp(positions, step, 0);
  IppFunctionTable.ippsMulC_32f_I(1 / positions.back(), positions.data(),
                                  static_cast<int>(positions.size()));
}

}  // namespace

void FillGradientTable(std::span<TGradientEntry> table, const TChannelValues& base,
                       const TChannelValues& slope, float curve, Flags<RampFlags> flags) {
  // An empty table has no last position, which the exponential ramp would read before the table.
  if (table.empty()) return;
  std::array<float, kGradientSize> storage{};
  // A table longer than the positions would write past their end; its extra entries stay unset.
  const std::span positions(storage.data(), std::min(table.size(), storage.size()));
  // A single entry would divide by zero for its step; it holds the start colour.
  const auto step = static_cast<float>(1 / std::max(positions.size() - 1.0, 1.0));

  if (flags.Has(RampFlags::Exponential)) {
    FillExponentialRamp(positions, step, curve);
  } else {
    FillBentRamp(positions, step, curve);
  }
  if (flags.Has(RampFlags::EaseInOut)) SquaredBumpCurve(positions, positions);
  ExpandGradientRamp(positions, table, base, slope);
}

void ExpandGradientRamp(std::span<const float> positions, std::span<TGradientEntry> table,
                        const TChannelValues& base, const TChannelValues& slope) {
  const __m128 bases = _mm_loadu_ps(base.data());
  const __m128 slopes = _mm_loadu_ps(slope.data());
  for (std::size_t i = 0; i < positions.size(); ++i) {
    const __m128 values = _mm_add_ps(bases, _mm_mul_ps(_mm_set1_ps(positions[i]), slopes));
    // Limited first, because the conversion answers the lowest integer to what does not fit.
    const __m128i rounded = _mm_cvtps_epi32(_mm_min_ps(values, _mm_set1_ps(INT16_MAX)));
    _mm_storeu_si64(table[i].data(), _mm_packs_epi32(rounded, rounded));
  }
}

void BendCurve(std::span<float> values, float amount) {
  for (float& x : values) x = (x * x * x - x) * amount + x;
}

}  // namespace tidewell
