/*
 * Builds hint texts from whole numbers only, so no decimal separator can appear in them.
 */
#include "core/dsp/value_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/base/rounding.h"

namespace tidewell {

std::string ZeroPadInt(int value, std::size_t digits) {
  // The constant is 64 bits wide so that adding it to a large `value` cannot overflow.
  constexpr std::int64_t kPadding = 1000000000;
  const std::string padded = std::to_string(value + kPadding);
  return padded.substr(padded.size() - std::min(digits, padded.size()));
}

std::string PercentToText(double fraction) { return std::to_string(Round(fraction * 100)) + "%"; }

std::string PanToText(double pan) {
  // Testing the rounded percentage rather than `pan` itself keeps "0% right" from appearing.
  if (Round(pan * 100) == 0) return "Centered";
  return PercentToText(std::abs(pan)) + (pan > 0 ? " right" : " left");
}

std::string StepsToText(int ticks) {
  constexpr int kTicksPerStep = 48;
  return std::to_string(ticks / kTicksPerStep) + ":" + ZeroPadInt(ticks % kTicksPerStep, 2);
}

}  // namespace tidewell
