/*
 * Checks the sample-level kernels: flushing, finite checks, gain matrices, glides and biquad
 * filters, most of them against exact values. Filter tests first fill a TBiquadStage through
 * CalcBiquadCoefficients or by hand, then run it with a BiquadState that carries the history from
 * call to call. The kernels chosen by SelectSignalKernels are shared by the whole process, so the
 * test that changes them has to end on the SSE2 choice.
 */
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/dsp/biquad.h"
#include "core/dsp/buffer_kernels.h"
#include "core/dsp/flush.h"
#include "core/dsp/polyphase.h"
#include "core/dsp/signal_kernels.h"

namespace tidewell {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kLargest = std::numeric_limits<float>::max();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(Flush, KeepsExactlyTheFiniteSamplesFromTheThresholdUp) {
  const struct {
    float Sample;
    bool Kept;
  } cases[] = {{0x1p-24f, true},   {std::nextafter(0x1p-24f, 0.0f), false},
               {kLargest, true},   {1e-40f, false},
               {kInfinity, false}, {kNaN, false}};
  // The threshold itself, 2^-24, is kept and the next float below it becomes 0. In the FramePair a
  // bad sample leaves its neighbour 1 alone.
  for (const auto& [sample, kept] : cases) {
    const FramePair flushed = FlushDenormals(FramePair{sample, -sample, 1, 0});
    EXPECT_EQ(flushed[0], kept ? sample : 0);
    EXPECT_EQ(flushed[1], kept ? -sample : 0);
    EXPECT_EQ(flushed[2], 1);

    // The double version treats the state as a whole: an infinity or NaN in the first frame clears
    // the second as well, while a merely tiny value leaves the second at 1.
    std::array state{WideFrame{sample, -sample}, WideFrame{1, 1}};
    FlushDenormalsDouble(state);
    EXPECT_EQ(state[0][1], kept ? -sample : 0);
    EXPECT_EQ(state[1][0], std::isfinite(sample) ? 1 : 0);
  }
}

TEST(BufferKernels, FindABadSampleAnywhere) {
  std::vector<TStereoFrame32> frames(19, {1, -1});
  // Each of the 19 frames carries the NaN in turn, so both full vector groups and the leftover
  // frames are covered. CopyFinite puts 0 in its place, without which the next round's first
  // assertion would fail.
  for (TStereoFrame32& frame : frames) {
    ASSERT_TRUE(IsSurelyFinite(frames));
    frame.Right = kNaN;
    ASSERT_FALSE(IsSurelyFinite(frames));
    CopyFinite(frames, frames);
    ASSERT_EQ(frame.Left, 1);
    ASSERT_EQ(frame.Right, 0);
  }
}

TEST(BufferKernels, RampedMatrixOnAnOddRunTouchesNothingBeyondIt) {
  std::vector<TStereoFrame32> frames(5, {1, 10});
  const StereoSpan run = std::span(frames).subspan(1, 3);
  // Unity gain without a step reports false and leaves the run as it was, which the next call's
  // results depend on.
  EXPECT_FALSE(ApplyGainMatrix(run, run, {.Start = kUnityGain}));
  // The first two gains keep a channel on its side and the last two cross over: the first frame
  // gets 1*1 + 3*10 = 31 on the left and 2*10 + 4*1 = 24 on the right. The steps then raise the
  // left by 1 and lower the right by 1 a frame. Three frames leave one over after a pair, and the
  // outer two frames must stay untouched.
  EXPECT_TRUE(ApplyGainMatrix(run, run, {.Start = {1, 2, 3, 4}, .Step = {1, 0, 0, -1}}));
  const TStereoFrame32 expected[] = {{1, 10}, {31, 24}, {32, 23}, {33, 22}, {1, 10}};
  for (std::size_t i = 0; i < frames.size(); ++i) {
    EXPECT_EQ(frames[i].Left, expected[i].Left);
    EXPECT_EQ(frames[i].Right, expected[i].Right);
  }
}

TEST(GlideGain, LandsOnZeroRatherThanNextToIt) {
  float gain = 0x1.000002p-4f;
  // 64 steps of 2^-10 cover 2^-4 and would leave a rest of 2^-27. The gain takes that rest along
  // and ends at 0, and the returned step is the whole starting gain spread over the 64 frames.
  EXPECT_EQ(GlideGain(gain, -1, 0x1p-10f, 64), -0x1.000002p-10f);
  EXPECT_EQ(gain, 0);
}

TEST(Biquad, UnknownTypeLeavesTheStageSilent) {
  TBiquadStage stage{.DesignType = static_cast<BiquadType>(5)};
  CalcBiquadCoefficients(stage, 1, 0.5, 0.6, 0.8);
  BiquadState state{};
  TStereoFrame32 frames[] = {{1, 1}};
  const StereoSpan all(frames);
  BiquadStereo32(stage, 1, state, all, all);
  EXPECT_EQ(frames[0].Left, 0);
}

// A processor without SSE2 has no filter or oversampler: their first use raises, and the
// selection for a processor with SSE2 brings them back.
TEST(SignalKernels, WithoutSse2TheFilterAndTheOversamplerRaise) {
  const auto expectRaise = [](auto use) {
    try {
      use();
      ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), "Not implemented in 64 bit");
    }
  };
  const TBiquadStage stage{.DesignType = BiquadType::LowPass, .B0 = 1};
  BiquadState state{};
  TPolyphase up, down;
  up.SetStages(1);
  down.SetStages(1);
  std::vector<TStereoFrame32> slow(2, {1, 1}), fast(4);

  // SSE2 comes last on purpose: in the other order the filter and the oversampler would go on
  // raising in the tests that follow.
  for (const bool sse2 : {false, true}) {
    SelectSignalKernels({.Fxsave = true, .Sse = true, .Sse2 = sse2});
    if (sse2) {
      // With B0 alone set to 1 a stage passes its input on, so three of them still put out 1.
      BiquadStereo32(stage, 3, state, slow, slow);
      EXPECT_EQ(slow[1].Left, 1);
      EXPECT_EQ(up.Upsample(slow, fast).size(), 4u);
      EXPECT_EQ(down.Downsample(fast, slow).size(), 2u);
    } else {
      expectRaise([&] { BiquadStereo32(stage, 1, state, slow, slow); });
      expectRaise([&] { up.Upsample(slow, fast); });
      expectRaise([&] { down.Downsample(fast, slow); });
    }
  }
}

