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

// A switch as a saved state holds it: any byte but 0 is on, and it is saved again as it came.
using ByteSwitch = std::uint8_t;

// What the editor sets in a bank and the host cannot automate. A loaded state may hold values that
// the editor never sets: a delay mode beyond PingPong runs like Normal, a division below 1 makes
// no grains and one above kMaxGrainDivision shorter ones, and a shape beyond kUnity bends further.
struct BankSettings {
  FilterSettings InFilter;
  FilterSettings FbFilter;
  bool InFilterPost = false;  // the input filter comes after the delay
  DelayMode FbMode = DelayMode::Normal;
  int GrainDivision = 0;  // grains per delay time, or 0 for none
  int GrainShape = 0;     // from -kUnity, sharp, to kUnity, full
  ByteSwitch Enabled = 0;
  ByteSwitch FirstEcho = 0;  // the output is taken before the feedback filter and matrix
  ByteSwitch TempoSync = 1;

  friend bool operator==(const BankSettings&, const BankSettings&) = default;
};

// Everything that is saved with an instance.
struct Patch {
  std::array<int, kParamCount> Params{};
  int SoloBank = kNoBank;  // one that names no bank mutes them all
  bool Oversampling = false;
  std::array<BankSettings, kBankCount> Banks{};

  int Param(ParamKind kind, int bank = 0) const { return Params[ParamIndex(kind, bank)]; }
  friend bool operator==(const Patch&, const Patch&) = default;
};

// One tempo-synced echo from the first bank.
Patch InitialPatch();

// With the parameters brought into their ranges, and the filters into what the bank can design:
// an unknown filter type becomes Off and a stage count is clamped.
BankSettings Sanitized(BankSettings settings);
Patch Sanitized(Patch patch);

}  // namespace tidewell
