#pragma once

#include <cstddef>
#include <span>

#include <emmintrin.h>

#include "abi/audio.h"

namespace tidewell {

using StereoSpan = std::span<TStereoFrame32>;
using ConstStereoSpan = std::span<const TStereoFrame32>;

// The two shapes in which frames sit in an SSE2 register. The arithmetic operators work on both,
// lane by lane.

// Two successive frames (left, right, left, right), for work without feedback between frames.
using FramePair = float __attribute__((vector_size(16)));

// One frame in double precision, for recursive filters.
using WideFrame = double __attribute__((vector_size(16)));

inline FramePair Swapped(FramePair frames) {
  return _mm_shuffle_ps(frames, frames, _MM_SHUFFLE(2, 3, 0, 1));
}

// Moves a whole FramePair between memory and a register.
struct TwoFrames {
  static FramePair Load(const TStereoFrame32* from) { return _mm_loadu_ps(&from->Left); }
  static void Store(TStereoFrame32* to, FramePair frames) { _mm_storeu_ps(&to->Left, frames); }

  // One value for each frame, repeated in both of its channels.
  static FramePair LoadMono(const float* from) {
    const FramePair values = _mm_castsi128_ps(_mm_loadu_si64(from));
    return _mm_unpacklo_ps(values, values);
  }
};

// Moves only its first frame.
struct OneFrame {
  static FramePair Load(const TStereoFrame32* from) {
    return _mm_castsi128_ps(_mm_loadu_si64(from));
  }
  static void Store(TStereoFrame32* to, FramePair frames) {
    _mm_storeu_si64(to, _mm_castps_si128(frames));
  }
  static FramePair LoadMono(const float* from) { return _mm_set1_ps(*from); }
};

// Calls step(index, mover) for every second frame. The mover is TwoFrames, or OneFrame for an odd
// frame at the end, so that a kernel states its arithmetic once.
[[gnu::always_inline]] inline void ForEachPair(std::size_t frames, auto step) {
  const std::size_t paired = frames & ~std::size_t{1};
#pragma GCC unroll 4
  for (std::size_t i = 0; i < paired; i += 2) step(i, TwoFrames{});
  if (paired < frames) step(paired, OneFrame{});
}

inline WideFrame Widen(const TStereoFrame32& frame) { return _mm_cvtps_pd(OneFrame::Load(&frame)); }
inline void Narrow(WideFrame frame, TStereoFrame32& to) {
  OneFrame::Store(&to, _mm_cvtpd_ps(frame));
}

}  // namespace tidewell
