#include "core/dsp/value_text.h"

#include <cmath>

#include "core/base/rounding.h"

namespace tidewell {

std::string PercentToText(double fraction) { return std::to_string(Round(fraction * 100)) + "%"; }

std::string PanToText(double pan) {
  if (Round(pan * 100) == 0) return "Centered";
  return PercentToText(std::abs(pan)) + (pan > 0 ? " right" : " left");
}

std::string StepsToText(int ticks) {
  constexpr int kTicksPerStep = 48;
  const int rest = ticks % kTicksPerStep;
  return std::to_string(ticks / kTicksPerStep) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

}  // namespace tidewell
