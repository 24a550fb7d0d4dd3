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

// The shelves keep the formulas' order of additions, since every rounding of a coefficient is part
// of the sound.
Transfer LowShelfTransfer(double amplitude, double slopeTerm, double cosW) {
  const double sum = (amplitude + 1) * cosW;
  const double difference = (amplitude - 1) * cosW;
  return {
      {amplitude * (amplitude - difference + slopeTerm + 1), 2 * amplitude * (amplitude - sum - 1),
       amplitude * (amplitude - difference - slopeTerm + 1)},
      {amplitude + difference + slopeTerm + 1, -2 * (amplitude + sum - 1),
       amplitude + difference - slopeTerm + 1}};
}

// The low shelf, mirrored about a quarter of the sample rate. Turning the signs of cos w and of the
// middle coefficients rounds nothing, so the high shelf's formulas hold to the last bit too.
Transfer HighShelfTransfer(double amplitude, double slopeTerm, double cosW) {
  Transfer shelf = LowShelfTransfer(amplitude, slopeTerm, -cosW);
  shelf.Numerator[1] *= -1;
  shelf.Denominator[1] *= -1;
  return shelf;
}

[[gnu::always_inline]] inline void Step(const TBiquadStage& stage, BiquadHistory& history,
                                        const TStereoFrame32& from, TStereoFrame32& to) {
  const auto [in1, in2, out1, out2] = history;
  const WideFrame in = Widen(from);
  const WideFrame out =
      in * stage.B0 + in1 * stage.B1 + in2 * stage.B2 - out1 * stage.A1 - out2 * stage.A2;
  history = {in, in1, out, out1};
  Narrow(out, to);
}

// One stage alone spends its time waiting for its own feedback, so all of them run in one loop, two
// frames a turn. Each keeps a few frames behind the one before, whose output is ready by then.
template <std::size_t kStages>
void RunCascade(const TBiquadStage stage, BiquadState& state, ConstStereoSpan source,
                StereoSpan dest) {
  constexpr std::size_t kLag = 4;
  const std::size_t paired = source.size() & ~std::size_t{1};
  std::array<BiquadHistory, kStages> histories;  // a copy, which can live in registers
#pragma GCC unroll 3
  for (std::size_t i = 0; i < kStages; ++i) histories[i] = state[i];

  for (std::size_t lead = 0; lead < paired + kLag * (kStages - 1); lead += 2) {
#pragma GCC unroll 3
    for (std::size_t i = 0; i < kStages; ++i) {
      const std::size_t frame = lead - i * kLag;  // wraps round until the stage's turn comes
      if (frame >= paired) [[unlikely]]
        continue;
      const ConstStereoSpan input = i == 0 ? source : dest;
      Step(stage, histories[i], input[frame], dest[frame]);
      Step(stage, histories[i], input[frame + 1], dest[frame + 1]);
    }
  }

#pragma GCC unroll 3
  for (std::size_t i = 0; i < kStages; ++i) {
    if (paired < source.size()) {
      Step(stage, histories[i], i == 0 ? source[paired] : dest[paired], dest[paired]);
    }
    FlushDenormalsDouble(histories[i]);
    state[i] = histories[i];
  }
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

constinit BiquadKernel BiquadStereo32 = BiquadStereo32Sse2;

void BiquadStereo32Sse2(const TBiquadStage& stage, int stageCount, BiquadState& state,
                        ConstStereoSpan source, StereoSpan dest) {
  static constexpr std::array kCascades{RunCascade<1>, RunCascade<2>, RunCascade<3>};
  static_assert(kCascades.size() == kMaxBiquadStages);
  kCascades[stageCount - 1](stage, state, source, dest);
}

}  // namespace tidewell
