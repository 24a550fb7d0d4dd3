#include <pmmintrin.h>

#include "abi/primitives.h"

namespace tidewell {
namespace {

void SetModeBit(unsigned bit, bool on) {
  _mm_setcsr(on ? _mm_getcsr() | bit : _mm_getcsr() & ~bit);
}

}  // namespace

IppStatus ippSetFlushToZero(int on, unsigned* oldMask) {
  if (oldMask) *oldMask = _mm_getcsr() & _MM_MASK_UNDERFLOW;
  // The processor flushes only while the underflow exception is masked.
  if (on) SetModeBit(_MM_MASK_UNDERFLOW, true);
  SetModeBit(_MM_FLUSH_ZERO_ON, on);
  return ippStsNoErr;
}

IppStatus ippSetDenormAreZeros(int on) {
  SetModeBit(_MM_DENORMALS_ZERO_ON, on);
  return ippStsNoErr;
}

}  // namespace tidewell
