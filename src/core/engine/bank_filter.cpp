#include "core/engine/bank_filter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>

#include "core/base/geometry.h"

namespace tidewell {
namespace {

// A knob's exponential travel, starting at Low. The scales are single-precision values, because
// their last digits are part of the sound.
struct Sweep {
  double Base;
  float Scale;
  double Low;
  std::optional<double> High;  // the round figure that the very end snaps to

  double At(double position) const {
    if (position >= 1 && High) return *High;
    return static_cast<float>(std::exp(position * std::log(Base)) - 1) * double{Scale} + Low;
  }
};

// Frequencies are fractions of 44100 Hz, and end at 1 and at 0.6.
constexpr Sweep kLowPassFrequency{1501, 0.0006646666442975402f, 0.003};
constexpr Sweep kFrequency{1501, 0.00039993334212340415f, 0.0001};
constexpr Sweep kResonance{2001, 0.024950001388788223f, 0.1, 50};
constexpr Sweep kBandwidth{101, 0.11989999562501907f, 0.01, 12};
constexpr Sweep kShelfSlope{3, 0.44999998807907104f, 0.1, 1};
constexpr Sweep kPeakQ{2001, 0.049949999898672104f, 0.1, 100};

// In radians a frame: 20 kHz at 44100 Hz, safely below half the rate.
constexpr double kMaxAngle = 2.849517146113191;

// In the order of FilterType.
constexpr std::array<BiquadType, kFilterTypeCount> kDesignTypes{
    BiquadType::None,     BiquadType::LowPass,  BiquadType::BandPass, BiquadType::Notch,
    BiquadType::HighPass, BiquadType::LowShelf, BiquadType::Peaking,  BiquadType::HighShelf};

double Position(int knob) { return static_cast<double>(knob) / kMaxSweep; }

float InvStages(int stages) { return 1 / static_cast<float>(stages); }

// What widens each stage's band: the stage count, or its inverse for the notch, whose cascade
// narrows.
float StageFactor(FilterType type, int stages) {
  return type == FilterType::Notch ? InvStages(stages) : static_cast<float>(stages);
}

// The factor for each stage that gives `total` over the whole cascade.
double PerStage(double total, int stages) { return std::pow(total, double{InvStages(stages)}); }

// The bandwidth term that CalcBiquadCoefficients takes. For the shelves and the peak the Q knob
// runs the other way: turning it up widens them.
double Alpha(FilterType type, int stages, double knob, double angle, double gain) {
  const double sinW = std::sin(angle);
  switch (type) {
    using enum FilterType;
    case BandPass:
    case Notch:
      return sinW * std::sinh(kBandwidth.At(knob) * StageFactor(type, stages) * angle / sinW);
    case LowShelf:
    case HighShelf:
      return std::sqrt(gain) *
             std::sqrt((gain + 1 / gain) * (1 / kShelfSlope.At(1 - knob) - 1) + 2);
    case Peaking: return sinW / (2 * kPeakQ.At(1 - knob));
    default: return sinW / (2 * PerStage(kResonance.At(knob), stages));
  }
}

}  // namespace

TBiquadStage DesignBankFilter(FilterSettings settings, FilterKnobs knobs, double rateRatio) {
  TBiquadStage stage{.DesignType = kDesignTypes[static_cast<int>(settings.Type)]};
  if (!settings.IsOn()) return stage;

  const int stages = settings.Mode + 1;
  const Sweep& frequency = settings.Type == FilterType::LowPass ? kLowPassFrequency : kFrequency;
  const double angle = std::min(
      frequency.At(Position(knobs.Frequency)) * 2 * std::numbers::pi * rateRatio, kMaxAngle);
  const double gain = PerStage(FilterGainCurve(knobs.Gain), stages);
  const double alpha = Alpha(settings.Type, stages, Position(knobs.Q), angle, gain);
  const auto [sinW, cosW] = SinCosDouble(angle);
  CalcBiquadCoefficients(stage, gain, alpha, sinW, cosW);
  return stage;
}

}  // namespace tidewell
