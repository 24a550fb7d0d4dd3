/*
 * Copies, mixes and checks stereo audio several samples at a time. Most kernels hand a small
 * per-sample term to one of two shared loops, which either overwrite the destination or add to it.
 * The source alone sets the length, so the destination must hold at least as many frames.
 */
#include "core/dsp/buffer_kernels.h"

#include <array>

namespace tidewell {
namespace {

// dest = term(source, index)
void Transform(ConstStereoSpan source, StereoSpan dest, auto term) {
  ForEachPair(source.size(), [=, in = source.data(), out = dest.data()](std::size_t i, auto mover) {
    mover.Store(out + i, term(mover.Load(in + i), i));
  });
}

// dest += term(source, index)
void Accumulate(ConstStereoSpan source, StereoSpan dest, auto term) {
  ForEachPair(source.size(), [=, in = source.data(), out = dest.data()](std::size_t i, auto mover) {
    mover.Store(out + i, mover.Load(out + i) + term(mover.Load(in + i), i));
  });
}

// All bits set in the lanes that are finite: only those give zero when multiplied by zero.
FramePair FiniteMask(FramePair frames) { return _mm_cmpeq_ps(frames * 0.0f, FramePair{}); }

}  // namespace

void ScaleStereo(ConstStereoSpan source, StereoSpan dest, float gain) {
  Transform(source, dest, [=](FramePair frames, std::size_t) { return frames * gain; });
}

void MixStereo(ConstStereoSpan source, StereoSpan dest, float leftGain, float rightGain) {
  // A vector holds two frames as left, right, left, right, hence the repeated gains.
  const FramePair gains{leftGain, rightGain, leftGain, rightGain};
  Accumulate(source, dest, [=](FramePair frames, std::size_t) { return frames * gains; });
}

bool ApplyGainMatrix(ConstStereoSpan source, StereoSpan dest, const GainRamp& ramp) {
  // Unity gain in place would change nothing, so the work is skipped. With a separate destination
  // the frames must still be copied.
  if (ramp.IsUnity() && source.data() == dest.data()) return false;
  WithGainRamp(ramp, [=](auto apply) { Transform(source, dest, apply); });
  return ramp.Moves();
}

void AddGainMatrix(ConstStereoSpan source, StereoSpan dest, const GainRamp& ramp) {
  if (ramp.IsSilent()) return;
  WithGainRamp(ramp, [=](auto apply) { Accumulate(source, dest, apply); });
}

void MultiplyByWindow(ConstStereoSpan source, StereoSpan dest, std::span<const float> window) {
  // The window has one value per frame, shared by both channels, and must be at least as long as
  // the source.
  ForEachPair(source.size(), [=, in = source.data(), out = dest.data()](std::size_t i, auto mover) {
    mover.Store(out + i, mover.Load(in + i) * mover.LoadMono(&window[i]));
  });
}

void SwapChannels(ConstStereoSpan source, StereoSpan dest) {
  Transform(source, dest, [](FramePair frames, std::size_t) { return Swapped(frames); });
}

void CopyFinite(ConstStereoSpan source, StereoSpan dest) {
  // Clears only the offending lanes to zero; a finite sample in the other channel of the same
  // frame is kept.
  Transform(source, dest,
            [](FramePair frames, std::size_t) { return _mm_and_ps(frames, FiniteMask(frames)); });
}

// False does not prove a bad sample: finite ones such as 3e38 and 3e38 can overflow the sum. No
// frames at all give true.
bool IsSurelyFinite(ConstStereoSpan frames) {
  // A sum is finite only if all its terms are. Several sums keep the adders busy.
  std::array<FramePair, 4> sums{};
  constexpr std::size_t kStride = 2 * sums.size();
  // Each turn takes 8 frames, two for each of the four sums, which leaves at most 7 for the
  // single-frame loop below.
  for (; frames.size() >= kStride; frames = frames.subspan(kStride)) {
#pragma GCC unroll 4
    for (std::size_t i = 0; i < sums.size(); ++i) sums[i] += TwoFrames::Load(&frames[2 * i]);
  }
  FramePair total = (sums[0] + sums[1]) + (sums[2] + sums[3]);
  for (const TStereoFrame32& frame : frames) total += OneFrame::Load(&frame);
  constexpr int kAllLanes = 0b1111;
  return _mm_movemask_ps(FiniteMask(total)) == kAllLanes;
}

}  // namespace tidewell
