#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <limits>

#include "core/dsp/frames.h"

namespace tidewell {

// Whatever is fed back passes through here, so that tails end in true silence and so that an
// infinity or a NaN cannot circulate for good.

// 2^-24, or -144 dB. Anything smaller counts as silence.
inline constexpr float kDenormalThreshold = 0x1p-24f;

// Zeroes the samples that are below the threshold or not finite.
inline FramePair FlushDenormals(FramePair frames) {
  // Adding one to the exponent wraps that of infinity and NaN round to zero, so one comparison
  // finds both ends.
  constexpr std::int32_t kExponent = 0x7F800000;
  constexpr std::int32_t kExponentOne = 0x00800000;
  const __m128i raised = _mm_add_epi32(_mm_castps_si128(frames), _mm_set1_epi32(kExponentOne));
  const __m128i keep =
      _mm_cmpgt_epi32(_mm_and_si128(raised, _mm_set1_epi32(kExponent)),
                      _mm_set1_epi32(std::bit_cast<std::int32_t>(kDenormalThreshold)));
  return _mm_and_ps(frames, _mm_castsi128_ps(keep));
}

// Zeroes the values of a filter's state that are below the threshold. Once any of them is no longer
// a finite sample the others mean nothing, so all are zeroed and the result is false.
template <std::size_t kCount>
bool FlushDenormalsDouble(std::array<WideFrame, kCount>& state) {
  WideFrame overflow{};
#pragma GCC unroll 4
  for (WideFrame& value : state) {
    const WideFrame size = _mm_andnot_pd(_mm_set1_pd(-0.0), value);
    overflow =
        _mm_or_pd(overflow, _mm_cmpnle_pd(size, _mm_set1_pd(std::numeric_limits<float>::max())));
    value = _mm_and_pd(value, _mm_cmpge_pd(size, _mm_set1_pd(kDenormalThreshold)));
  }
  const bool finite = _mm_movemask_pd(overflow) == 0;
  if (!finite) state = {};
  return finite;
}

// Until the scope ends, this thread treats denormal numbers as zero, rounds to nearest and traps
// nothing. The thread is the host's, so its control word is put back afterwards.
class [[nodiscard]] ScopedFlushToZero {
 public:
  ScopedFlushToZero() { _mm_setcsr(_MM_MASK_MASK | _MM_FLUSH_ZERO_ON | kDenormalsAreZero); }
  ScopedFlushToZero(const ScopedFlushToZero&) = delete;
  ScopedFlushToZero& operator=(const ScopedFlushToZero&) = delete;
  ~ScopedFlushToZero() { _mm_setcsr(saved_); }

 private:
  static constexpr unsigned kDenormalsAreZero = 0x40;

  unsigned saved_ = _mm_getcsr();
};

}  // namespace tidewell
