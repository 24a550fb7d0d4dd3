#include "core/dsp/biquad.h"

#include "core/dsp/flush.h"

namespace tidewell {
namespace {

// The three coefficients of a numerator or denominator, before a0 is divided out.
using Polynomial = std::array<double, 3>;

struct Transfer {
  Polynomial Numerator;
  Polynomial Denominator;
};

Transfer LowShelfTransfer(double amplitude, double slopeTerm, double cosW) {
  const double above = amplitude + 1;
  const double below = amplitude - 1;
  return {{amplitude * (above - below * cosW + slopeTerm), 2 * amplitude * (below - above * cosW),
           amplitude * (above - below * cosW - slopeTerm)},
          {above + below * cosW + slopeTerm, -2 * (below + above * cosW),
           above + below * cosW - slopeTerm}};
}

// The low shelf, mirrored about a quarter of the sample rate.
Transfer HighShelfTransfer(double amplitude, double slopeTerm, double cosW) {
  Transfer shelf = LowShelfTransfer(amplitude, slopeTerm, -cosW);
  shelf.Numerator[1] *= -1;
  shelf.Denominator[1] *= -1;
  return shelf;
}

// All stages in one loop, two frames a turn: the state stays in registers, the newer and the older
// frame take turns instead of being shifted, and each stage works while the others wait for their
// own feedback.
template <std::size_t kStages>
void RunCascade(const TBiquadStage& stage, BiquadState& state, ConstStereoSpan source,
                StereoSpan dest) {
  std::array<WideFrame, kStages + 1> newer;
  std::array<WideFrame, kStages + 1> older;
#pragma GCC unroll 4
  for (std::size_t i = 0; i <= kStages; ++i) {
    newer[i] = state[2 * i];
    older[i] = state[2 * i + 1];
  }

  // Leaves this frame's values in `second`, in place of those from two frames back.
  const auto filter = [stage](WideFrame value, const auto& first, auto& second) {
#pragma GCC unroll 4
    for (std::size_t i = 0; i < kStages; ++i) {
      const WideFrame past = second[i] * stage.B2 - second[i + 1] * stage.A2 + first[i] * stage.B1;
      second[i] = value;
      value = value * stage.B0 + past - first[i + 1] * stage.A1;
    }
    return second[kStages] = value;
  };

  std::size_t frame = 0;
  for (; frame + 2 <= source.size(); frame += 2) {
    Narrow(filter(Widen(source[frame]), newer, older), dest[frame]);
    Narrow(filter(Widen(source[frame + 1]), older, newer), dest[frame + 1]);
  }
  const bool odd = frame < source.size();
  if (odd) Narrow(filter(Widen(source[frame]), newer, older), dest[frame]);

#pragma GCC unroll 4
  for (std::size_t i = 0; i <= kStages; ++i) {
    state[2 * i + odd] = newer[i];
    state[2 * i + !odd] = older[i];
  }
  FlushDenormalsDouble(std::span(state).first(2 * (kStages + 1)));
}

}  // namespace

void CalcBiquadCoefficients(TBiquadStage& stage, double amplitude, double alpha, double sinW,
                            double cosW) {
  const auto resonance = [=](double width) { return Polynomial{1 + width, -2 * cosW, 1 - width}; };
  Transfer transfer{.Denominator = resonance(alpha)};
  switch (stage.DesignType) {
    using enum BiquadType;
    case LowPass: transfer.Numerator = {(1 - cosW) / 2, 1 - cosW, (1 - cosW) / 2}; break;
    case BandPass: transfer.Numerator = {alpha, 0, -alpha}; break;
    case Notch: transfer.Numerator = resonance(0); break;
    case HighPass: transfer.Numerator = {(1 + cosW) / 2, -(1 + cosW), (1 + cosW) / 2}; break;
    case LowShelf: transfer = LowShelfTransfer(amplitude, alpha * sinW, cosW); break;
    case Peaking: transfer = {resonance(alpha * amplitude), resonance(alpha / amplitude)}; break;
    case HighShelf: transfer = HighShelfTransfer(amplitude, alpha * sinW, cosW); break;
    default: return;
  }
  const double scale = 1 / transfer.Denominator[0];
  stage.B0 = transfer.Numerator[0] * scale;
  stage.B1 = transfer.Numerator[1] * scale;
  stage.B2 = transfer.Numerator[2] * scale;
  stage.A1 = transfer.Denominator[1] * scale;
  stage.A2 = transfer.Denominator[2] * scale;
}

void BiquadStereo32(const TBiquadStage& stage, int stageCount, BiquadState& state,
                    ConstStereoSpan source, StereoSpan dest) {
  static constexpr std::array kCascades{RunCascade<1>, RunCascade<2>, RunCascade<3>};
  static_assert(kCascades.size() == kMaxBiquadStages);
  kCascades[stageCount - 1](stage, state, source, dest);
}

}  // namespace tidewell
