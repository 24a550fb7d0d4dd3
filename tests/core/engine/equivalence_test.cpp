#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "core/engine/random_edits.h"
#include "support/engine_rig.h"
#include "support/scalar_engine.h"

namespace tidewell {
namespace {

constexpr double kMinus80dB = 1e-4;

// Plays the same sound through the engine and through its scalar twin.
struct Twins {
  EngineRig Rig;
  ScalarEngine Scalar;
  double Peak = 0;

  void Both(auto action) {
    action(Rig.Engine);
    action(Scalar);
  }
  void Load(const Patch& patch) {
    Rig.Load(patch);
    Scalar.Load(patch);
  }

  // The largest difference, against the loudest sample so far. The twin is given only what the host
  // promised, so it gets a longer block in pieces.
  double Difference(const Audio& in, int maxBlock) {
    const Audio actual = Rig.Render(in);
    Audio expected(in.size());
    const int length = static_cast<int>(in.size());
    for (int done = 0; done < length; done += maxBlock) {
      Scalar.RenderEffect(&in[done], &expected[done], std::min(maxBlock, length - done));
    }
    double error = 0;
    for (std::size_t i = 0; i < in.size(); ++i) {
      for (const auto channel : {&TStereoFrame32::Left, &TStereoFrame32::Right}) {
        Peak = std::max<double>(Peak, std::abs(expected[i].*channel));
        error = std::max<double>(error, std::abs(expected[i].*channel - actual[i].*channel));
      }
    }
    return error == 0 ? 0 : error / Peak;
  }
};

// Some of these patches oscillate by themselves and magnify any difference in the last place, so
// even a reordered sum can show here.
TEST(Equivalence, RandomPatchesUnderRandomEditsAtAnyBlockLength) {
  constexpr std::array kRates{8000, 22050, 44100, 48000, 96000, 192000};
  constexpr std::array kMaxBlocks{1, 2, 7, 64, 441, 512, 4096};
  constexpr double kRunaway = 1e6;
  for (unsigned seed = 0; seed < 150; ++seed) {
    RandomEdits random(seed);
    const int maxBlock = kMaxBlocks[seed % kMaxBlocks.size()];
    Twins twins;
    twins.Both([&](auto& engine) {
      engine.SetSampleRate(kRates[seed % kRates.size()]);
      engine.SetMaxBlock(maxBlock);
    });
    twins.Load(random.WholePatch());

    for (int done = 0, length = 0; done < 12000 && twins.Peak < kRunaway; done += length) {
      length = random.Between(1, random.OneIn(4) ? 1200 : std::max(maxBlock, 50));
      ASSERT_LT(twins.Difference(Noise(length, done + 1), maxBlock), kMinus80dB)
          << "seed " << seed << ", frame " << done;
      // Every other patch is left alone, to ring for the whole time.
      if (seed % 2 == 1 && random.OneIn(2)) random.Edit(twins.Rig.Engine, twins.Scalar);
      if (seed % 2 == 1 && random.OneIn(60)) twins.Load(random.WholePatch());
    }
  }
}

TEST(Equivalence, LongDelaysAndGrainsAtTheHighestRate) {
  Patch patch = InitialPatch();
  patch.Oversampling = true;
  patch.Params[ParamIndex(ParamKind::Time)] = 7679;  // times the rate, beyond 32 bits
  patch.Params[ParamIndex(ParamKind::TimeOffset)] = 512;
  patch.Banks[0].GrainDivision = 7;
  patch.Banks[0].GrainShape = -100;
  Twins twins;
  twins.Both([](auto& engine) {
    engine.SetSampleRate(192000);
    engine.SetTempo(333);
  });
  twins.Load(patch);
  EXPECT_LT(twins.Difference(Noise(300000), 512), kMinus80dB);
}

TEST(Equivalence, NewInstanceOnceTheHostHasGivenRateAndBlockLength) {
  Twins twins;
  twins.Both([](auto& engine) {
    engine.SetSampleRate(44100);
    engine.SetMaxBlock(512);
  });
  EXPECT_LT(twins.Difference(Noise(44100), 512), kMinus80dB);
}

}  // namespace
}  // namespace tidewell
