/*
 * Renders eight delay banks in a chain and mixes them in plain loops over interleaved stereo
 * floats. Setters store into patch_ and refresh what is derived from it: Recompute rebuilds
 * filters, delay line and grain window by flag, and Reset clears their running state. RenderEffect
 * doubles the rate if asked, scales the dry signal into sum_ and has RenderBank add the enabled
 * banks in order, with work_ as a bank's signal and prev_ as that of the bank before. The buffers
 * are sized from maxBlock_, so RenderEffect must not be given a longer block.
 */
#include "support/scalar_engine.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

namespace tidewell {
namespace {

using Gains = ScalarEngine::Gains;
using std::numbers::pi;

// Magnitudes below this become zero, so that decaying filters and echoes come to rest instead of
// fading through ever smaller numbers.
constexpr float kTiny = 5.9604645e-8f;
// One bit for each part of a bank, to be combined by the caller. kGains matters to Reset alone;
// Recompute passes over it.
constexpr int kDelay = 1, kInFilter = 2, kFbFilter = 4, kGrain = 8, kGains = 16, kAll = 31;

int Nearest(double value) { return static_cast<int>(std::lrint(value)); }

template <class Real>
void Flush(Real& value) {
  if (std::abs(value) < kTiny) value = 0;
}

// Gives (11^level - 1) / 10 and keeps the sign, so a negative value inverts the phase. 64 gives
// (3.317 - 1) * 0.1, about 0.23; 128 takes the branch for exactly 1, free of rounding.
float Curve(int value) {
  const float level = std::abs(value) * 0.0078125f;
  const float gain =
      level == 1 ? 1 : (std::exp(double{level} * static_cast<float>(std::log(11.0))) - 1) * 0.1;
  return value < 0 ? -gain : gain;
}

// Entries one and three add up to `left`, two and four to `right`, so what crosses over is taken
// from the output's own channel. With pan 1 and volume 1, left is 0, right 1.414 and toRight 1:
// the right output gets 0.707 of both channels.
Gains PanGains(float pan, float volume, float separation) {
  if (pan == 0 && separation == 0) return {volume, volume, 0, 0};
  // Has to come before the divisions by volume.
  if (volume == 0) return {};
  const float left = std::cos((pan + 1.0) * pi / 4) * (volume * std::sqrt(2.0f));
  const float right = std::sin((pan + 1.0) * pi / 4) * (volume * std::sqrt(2.0f));
  float toLeft = 0, toRight = 0;
  if (pan > 0) toRight = 1 - left / volume;
  if (pan < 0) toLeft = 1 - right / volume;
  if (separation != 0) {
    // Positive separation follows (5^s - 1) / 4 and blends the channels, to mono at 1. Negative
    // separation makes the cross gains negative: -1 at centre pan gives 1.5 and -0.5.
    const float extra =
        separation > 0 ? (std::exp(separation * std::log(5.0)) - 1) * 0.25 : separation;
    toLeft = std::min(toLeft + extra, 1.0f);
    toRight = std::min(toRight + extra, 1.0f);
  }
  return {left * (1 - toLeft * 0.5f), right * (1 - toRight * 0.5f), left * toLeft * 0.5f,
          right * toRight * 0.5f};
}

// Glides the matrix over the run while it sets, or adds to, `dest`.
template <bool kAdd>
void RunMatrix(ScalarEngine::Matrix& matrix, float maxStep, const float* source, float* dest,
               int frames) {
  const Gains start = matrix.Current;
  Gains step{};
  for (int i = 0; i < 4; ++i) {
    // Current ends as the gain that the next run starts with. From 0 to 1 over 512 frames takes
    // steps of 0.00195; with a maxStep of 0.001 this run ends at 0.512 and the next one, needing
    // 0.00095, arrives.
    step[i] = (matrix.Target[i] - start[i]) / frames;
    matrix.Current[i] = matrix.Target[i];
    if (std::abs(step[i]) <= maxStep) continue;
    step[i] = step[i] > 0 ? maxStep : -maxStep;
    matrix.Current[i] = start[i] + step[i] * frames;
    if (std::abs(matrix.Current[i]) >= kTiny) continue;
    matrix.Current[i] = 0;
    step[i] = (0 - start[i]) / frames;
  }
  for (int i = 0; i < frames; ++i) {
    // Both inputs are read before either output is written, which lets RenderDelay pass one buffer
    // as source and dest.
    const float left = source[2 * i], right = source[2 * i + 1];
    const float outLeft = left * (start[0] + i * step[0]) + right * (start[2] + i * step[2]);
    const float outRight = right * (start[1] + i * step[1]) + left * (start[3] + i * step[3]);
    dest[2 * i] = kAdd ? dest[2 * i] + outLeft : outLeft;
    dest[2 * i + 1] = kAdd ? dest[2 * i + 1] + outRight : outRight;
  }
}

double Rise(double base, double position) {
  return static_cast<float>(std::exp(position * std::log(base)) - 1);
}

// The scales passed in make the curve meet `high` at 1: for base 2001, 2000 * 0.02495 + 0.1 is 50.
double Swept(double position, double base, double scale, double low, double high) {
  return position <= 0 ? low : position >= 1 ? high : Rise(base, position) * scale + low;
}

void DesignPassOrNotch(ScalarEngine::Filter& filter, FilterType type, double knob, double angle) {
  const double sin = std::sin(angle), cos = std::cos(angle);
  // Stages in series multiply, so the Q of a pass filter is taken to the power 1 / Stages: 0.1
  // over two stages is 0.316 in each. Band passes in series narrow the band and notches widen it,
  // so their width is multiplied or divided by the number of stages.
  const float inverse = 1.0f / filter.Stages;
  double alpha;
  if (type == FilterType::LowPass || type == FilterType::HighPass) {
    alpha = sin * 0.5 / std::pow(Swept(knob, 2001, 0.024950001388788223, 0.1, 50), inverse);
  } else {
    const float factor = type == FilterType::Notch ? inverse : filter.Stages;
    alpha = sin * std::sinh(Swept(knob, 101, 0.11989999562501907, 0.01, 12) * factor * angle / sin);
  }
  const double norm = 1 / (1 + alpha);
  filter.A1 = -2 * cos * norm;
  filter.A2 = (1 - alpha) * norm;
  if (type == FilterType::LowPass) {
    filter.B1 = (1 - cos) * norm;
    filter.B0 = filter.B2 = filter.B1 * 0.5;
  } else if (type == FilterType::HighPass) {
    filter.B1 = -(1 + cos) * norm;
    filter.B0 = filter.B2 = filter.B1 * -0.5;
  } else if (type == FilterType::BandPass) {
    filter.B0 = alpha * norm;
    filter.B1 = 0;
    filter.B2 = -filter.B0;
  } else {
    filter.B0 = filter.B2 = norm;
    filter.B1 = filter.A1;
  }
}

// Q falls from 100 to 0.1 as the knob goes from 0 to 1. The level at the centre is gain squared; a
// gain of 1 makes the B and A values equal, which passes the signal unchanged.
void DesignPeak(ScalarEngine::Filter& filter, double knob, double gain, double angle) {
  const double alpha =
      std::sin(angle) / (2 * Swept(1 - knob, 2001, 0.049949999898672104, 0.1, 100));
  const double norm = 1 / (1 + alpha / gain);
  filter.A1 = filter.B1 = -2 * std::cos(angle) * norm;
  filter.A2 = (1 - alpha / gain) * norm;
  filter.B0 = (1 + alpha * gain) * norm;
  filter.B2 = (1 - alpha * gain) * norm;
}

void DesignShelf(ScalarEngine::Filter& filter, bool low, double knob, double gain, double angle) {
  const double slope = Swept(1 - knob, 3, 0.44999998807907104, 0.1, 1);
  const double width =
      std::sqrt(gain) * std::sqrt((gain + 1 / gain) * (1 / slope - 1) + 2) * std::sin(angle);
  const double plus = (gain + 1) * std::cos(angle), minus = (gain - 1) * std::cos(angle);
  if (low) {
    const double norm = 1 / (gain + minus + width + 1);
    filter.A1 = -2 * (gain + plus - 1) * norm;
    filter.A2 = (gain + minus - width + 1) * norm;
    filter.B0 = gain * (gain - minus + width + 1) * norm;
    filter.B1 = 2 * gain * (gain - plus - 1) * norm;
    filter.B2 = gain * (gain - minus - width + 1) * norm;
  } else {
    const double norm = 1 / (gain - minus + width + 1);
    filter.A1 = 2 * (gain - plus - 1) * norm;
    filter.A2 = (gain - minus - width + 1) * norm;
    filter.B0 = gain * (gain + minus + width + 1) * norm;
    filter.B1 = -2 * gain * (gain + plus - 1) * norm;
    filter.B2 = gain * (gain + minus - width + 1) * norm;
  }
}

// `knobs` points at the frequency, Q and gain parameters.
void Design(ScalarEngine::Filter& filter, FilterSettings settings, const int* knobs, int rate) {
  using enum FilterType;
  const FilterType type = settings.Type;
  // With no stages RunFilter does nothing, so the old coefficients can stay.
  filter.Stages = type == Off ? 0 : settings.Mode + 1;
  if (type == Off) return;
  const double rise = Rise(1501, knobs[0] / 65536.0), knob = knobs[1] / 65536.0;
  // The frequency as a fraction of 44100 Hz. A low pass with its knob at half gets 37.74 *
  // 0.000665 + 0.003 = 0.0281, or 1239 Hz.
  const double fraction =
      type == LowPass
          ? rise * 0.0006646666442975402 + 0.003
          : std::min(rise * 0.00039993334212340415, type == HighPass ? 0.6001 : 1.0001) + 0.0001;
  // Scaling by 44100 / rate keeps the frequency the same in Hz when oversampling doubles the rate,
  // and the cap stays below pi, which is half the rate.
  const double angle = std::min(fraction * 2 * pi * (44100.0 / rate), 2.849517146113191);
  const double gain =
      std::pow(Rise(1.1111111640930176, knobs[2] * 0.0078125f) * 8.1 + 0.1, 1.0f / filter.Stages);
  if (type == Peaking) {
    DesignPeak(filter, knob, gain, angle);
  } else if (type == LowShelf || type == HighShelf) {
    DesignShelf(filter, type == LowShelf, knob, gain, angle);
  } else {
    DesignPassOrNotch(filter, type, knob, angle);
  }
}

// State carries the last two inputs and outputs from run to run, so RenderDelay can cut a block
// into pieces without a break in the sound.
void RunFilter(ScalarEngine::Filter& filter, float* samples, int frames) {
  for (int stage = 0; stage < filter.Stages; ++stage) {
    for (int channel = 0; channel < 2; ++channel) {
      auto& state = filter.State[stage][channel];
      auto [x1, x2, y1, y2] = state;
      for (int i = channel; i < 2 * frames; i += 2) {
        const double x0 = samples[i];
        const double y0 =
            filter.B0 * x0 + filter.B1 * x1 + filter.B2 * x2 - filter.A1 * y1 - filter.A2 * y2;
        samples[i] = y0;
        x2 = x1, x1 = x0, y2 = y1, y1 = y0;
      }
      state[0] = x1, state[1] = x2, state[2] = y1, state[3] = y2;
      for (double& value : state) Flush(value);
    }
  }
}

std::vector<float> GrainWindow(int length, float shape) {
  // Length 0 gives an empty window, which RenderBank takes as no grain; length 1 would divide by
  // zero below.
  if (length <= 1) return std::vector<float>(length, 1);
  const int peak = (length - 1) / 2;
  // The sides have their own rates because they can differ in length: 5 gives 0, 0.5, 1, 0.5, 0,
  // and 4 gives 0, 1, 0.5, 0.
  const float rise = peak > 0 ? pi / peak : 0, fall = pi / (length - peak - 1);
  // Shape 0 leaves the cosine as it is. At -1 or 1 a level of 0.5 moves to about 0.01 or 0.99,
  // while 0 and 1 stay put.
  const float bend = (std::pow(10001.0, std::abs(shape)) - 1) * (shape < 0 ? -1 : 1);
  const double growth = std::log(std::abs(bend) + 1.0);
  std::vector<float> window(length);
  for (int i = 0; i < length; ++i) {
    const float phase = i < peak ? rise * i : fall * (i - peak) + pi;
    double level = 0.5 - 0.5 * std::cos(double{phase});
    if (bend < 0) level = (std::exp(level * growth) - 1) / -bend;
    if (bend > 0) level = 1 - (std::exp((1 - level) * growth) - 1) / bend;
    window[i] = level;
  }
  return window;
}

constexpr int kBranchA = 0, kBranchB = 3;

// Three first-order all-pass sections in a chain. They shift the phase and keep the level; the
// filtering comes from combining the two branches.
double RunBranch(ScalarEngine::HalfBand& filter, int channel, int branch, double value) {
  constexpr double kCoefficients[] = {0.1473771136010466, 0.48246854276970014,
                                      0.8830050257693731, 0.039151597734460045,
                                      0.3026468483284934, 0.6746159185469639};
  for (int i = branch; i < branch + 3; ++i) {
    const double out = filter.In[channel][i] + kCoefficients[i] * (value - filter.Out[channel][i]);
    filter.In[channel][i] = value;
    value = filter.Out[channel][i] = out;
  }
  return value;
}

// A sample becomes two, the first from branch B and the second from A. Downsample feeds the first
// of a pair to A and the second to B, so with nothing in between, both halves have passed both
// branches, agree, and average to the full level.
void Upsample(ScalarEngine::HalfBand& filter, const float* source, float* dest, int length) {
  for (int channel = 0; channel < 2; ++channel) {
    for (int i = 0; i < length; ++i) {
      dest[4 * i + channel] = RunBranch(filter, channel, kBranchB, source[2 * i + channel]);
      dest[4 * i + 2 + channel] = RunBranch(filter, channel, kBranchA, source[2 * i + channel]);
    }
    for (double& value : filter.Out[channel]) Flush(value);
  }
}

void Downsample(ScalarEngine::HalfBand& filter, const float* source, float* dest, int length) {
  for (int channel = 0; channel < 2; ++channel) {
    for (int i = 0; i < length; ++i) {
      dest[2 * i + channel] = (RunBranch(filter, channel, kBranchA, source[4 * i + channel]) +
                               RunBranch(filter, channel, kBranchB, source[4 * i + 2 + channel])) *
                              0.5;
    }
    for (double& value : filter.Out[channel]) Flush(value);
  }
}

}  // namespace

ScalarEngine::ScalarEngine() {
  // The values of a bank from kind 4 to kind 19. With 131 parameters the last bank stops at kind
  // 18 and has no level for sending on.
  constexpr int kBankValues[] = {0,    128, 33145, 17500, 0, 0, 64,  0,
                                 1440, 0,   33145, 17500, 0, 0, 128, 0};
  Patch patch;
  for (int i = 0; i < 131; ++i) patch.Params[i] = i < 4 ? 128 : kBankValues[(i - 4) % 16];
  patch.Banks[0].Enabled = true;
  Load(patch);
}

void ScalarEngine::SetSampleRate(int rate) {
  hostRate_ = rate;
  SetupOversampling();
}

void ScalarEngine::SetMaxBlock(int frames) {
  maxBlock_ = frames;
  Restart();
}

void ScalarEngine::SetTempo(float beatsPerMinute) {
  tempo_ = beatsPerMinute;
  for (int bank = 0; bank < 8; ++bank) Recompute(bank, kDelay | kGrain);
}

void ScalarEngine::SetForcedOversampling(bool forced) {
  forced_ = forced;
  SetupOversampling();
}

void ScalarEngine::ResetAllBanks() {
  for (int bank = 0; bank < 8; ++bank) Reset(bank, kAll);
}

void ScalarEngine::SetParameter(int index, int value) {
  patch_.Params[index] = value;
  if (index == 0) dry_ = Curve(value);
  if (index == 1) wet_ = Curve(value);
  if (index == 2) input_ = Curve(value);
  if (index < 4) return;
  // Splits the index into bank and kind, the reverse of Param(): 37 gives bank 2 and kind 5. Kinds
  // 4, 9 and 17 have no case because rendering reads them from patch_, as it does global parameter
  // 3.
  const int number = (index - 4) / 16;
  Bank& bank = banks_[number];
  switch (index - 16 * number) {
    case 5: bank.InVolume = Curve(value); break;
    case 6 ... 8: Recompute(number, kInFilter); break;
    case 10 ... 11:
      bank.FbVolume = Param(number, 10) / 128.0f;
      // At -128 the matrix doubles a signal of opposite sides at centre pan (1.5 + 0.5), and
      // halving the volume makes up for it.
      if (Param(number, 11) < 0) bank.FbVolume *= Param(number, 11) / 128.0f * 0.5f + 1;
      break;
    case 12: Recompute(number, kDelay | kGrain); break;
    case 13:
      // In hundredths of a millisecond: 256 gives 30.64 * 50 = 1532, or 15.3 ms. The sign is left
      // to RecomputeDelay, which picks the later channel by it.
      bank.StereoOffset = (std::exp(std::abs(value) / 512.0 * std::log(1001.0)) - 1) * 50;
      Recompute(number, kDelay);
      break;
    case 14 ... 16: Recompute(number, kFbFilter); break;
    case 18:
      // A solo elsewhere takes the bank out of the mix, but it still renders and sends to the next
      // bank.
      bank.OutVolume = patch_.SoloBank < 0 || patch_.SoloBank == number ? Curve(value) : 0;
      break;
    case 19: bank.ToNext = Curve(value); break;
  }
}

void ScalarEngine::Load(const Patch& patch) {
  patch_ = patch;
  SetupOversampling();
  for (int i = 0; i < 131; ++i) SetParameter(i, patch_.Params[i]);
}

void ScalarEngine::SetEnabled(int bank, bool enabled) {
  patch_.Banks[bank].Enabled = enabled;
  Reset(bank, kAll);
  Recompute(bank, kDelay | kGrain);
}

void ScalarEngine::SetFilters(int bank, FilterSettings inFilter, bool inFilterPost,
                              FilterSettings fbFilter) {
  patch_.Banks[bank].InFilter = inFilter;
  patch_.Banks[bank].InFilterPost = inFilterPost;
  patch_.Banks[bank].FbFilter = fbFilter;
  Recompute(bank, kInFilter | kFbFilter);
  // The state comes from the old coefficients and would ring on through the new ones.
  Reset(bank, kInFilter | kFbFilter);
}

void ScalarEngine::SetDelayMode(int bank, DelayMode mode) {
  patch_.Banks[bank].FbMode = mode;
  Recompute(bank, kDelay);
}

void ScalarEngine::SetTempoSync(int bank, bool synced) {
  patch_.Banks[bank].TempoSync = synced;
  Recompute(bank, kDelay | kGrain);
}

void ScalarEngine::SetFirstEcho(int bank, bool untouched) {
  patch_.Banks[bank].FirstEcho = untouched;
}

void ScalarEngine::SetGrain(int bank, int division, int shape) {
  patch_.Banks[bank].GrainDivision = division;
  patch_.Banks[bank].GrainShape = shape;
  Recompute(bank, kGrain);
}

void ScalarEngine::SetSoloBank(int bank) {
  patch_.SoloBank = bank;
  for (int i = 0; i < 8; ++i) SetParameter(16 * i + 18, Param(i, 18));
}

void ScalarEngine::SetOversampling(bool on) {
  patch_.Oversampling = on;
  SetupOversampling();
}

void ScalarEngine::SetupOversampling() {
  factor_ = forced_ || patch_.Oversampling ? 2 : 1;
  rate_ = hostRate_ * factor_;
  // A gain may move 0.001 a sample at 44100 and half that at 88200, so a glide lasts the same time
  // at both.
  maxStep_ = 44100.0 / rate_ * 0.001;
  up_ = down_ = {};
  Restart();
}

void ScalarEngine::Restart() {
  for (auto* buffer : {&in_, &sum_, &work_, &prev_}) buffer->resize(2 * maxBlock_ * factor_);
  for (int bank = 0; bank < 8; ++bank) Recompute(bank, kAll);
  ResetAllBanks();
}

void ScalarEngine::Recompute(int number, int flags) {
  Bank& bank = banks_[number];
  const BankSettings& settings = patch_.Banks[number];
  const int* params = &patch_.Params[16 * number];
  // Goes first, because the grain period is cut from the DelaySamples that it sets.
  if (flags & kDelay) RecomputeDelay(number);
  if (flags & kInFilter) Design(bank.InFilter, settings.InFilter, params + 6, rate_);
  if (flags & kFbFilter) Design(bank.FbFilter, settings.FbFilter, params + 14, rate_);
  if (flags & kGrain) {
    const bool on = settings.Enabled && settings.GrainDivision > 0;
    bank.GrainPeriod = on ? bank.DelaySamples / settings.GrainDivision : 0;
    bank.Window = GrainWindow(Nearest(bank.GrainPeriod), settings.GrainShape * 0.0078125f);
  }
}

void ScalarEngine::RecomputeDelay(int number) {
  Bank& bank = banks_[number];
  const BankSettings& settings = patch_.Banks[number];
  const int offset = Nearest(bank.StereoOffset * rate_ / 100000.0f);
  const float time = std::int64_t{Param(number, 12)} * rate_;
  // Synced, 1920 units are a beat: 1440 at a tempo of 140 is 14175 samples at 44100. Unsynced,
  // time runs as at a tempo of 120, so 1440 is 0.375 s.
  bank.DelaySamples = settings.TempoSync ? time * 0.03125f / tempo_ : time / 3840;
  if (!settings.Enabled || settings.FbMode == DelayMode::Off) return bank.Line.clear();

  const int delay = std::max(Nearest(bank.DelaySamples), 1);
  // RenderDelay queues a whole block before it reads, so the line has to hold delay, offset and
  // block together; a shorter one would wrap on to echoes not yet due.
  const std::size_t size = 2 * (maxBlock_ * factor_ + offset + delay);
  // An unchanged size keeps the echoes under way. Read and Write later advance together, so the
  // distance set here stays the delay, and being at least 1 it keeps them apart.
  if (size != bank.Line.size()) {
    bank.Line.assign(size, 0);
    bank.Read = 0;
    bank.Write = delay;
  }
  bank.WriteOffset[0] = Param(number, 13) > 0 ? 0 : offset;
  bank.WriteOffset[1] = Param(number, 13) > 0 ? offset : 0;
}

void ScalarEngine::Reset(int number, int flags) {
  Bank& bank = banks_[number];
  if (flags & kDelay) std::ranges::fill(bank.Line, 0);
  if (flags & kInFilter) std::memset(bank.InFilter.State, 0, sizeof bank.InFilter.State);
  if (flags & kFbFilter) std::memset(bank.FbFilter.State, 0, sizeof bank.FbFilter.State);
  if (flags & kGrain) bank.GrainPhase = 0;
  if (flags & kGains) {
    for (Matrix* gain : {&bank.InGain, &bank.OutGain, &bank.FbMatrix}) gain->Current = gain->Target;
  }
}

void ScalarEngine::RenderEffect(const TStereoFrame32* source, TStereoFrame32* dest, int length) {
  const int frames = length * factor_;
  const auto* in = reinterpret_cast<const float*>(source);
  if (factor_ > 1) {
    Upsample(up_, in, in_.data(), length);
    in = in_.data();
  }
  for (int i = 0; i < 2 * frames; ++i) sum_[i] = in[i] * dry_;
  float send = 0;
  for (int bank = 0; bank < 8; ++bank) {
    if (patch_.Banks[bank].Enabled) RenderBank(bank, in, send, frames);
    // A disabled bank sends nothing, so prev_ is used just when it holds the bank directly before.
    send = patch_.Banks[bank].Enabled ? banks_[bank].ToNext : 0;
  }
  if (factor_ > 1) {
    Downsample(down_, sum_.data(), reinterpret_cast<float*>(dest), length);
  } else {
    std::memcpy(dest, sum_.data(), length * sizeof *dest);
  }
}

void ScalarEngine::RenderBank(int number, const float* in, float send, int frames) {
  Bank& bank = banks_[number];
  const bool post = patch_.Banks[number].InFilterPost;
  bank.InGain.Target = PanGains(Param(number, 4) / 128.0f, bank.InVolume * input_, 0);
  RunMatrix<false>(bank.InGain, maxStep_, in, work_.data(), frames);
  // prev_ was kept ahead of its bank's output gain, so that bank's output volume, pan and solo do
  // not touch the send.
  if (send != 0) {
    for (int i = 0; i < 2 * frames; ++i) work_[i] += prev_[i] * send;
  }
  if (!post) RunFilter(bank.InFilter, work_.data(), frames);
  if (!bank.Line.empty()) RenderDelay(number, frames);
  if (!bank.Window.empty()) RenderGrain(bank, frames);
  if (post) RunFilter(bank.InFilter, work_.data(), frames);
  bank.OutGain.Target = PanGains(Param(number, 17) / 128.0f, bank.OutVolume * wet_, 0);
  RunMatrix<true>(bank.OutGain, maxStep_, work_.data(), sum_.data(), frames);
  work_.swap(prev_);
}

void ScalarEngine::RenderDelay(int number, int frames) {
  Bank& bank = banks_[number];
  const BankSettings& settings = patch_.Banks[number];
  float* const line = bank.Line.data();
  const int size = bank.Line.size() / 2;
  const auto next = [size](int position) { return position + 1 == size ? 0 : position + 1; };
  for (int channel = 0; channel < 2; ++channel) {
    // The whole input is queued first, since the loop below overwrites work_ with the echoes.
    int at = (bank.Write + bank.WriteOffset[channel]) % size;
    for (int i = 0; i < frames; ++i, at = next(at))
      line[2 * at + channel] += work_[2 * i + channel];
  }
  bank.FbMatrix.Target = PanGains(Param(number, 9) / 128.0f, bank.FbVolume * (Param(0, 3) / 128.0f),
                                  Param(number, 11) / 128.0f);
  // Reversal trades the direct gains for the cross gains, so an echo changes sides on each pass.
  if (settings.FbMode == DelayMode::PingPong) std::ranges::reverse(bank.FbMatrix.Target);

  for (int done = 0, run; done < frames; done += run) {
    // A run stops at Write or at the line's end, so it is one contiguous piece and needs no
    // feedback made within itself. With Read at 0, a delay of 100 and no offset, a block of 512
    // takes five runs of 100 and one of 12.
    run = std::min((bank.Write > bank.Read ? bank.Write : size) - bank.Read, frames - done);
    float* const due = line + 2 * bank.Read;
    float* const out = &work_[2 * done];
    // Copied here, an echo is heard before the feedback filter and matrix; copied below, even the
    // first one has been through them.
    if (settings.FirstEcho) std::copy_n(due, 2 * run, out);
    RunFilter(bank.FbFilter, due, run);
    RunMatrix<false>(bank.FbMatrix, maxStep_, due, due, run);
    for (int i = 0; i < 2 * run; ++i) Flush(due[i]);
    if (!settings.FirstEcho) std::copy_n(due, 2 * run, out);
    for (int i = 0; i < run; ++i, bank.Read = next(bank.Read), bank.Write = next(bank.Write)) {
      for (int channel = 0; channel < 2; ++channel) {
        // Adds to input already queued there, then clears the frame just read so that the next lap
        // finds it empty.
        line[2 * bank.Write + channel] += line[2 * bank.Read + channel];
        line[2 * bank.Read + channel] = 0;
      }
      // Swaps the output alone; what returns to the line keeps its sides.
      if (settings.FbMode == DelayMode::Inverted) std::swap(out[2 * i], out[2 * i + 1]);
    }
  }
}

void ScalarEngine::RenderGrain(Bank& bank, int frames) {
  const int length = bank.Window.size();
  for (int done = 0, run; done < frames; done += run) {
    while (bank.GrainPhase >= bank.GrainPeriod) bank.GrainPhase -= bank.GrainPeriod;
    // The period is fractional and the window is not. With a period of 100.4 and a window of 100,
    // a phase of 99.6 rounds to 100, which the remainder turns into 0.
    const int start = Nearest(bank.GrainPhase) % length;
    run = std::min(length - start, frames - done);
    for (int i = 0; i < run; ++i) {
      work_[2 * (done + i)] *= bank.Window[start + i];
      work_[2 * (done + i) + 1] *= bank.Window[start + i];
    }
    bank.GrainPhase += run;
  }
}

}  // namespace tidewell