// Each shape as the formulas write it, a0 divided out, in the formulas' order of operations.
TEST(Biquad, CoefficientsFollowTheFormulasToTheLastBit) {
  constexpr double kAlpha = 0.37, kSinW = 0.6, kCosW = 0.8;
  // Only the shelves and the peak use a; the other shapes must come out alike for all four values.
  for (const double a : {0.8, 1.0, 1.2599210498948732, 1.9}) {
    SCOPED_TRACE(a);
    const double k = kAlpha * kSinW, e = (a + 1) * kCosW, f = (a - 1) * kCosW;
    // Results are compared for equality, so the reciprocal of a0 is taken once and multiplied in.
    // Dividing each coefficient by a0 could round the last bit differently.
    const double m = 1 / (1 + kAlpha);
    const double low = 1 / (a + f + k + 1), high = 1 / (a - f + k + 1);
    const double peak = 1 / (1 + kAlpha / a);
    const double poles[] = {-2 * kCosW * m, (1 - kAlpha) * m};
    const struct {
      BiquadType Type;
      double B0, B1, B2, A1, A2;
    } cases[] = {
        {BiquadType::LowPass, (1 - kCosW) * m * 0.5, (1 - kCosW) * m, (1 - kCosW) * m * 0.5,
         poles[0], poles[1]},
        {BiquadType::BandPass, kAlpha * m, 0, -kAlpha * m, poles[0], poles[1]},
        {BiquadType::Notch, m, -2 * kCosW * m, m, poles[0], poles[1]},
        {BiquadType::HighPass, (1 + kCosW) * m * 0.5, -(1 + kCosW) * m, (1 + kCosW) * m * 0.5,
         poles[0], poles[1]},
        {BiquadType::LowShelf, a * (a - f + k + 1) * low, 2 * a * (a - e - 1) * low,
         a * (a - f - k + 1) * low, -2 * (a + e - 1) * low, (a + f - k + 1) * low},
        {BiquadType::Peaking, (1 + kAlpha * a) * peak, -2 * kCosW * peak, (1 - kAlpha * a) * peak,
         -2 * kCosW * peak, (1 - kAlpha / a) * peak},
        {BiquadType::HighShelf, a * (a + f + k + 1) * high, -2 * a * (a + e - 1) * high,
         a * (a + f - k + 1) * high, 2 * (a - e - 1) * high, (a - f - k + 1) * high},
    };
    for (const auto& expected : cases) {
      SCOPED_TRACE(static_cast<int>(expected.Type));
      TBiquadStage stage{.DesignType = expected.Type};
      CalcBiquadCoefficients(stage, a, kAlpha, kSinW, kCosW);
      EXPECT_EQ(stage.B0, expected.B0);
      EXPECT_EQ(stage.B1, expected.B1);
      EXPECT_EQ(stage.B2, expected.B2);
      EXPECT_EQ(stage.A1, expected.A1);
      EXPECT_EQ(stage.A2, expected.A2);
    }
  }
  // A peak of unit gain is no filter at all.
  TBiquadStage flat{.DesignType = BiquadType::Peaking};
  // With a = 1 the terms 1 + kAlpha * a and 1 + kAlpha / a are the same number, so numerator and
  // denominator agree.
  CalcBiquadCoefficients(flat, 1, kAlpha, kSinW, kCosW);
  EXPECT_EQ(flat.B0, 1);
  EXPECT_EQ(flat.B1, flat.A1);
  EXPECT_EQ(flat.B2, flat.A2);
}

