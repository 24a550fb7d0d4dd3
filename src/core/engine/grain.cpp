#include "core/engine/grain.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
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

// The cosine of an angle from 0 to a little over 2π: the library's cosine and sine at the nearest
// of the points that cut the turn into 128, turned on by the rest of the angle through the first
// terms of their Taylor series. It is within a few units in the last place of the true cosine and
// several times faster than the library's.
class QuickCosine {
 public:
  // Built at the first use. It is never destroyed, nor does it need to be.
  static const QuickCosine& Table() {
    static const QuickCosine table;
    return table;
  }

  double operator()(double angle) const {
    const Point& point = points_[Round(angle * (kHalfTurnPoints / pi))];
    const double rest = angle - point.Angle;  // exact, and at most π/128
    const double z = rest * rest;
    // The first terms left out are below 10⁻¹⁷ of one.
    const double cosine = 1 + z * (-1.0 / 2 + z * (1.0 / 24 + z * (-1.0 / 720)));
    const double sine = rest + rest * z * (-1.0 / 6 + z * (1.0 / 120 + z * (-1.0 / 5040)));
    return point.Cos * cosine - point.Sin * sine;
  }

 private:
  static constexpr int kHalfTurnPoints = 64;

  struct Point {
    double Angle;
    double Cos;
    double Sin;
  };

  QuickCosine() {
    for (std::size_t i = 0; i < points_.size(); ++i) {
      const double angle = static_cast<double>(i) * (pi / kHalfTurnPoints);
      points_[i] = {angle, std::cos(angle), std::sin(angle)};
    }
  }

  // A whole turn, and the point just past it that an angle rounded up to 2π reaches.
  std::array<Point, 2 * kHalfTurnPoints + 2> points_;
};

// The float nearest to level(cos(angle)), the cosine in double precision. The quick cosine gives
// the same float unless the level lies within its small error of a point halfway between two
// floats; there the library's cosine decides.
float WindowSample(const QuickCosine& quickCosine, float angle, auto level) {
  const double quick = level(quickCosine(angle));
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
  // Beyond a shape of about ±9.63, which only a loaded state holds, the bend would overflow a
  // float and turn the whole window to NaN.
  const auto bend = static_cast<float>(std::min(std::pow(kMaxBend + 1, std::abs(shape)) - 1,
                                                double{std::numeric_limits<float>::max()}));
  const ShapeCurve curve(std::copysign(bend, shape));
  const QuickCosine& quickCosine = QuickCosine::Table();
  // The angles are single-precision, each rounded from its own product.
  const auto turned = [](float step, std::size_t steps) {
    return static_cast<float>(double{step} * static_cast<double>(steps));
  };
  for (std::size_t i = 0; i < length; ++i) {
    const float angle =
        i < peak ? turned(rise, i) : static_cast<float>(turned(fall, i - peak) + pi);
    window[i] =
        WindowSample(quickCosine, angle, [&](double cosine) { return curve(0.5 - 0.5 * cosine); });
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
    // period that shrank from seconds to a frame, one turn at a time, would hold the audio thread
    // for longer than the block lasts, and the host would lose the audio.
    if (phase_ >= period_) phase_ = std::fmod(phase_, period_);
    const std::span rest = std::span(window_).subspan(Round(phase_) % GrainLength());
    const StereoSpan run = frames.first(std::min(rest.size(), frames.size()));
    MultiplyByWindow(run, run, rest);
    phase_ += static_cast<double>(run.size());
    frames = frames.subspan(run.size());
  }
}

}  // namespace tidewell
