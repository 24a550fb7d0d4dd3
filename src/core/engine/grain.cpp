#include "core/engine/grain.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>

#include "core/base/rounding.h"
#include "core/dsp/buffer_kernels.h"

namespace tidewell {
namespace {

using std::numbers::pi;

// Bends 0..1 toward 0 for a negative amount and toward 1 for a positive one, leaving both ends.
// The reciprocal and the logarithm are taken once, and their roundings are part of the sound.
class ShapeCurve {
 public:
  explicit ShapeCurve(double amount)
      : amount_(amount),
        inverse_(amount == 0 ? 0 : 1 / std::abs(amount)),
        growth_(std::log(std::abs(amount) + 1)) {}

  double operator()(double level) const {
    if (amount_ == 0) return level;
    return amount_ < 0 ? Sag(level) : 1 - Sag(1 - level);
  }

 private:
  double Sag(double level) const { return (std::exp(level * growth_) - 1) * inverse_; }

  double amount_;
  double inverse_;
  double growth_;
};

// The cosine of an angle from 0 to a little over 2π, from the Taylor series of the cosine or the
// sine about the nearest multiple of π/2. It is within a few units in the last place of the true
// cosine, and many times faster than the library's.
double QuickCosine(double angle) {
  // π/2 in two parts. The first has so few bits that angle − k × part is exact for k up to 4.
  constexpr double kQuarterTurn = 0x1.921fb544p+0;
  constexpr double kQuarterTurnRest = 6.077100506506192e-11;
  // 1/(2n)! and 1/(2n + 1)! with alternating signs, from n = 8 down to 1. For |r| ≤ π/4 the first
  // terms left out are below 10⁻¹⁸.
  constexpr double kCosine[] = {
      1.0 / 20922789888000, -1.0 / 87178291200, 1.0 / 479001600, -1.0 / 3628800,
      1.0 / 40320,          -1.0 / 720,         1.0 / 24,        -1.0 / 2};
  constexpr double kSine[] = {
      1.0 / 355687428096000, -1.0 / 1307674368000, 1.0 / 6227020800, -1.0 / 39916800,
      1.0 / 362880,          -1.0 / 5040,          1.0 / 120,        -1.0 / 6};
  const int quarters = Round(angle * (2 / pi));
  const double r = angle - quarters * kQuarterTurn - quarters * kQuarterTurnRest;
  const double z = r * r;
  const auto series = [z](const auto& coefficients) {
    double sum = 0;
    for (const double coefficient : coefficients) sum = sum * z + coefficient;
    return sum;
  };
  const auto cosine = [&] { return 1 + z * series(kCosine); };
  const auto sine = [&] { return r + r * z * series(kSine); };
  switch (quarters & 3) {
    case 0: return cosine();
    case 1: return -sine();
    case 2: return -cosine();
    default: return sine();
  }
}

// The float nearest to level(cos(angle)), the cosine in double precision. The quick cosine gives
// the same float unless the level lies within its small error of a point halfway between two
// floats; there the library's cosine decides.
float WindowSample(float angle, auto level) {
  const double quick = level(QuickCosine(angle));
  const double error = 0x1p-46 + std::abs(quick) * 0x1p-48;
  if (static_cast<float>(quick - error) == static_cast<float>(quick + error)) {
    return static_cast<float>(quick);
  }
  return static_cast<float>(level(std::cos(double{angle})));
}

}  // namespace

void BuildGrainWindow(std::span<float> window, float shape) {
  constexpr double kMaxBend = 10000;
  const std::size_t length = window.size();
  if (length == 0) return;
  // Neither slope of a single sample has a length to rise or fall over.
  if (length == 1) {
    window[0] = 1;
    return;
  }
  const std::size_t peak = (length - 1) / 2;
  const auto rise = peak > 0 ? static_cast<float>(pi / static_cast<double>(peak)) : 0.0f;
  const auto fall = static_cast<float>(pi / static_cast<double>(length - peak - 1));
  const auto bend = static_cast<float>(std::pow(kMaxBend + 1, std::abs(shape)) - 1);
  const ShapeCurve curve(std::copysign(bend, shape));
  // The angles are single-precision, each rounded from its own product.
  const auto turned = [](float step, std::size_t steps) {
    return static_cast<float>(double{step} * static_cast<double>(steps));
  };
  for (std::size_t i = 0; i < length; ++i) {
    const float angle =
        i < peak ? turned(rise, i) : static_cast<float>(turned(fall, i - peak) + pi);
    window[i] = WindowSample(angle, [&](double cosine) { return curve(0.5 - 0.5 * cosine); });
  }
}

void Grain::Set(float period, float shape) {
  period_ = period;
  const auto length = static_cast<std::size_t>(std::max(Round(period), 0));
  if (length == window_.size() && shape == shape_) return;
  shape_ = shape;
  window_ = std::vector<float>();
  try {
    window_.resize(length);
  } catch (const std::bad_alloc&) {
    return;
  }
  BuildGrainWindow(window_, shape);
}

void Grain::Process(StereoSpan frames) {
  if (window_.empty()) return;
  while (!frames.empty()) {
    if (phase_ >= period_) phase_ -= period_;
    // Seldom needed: after the period has shrunk, or when it is less than a frame. Subtracting a
    // period that shrank from seconds to a frame, one turn at a time, would stall the audio thread.
    if (phase_ >= period_) phase_ = std::fmod(phase_, period_);
    const std::span rest = std::span(window_).subspan(Round(phase_) % GrainLength());
    const StereoSpan run = frames.first(std::min(rest.size(), frames.size()));
    MultiplyByWindow(run, run, rest);
    phase_ += static_cast<double>(run.size());
    frames = frames.subspan(run.size());
  }
}

}  // namespace tidewell
