#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace tidewell {

// The parameters that the host automates: four global ones, then sixteen for each bank. Each is an
// integer in the units of the editor's control for its kind.

inline constexpr int kBankCount = 8;
inline constexpr int kNoBank = -1;

enum class ParamKind {
  Dry,
  Wet,
  Input,
  Feedback,
  InPan,
  InVolume,
  InFilterFrequency,
  InFilterQ,
  InFilterGain,
  FbPan,
  FbVolume,
  FbSeparation,
  Time,
  TimeOffset,
  FbFilterFrequency,
  FbFilterQ,
  FbFilterGain,
  OutPan,
  OutVolume,
  ToNext,
};

inline constexpr int kGlobalKinds = 4;
inline constexpr int kBankKinds = 16;
inline constexpr int kKindCount = kGlobalKinds + kBankKinds;
// The last bank has no next one to send to.
inline constexpr int kParamCount = kGlobalKinds + kBankCount * kBankKinds - 1;

// The value that stands for 100 % in volumes, pans, filter gains and the grain shape.
inline constexpr int kUnity = 128;
inline constexpr int kMaxSweep = 65536;  // of a filter's frequency and Q
inline constexpr int kMaxTimeOffset = 512;

// Time counts 1/3840 s, or in a tempo-synced bank tenths of a tick: 48 ticks a step, 4 steps a
// beat.
inline constexpr int kTimeUnitsPerSecond = 3840;
inline constexpr int kTimeUnitsPerTick = 10;
inline constexpr int kTimeUnitsPerStep = 48 * kTimeUnitsPerTick;
inline constexpr int kTimeUnitsPerBeat = 4 * kTimeUnitsPerStep;

struct ParamInfo {
  std::string_view Name;
  int Min;
  int Max;
  int Initial;  // in a new instance
  int Default;  // after a reset of the control

  constexpr int Clamp(int value) const { return std::clamp(value, Min, Max); }
};

// In the order of ParamKind.
inline constexpr std::array<ParamInfo, kKindCount> kParamTable{{
    {"Dry", 0, 128, 128, 128},
    {"Wet", 0, 128, 128, 128},
    {"Input", 0, 128, 128, 128},
    {"Feedback", 0, 128, 128, 128},
    {"Input panning", -128, 128, 0, 0},
    {"Input volume", -160, 160, 128, 128},
    {"Input filter cutoff frequency", 0, kMaxSweep, 33145, 33145},
    {"Input filter resonance / bandwidth", 0, kMaxSweep, 17500, 17500},
    {"Input filter gain", 0, 256, 0, 128},
    {"Feedback panning", -128, 128, 0, 0},
    {"Feedback volume", -128, 128, 64, 64},
    {"Feedback stereo separation", -128, 128, 0, 0},
    {"Time", 0, 7680, 1440, 1440},
    {"Time stereo offset", -kMaxTimeOffset, kMaxTimeOffset, 0, 0},
    {"Feedback filter cutoff frequency", 0, kMaxSweep, 33145, 33145},
    {"Feedback filter resonance / bandwidth", 0, kMaxSweep, 17500, 17500},
    {"Feedback filter gain", 0, 256, 0, 128},
    {"Output panning", -128, 128, 0, 0},
    {"Output volume", -160, 160, 128, 128},
    {"To next delay", -160, 160, 0, 0},
}};

constexpr const ParamInfo& InfoOf(ParamKind kind) { return kParamTable[static_cast<int>(kind)]; }
constexpr bool IsGlobal(ParamKind kind) { return static_cast<int>(kind) < kGlobalKinds; }

// A global kind has the same index whatever the bank.
constexpr int ParamIndex(ParamKind kind, int bank = 0) {
  return static_cast<int>(kind) + (IsGlobal(kind) ? 0 : bank * kBankKinds);
}
constexpr bool IsParamIndex(int index) { return index >= 0 && index < kParamCount; }

constexpr int BankOf(int index) {
  return index < kGlobalKinds ? kNoBank : (index - kGlobalKinds) / kBankKinds;
}
constexpr ParamKind KindOf(int index) {
  return static_cast<ParamKind>(index - std::max(BankOf(index), 0) * kBankKinds);
}

// "Dry", "Delay 2 - Input panning". Beyond the parameters the banks count on: 131 is "Delay 8 -
// To next delay", 132 "Delay 9 - Input panning". `index` must not be negative.
std::string ParameterName(int index);

// A value as the hint shows it. Only Time cares about `tempoSync`.
std::string ParameterText(ParamKind kind, int value, bool tempoSync);
// The offset's hint: the length comes from the offset that the bank has stored, and the side from
// whatever value the access has.
std::string OffsetText(int storedOffset, bool left);

// From a control's units to the engine's.

constexpr float UnityFraction(int value) { return static_cast<float>(value) / kUnity; }

// An exponential taper that passes through 0 and 100 %. A negative value inverts the polarity.
float VolumeCurve(int value);

// From 0.1 through 1 at kUnity to 2.
double FilterGainCurve(int value);

// In hundredths of a millisecond, up to half a second. The sign only chooses the channel.
float StereoOffsetCurve(int value);

}  // namespace tidewell
