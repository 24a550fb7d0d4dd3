/*
 * Tests TPolyphase in two ways: by the level of a tone and its mirror image after raising and
 * lowering the rate, and bit by bit against a scalar model of one stage. Both directions keep
 * filter state between calls, so up and down are separate objects, and consecutive calls must
 * receive consecutive frames.
 */
#include "core/dsp/polyphase.h"

#include <array>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

namespace tidewell {
namespace {

constexpr int kFrames = 400;

// The level of the sine that makes `cycles` turns in the second half of the frames.
double Level(ConstStereoSpan frames, int cycles) {
  // The first half is left out because the filters are still settling there.
  frames = frames.last(frames.size() / 2);
  const auto count = static_cast<double>(frames.size());
  std::complex<double> sum;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    // Summing against a complex exponential makes the result independent of the tone's phase,
    // which the filters shift. Only the right channel is measured.
    sum += double{frames[i].Right} * std::polar(1.0, 2 * std::numbers::pi * cycles * i / count);
  }
  // A sine of level 1 that makes whole turns sums to count / 2, hence the factor 2.
  return 2 * std::abs(sum) / count;
}

TEST(Polyphase, PassesAToneUpAndDownWithoutItsImage) {
  constexpr int kCycles = 60;  // at 0.3 of the rate
  std::vector<TStereoFrame32> tone(kFrames);
  for (int i = 0; i < kFrames; ++i)
    tone[i].Right = std::sin(4 * std::numbers::pi * kCycles * i / kFrames);

  for (int stages = 0; stages <= 3; ++stages) {
    SCOPED_TRACE(stages);
    TPolyphase up, down;
    up.SetStages(stages);
    down.SetStages(stages);
    std::vector<TStereoFrame32> fast(kFrames << stages), slow(kFrames);
    const ConstStereoSpan raised = up.Upsample(tone, fast);
    ASSERT_EQ(raised.size(), fast.size());
    EXPECT_NEAR(Level(raised, kCycles), 1, 1e-4);
    // Without a stage there is no image to look for.
    if (stages == 0) continue;

    // The first doubling mirrors the tone about half the old rate. The measured half lasts 200 old
    // frames, so 60 turns have their image at 200 - 60 = 140.
    EXPECT_LT(Level(fast, kFrames / 2 - kCycles), 1e-4);
    ASSERT_EQ(down.Downsample(fast, slow).size(), slow.size());
    EXPECT_NEAR(Level(slow, kCycles), 1, 1e-4);
  }
}

// One stage against its sections written out: the coefficients, which branch makes or takes which
// frame, and the state that runs on from one call to the next.
TEST(Polyphase, OneStageIsTwoBranchesOfAllPassSections) {
  struct Section {
    double Coefficient, In = 0, Out = 0;
    double operator()(double x) {
      // The new output needs the previous input and the previous output, so In may be replaced
      // only afterwards.
      Out = In + Coefficient * (x - Out);
      In = x;
      return Out;
    }
  };
  struct Branch {
    std::array<Section, 3> Sections;
    double operator()(double x) {
      // Taken by reference, since a copy would lose the section's state after each sample.
      for (Section& section : Sections) x = section(x);
      return x;
    }
  };
  const auto branchA = [] {
    return Branch{{{{0.1473771136010466}, {0.48246854276970014}, {0.8830050257693731}}}};
  };
  const auto branchB = [] {
    return Branch{{{{0.039151597734460045}, {0.3026468483284934}, {0.6746159185469639}}}};
  };

  std::vector<TStereoFrame32> input(8);
  for (std::size_t i = 0; i < input.size(); ++i) {
    const auto phase = static_cast<double>(i);
    input[i] = {static_cast<float>(0.3 + 0.5 * std::sin(phase)),
                static_cast<float>(-0.2 + 0.6 * std::cos(1.7 * phase))};
  }
  constexpr std::size_t kFirstCall = 3;

  std::vector<TStereoFrame32> raised(2 * input.size());
  TPolyphase up;
  up.SetStages(1);
  const ConstStereoSpan source(input);
  const StereoSpan dest(raised);
  EXPECT_EQ(up.Upsample(source.first(kFirstCall), dest).size(), 2 * kFirstCall);
  // The first call made 6 frames from 3, so the second continues at frame 6 and has to pick up the
  // state left there.
  up.Upsample(source.subspan(kFirstCall), dest.subspan(2 * kFirstCall));

  std::vector<TStereoFrame32> lowered(raised.size() / 2);
  // Downsample gets a copy to work in because raised is still compared below.
  std::vector<TStereoFrame32> work = raised;
  TPolyphase down;
  down.SetStages(1);
  const StereoSpan workSpan(work), loweredSpan(lowered);
  EXPECT_EQ(down.Downsample(workSpan.first(2 * kFirstCall), loweredSpan).size(), kFirstCall);
  down.Downsample(workSpan.subspan(2 * kFirstCall), loweredSpan.subspan(kFirstCall));

  for (float TStereoFrame32::*channel : {&TStereoFrame32::Left, &TStereoFrame32::Right}) {
    Branch upA = branchA(), upB = branchB(), downA = branchA(), downB = branchB();
    for (std::size_t i = 0; i < input.size(); ++i) {
      const double x = input[i].*channel;
      // Going up, branch B makes the even frame and A the odd one. Going down the branches swap,
      // so both frames have passed through A and B before they are averaged. The casts to float
      // between the two directions matter, as the comparison is exact.
      const auto even = static_cast<float>(upB(x));
      const auto odd = static_cast<float>(upA(x));
      ASSERT_EQ(raised[2 * i].*channel, even) << i;
      ASSERT_EQ(raised[2 * i + 1].*channel, odd) << i;
      ASSERT_EQ(lowered[i].*channel, static_cast<float>((downA(even) + downB(odd)) * 0.5)) << i;
    }
  }
}

}  // namespace
}  // namespace tidewell
