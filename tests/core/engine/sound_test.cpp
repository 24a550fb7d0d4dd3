#include <chrono>
#include <cmath>
#include <complex>
#include <map>
#include <numbers>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/engine/bank_filter.h"
#include "core/engine/grain.h"
#include "support/engine_rig.h"

namespace tidewell {
namespace {

using enum ParamKind;
using Echoes = std::map<int, TStereoFrame32>;  // by frame

constexpr int kRate = 38400;  // ten frames to a unit of free time

// The first bank alone and without the dry signal, repeating every 100 frames at half the level.
class Sound : public testing::Test {
 protected:
  Sound() {
    engine.SetSampleRate(kRate);
    rig.Set(Dry, 0);
    for (int bank = 0; bank < kBankCount; ++bank) {
      engine.SetTempoSync(bank, false);
      rig.Set(Time, 10, bank);
    }
  }

  // All frames that are not listed must be silent.
  void ExpectEchoes(const Echoes& echoes, int frames = 350, TStereoFrame32 impulse = {1, 0}) {
    rig.Settle();
    const Audio out = rig.Render(Impulse(frames, impulse));
    for (int i = 0; i < frames; ++i) {
      const TStereoFrame32 expected = echoes.contains(i) ? echoes.at(i) : TStereoFrame32{};
      ASSERT_NEAR(out[i].Left, expected.Left, 1e-6) << "frame " << i;
      ASSERT_NEAR(out[i].Right, expected.Right, 1e-6) << "frame " << i;
    }
  }

  // The gain at each of these frequencies, from the impulse response.
  std::vector<double> Response(std::initializer_list<double> frequencies) {
    rig.Settle();
    const Audio out = rig.Render(Impulse(4096, {1000, 1000}));
    std::vector<double> gains;
    for (const double hertz : frequencies) {
      std::complex<double> sum;
      for (int i = 0; i < std::ssize(out); ++i) {
        sum += out[i].Left / 1000.0 * std::polar(1.0, 2 * std::numbers::pi * hertz * i / kRate);
      }
      gains.push_back(std::abs(sum));
    }
    return gains;
  }

