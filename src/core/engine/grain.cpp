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

// Bends 0..1 toward 0 for a negative amount and toward 1 for a positive one, leaving both ends.
class ShapeCurve {
 public:
  explicit ShapeCurve(double amount) : amount_(amount), growth_(std::log1p(std::abs(amount))) {}

  double operator()(double level) const {
    if (amount_ == 0) return level;
    return amount_ < 0 ? Sag(level) : 1 - Sag(1 - level);
  }

 private:
  double Sag(double level) const { return (std::exp(level * growth_) - 1) / std::abs(amount_); }

  double amount_;
  double growth_;
};

// Half a turn of a raised cosine takes `steps` samples. A rotating phasor stands in for the cosine,
// since the audio thread waits while a window is built.
void FillSlope(std::span<float> slope, std::size_t steps, double firstCosine, ShapeCurve curve) {
  const auto turn =
      std::polar(1.0, std::numbers::pi / static_cast<double>(std::max<std::size_t>(steps, 1)));
  std::complex<double> phasor = firstCosine;
  for (float& sample : slope) {
    sample = static_cast<float>(curve(0.5 - 0.5 * phasor.real()));
    phasor *= turn;
  }
}

}  // namespace

void BuildGrainWindow(std::span<float> window, float shape) {
  constexpr double kMaxBend = 10000;
  if (window.empty()) return;
  const ShapeCurve curve(std::copysign(std::pow(kMaxBend + 1, std::abs(shape)) - 1, shape));
  const std::size_t peak = (window.size() - 1) / 2;
  FillSlope(window.first(peak), peak, 1, curve);
  FillSlope(window.subspan(peak), window.size() - 1 - peak, -1, curve);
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
    // Seldom needed: after the period has shrunk, or when it is less than a frame.
    if (phase_ >= period_) phase_ = std::fmod(phase_, period_);
    const std::span rest = std::span(window_).subspan(Round(phase_) % window_.size());
    const StereoSpan run = frames.first(std::min(rest.size(), frames.size()));
    MultiplyByWindow(run, run, rest);
    phase_ += static_cast<double>(run.size());
    frames = frames.subspan(run.size());
  }
}

}  // namespace tidewell
