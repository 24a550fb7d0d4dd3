#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "core/dsp/biquad.h"
#include "core/dsp/buffer_kernels.h"
#include "core/dsp/flush.h"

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
  for (const auto& [sample, kept] : cases) {
    const FramePair flushed = FlushDenormals(FramePair{sample, -sample, 1, 0});
    EXPECT_EQ(flushed[0], kept ? sample : 0);
    EXPECT_EQ(flushed[1], kept ? -sample : 0);
    EXPECT_EQ(flushed[2], 1);

    std::array state{WideFrame{sample, -sample}, WideFrame{1, 1}};
    FlushDenormalsDouble(state);
    EXPECT_EQ(state[0][1], kept ? -sample : 0);
    EXPECT_EQ(state[1][0], std::isfinite(sample) ? 1 : 0);
  }
}

TEST(BufferKernels, FindABadSampleAnywhere) {
  std::vector<TStereoFrame32> frames(19, {1, -1});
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
  EXPECT_FALSE(ApplyGainMatrix(run, run, {.Start = kUnityGain}));
  EXPECT_TRUE(ApplyGainMatrix(run, run, {.Start = {1, 2, 3, 4}, .Step = {1, 0, 0, -1}}));
  const TStereoFrame32 expected[] = {{1, 10}, {31, 24}, {32, 23}, {33, 22}, {1, 10}};
  for (std::size_t i = 0; i < frames.size(); ++i) {
    EXPECT_EQ(frames[i].Left, expected[i].Left);
    EXPECT_EQ(frames[i].Right, expected[i].Right);
  }
}

TEST(GlideGain, LandsOnZeroRatherThanNextToIt) {
  float gain = 0x1.000002p-4f;
  EXPECT_EQ(GlideGain(gain, -1, 0x1p-10f, 64), -0x1.000002p-10f);
  EXPECT_EQ(gain, 0);
}

TEST(Biquad, UnknownTypeLeavesTheStageSilent) {
  TBiquadStage stage{.DesignType = static_cast<BiquadType>(5)};
  CalcBiquadCoefficients(stage, 1, 0.5, 0.6, 0.8);
  BiquadState state{};
  TStereoFrame32 frames[] = {{1, 1}};
  BiquadStereo32(stage, 1, state, frames, frames);
  EXPECT_EQ(frames[0].Left, 0);
}

}  // namespace
}  // namespace tidewell
