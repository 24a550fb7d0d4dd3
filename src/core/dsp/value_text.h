#pragma once

#include <cstddef>
#include <string>

namespace tidewell {

// Values as hints show them: the same in every locale, which is the host's to choose.

// The last `digits` characters of value + 1000000000 in decimal: in two, 5 reads "05" and -5 "95".
std::string ZeroPadInt(int value, std::size_t digits);

// 1.25 reads "125%".
std::string PercentToText(double fraction);

// From -1 to 1: "50% left", "Centered", "100% right".
std::string PanToText(double pan);

// Steps and ticks, at 48 ticks a step: 149 reads "3:05".
std::string StepsToText(int ticks);

}  // namespace tidewell
