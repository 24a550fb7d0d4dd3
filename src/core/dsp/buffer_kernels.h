#pragma once

#include <span>

#include "core/dsp/frames.h"
#include "core/dsp/gain_matrix.h"

namespace tidewell {

// Each kernel works through `source`. `dest` is at least as long, and is either the same buffer or
// apart from it. Neither needs any alignment.

// dest = source × gain
void ScaleStereo(ConstStereoSpan source, StereoSpan dest, float gain);

// dest += source × the gain of each channel
void MixStereo(ConstStereoSpan source, StereoSpan dest, float leftGain, float rightGain);

// dest = matrix × source. Returns whether the ramp moved.
bool ApplyGainMatrix(ConstStereoSpan source, StereoSpan dest, const GainRamp& ramp);

// dest += matrix × source
void AddGainMatrix(ConstStereoSpan source, StereoSpan dest, const GainRamp& ramp);

// dest = source × one value of `window` for each frame
void MultiplyByWindow(ConstStereoSpan source, StereoSpan dest, std::span<const float> window);

void SwapChannels(ConstStereoSpan source, StereoSpan dest);

// dest = source, with silence in place of each infinity and NaN
void CopyFinite(ConstStereoSpan source, StereoSpan dest);

// A quick look at whether CopyFinite would be a plain copy. It may say no to samples that are
// merely enormous, but never says yes wrongly.
bool IsSurelyFinite(ConstStereoSpan frames);

}  // namespace tidewell
