/*
 * Turns parameter integers into names, hint texts and engine values. ParameterText picks a format
 * by kind, and for filter gains and stereo offsets it goes through the curves below, so changing
 * either curve also changes its hint. Nothing here keeps state or clamps its input.
 */
#include "core/engine/parameters.h"

#include <cmath>

#include "core/base/rounding.h"
#include "core/dsp/value_text.h"

namespace tidewell {
namespace {

std::string TimeText(int value, bool tempoSync) {
  if (tempoSync) return StepsToText(value / kTimeUnitsPerTick);
  // Whole milliseconds, cut rather than rounded: 1440 gives 375ms, and 1 gives 0ms.
  return std::to_string(value * 1000 / kTimeUnitsPerSecond) + "ms";
}

}  // namespace

std::string OffsetText(int storedOffset, bool left) {
  // The curve ignores the sign, so quotient and remainder are never negative: 512 gives 5000
  // tenths, shown as 500.0.
  const int tenthsOfMs = Round(StereoOffsetCurve(storedOffset) / 10.0);
  return std::to_string(tenthsOfMs / 10) + "." + std::to_string(tenthsOfMs % 10) +
         (left ? "ms left" : "ms right");
}

std::string ParameterName(int index) {
  const std::string name(InfoOf(KindOf(index)).Name);
  const int bank = BankOf(index);
  return bank == kNoBank ? name : "Delay " + std::to_string(bank + 1) + " - " + name;
}

std::string ParameterText(ParamKind kind, int value, bool tempoSync) {
  switch (kind) {
    using enum ParamKind;
    case InPan:
    case FbPan:
    case OutPan: return PanToText(UnityFraction(value - value % 2));  // 64 steps each way
    case InFilterFrequency:
    case InFilterQ:
    case FbFilterFrequency:
    case FbFilterQ: return PercentToText(static_cast<double>(value) / kMaxSweep);
    case InFilterGain:
    case FbFilterGain: return PercentToText(FilterGainCurve(value));
    case Time: return TimeText(value, tempoSync);
    case TimeOffset: return OffsetText(value, value < 0);
    default: return PercentToText(UnityFraction(value));
  }
}

float VolumeCurve(int value) {
  constexpr float kLn11 = 2.3978952727983707f;
  const double position = UnityFraction(std::abs(value));
  // Full scale is set apart because the rounded constant would miss exactly 1. 64 gives about 0.23
  // and 160 about 1.9.
  const double gain = position == 1 ? 1 : (std::exp(position * kLn11) - 1) * 0.1;
  return static_cast<float>(value < 0 ? -gain : gain);
}

double FilterGainCurve(int value) {
  constexpr double kBase = 10.0f / 9;
  const auto rise = static_cast<float>(std::exp(UnityFraction(value) * std::log(kBase)) - 1);
  // At kUnity the rise is 1/9, and 1/9 * 8.1 + 0.1 = 1.
  return rise * 8.1 + 0.1;
}

float StereoOffsetCurve(int value) {
  const double position = static_cast<double>(std::abs(value)) / kMaxTimeOffset;
  return static_cast<float>((std::exp(position * std::log(1001.0)) - 1) * 50);
}

}  // namespace tidewell
