#include "core/engine/patch.h"

#include <algorithm>

#include "core/dsp/biquad.h"

namespace tidewell {
namespace {

// `value` if it is one of the first `count` of its type.
template <class Choice>
Choice KnownOr(Choice value, int count, Choice fallback) {
  const auto number = static_cast<int>(value);
  return number >= 0 && number < count ? value : fallback;
}

}  // namespace

Patch InitialPatch() {
  Patch patch;
  for (int i = 0; i < kParamCount; ++i) patch.Params[i] = InfoOf(KindOf(i)).Initial;
  patch.Banks.front().Enabled = true;
  return patch;
}

BankSettings Sanitized(BankSettings settings) {
  // The type indexes the table of designs, and the stage count the bank's three stages.
  for (FilterSettings* filter : {&settings.InFilter, &settings.FbFilter}) {
    filter->Type = KnownOr(filter->Type, kFilterTypeCount, FilterType::Off);
    filter->Mode = std::clamp(filter->Mode, 0, kMaxBiquadStages - 1);
  }
  return settings;
}

Patch Sanitized(Patch patch) {
  for (int i = 0; i < kParamCount; ++i) patch.Params[i] = InfoOf(KindOf(i)).Clamp(patch.Params[i]);
  for (BankSettings& bank : patch.Banks) bank = Sanitized(bank);
  return patch;
}

}  // namespace tidewell
