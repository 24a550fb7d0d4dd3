#include "core/base/floating_point.h"

#include <cfenv>

#include <gtest/gtest.h>
#include <xmmintrin.h>

#include "core/base/cpu.h"

namespace tidewell {
namespace {

TEST(FloatingPoint, ResetUndoesWhateverTheHostHadSet) {
  std::fenv_t saved;
  std::fegetenv(&saved);
  std::fesetround(FE_TOWARDZERO);

  ResetFpuControlWord();
  ResetMxcsr();
  const unsigned mxcsr = _mm_getcsr();
  std::uint16_t controlWord = 0;
  asm volatile("fnstcw %0" : "=m"(controlWord));
  std::fesetenv(&saved);

  EXPECT_EQ(mxcsr, 0x9FC0u);
  EXPECT_EQ(controlWord & ~0x40, 0x033F);  // the reserved bit reads as 1
}

TEST(Cpu, AgreesWithTheCompilersRunTime) {
  const CpuFeatures cpu = DetectCpu();
  EXPECT_TRUE(cpu.Fxsave && cpu.Sse && cpu.Sse2);
  EXPECT_EQ(cpu.Avx, __builtin_cpu_supports("avx") != 0);
}

}  // namespace
}  // namespace tidewell