  EngineRig rig;
  DelayEngine& engine = rig.Engine;
};

TEST_F(Sound, DelayModes) {
  ExpectEchoes({{100, {0.5, 0}}, {200, {0.25, 0}}, {300, {0.125, 0}}});
  engine.SetDelayMode(0, DelayMode::Inverted);
  ExpectEchoes({{100, {0, 0.5}}, {200, {0, 0.25}}, {300, {0, 0.125}}});
  engine.SetDelayMode(0, DelayMode::PingPong);
  ExpectEchoes({{100, {0, 0.5}}, {200, {0.25, 0}}, {300, {0, 0.125}}});
  engine.SetFirstEcho(0, true);
  ExpectEchoes({{100, {1, 0}}, {200, {0, 0.5}}, {300, {0.25, 0}}});
  engine.SetDelayMode(0, DelayMode::Off);
  ExpectEchoes({{0, {1, 0}}});
}

TEST_F(Sound, SyncedTimeFollowsTheTempoAndRoundsHalvesToEven) {
  engine.SetSampleRate(44100);
  engine.SetTempoSync(0, true);
  rig.Set(Time, 1440);
  ExpectEchoes({{14175, {0.5, 0}}}, 17000);
  engine.SetTempo(120);
  ExpectEchoes({{16538, {0.5, 0}}}, 17000);
  // However slow: a tenth of a tick at half a beat a minute is 44100 × 0.03125 / 0.5 = 2756.25.
  rig.Set(Time, 1);
  engine.SetTempo(0.5f);
  ExpectEchoes({{2756, {0.5, 0}}}, 3000);
}

TEST_F(Sound, StereoOffsetDelaysOnlyTheFirstEchoOfOneChannel) {
  rig.Set(Time, 1000);
  rig.Set(TimeOffset, -512);  // half a second
  ExpectEchoes({{10000, {0, 0.5}},
                {20000, {0, 0.25}},
                {29200, {0.5, 0}},
                {30000, {0, 0.125}},
                {39200, {0.25, 0}}},
               39500, {1, 1});
  rig.Set(TimeOffset, 256);  // (√1001 − 1) / 2 ms
  ExpectEchoes({{10000, {0.5, 0}}, {10588, {0, 0.5}}}, 11000, {1, 1});
}

TEST_F(Sound, FeedbackVolumeAndSeparation) {
  rig.Set(FbVolume, -128);
  rig.Set(Feedback, 64);
  ExpectEchoes({{100, {-0.5, 0}}, {200, {0.25, 0}}}, 250);
  rig.Set(FbSeparation, 128);
  ExpectEchoes({{100, {-0.25, -0.25}}, {200, {0.125, 0.125}}}, 250);
  rig.Set(FbSeparation, -128);
  ExpectEchoes({{100, {-0.375, 0.125}}}, 150);
}

TEST_F(Sound, PanAndVolume) {
  constexpr float kHalfPower = std::numbers::sqrt2_v<float> / 2;
  engine.SetDelayMode(0, DelayMode::Off);
  rig.Set(OutPan, 128);
  ExpectEchoes({{0, {0, kHalfPower}}});
  rig.Set(OutPan, 0);
  rig.Set(InPan, -128);
  ExpectEchoes({{0, {3 * kHalfPower, 0}}}, 10, {1, 2});
  rig.Set(InPan, 0);
  rig.Set(InVolume, -160);
  rig.Set(Wet, 64);
  const auto level = static_cast<float>((std::pow(11, 1.25) - 1) * (std::sqrt(11) - 1) / 100);
  ExpectEchoes({{0, {-level, 0}}});
}

TEST_F(Sound, SendsAndSolo) {
  for (int bank = 0; bank < 3; ++bank) {
    engine.SetEnabled(bank, true);
    engine.SetFirstEcho(bank, true);
    rig.Set(FbVolume, 0, bank);
    rig.Set(InVolume, bank == 0 ? 128 : 0, bank);
    rig.Set(ToNext, -128, bank);
  }
  ExpectEchoes({{100, {1, 0}}, {200, {-1, 0}}, {300, {1, 0}}});
  engine.SetSoloBank(2);
  rig.Set(OutVolume, 160, 0);
  ExpectEchoes({{300, {1, 0}}});
  engine.SetEnabled(1, false);
  ExpectEchoes({});
}

TEST_F(Sound, GainsGlideAThousandthAFrameAt44100Hz) {
  engine.SetSampleRate(44100);
  engine.SetMaxBlock(100);
  engine.SetDelayMode(0, DelayMode::Off);
  rig.Set(OutVolume, 0);
  rig.Settle();
  rig.Set(OutVolume, 128);
  const Audio ones(1200, {1, 1});
  const Audio up = rig.Render(ones);
  for (int i = 0; i < 1200; ++i) ASSERT_NEAR(up[i].Left, std::min(i / 1000.0, 1.0), 1e-5) << i;
  rig.Set(OutVolume, 0);
  EXPECT_EQ(rig.Render(ones).back().Right, 0);
}

TEST_F(Sound, FilterResponses) {
  // Every sweep is exponential, so the middle of a knob's travel gives a square root.
  const double lowPassHertz = 44100 * ((std::sqrt(1501) - 1) * 0.997 / 1500 + 0.003);
  const double otherHertz = 44100 * ((std::sqrt(1501) - 1) * 0.5999 / 1500 + 0.0001);
  const double resonance = (std::sqrt(2001) - 1) * 49.9 / 2000 + 0.1;
  constexpr double kBoost = 4;  // the square of the knob's 200 %
  const struct {
    FilterType Type;
    double AtZero, AtCutoff, AtNyquist;
  } cases[] = {
      {FilterType::LowPass, 1, resonance, 0}, {FilterType::BandPass, 0, 1, 0},
      {FilterType::Notch, 1, 0, 1},           {FilterType::HighPass, 0, resonance, 1},
      {FilterType::LowShelf, kBoost, 2, 1},   {FilterType::Peaking, 1, kBoost, 1},
      {FilterType::HighShelf, 1, 2, kBoost},
  };
  engine.SetDelayMode(0, DelayMode::Off);
  rig.Set(InFilterFrequency, 32768);
  rig.Set(InFilterQ, 32768);
  rig.Set(InFilterGain, 256);
  for (const auto& expected : cases) {
    for (int mode = 0; mode < 3; ++mode) {
      SCOPED_TRACE(testing::Message() << "type " << int(expected.Type) << ", mode " << mode);
      engine.SetFilters(0, {expected.Type, mode}, false, {});
      const double cutoff = expected.Type == FilterType::LowPass ? lowPassHertz : otherHertz;
      const auto gains = Response({0, cutoff, kRate / 2});
      EXPECT_NEAR(gains[0], expected.AtZero, 1e-3);
      EXPECT_NEAR(gains[1], expected.AtCutoff, 1e-3);
      EXPECT_NEAR(gains[2], expected.AtNyquist, 1e-3);
    }
  }
}

TEST_F(Sound, GrainsStayInStepWithTheDelayTime) {
  engine.SetDelayMode(0, DelayMode::Off);
  engine.SetGrain(0, 3, 0);  // every 33⅓ frames, through a window of 33
  rig.Settle();
  const Audio out = rig.Render(Audio(10050, {1, -1}));
  for (int i = 0; i < 33; ++i) {
    const double level = 0.5 - 0.5 * std::cos(std::numbers::pi * i / 16);
    EXPECT_NEAR(out[i].Left, level, 1e-6);
    EXPECT_NEAR(out[10000 + i].Right, -level, 1e-6);
  }
}

TEST(GrainWindow, ShapesAndShortestLengths) {
  const auto sharp = static_cast<float>((std::sqrt(10001) - 1) / 10000);
  const struct {
    float Shape;
    std::vector<float> Window;
  } cases[] = {{0, {1}},
               {1, {1, 0}},
               {0, {0, 1, 0.5, 0}},
               {0, {0, 0.5, 1, 0.5, 0}},
               {-1, {0, sharp, 1, sharp, 0}},
               {1, {0, 1 - sharp, 1, 1 - sharp, 0}}};
  for (const auto& [shape, expected] : cases) {
    std::vector<float> window(expected.size());
    BuildGrainWindow(window, shape);
    for (std::size_t i = 0; i < window.size(); ++i) EXPECT_NEAR(window[i], expected[i], 1e-6);
  }
}

// Every sample is 0.5 − 0.5 cos φ for its single-precision angle φ, the cosine in double precision,
// bent and rounded once. Unbent, it is never a tiny negative value, whatever the length. The
// lengths are odd and even, short and as long as a grain of a few seconds gets.
TEST(GrainWindow, EverySampleIsTheFormula) {
  for (const int length : {2, 3, 4, 33, 1000, 44101, 192000}) {
    const int peak = (length - 1) / 2;
    const double pi = std::numbers::pi;
    const float rise = peak > 0 ? static_cast<float>(pi / peak) : 0;
    const auto fall = static_cast<float>(pi / (length - peak - 1));
    for (const float shape : {-1.0f, -0.3125f, 0.0f, 0.0078125f, 0.5f, 1.0f}) {
      const auto bend =
          static_cast<float>((std::pow(10001.0, std::abs(shape)) - 1) * (shape < 0 ? -1 : 1));
      const double inverse = bend == 0 ? 0 : 1 / std::abs(double{bend});
      const double growth = std::log(std::abs(double{bend}) + 1);
      std::vector<float> window(length);
      BuildGrainWindow(window, shape);
      for (int i = 0; i < length; ++i) {
        const float angle =
            i < peak ? static_cast<float>(double{rise} * i)
                     : static_cast<float>(static_cast<float>(double{fall} * (i - peak)) + pi);
        double level = 0.5 - 0.5 * std::cos(double{angle});
        if (bend < 0) level = (std::exp(level * growth) - 1) * inverse;
        if (bend > 0) level = 1 - (std::exp((1 - level) * growth) - 1) * inverse;
        ASSERT_EQ(window[i], static_cast<float>(level))
            << "length " << length << ", shape " << shape << ", sample " << i;
        if (shape == 0) {
          ASSERT_GE(window[i], 0);
        }
      }
    }
  }
}

// After a period of seconds shrinks to under a frame, bringing the phase back one period at a time
// would hold the audio thread far longer than a block lasts, and the host would lose the audio.
TEST(Grain, PhaseComesBackWithinTheBlockAfterThePeriodShrinks) {
  Grain grain;
  grain.Set(1e7f, 0);
  Audio frames(1 << 16);
  while (grain.GrainPhase() < 9e6) grain.Process(frames);
  grain.Set(0.6f, 0);
  Audio block(64);
  const auto start = std::chrono::steady_clock::now();
  grain.Process(block);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  EXPECT_LT(took.count(), 64.0 / 44100) << "as long as the block lasts at 44100 Hz";
  EXPECT_LT(grain.GrainPhase(), 2);
}

// A loaded state may hold any shape. Up to ±1233 / 128 the bend fits a float; beyond it would
// overflow and turn every sample to NaN, so it stops at the largest float and the window stays a
// window.
TEST(GrainWindow, ShapesFarBeyondTheKnobsStayFinite) {
  for (const float shape : {1233 / 128.0f, 1234 / 128.0f, 1e30f}) {
    for (const float sign : {-1.0f, 1.0f}) {
      std::vector<float> window(33);
      BuildGrainWindow(window, sign * shape);
      for (const float sample : window) {
        ASSERT_TRUE(std::abs(sample - 0.5f) <= 0.5f + 1e-6f) << sign * shape << ": " << sample;
      }
      EXPECT_NEAR(window[16], 1, 1e-6);
    }
  }
}

// A window starts where the raised cosine is exactly 0, so its first sample is the bend of 0 alone,
// which the formulas give to the last bit: 0 for a sharpening shape, nearly 0 for a filling one.
TEST(GrainWindow, FirstSampleIsTheBendOfZero) {
  for (int knob = -128; knob <= 128; ++knob) {
    const float shape = knob * 0.0078125f;
    const auto bend =
        static_cast<float>((std::pow(10001.0, std::abs(shape)) - 1) * (shape < 0 ? -1 : 1));
    double level = 0;
    if (bend > 0) {
      const double inverse = 1 / double{bend};
      const double growth = std::log(double{bend} + 1);
      level = 1 - (std::exp(growth) - 1) * inverse;
    }
    std::vector<float> window(5);
    BuildGrainWindow(window, shape);
    EXPECT_EQ(window[0], static_cast<float>(level)) << knob;
  }
}

// Both shelves of a two-stage cascade, from the knobs to the coefficients as the formulas give
// them.
TEST(BankFilter, ShelvesFollowTheFormulasToTheLastBit) {
  constexpr FilterKnobs kKnobs{40000, 10000, 200};
  constexpr double kRateRatio = 44100.0 / 48000;
  const float perStage = 1 / 2.0f;
  const auto rise = [](double base, double position) {
    return double{static_cast<float>(std::exp(position * std::log(base)) - 1)};
  };
  const double fraction = rise(1501, kKnobs.Frequency / 65536.0) * 0.00039993334212340415 + 0.0001;
  const double angle = fraction * 2 * std::numbers::pi * kRateRatio;
  const double slope = rise(3, 1 - kKnobs.Q / 65536.0) * 0.44999998807907104 + 0.1;
  const double gain =
      std::pow(rise(1.1111111640930176, kKnobs.Gain * 0.0078125f) * 8.1 + 0.1, double{perStage});
  const double alpha = std::sqrt(gain) * std::sqrt((gain + 1 / gain) * (1 / slope - 1) + 2);
  for (const auto& [type, design] : {std::pair{FilterType::LowShelf, BiquadType::LowShelf},
                                     std::pair{FilterType::HighShelf, BiquadType::HighShelf}}) {
    SCOPED_TRACE(static_cast<int>(type));
    TBiquadStage expected{.DesignType = design};
    CalcBiquadCoefficients(expected, gain, alpha, std::sin(angle), std::cos(angle));
    const TBiquadStage stage = DesignBankFilter({type, 1}, kKnobs, kRateRatio);
    EXPECT_EQ(stage.DesignType, design);
    EXPECT_EQ(stage.B0, expected.B0);
    EXPECT_EQ(stage.B1, expected.B1);
    EXPECT_EQ(stage.B2, expected.B2);
    EXPECT_EQ(stage.A1, expected.A1);
    EXPECT_EQ(stage.A2, expected.A2);
  }
}

// At the top of its sweep every type stops at the angle of 20 kHz at 44100 Hz, whatever the rate.
TEST(BankFilter, FrequencyStopsShortOfHalfTheRate) {
  constexpr FilterKnobs kKnobs{65536, 30000, 200};
  constexpr double kTopAngle = 2.849517146113191;
  for (int type = 1; type < kFilterTypeCount; ++type) {
    SCOPED_TRACE(type);
    const FilterSettings settings{static_cast<FilterType>(type), 0};
    const TBiquadStage at44100 = DesignBankFilter(settings, kKnobs, 1);
    const TBiquadStage at48000 = DesignBankFilter(settings, kKnobs, 44100.0 / 48000);
    EXPECT_EQ(at44100.B0, at48000.B0);
    EXPECT_EQ(at44100.A1, at48000.A1);
    EXPECT_EQ(at44100.A2, at48000.A2);
    if (settings.Type != FilterType::LowPass) continue;
    const double q = static_cast<float>(std::exp(kKnobs.Q / 65536.0 * std::log(2001.0)) - 1) *
                         0.024950001388788223 +
                     0.1;
    TBiquadStage expected{.DesignType = BiquadType::LowPass};
    CalcBiquadCoefficients(expected, 0, std::sin(kTopAngle) * 0.5 / q, std::sin(kTopAngle),
                           std::cos(kTopAngle));
    EXPECT_EQ(at44100.B0, expected.B0);
    EXPECT_EQ(at44100.A1, expected.A1);
    EXPECT_EQ(at44100.A2, expected.A2);
  }
}

TEST_F(Sound, OversamplingKeepsLevelsAndTimesWhetherChosenOrForced) {
  rig.Set(FbVolume, 0);
  engine.SetFirstEcho(0, true);
  const StateRecord plain = engine.SaveState();
  engine.SetForcedOversampling(true);
  EXPECT_EQ(engine.SaveState(), plain);
  for (const double gain : Response({0, 1000, 15000})) EXPECT_NEAR(gain, 1, 1e-3);
  rig.Settle();
  const Audio forced = rig.Render(Impulse(200));
  EXPECT_EQ(forced[99].Left, 0);
  EXPECT_GT(forced[103].Left, 0.4);  // the filters add about three frames

  engine.SetForcedOversampling(false);
  engine.SetOversampling(true);
  const Audio chosen = rig.Render(Impulse(200));
  for (int i = 0; i < 200; ++i) ASSERT_EQ(chosen[i].Left, forced[i].Left);
}

}  // namespace
}  // namespace tidewell
