#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include <gtest/gtest.h>

#include "core/base/scope_guard.h"
#include "core/dsp/signal_kernels.h"
#include "core/engine/random_edits.h"
#include "support/engine_rig.h"
#include "support/heap_watch.h"

namespace tidewell {
namespace {

using enum ParamKind;

constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Infinite if any sample is not finite.
float Peak(const Audio& audio) {
  float peak = 0;
  for (const auto& [left, right] : audio) {
    if (!std::isfinite(left) || !std::isfinite(right)) return kInfinity;
    peak = std::max({peak, std::abs(left), std::abs(right)});
  }
  return peak;
}

bool Same(const Audio& a, const Audio& b) {
  return std::ranges::equal(
      a, b, [](const auto& x, const auto& y) { return x.Left == y.Left && x.Right == y.Right; });
}

// Two banks in series with everything that holds state switched on.
Patch BusyPatch(bool oversampling) {
  Patch patch = InitialPatch();
  patch.Oversampling = oversampling;
  for (int bank = 0; bank < 2; ++bank) {
    patch.Banks[bank] = {.InFilter = {FilterType::HighPass, 2},
                         .FbFilter = {FilterType::LowPass, 1},
                         .InFilterPost = bank == 0,
                         .GrainDivision = 2,
                         .Enabled = true,
                         .FirstEcho = true};
    patch.Params[ParamIndex(Time, bank)] = 5;
    patch.Params[ParamIndex(ToNext, bank)] = 128;
  }
  return patch;
}

TEST(Robustness, BadInputSamplesCountAsSilenceAndBuffersMayBeShared) {
  for (const bool oversampling : {false, true}) {
    EngineRig clean, poisoned;
    clean.Load(BusyPatch(oversampling));
    poisoned.Load(BusyPatch(oversampling));
    Audio in = Noise(3003);
    Audio bad = in;
    in[0].Left = in[700].Right = in.back().Left = 0;
    bad[0].Left = kNaN;
    bad[700].Right = kInfinity;
    bad.back().Left = -kInfinity;
    EXPECT_TRUE(Same(poisoned.Render(bad), clean.Render(in)));

    const Audio expected = clean.Render(in);
    poisoned.Engine.RenderEffect(in.data(), in.data(), static_cast<int>(in.size()));
    EXPECT_TRUE(Same(in, expected));

    // An output a few frames on from the input overwrites input that the banks have yet to read,
    // unless they sum elsewhere.
    const Audio next = Noise(500, 2);
    Audio shared(next.size() + 5);
    std::ranges::copy(next, shared.begin());
    poisoned.Engine.RenderEffect(shared.data(), shared.data() + 5, static_cast<int>(next.size()));
    EXPECT_TRUE(Same(Audio(shared.begin() + 5, shared.end()), clean.Render(next)));
  }
}

TEST(Robustness, RecoversFromRunawayFeedbackAndOverflow) {
  for (const bool oversampling : {false, true}) {
    Patch patch = BusyPatch(oversampling);
    for (BankSettings& bank : patch.Banks) bank.GrainDivision = 0;  // its phase would differ
    EngineRig rig, fresh;
    rig.Load(patch);
    rig.Set(FbFilterQ, 65536);
    const float loudest = Peak(rig.Render(Noise(100000)));
    EXPECT_GT(loudest, 1e36) << "nothing limits a finite signal";
    EXPECT_LT(loudest, kInfinity);
    EXPECT_LT(Peak(rig.Render(Audio(600, {3e38f, -3e38f}))), kInfinity);

    rig.Set(FbFilterQ, InfoOf(FbFilterQ).Initial);
    rig.Render(Audio(100000));
    fresh.Load(patch);
    fresh.Settle();
    EXPECT_TRUE(Same(rig.Render(Noise(5000)), fresh.Render(Noise(5000))));
  }
}

TEST(Robustness, NonsenseFromTheHostIsIgnored) {
  EngineRig rig, untouched;
  for (const float tempo : {0.0f, -0.0f, -120.0f, kNaN, kInfinity}) rig.Engine.SetTempo(tempo);
  for (const int value : {0, -1, INT_MIN}) {
    rig.Engine.SetSampleRate(value);
    rig.Engine.SetMaxBlock(value);
    TStereoFrame32 frame{1, 1};
    rig.Engine.RenderEffect(&frame, &frame, value);
    EXPECT_EQ(frame.Left, 1);
  }
  EXPECT_TRUE(Same(rig.Render(Noise(20000)), untouched.Render(Noise(20000))));
}

// Until the host gives the block length the lines have no room for input, so a block is silent;
// with a block length but no rate yet, it is at least finite.
TEST(Robustness, SilentUntilTheHostGivesTheBlockLength) {
  const Audio in = Noise(1000);
  EngineRig rig{EngineRig::Unprepared{}};
  EXPECT_EQ(Peak(rig.Render(in)), 0);
  rig.Engine.SetSampleRate(44100);
  EXPECT_EQ(Peak(rig.Render(in)), 0);

  EngineRig rateless{EngineRig::Unprepared{}};
  rateless.Engine.SetMaxBlock(512);
  rateless.Load(BusyPatch(false));
  EXPECT_LT(Peak(rateless.Render(in)), kInfinity);
}

// A long block is one glide: a gain that changes by a little moves evenly across all of it.
TEST(Robustness, TheLongestBlockIsAsLongAsTheHostSays) {
  constexpr int kFrames = 1'000'000;
  EngineRig rig;
  rig.Engine.SetMaxBlock(kFrames);
  rig.Set(Dry, 0);
  rig.Engine.SetDelayMode(0, DelayMode::Off);
  rig.Settle();
  rig.Set(OutVolume, 127);
  const float from = VolumeCurve(128), to = VolumeCurve(127);
  ASSERT_GT(from - to, 1e-3);
  const Audio out = rig.Render(Audio(kFrames, {1, 1}));
  EXPECT_FLOAT_EQ(out[0].Left, from);
  EXPECT_NEAR(out[kFrames / 2].Left, (from + to) / 2, 1e-6);
  EXPECT_NEAR(out[kFrames - 1].Left, to, 1e-6);
}

// A block longer than the host promised goes in pieces of the promised length: taken whole, its
// input would wrap over itself in a delay line sized for the promise.
TEST(Robustness, ABlockLongerThanPromisedGoesInPieces) {
  constexpr int kPromised = 64;
  EngineRig whole, pieces;
  for (EngineRig* rig : {&whole, &pieces}) {
    rig->Engine.SetMaxBlock(kPromised);
    rig->Engine.SetTempoSync(0, false);
    rig->Set(Time, 10);  // 115 frames
    rig->Settle();
  }
  const Audio in = Noise(1000);
  const Audio expected = whole.Render(in);
  Audio out(in.size());
  for (std::size_t done = 0; done < in.size(); done += kPromised) {
    const int length = std::min<int>(kPromised, static_cast<int>(in.size() - done));
    pieces.Engine.RenderEffect(&in[done], &out[done], length);
  }
  EXPECT_TRUE(Same(out, expected));
}

TEST(Robustness, ExtremeRatesBlocksAndTempi) {
  const ScopedValue limit(heapWatch.LargestGranted, 1 << 24);
  for (const int rate : {1, 1'000'000'000, INT_MAX}) {
    for (const float tempo : {1.0f, std::numeric_limits<float>::max()}) {
      EngineRig rig;
      rig.Engine.SetMaxBlock(INT_MAX);
      rig.Engine.SetSampleRate(rate);
      rig.Engine.SetTempo(tempo);
      rig.Load(BusyPatch(true));
      rig.Set(Time, 7680);
      EXPECT_LT(Peak(rig.Render(Noise(1000))), kInfinity);
    }
  }
}

TEST(Robustness, BankWithoutMemoryIsSilentUntilItsNextChange) {
  EngineRig rig;
  rig.Engine.SetGrain(0, 1, 0);
  rig.Engine.SetMaxBlock(8192);
  const Audio in = Noise(20000);
  Audio out(4096);
  Audio longer(in.size(), {1, 1});
  rig.Render(out);  // the scratch grows to this
  {
    const ScopedValue limit(heapWatch.LargestGranted, 0);
    rig.Set(Time, 480);
    rig.Engine.RenderEffect(in.data(), out.data(), static_cast<int>(out.size()));
    // A longer block needs a scratch that cannot grow, and is silent.
    rig.Engine.RenderEffect(in.data(), longer.data(), static_cast<int>(in.size()));
  }
  EXPECT_EQ(rig.LockDepth, 0);
  EXPECT_TRUE(Same(out, Audio(in.begin(), in.begin() + 4096)));
  EXPECT_EQ(Peak(longer), 0);

  rig.Engine.SetGrain(0, 0, 0);
  rig.Set(Time, 480);
  rig.Settle();
  EXPECT_EQ(rig.Render(Impulse(8192))[4725].Left, 0.5);
}

// A processor without SSE2 still runs every bank that needs no filter and no oversampler; a
// block that does need one is silent, since what the missing kernel raises may not reach the host.
TEST(Robustness, WithoutSse2OnlyFilteredOrOversampledBlocksAreSilent) {
  EngineRig rig;
  const Audio in = Noise(256);
  rig.Settle();
  const Audio plain = rig.Render(in);
  ASSERT_GT(Peak(plain), 0);

  SelectSignalKernels({.Fxsave = true, .Sse = true});
  const ScopeExit restore([] { SelectSignalKernels(DetectCpu()); });
  const auto render = [&] {
    rig.Settle();
    return rig.Render(in);
  };
  EXPECT_TRUE(Same(render(), plain));
  rig.Engine.SetFilters(0, {FilterType::LowPass, 0}, false, {});
  EXPECT_EQ(Peak(render()), 0);
  rig.Engine.SetFilters(0, {}, false, {});
  EXPECT_TRUE(Same(render(), plain));
  rig.Engine.SetOversampling(true);
  EXPECT_EQ(Peak(render()), 0);
}

// The scratch grows on the audio thread, once, when a block needs more than any before.
TEST(Robustness, RenderingNeitherAllocatesNorLocksOnceTheScratchHasGrown) {
  RandomEdits random(3);
  EngineRig rig;
  Audio audio = Noise(2000);
  rig.Engine.SetOversampling(true);
  std::size_t grown = heapWatch.Allocations;
  rig.Engine.RenderEffect(audio.data(), audio.data(), 2000);
  EXPECT_GT(heapWatch.Allocations, grown);
  grown = heapWatch.Allocations;
  rig.Engine.RenderEffect(audio.data(), audio.data(), 2000);
  EXPECT_EQ(heapWatch.Allocations, grown);
  for (int i = 0; i < 20; ++i) {
    rig.Load(random.WholePatch());
    const auto before = std::pair(heapWatch.Allocations, rig.LockedSections);
    rig.Engine.RenderEffect(audio.data(), audio.data(), random.Between(1, 2000));
    EXPECT_EQ(std::pair(heapWatch.Allocations, rig.LockedSections), before);
  }
}

TEST(Robustness, DisabledBanksGiveTheirMemoryBack) {
  EngineRig rig;
  const std::size_t before = heapWatch.LiveBytes;
  rig.Engine.SetGrain(1, 1, 0);
  rig.Engine.SetEnabled(1, true);
  EXPECT_GT(heapWatch.LiveBytes, before);
  rig.Engine.SetEnabled(1, false);
  EXPECT_EQ(heapWatch.LiveBytes, before);
}

TEST(Robustness, AnEndingInstanceFreesLinesAndGrainsAndThenItsScratch) {
  // Bank 1 and 2 delay by three steps at 140 beats a minute: 1440 * 44100 * 0.03125 / 140 frames.
  constexpr std::size_t kEcho = 14175;
  constexpr std::size_t kLines = 2 * kEcho * sizeof(TStereoFrame32);
  constexpr std::size_t kWindow = kEcho * sizeof(float);  // one grain for each delay time
  constexpr std::size_t kScratch = 4 * 512 * sizeof(TStereoFrame32);  // four blocks of 512
  EngineRig rig;
  rig.Engine.SetEnabled(1, true);
  rig.Engine.SetGrain(1, 1, 0);
  rig.Settle();

  const std::size_t playing = heapWatch.LiveBytes;
  rig.Engine.FreeSignalBuffers();
  EXPECT_GE(playing - heapWatch.LiveBytes, kLines + kWindow);
  const Audio dryOnly = rig.Render(Impulse(kEcho + 10));
  EXPECT_EQ(dryOnly[0].Left, 1);
  EXPECT_EQ(dryOnly[kEcho].Left, 0);

  const std::size_t unscratched = heapWatch.LiveBytes;
  rig.Engine.FreeScratchBuffer();
  EXPECT_GE(unscratched - heapWatch.LiveBytes, kScratch);
  for (const TStereoFrame32 frame : rig.Render(Impulse(600))) {  // and no endless loop
    ASSERT_EQ(std::pair(frame.Left, frame.Right), std::pair(0.0f, 0.0f));
  }
}

TEST(Robustness, HostsFloatingPointModeNeitherMattersNorChanges) {
  EngineRig rig, usual;
  rig.Load(BusyPatch(true));
  usual.Load(BusyPatch(true));
  Audio audio = Noise(2000);
  audio[5].Left = kInfinity;
  const Audio expected = usual.Render(audio);

  const unsigned strict = (_MM_MASK_MASK & ~_MM_MASK_INVALID) | _MM_ROUND_TOWARD_ZERO;
  const unsigned saved = _mm_getcsr();
  _mm_setcsr(strict);
  const Audio actual = rig.Render(audio);
  const unsigned after = _mm_getcsr();
  _mm_setcsr(saved);
  EXPECT_EQ(after, strict);
  EXPECT_TRUE(Same(actual, expected));
}

}  // namespace
}  // namespace tidewell
