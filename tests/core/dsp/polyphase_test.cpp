#include "core/dsp/polyphase.h"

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
  frames = frames.last(frames.size() / 2);
  const auto count = static_cast<double>(frames.size());
  std::complex<double> sum;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    sum += double{frames[i].Right} * std::polar(1.0, 2 * std::numbers::pi * cycles * i / count);
  }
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
    if (stages == 0) continue;

    EXPECT_LT(Level(fast, kFrames / 2 - kCycles), 1e-4);
    ASSERT_EQ(down.Downsample(fast, slow).size(), slow.size());
    EXPECT_NEAR(Level(slow, kCycles), 1, 1e-4);
  }
}

}  // namespace
}  // namespace tidewell
