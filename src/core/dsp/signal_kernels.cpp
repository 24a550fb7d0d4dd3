/*
 * Points the shared kernel pointers at code the processor can run, or at stubs with the same
 * signatures, so that a missing feature shows up as an exception at the call.
 */
#include "core/dsp/signal_kernels.h"

#include <stdexcept>

#include "core/dsp/biquad.h"
#include "core/dsp/polyphase.h"

namespace tidewell {
namespace {

[[noreturn]] void NotImplemented() { throw std::runtime_error("Not implemented in 64 bit"); }

void BiquadStub(const TBiquadStage&, int, BiquadState&, ConstStereoSpan, StereoSpan) {
  NotImplemented();
}

void PolyphaseStub(TPolyphase::Stage&, ConstStereoSpan, StereoSpan) { NotImplemented(); }

}  // namespace

void SelectSignalKernels(const CpuFeatures& cpu) {
  // These are plain writes to shared pointers, so no other thread may be using the kernels
  // meanwhile.
  BiquadStereo32 = cpu.Sse2 ? BiquadStereo32Sse2 : BiquadStub;
  PolyphaseUpKernel = cpu.Sse2 ? PolyphaseUpSse2 : PolyphaseStub;
  PolyphaseDownKernel = cpu.Sse2 ? PolyphaseDownSse2 : PolyphaseStub;
}

}  // namespace tidewell
