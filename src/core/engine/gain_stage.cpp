#include "core/engine/gain_stage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tidewell {

GainMatrix ComputePanGains(float pan, float volume) {
  return ComputeFeedbackMatrix(pan, volume, 0);
}

GainMatrix ComputeFeedbackMatrix(float pan, float volume, float separation) {
  if (volume == 0) return {};
  if (pan == 0 && separation == 0) return {volume, volume, 0, 0};

  const auto [left, right] = PanLawSinCos(pan, volume * std::numbers::sqrt2_v<float>);
  const float blend = separation > 0
                          ? static_cast<float>((std::exp(separation * std::log(5.0)) - 1) * 0.25)
                          : separation;
  // The share of a side that comes from the other channel: a half at most, which is mono.
  const auto crossShare = [=](float otherSideLoss) {
    return std::min(otherSideLoss + blend, 1.0f) * 0.5f;
  };
  const float intoLeft = crossShare(pan < 0 ? 1 - right / volume : 0);
  const float intoRight = crossShare(pan > 0 ? 1 - left / volume : 0);
  return {.LeftToLeft = left * (1 - intoLeft),
          .RightToRight = right * (1 - intoRight),
          .RightToLeft = left * intoLeft,
          .LeftToRight = right * intoRight};
}

}  // namespace tidewell
