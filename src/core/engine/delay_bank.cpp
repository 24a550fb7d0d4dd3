#include "core/engine/delay_bank.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <utility>

#include "core/base/rounding.h"
#include "core/dsp/buffer_kernels.h"

namespace tidewell {
namespace {

// Two gigabytes of frames. No line beyond this is even asked for.
constexpr float kLongestDelay = 1 << 28;

// Single precision throughout, in this order: the last bit decides where a grain starts.
float DelaySamples(int time, bool tempoSync, const Clock& clock) {
  constexpr float kSecondsPerUnitAtOneBpm = 60.0f / kTimeUnitsPerBeat;
  const auto product = static_cast<float>(std::int64_t{time} * clock.Renderer.SampleRate());
  return tempoSync ? product * kSecondsPerUnitAtOneBpm / clock.Tempo
                   : product / kTimeUnitsPerSecond;
}

std::size_t OffsetFrames(int offset, const Clock& clock) {
  constexpr float kUnitsPerSecond = 100000;
  const auto rate = static_cast<float>(clock.Renderer.SampleRate());
  return Round(StereoOffsetCurve(offset) * rate / kUnitsPerSecond);
}

}  // namespace

void TDelayBank::Recompute(BankUnits units, const Patch& patch, int bank, const Clock& clock) {
  using enum ParamKind;
  const auto param = [&](ParamKind kind) { return patch.Param(kind, bank); };
  const double rateRatio = clock.Renderer.RateRatio();
  settings_ = patch.Banks[bank];

  if (units.Has(BankUnit::Delay)) RecomputeDelay(param(Time), param(TimeOffset), clock);
  if (units.Has(BankUnit::InFilter)) {
    inFilter_.Design(settings_.InFilter,
                     {param(InFilterFrequency), param(InFilterQ), param(InFilterGain)}, rateRatio);
  }
  if (units.Has(BankUnit::FbFilter)) {
    fbFilter_.Design(settings_.FbFilter,
                     {param(FbFilterFrequency), param(FbFilterQ), param(FbFilterGain)}, rateRatio);
  }
  if (units.Has(BankUnit::Grain)) RecomputeGrain();
}

void TDelayBank::RecomputeDelay(int time, int offset, const Clock& clock) {
  delaySamples_ = DelaySamples(time, settings_.TempoSync, clock);
  if (!settings_.Enabled || !Delays() || delaySamples_ > kLongestDelay) {
    line_ = {};
    return;
  }
  const std::size_t offsetFrames = OffsetFrames(offset, clock);
  leftWriteOffset_ = offset > 0 ? 0 : offsetFrames;
  rightWriteOffset_ = offset > 0 ? offsetFrames : 0;

  // SetDelay keeps a ring whose total size stays, delay and all: when a new offset made up for a
  // new time, the new time would not take effect. So a new delay empties the line first.
  const std::size_t delayFrames = std::max(Round(delaySamples_), 1);
  if (std::exchange(delayFrames_, delayFrames) != delayFrames) line_ = {};
  try {
    line_.SetDelay(clock.LongestBlock + offsetFrames, delayFrames);
  } catch (const std::bad_alloc&) {
    line_ = {};
  }
}

void TDelayBank::RecomputeGrain() {
  if (settings_.Enabled && settings_.GrainDivision > 0 && delaySamples_ <= kLongestDelay) {
    grain_.Set(delaySamples_ / static_cast<float>(settings_.GrainDivision),
               UnityFraction(settings_.GrainShape));
  } else {
    grain_.TurnOff();
  }
}

void TDelayBank::Reset(BankUnits units) {
  if (units.Has(BankUnit::Delay)) line_.Clear();
  if (units.Has(BankUnit::InFilter)) inFilter_.Reset();
  if (units.Has(BankUnit::FbFilter)) fbFilter_.Reset();
  if (units.Has(BankUnit::Grain)) grain_.Reset();
  if (units.Has(BankUnit::Gains)) {
    for (TGainStage* stage : {&InGain, &FbMatrix, &OutGain}) stage->JumpToTarget();
  }
}

void TDelayBank::FreeLineAndGrain() {
  line_ = {};
  grain_.TurnOff();
}

void TDelayBank::Render(const BankBlock& block) {
  TakeInput(block);
  if (Delays()) TakeEchoes(block.Work, block.MaxGainStep);
  grain_.Process(block.Work);
  if (InFilterPosition() == FilterPlace::AfterDelay) inFilter_.Process(block.Work);
  OutGain.Update();
  AddGainMatrix(block.Work, block.Sum, OutGain.Glide(block.MaxGainStep, block.Work.size()));
}

// Leaves the input in the line, or in Work if there is none.
void TDelayBank::TakeInput(const BankBlock& block) {
  InGain.Update();
  const GainRamp gain = InGain.Glide(block.MaxGainStep, block.In.size());
  const bool filtered = InFilterPosition() == FilterPlace::BeforeDelay;
  const bool aligned = leftWriteOffset_ == rightWriteOffset_;
  if (Delays() && aligned && !filtered && block.Send == 0) {
    line_.Add(block.In, gain);
    return;
  }

  ApplyGainMatrix(block.In, block.Work, gain);
  if (block.Send != 0) MixStereo(block.Prev, block.Work, block.Send, block.Send);
  if (filtered) inFilter_.Process(block.Work);
  if (!Delays()) return;
  if (aligned) {
    line_.Add(block.Work, {.Start = kUnityGain});
  } else {
    line_.AddChannelAt(block.Work, TDelay_32FS::Channel::Left, leftWriteOffset_);
    line_.AddChannelAt(block.Work, TDelay_32FS::Channel::Right, rightWriteOffset_);
  }
}

// A delay shorter than the block goes round several times within it.
void TDelayBank::TakeEchoes(StereoSpan out, float maxGainStep) {
  FbMatrix.Update(settings_.FbMode == DelayMode::PingPong);
  for (StereoSpan rest = out; !rest.empty();) {
    StereoSpan due = line_.GetReadRun();
    due = due.first(std::min(due.size(), rest.size()));
    // A standard copy: through an unbound entry of the outside library it would copy nothing.
    if (settings_.FirstEcho) std::ranges::copy(due, rest.begin());
    fbFilter_.Process(due);
    line_.FeedbackStep(FbMatrix.Glide(maxGainStep, due.size()),
                       settings_.FirstEcho ? due : rest.first(due.size()));
    rest = rest.subspan(due.size());
  }
  if (settings_.FbMode == DelayMode::Inverted) SwapChannels(out, out);
}

}  // namespace tidewell