// The stages of a cascade run interleaved, a few frames apart; each must still see exactly what the
// stage before it put out, and pick up where the last call left off.
TEST(Biquad, CascadeIsTheRecursionStageAfterStage) {
  TBiquadStage stage{.DesignType = BiquadType::Peaking};
  CalcBiquadCoefficients(stage, 1.5, 0.4, 0.6, 0.8);
  std::vector<TStereoFrame32> input(23);
  for (std::size_t i = 0; i < input.size(); ++i) {
    input[i] = {static_cast<float>(std::sin(0.7 * static_cast<double>(i)) + 0.25),
                i % 5 == 0 ? 1.0f : -0.5f};
  }
  for (int stages = 1; stages <= kMaxBiquadStages; ++stages) {
    SCOPED_TRACE(stages);
    std::vector<TStereoFrame32> expected = input;
    // The reference runs one stage over all frames before the next begins, with a fresh history
    // for each stage and channel.
    for (int s = 0; s < stages; ++s) {
      for (float TStereoFrame32::*channel : {&TStereoFrame32::Left, &TStereoFrame32::Right}) {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (TStereoFrame32& frame : expected) {
          const double x = frame.*channel;
          // The history keeps y in double precision, but the next stage reads it back rounded to
          // float; the interleaved kernel has to round at the same place.
          const double y =
              stage.B0 * x + stage.B1 * x1 + stage.B2 * x2 - stage.A1 * y1 - stage.A2 * y2;
          x2 = std::exchange(x1, x);
          y2 = std::exchange(y1, y);
          frame.*channel = static_cast<float>(y);
        }
      }
    }

    std::vector<TStereoFrame32> output = input;
    BiquadState state{};
    const StereoSpan all(output);
    // Runs of 1, 9 and 13 frames share one state, so a call may be shorter than the cascade is
    // deep and must still resume correctly.
    for (const StereoSpan run : {all.first(1), all.subspan(1, 9), all.subspan(10)}) {
      BiquadStereo32(stage, stages, state, run, run);
    }
    for (std::size_t i = 0; i < output.size(); ++i) {
      ASSERT_EQ(output[i].Left, expected[i].Left) << i;
      ASSERT_EQ(output[i].Right, expected[i].Right) << i;
    }
  }
}

}  // namespace
}  // namespace tidewell
