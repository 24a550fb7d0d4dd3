#pragma once

// The floating-point state that everything here computes under: exceptions masked, rounding to
// nearest, denormals taken for zero. It belongs to the calling thread.

#include <cstdint>

namespace tidewell {

inline constexpr std::uint16_t DefaultFpuControlWord = 0x033F;  // with extended precision
std::uint32_t DefaultMxcsr();

// Also clears pending x87 exceptions.
void ResetFpuControlWord();
void ResetMxcsr();

}  // namespace tidewell
