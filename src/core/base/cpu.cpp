#include "core/base/cpu.h"

#include <cpuid.h>

namespace tidewell {
namespace {

bool SystemSavesAvxState() {
  constexpr unsigned kSseAndAvxState = 0b110;
  unsigned low = 0;
  unsigned high = 0;
  asm volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
  return (low & kSseAndAvxState) == kSseAndAvxState;
}

}  // namespace

CpuFeatures DetectCpu() {
  constexpr unsigned kFeatureLeaf = 1;
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  __get_cpuid(kFeatureLeaf, &eax, &ebx, &ecx, &edx);
  return {.Fxsave = (edx & bit_FXSAVE) != 0,
          .Sse = (edx & bit_SSE) != 0,
          .Sse2 = (edx & bit_SSE2) != 0,
          .Avx = (ecx & bit_AVX) && (ecx & bit_OSXSAVE) && SystemSavesAvxState()};
}

}  // namespace tidewell
