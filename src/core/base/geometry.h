#pragma once

#include <cmath>
#include <cstdint>

namespace tidewell {

// The single-precision results here are rounded once, from double-precision intermediates.

template <class Real>
struct SinCos {
  Real Sin;
  Real Cos;
};

inline SinCos<double> SinCosDouble(double theta) { return {std::sin(theta), std::cos(theta)}; }

inline SinCos<float> SinCosSingle(float theta) {
  const auto [sin, cos] = SinCosDouble(theta);
  return {static_cast<float>(sin), static_cast<float>(cos)};
}

inline float TanSingle(float theta) { return static_cast<float>(std::tan(double{theta})); }

// Adds a half and drops the fraction, so it suits positive values only: -2.7 gives -2.
inline float RoundSingle(float value) { return static_cast<float>(std::trunc(value + 0.5)); }

// Exact for small whole exponents. A negative base has a power only for whole exponents from 0 up,
// and gives NaN otherwise.
inline float PowerSingle(float base, float exponent) {
  // From 2^63 up the exponent overflows the 64-bit integer that counts it out.
  constexpr float kBeyondCounted = 0x1p63f;
  if (exponent == 0) return 1;
  if (base == 0 && exponent > 0) return 0;
  if (RoundSingle(exponent) != exponent || exponent >= kBeyondCounted) {
    return static_cast<float>(std::exp(exponent * std::log(double{base})));
  }
  double power = 1;
  double square = base;
  for (auto bits = static_cast<std::int64_t>(exponent); bits > 0; bits >>= 1, square *= square) {
    if (bits & 1) power *= square;
  }
  return static_cast<float>(power);
}

}  // namespace tidewell
