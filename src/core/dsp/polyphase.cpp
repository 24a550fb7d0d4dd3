/*
 * Doubles or halves the rate stage by stage, each stage running two all-pass chains whose state
 * lasts from call to call. Going up, the chains' outputs are interleaved; coming down, they are
 * averaged. Stage 0 does the last step in either direction.
 */
#include "core/dsp/polyphase.h"

#include <algorithm>

#include "core/dsp/flush.h"

namespace tidewell {
namespace {

using Coefficients = std::array<double, 3>;
constexpr Coefficients kBranchA{0.1473771136010466, 0.48246854276970014, 0.8830050257693731};
constexpr Coefficients kBranchB{0.039151597734460045, 0.3026468483284934, 0.6746159185469639};

[[gnu::always_inline]] inline WideFrame AllPass(WideFrame value, TPolyphase::Branch& last,
                                                const Coefficients& coefficients) {
#pragma GCC unroll 3
  for (std::size_t i = 0; i < coefficients.size(); ++i) {
    // `Out` is worked out before `In` is overwritten, because it needs the previous input. From
    // rest, an input of 1 gives the coefficient itself.
    last.Out[i] = last.In[i] + (value - last.Out[i]) * coefficients[i];
    last.In[i] = value;
    value = last.Out[i];
  }
  return value;
}

TPolyphase::Stage Flushed(TPolyphase::Stage stage) {
  for (TPolyphase::Branch* branch : {&stage.A, &stage.B}) {
    // When `Out` is reset, `In` must go too, or a bad sample kept there would get back into the
    // recursion.
    if (!FlushDenormalsDouble(branch->Out)) branch->In = {};
  }
  return stage;
}

}  // namespace

// The kernels work on a copy of the stage, which can live in registers.

void PolyphaseUpSse2(TPolyphase::Stage& stage, ConstStereoSpan source, StereoSpan dest) {
  auto [branchA, branchB] = stage;
  for (std::size_t i = 0; i < source.size(); ++i) {
    const WideFrame frame = Widen(source[i]);
    Narrow(AllPass(frame, branchB, kBranchB), dest[2 * i]);
    // Branch A makes the later frame here and takes the earlier one in PolyphaseDownSse2, so both
    // ways its path lags B's by one frame of the higher rate. Swapping the branches in either
    // kernel would change the filter.
    Narrow(AllPass(frame, branchA, kBranchA), dest[2 * i + 1]);
  }
  stage = Flushed({branchA, branchB});
}

void PolyphaseDownSse2(TPolyphase::Stage& stage, ConstStereoSpan source, StereoSpan dest) {
  auto [branchA, branchB] = stage;
  for (std::size_t i = 0; i < dest.size(); ++i) {
    const WideFrame first = AllPass(Widen(source[2 * i]), branchA, kBranchA);
    const WideFrame second = AllPass(Widen(source[2 * i + 1]), branchB, kBranchB);
    Narrow((first + second) * 0.5, dest[i]);
  }
  stage = Flushed({branchA, branchB});
}

constinit PolyphaseKernel PolyphaseUpKernel = PolyphaseUpSse2;
constinit PolyphaseKernel PolyphaseDownKernel = PolyphaseDownSse2;

void TPolyphase::SetStages(int count) {
  stageCount_ = std::clamp(count, 0, kMaxStages);
  Clear();
}

ConstStereoSpan TPolyphase::Upsample(ConstStereoSpan source, StereoSpan dest) {
  dest = dest.first(source.size() * GetFactor());
  for (int i = stageCount_ - 1; i >= 0; --i) {
    // Every stage's output ends where the last one's will, so writing never overtakes reading.
    const StereoSpan doubled = dest.last(source.size() * 2);
    // With 2 stages and 8 frames, stage 1 fills frames 16 to 31 of `dest`, then stage 0 reads
    // those while filling 0 to 31.
    PolyphaseUpKernel(stages_[i], source, doubled);
    source = doubled;
  }
  return source;
}

StereoSpan TPolyphase::Downsample(StereoSpan source, StereoSpan dest) {
  for (int i = stageCount_ - 1; i >= 0; --i) {
    // Halving in place works because frame i is written after frames 2i and 2i + 1 are read. Only
    // stage 0 writes to `dest`.
    const StereoSpan halved = (i == 0 ? dest : source).first(source.size() / 2);
    PolyphaseDownKernel(stages_[i], source, halved);
    source = halved;
  }
  return source;
}

}  // namespace tidewell
