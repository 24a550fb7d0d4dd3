#pragma once

#include <emmintrin.h>

namespace tidewell {

// To the nearest integer, halves to the even neighbour. Never undefined: NaN and values beyond the
// range give INT_MIN.
inline int Round(double value) { return _mm_cvtsd_si32(_mm_set_sd(value)); }

// Toward zero, with Round's answer for what does not fit.
inline int Trunc(double value) { return _mm_cvttsd_si32(_mm_set_sd(value)); }

// The largest float below one half. Shifting by it before rounding goes up or down to a whole
// number, yet forgives the last bit of a single-precision result that should have been whole.
inline constexpr double kAlmostHalf = 0.4999999701976776;
// The same for results in double precision.
inline constexpr double kAlmostHalfDouble = 0.49999999999999994;

inline int RoundUp(double value) { return Round(value + kAlmostHalf); }
inline int RoundDown(double value) { return Round(value - kAlmostHalf); }

}  // namespace tidewell
