/*
 * Turns a seed into a repeatable series of parameter values, whole patches and single edits for
 * comparing engines. All choices come from one generator by way of Between, so adding, dropping or
 * reordering a draw changes everything that follows for the same seed.
 */
#pragma once

#include <random>

#include "core/engine/delay_engine.h"

namespace tidewell {

// Patches and edits by chance, the same on every platform. Delays are kept short, so that a brief
// test hears many repeats.
class RandomEdits {
 public:
  explicit RandomEdits(unsigned seed) : random_(seed) {}

  // The C++ standard fixes the numbers of mt19937 but not those of its distributions, hence the
  // plain remainder. Both ends are included, and low must not exceed high.
  int Between(int low, int high) { return low + static_cast<int>(random_() % (high - low + 1)); }
  bool OneIn(int count) { return Between(1, count) == 1; }

  // Favours the values at which special cases lie.
  int ParamValue(int index) {
    const ParamKind kind = KindOf(index);
    const ParamInfo& info = InfoOf(kind);
    // The two delay kinds return before the general rules, which could otherwise pick the range's
    // far end and make the delays long.
    if (kind == ParamKind::Time) return Between(0, OneIn(4) ? 3 : 120);
    if (kind == ParamKind::TimeOffset) return OneIn(2) ? 0 : Between(-280, 280);
    if (OneIn(3)) return info.Default;
    if (OneIn(8)) return OneIn(2) ? info.Min : info.Max;
    return Between(info.Min, info.Max);
  }

  BankSettings Settings() {
    const auto filter = [&] {
      return FilterSettings{static_cast<FilterType>(OneIn(3) ? 0 : Between(1, 7)), Between(0, 2)};
    };
    // Members in braces are evaluated in the order written, which keeps the draws in a fixed
    // order; function arguments would not promise that.
    return {.InFilter = filter(),
            .FbFilter = filter(),
            .InFilterPost = OneIn(2),
            .FbMode = static_cast<DelayMode>(Between(0, 3)),
            .GrainDivision = OneIn(2) ? 0 : Between(1, 16),
            .GrainShape = OneIn(4) ? 0 : Between(-128, 128),
            .Enabled = !OneIn(3),
            .FirstEcho = OneIn(2),
            .TempoSync = OneIn(2)};
  }

  Patch WholePatch() {
    Patch patch;
    for (int i = 0; i < kParamCount; ++i) patch.Params[i] = ParamValue(i);
    patch.SoloBank = OneIn(4) ? Between(0, 7) : kNoBank;
    patch.Oversampling = OneIn(3);
    for (BankSettings& bank : patch.Banks) bank = Settings();
    return patch;
  }

  // Makes one edit, the same in each engine.
  void Edit(auto&... engines) {
    // Everything is drawn before the switch because the folds below run once per engine: a draw
    // inside them would give each engine a different value.
    const int index = Between(0, kParamCount - 1);
    const int value = ParamValue(index);
    const int bank = Between(0, kBankCount - 1);
    const BankSettings to = Settings();
    const bool on = OneIn(2);
    const auto tempo = static_cast<float>(Between(600, 2000)) / 10;
    // 11 of the 36 numbers pick a special edit, and the other 25 change a parameter.
    switch (Between(0, 35)) {
      case 0: (engines.SetEnabled(bank, to.Enabled), ...); break;
      case 1: (engines.SetFilters(bank, to.InFilter, to.InFilterPost, to.FbFilter), ...); break;
      case 2: (engines.SetDelayMode(bank, to.FbMode), ...); break;
      case 3: (engines.SetTempoSync(bank, on), ...); break;
      case 4: (engines.SetFirstEcho(bank, on), ...); break;
      case 5: (engines.SetGrain(bank, to.GrainDivision, to.GrainShape), ...); break;
      case 6: (engines.SetSoloBank(on ? bank : kNoBank), ...); break;
      case 7: (engines.SetOversampling(on), ...); break;
      case 8: (engines.SetForcedOversampling(on), ...); break;
      case 9: (engines.SetTempo(tempo), ...); break;
      case 10: (engines.ResetAllBanks(), ...); break;
      default: (SetParameter(engines, index, value), ...);
    }
  }

 private:
  static void SetParameter(auto& engine, int index, int value) {
    engine.SetParameter(index, value);
  }
  // For a DelayEngine this exact match is preferred over the template above, so it goes through
  // AccessParameter, where PA_SET is needed to store the value.
  static void SetParameter(DelayEngine& engine, int index, int value) {
    engine.AccessParameter(index, value, PA_SET);
  }

  std::mt19937 random_;
};

}  // namespace tidewell
