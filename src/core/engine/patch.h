#pragma once

#include <array>
#include <cstdint>

#include "core/engine/parameters.h"

namespace tidewell {

// The numbers of both enumerations are stored in saved states.

enum class FilterType : std::int32_t {
  Off,
  LowPass,
  BandPass,
  Notch,
  HighPass,
  LowShelf,
  Peaking,
  HighShelf,
};
inline constexpr int kFilterTypeCount = 8;

enum class DelayMode : std::int32_t {
  Off,  // no delay line: the input passes straight on
  Normal,
  Inverted,  // the bank's output has its channels swapped
  PingPong,  // each repeat changes sides
};
inline constexpr int kDelayModeCount = 4;

inline constexpr int kMaxGrainDivision = 16;

struct FilterSettings {
  FilterType Type = FilterType::Off;
  int Mode = 0;  // the number of cascaded stages, less one

  bool IsOn() const { return Type != FilterType::Off; }
  friend bool operator==(const FilterSettings&, const FilterSettings&) = default;
};

// What the editor sets in a bank and the host cannot automate.
struct BankSettings {
  FilterSettings InFilter;
  FilterSettings FbFilter;
  bool InFilterPost = false;  // the input filter comes after the delay
  DelayMode FbMode = DelayMode::Normal;
  int GrainDivision = 0;  // grains per delay time, or 0 for none
  int GrainShape = 0;     // from -kUnity, sharp, to kUnity, full
  bool Enabled = false;
  bool FirstEcho = false;  // the output is taken before the feedback filter and matrix
  bool TempoSync = true;

  friend bool operator==(const BankSettings&, const BankSettings&) = default;
};

// Everything that is saved with an instance.
struct Patch {
  std::array<int, kParamCount> Params{};
  int SoloBank = kNoBank;
  bool Oversampling = false;
  std::array<BankSettings, kBankCount> Banks{};

  int Param(ParamKind kind, int bank = 0) const { return Params[ParamIndex(kind, bank)]; }
  friend bool operator==(const Patch&, const Patch&) = default;
};

// One tempo-synced echo from the first bank.
Patch InitialPatch();

// With every value brought into its range. An unknown filter type becomes Off, an unknown delay
// mode Normal, and an unknown solo bank none.
BankSettings Sanitized(BankSettings settings);
Patch Sanitized(Patch patch);

}  // namespace tidewell
