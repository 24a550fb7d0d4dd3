#include "core/base/floating_point.h"

#include <pmmintrin.h>

#include "core/base/cpu.h"

namespace tidewell {

std::uint32_t DefaultMxcsr() {
  constexpr std::uint32_t kAlways = _MM_MASK_MASK | _MM_ROUND_NEAREST | _MM_FLUSH_ZERO_ON;
  return DetectCpu().Fxsave ? kAlways | _MM_DENORMALS_ZERO_ON : kAlways;
}

void ResetFpuControlWord() { asm volatile("fnclex; fldcw %0" : : "m"(DefaultFpuControlWord)); }

void ResetMxcsr() { _mm_setcsr(DefaultMxcsr()); }

}  // namespace tidewell
