#include "core/engine/grain.h"

#include <algorithm>
#include <cmath>
#include <complex>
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

// A raised cosine that starts at `firstAngle` and makes half a turn in `steps` samples, its angles
// in single precision. The audio thread waits while a window is built, so a rotating phasor stands
// in for the cosine, nudged by what the angle lost in rounding.
void FillSlope(std::span<float> slope, std::size_t steps, double firstAngle, ShapeCurve curve) {
  const auto step = static_cast<float>(pi / static_cast<double>(std::max<std::size_t>(steps, 1)));
  const std::complex<double> turn = std::polar(1.0, double{step});
  std::complex<double> phasor = std::polar(1.0, firstAngle);
  for (std::size_t i = 0; i < slope.size(); ++i, phasor *= turn) {
    const auto index = static_cast<double>(i);
    const auto angle = static_cast<float>(static_cast<float>(step * index) + firstAngle);
    const double rounding = angle - (step * index + firstAngle);
    const double cosine = phasor.real() * (1 - rounding * rounding / 2) - phasor.imag() * rounding;
    slope[i] = static_cast<float>(curve(0.5 - 0.5 * cosine));
  }
}

}  // namespace

void BuildGrainWindow(std::span<float> window, float shape) {
  constexpr double kMaxBend = 10000;
  if (window.empty()) return;
  const auto bend = static_cast<float>(std::pow(kMaxBend + 1, std::abs(shape)) - 1);
  const ShapeCurve curve(std::copysign(bend, shape));
  const std::size_t peak = (window.size() - 1) / 2;
  FillSlope(window.first(peak), peak, 0, curve);
  FillSlope(window.subspan(peak), window.size() - 1 - peak, pi, curve);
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
    // Seldom needed: after the period has shrunk, or when it is less than a frame. One division
    // keeps the audio thread from subtracting a short period many times over.
    if (phase_ >= period_) phase_ = std::fmod(phase_, period_);
    const std::span rest = std::span(window_).subspan(Round(phase_) % window_.size());
    const StereoSpan run = frames.first(std::min(rest.size(), frames.size()));
    MultiplyByWindow(run, run, rest);
    phase_ += static_cast<double>(run.size());
    frames = frames.subspan(run.size());
  }
}

}  // namespace tidewell
