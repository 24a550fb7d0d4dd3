#include "core/engine/delay_engine.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "core/base/rounding.h"

namespace tidewell {
namespace {

// Twice this still fits an int.
constexpr int kHighestRate = std::numeric_limits<int>::max() / 2;

int Denormalized(const ParamInfo& info, int value) {
  const double position =
      static_cast<double>(std::clamp(value, 0, kNormalizedMax)) / kNormalizedMax;
  return Round(position * (info.Max - info.Min)) + info.Min;
}

// What a parameter makes out of date. One that gives nothing here is a plain gain.
BankUnits UnitsOf(ParamKind kind) {
  switch (kind) {
    using enum ParamKind;
    case InFilterFrequency:
    case InFilterQ:
    case InFilterGain: return BankUnit::InFilter;
    case FbFilterFrequency:
    case FbFilterQ:
    case FbFilterGain: return BankUnit::FbFilter;
    case Time: return kTimedUnits;
    case TimeOffset: return BankUnit::Delay;
    default: return {};
  }
}

bool HasNext(int bank) { return bank + 1 < kBankCount; }

std::string HintText(const Patch& patch, ParamKind kind, int bank, int value) {
  if (kind == ParamKind::TimeOffset) return OffsetText(patch.Param(kind, bank), value < 0);
  return ParameterText(kind, value, bank != kNoBank && patch.Banks[bank].TempoSync);
}

}  // namespace

DelayEngine::DelayEngine(ProcessingLock& lock, EngineEditor& editor)
    : lock_(lock), editor_(editor) {
  SetupOversampling();
  UpdateAllGains();
}

void DelayEngine::SetSampleRate(int rate) {
  if (rate < 1 || rate > kHighestRate) return;
  sampleRate_ = rate;
  SetupOversampling();
}

void DelayEngine::SetMaxBlock(int frames) {
  if (frames < 1) return;
  maxBlock_ = frames;
  Restart();
}

void DelayEngine::SetTempo(float beatsPerMinute) {
  if (!std::isfinite(beatsPerMinute) || beatsPerMinute <= 0) return;
  clock_.Tempo = beatsPerMinute;
  RecomputeAllBanks(kTimedUnits);
}

void DelayEngine::SetForcedOversampling(bool forced) {
  forcedOversampling_ = forced;
  SetupOversampling();
}

void DelayEngine::ResetAllBanks() {
  const ScopedProcessingLock locked(lock_);
  for (int bank = 0; bank < kBankCount; ++bank) ResetBank(bank, kAllUnits);
}

int DelayEngine::AccessParameter(int index, int value, TParamAccessFlags flags) {
  if (!IsParamIndex(index)) return value;
  const ParamKind kind = KindOf(index);
  const int bank = BankOf(index);
  const ParamInfo& info = InfoOf(kind);

  value = flags.Has(PA_NORMALIZED) ? Denormalized(info, value) : info.Clamp(value);
  if (flags.Has(PA_SET)) {
    patch_.Params[index] = value;
    ApplyParameter(kind, bank);
  } else if (flags.Has(PA_GET)) {
    value = patch_.Params[index];
  }

  if (flags.Has(PA_UPDATE_KNOB)) {
    if (bank == kNoBank || bank == shownBank_) editor_.SetKnobValue(kind, value);
    // The knob takes the value silently, so its own handler would leave the routing arrows stale.
    if (kind == ParamKind::ToNext) editor_.UpdateRoutingIndicators();
  }
  if (flags.Has(PA_HINT)) {
    editor_.PostHintText(HintText(patch_, kind, bank, value));
  }
  return value;
}

bool DelayEngine::LoadState(std::span<const std::byte> record) {
  const std::optional<Patch> patch = DecodeState(record);
  if (!patch) return false;
  {
    const ScopedProcessingLock locked(lock_);
    patch_ = *patch;
    SetupOversampling();
    UpdateAllGains();
  }
  RefreshEditor();
  return true;
}

void DelayEngine::RenderEffect(const TStereoFrame32* source, TStereoFrame32* dest,
                               int length) noexcept {
  if (!source || !dest || length < 1) return;
  const auto frames = static_cast<std::size_t>(length);
  try {
    path_.Render({source, frames}, {dest, frames}, clock_.Renderer.MaxGainStep());
  } catch (const std::exception&) {
    // A kernel that the processor lacks raises, as does a scratch that cannot grow, but an
    // exception that left the host's render call would end the host: the block is silent instead.
    std::fill_n(dest, length, TStereoFrame32{});
  }
}

bool DelayEngine::FeedsNextBank(int bank) const {
  return HasNext(bank) && Settings(bank).Enabled && Settings(bank + 1).Enabled &&
         patch_.Param(ParamKind::ToNext, bank) > 0;
}

void DelayEngine::ShowBank(int bank) {
  shownBank_ = std::clamp(bank, 0, kBankCount - 1);
  // The global knobs keep whatever the host gave them.
  UpdateKnobs(ParamKind::InPan);
  editor_.LoadBankControls();
}

void DelayEngine::RefreshEditor() {
  UpdateKnobs(ParamKind::Dry);
  editor_.SetOversamplingButton(patch_.Oversampling);
  editor_.LoadBankControls();
  editor_.UpdateEnableButtons();
  editor_.RepaintBankSelector();
  editor_.UpdateRoutingIndicators();
}

// The audio thread never reads the patch, so it sees an edit only together with its consequences.
void DelayEngine::EditBank(int bank, BankUnits units, auto edit) {
  BankSettings& settings = patch_.Banks[bank];
  edit(settings);
  settings = Sanitized(settings);
  RecomputeBank(bank, units);
}

// The switch alone needs no lock: the audio thread sees it only through the recomputed bank.
void DelayEngine::SetEnabled(int bank, bool enabled) {
  patch_.Banks[bank].Enabled = enabled;
  ResetBank(bank, kAllUnits);
  RecomputeBank(bank, kTimedUnits);
}

void DelayEngine::SetFilters(int bank, FilterSettings inFilter, bool inFilterPost,
                             FilterSettings fbFilter) {
  constexpr BankUnits kFilters{BankUnit::InFilter, BankUnit::FbFilter};
  const ScopedProcessingLock locked(lock_);
  EditBank(bank, kFilters, [=](BankSettings& settings) {
    settings.InFilter = inFilter;
    settings.InFilterPost = inFilterPost;
    settings.FbFilter = fbFilter;
  });
  ResetBank(bank, kFilters);
}

void DelayEngine::SetDelayMode(int bank, DelayMode mode) {
  EditBank(bank, BankUnit::Delay, [=](BankSettings& settings) { settings.FbMode = mode; });
}

void DelayEngine::SetTempoSync(int bank, bool synced) {
  EditBank(bank, kTimedUnits, [=](BankSettings& settings) { settings.TempoSync = synced; });
}

void DelayEngine::SetFirstEcho(int bank, bool untouched) {
  EditBank(bank, {}, [=](BankSettings& settings) { settings.FirstEcho = untouched; });
}

void DelayEngine::SetGrain(int bank, int division, int shape) {
  EditBank(bank, BankUnit::Grain, [=](BankSettings& settings) {
    settings.GrainDivision = division;
    settings.GrainShape = shape;
  });
}

void DelayEngine::SetSoloBank(int bank) {
  patch_.SoloBank = bank;
  patch_ = Sanitized(patch_);
  UpdateAllGains();
  editor_.RepaintBankSelector();
}

void DelayEngine::SetOversampling(bool on) {
  patch_.Oversampling = on;
  SetupOversampling();
}

void DelayEngine::ApplyParameter(ParamKind kind, int bank) {
  if (IsGlobal(kind)) {
    UpdateAllGains();
  } else if (const BankUnits units = UnitsOf(kind); units.Empty()) {
    UpdateGains(bank);
  } else {
    RecomputeBank(bank, units);
  }
}

void DelayEngine::UpdateGains(int bank) {
  using enum ParamKind;
  const auto linear = [&](ParamKind kind) { return UnityFraction(patch_.Param(kind, bank)); };
  const auto volume = [&](ParamKind kind) { return VolumeCurve(patch_.Param(kind, bank)); };
  TDelayBank& target = path_.Banks[bank];

  target.InGain.Set(linear(InPan), volume(InVolume) * InputGain());

  // Widening raises the loop's gain, so the volume gives way by as much as a half.
  const float separation = linear(FbSeparation);
  const float headroom = std::min(separation, 0.0f) * 0.5f + 1;
  target.FbMatrix.Set(linear(FbPan), linear(FbVolume) * headroom * FeedbackGain(), separation);

  // A bank that solo mutes runs on, and still feeds the next.
  const bool muted = patch_.SoloBank != kNoBank && patch_.SoloBank != bank;
  target.OutGain.Set(linear(OutPan), muted ? 0 : volume(OutVolume) * WetGain());
  if (HasNext(bank)) target.ToNext = volume(ToNext);
}

float DelayEngine::WetGain() const { return VolumeCurve(patch_.Param(ParamKind::Wet)); }
float DelayEngine::InputGain() const { return VolumeCurve(patch_.Param(ParamKind::Input)); }
float DelayEngine::FeedbackGain() const { return UnityFraction(patch_.Param(ParamKind::Feedback)); }

void DelayEngine::UpdateAllGains() {
  path_.DryGain = VolumeCurve(patch_.Param(ParamKind::Dry));
  for (int bank = 0; bank < kBankCount; ++bank) UpdateGains(bank);
}

void DelayEngine::UpdateKnobs(ParamKind first) {
  for (int number = static_cast<int>(first); number < kKindCount; ++number) {
    const auto kind = static_cast<ParamKind>(number);
    const int index = ParamIndex(kind, shownBank_);
    if (IsParamIndex(index)) editor_.SetKnobValue(kind, patch_.Params[index]);
  }
}

void DelayEngine::RecomputeBank(int bank, BankUnits units) {
  const ScopedProcessingLock locked(lock_);
  path_.Banks[bank].Recompute(units, patch_, bank, clock_);
}

void DelayEngine::RecomputeAllBanks(BankUnits units) {
  const ScopedProcessingLock locked(lock_);
  for (int bank = 0; bank < kBankCount; ++bank) RecomputeBank(bank, units);
}

void DelayEngine::ResetBank(int bank, BankUnits units) {
  const ScopedProcessingLock locked(lock_);
  path_.Banks[bank].Reset(units);
}

void DelayEngine::SetupOversampling() {
  const ScopedProcessingLock locked(lock_);
  path_.SetOversampling(forcedOversampling_ || patch_.Oversampling);
  clock_.Renderer.SetSampleRate(sampleRate_ * path_.OversampleFactor());
  Restart();
}

// Sizes everything for the present rate and block length, and starts again from silence.
void DelayEngine::Restart() {
  const ScopedProcessingLock locked(lock_);
  clock_.LongestBlock = path_.SetMaxBlock(static_cast<std::size_t>(maxBlock_));
  RecomputeAllBanks(kAllUnits);
  ResetAllBanks();
}

}  // namespace tidewell
