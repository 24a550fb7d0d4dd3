#include "core/dsp/value_text.h"

#include <cmath>

#include "core/base/rounding.h"

namespace tidewell {

std::string ZeroPadInt(int value, std::size_t digits) {
  const std::string padded = std::string(digits, '0') + std::to_string(value);
  return padded.substr(padded.size() - digits);
}

std::string PercentToText(double fraction) { return std::to_string(Round(fraction * 100)) + "%"; }

std::string PanToText(double pan) {
  if (Round(pan * 100) == 0) return "Centered";
  return PercentToText(std::abs(pan)) + (pan > 0 ? " right" : " left");
}

std::string StepsToText(int ticks) {
  constexpr int kTicksPerStep = 48;
  return std::to_string(ticks / kTicksPerStep) + ":" + ZeroPadInt(ticks % kTicksPerStep, 2);
}

}  // namespace tidewell
