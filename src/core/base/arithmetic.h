#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace tidewell {

// a × b / c without overflow in the product, truncated toward zero.
constexpr std::int64_t MulDiv64(std::int64_t a, std::int64_t b, std::int64_t c) {
  return static_cast<std::int64_t>(static_cast<__int128>(a) * b / c);
}
constexpr int MulDivInt(int a, int b, int c) { return static_cast<int>(std::int64_t{a} * b / c); }

struct DivModResult {
  std::uint32_t Quotient;
  std::uint32_t Remainder;
};

constexpr DivModResult DivModCardinal(std::uint32_t dividend, std::uint32_t divisor) {
  return {dividend / divisor, dividend % divisor};
}

// Into 0..count - 1, from either side.
constexpr int WrapIndex(int index, int count) { return (index % count + count) % count; }

constexpr std::int64_t MinInt64(std::int64_t a, std::int64_t b) { return std::min(a, b); }

// Unlike std::clamp it accepts crossed limits: `high` wins.
constexpr std::int64_t ClampInt64(std::int64_t value, std::int64_t low, std::int64_t high) {
  return MinInt64(std::max(value, low), high);
}

// Either end may be the higher one.
constexpr bool IsStrictlyBetween(std::int64_t value, std::int64_t from, std::int64_t to) {
  return std::min(from, to) < value && value < std::max(from, to);
}

// The number with its lowest bit taken from another.
constexpr int WithParityOf(int number, int model) { return (number & ~1) | (model & 1); }

constexpr int Sign(auto value) { return (value > 0) - (value < 0); }

constexpr float Min3Single(float a, float b, float c) { return std::min({a, b, c}); }
constexpr float Max3Single(float a, float b, float c) { return std::max({a, b, c}); }

// atan2(a, b) turned by three quarters of a circle, in 0..2π.
inline float VectorAngle(float a, float b) {
  constexpr float kFullTurn = 2 * std::numbers::pi_v<float>;
  const auto angle = static_cast<float>(std::atan2(a, b) + 1.5 * std::numbers::pi);
  return angle > kFullTurn ? angle - kFullTurn : angle;
}

}  // namespace tidewell
