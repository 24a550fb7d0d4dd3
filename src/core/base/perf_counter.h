#pragma once

#include <cstdint>

#include "core/base/win32.h"

namespace tidewell {

// Ticks of the performance counter in a second; 0 before start-up.
inline constinit std::int64_t PerfCounterFrequency = 0;

inline void ReadPerfCounterFrequency() {
  LARGE_INTEGER frequency{};
  QueryPerformanceFrequency(&frequency);
  PerfCounterFrequency = frequency.QuadPart;
}

}  // namespace tidewell
