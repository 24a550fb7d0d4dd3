#pragma once

#include <atomic>
#include <cstddef>

#include "abi/flags.h"
#include "core/dsp/audio_renderer.h"
#include "core/dsp/delay_line.h"
#include "core/engine/bank_filter.h"
#include "core/engine/gain_stage.h"
#include "core/engine/grain.h"
#include "core/engine/patch.h"

namespace tidewell {

// The pieces of a bank that are rebuilt or cleared separately.
enum class BankUnit { Delay = 1, InFilter = 2, FbFilter = 4, Grain = 8, Gains = 0x10 };
using BankUnits = Flags<BankUnit>;

inline constexpr BankUnits kAllUnits{BankUnit::Delay, BankUnit::InFilter, BankUnit::FbFilter,
                                     BankUnit::Grain, BankUnit::Gains};
// The grains are cut from the delay time, so the two change together.
inline constexpr BankUnits kTimedUnits{BankUnit::Delay, BankUnit::Grain};

// What the host has told us about time.
struct Clock {
  TAudioRenderer Renderer;
  float Tempo = 140;             // beats per minute
  std::size_t LongestBlock = 0;  // in frames at the renderer's rate
};

// One block as a bank sees it. All four buffers have the same length.
struct BankBlock {
  ConstStereoSpan In;  // the plug-in's input
  StereoSpan Sum;      // the plug-in's output, so far
  StereoSpan Work;     // receives the bank's signal, ahead of its output stage
  StereoSpan Prev;     // that signal of the bank before
  float Send;          // how much of Prev to take in
  float MaxGainStep;
};

// The running half of a bank: what is derived from the patch, and the sound that is under way.
//
//   In → InGain → + Prev × Send → input filter, if before
//      → line → feedback filter → FbMatrix, and back into the line
//      → grain → input filter, if after → Work → OutGain → Sum
//
// The public fields may be set at any time. Recompute and Reset need the processing lock.
class TDelayBank {
 public:
  TGainStage InGain;
  TGainStage FbMatrix;
  TGainStage OutGain;
  std::atomic<float> ToNext = 0;

  // Takes over the settings of bank number `bank` and rebuilds `units` from the patch.
  void Recompute(BankUnits units, const Patch& patch, int bank, const Clock& clock);
  void Reset(BankUnits units);
  // Until the delay and grain are recomputed, a bank that delays is silent and none makes grains.
  void FreeLineAndGrain();

  // A bank that could not get the memory for its line stays silent, as if it were disabled.
  bool Runs() const { return settings_.Enabled && (!Delays() || line_.Size() > 0); }
  void Render(const BankBlock& block);

 private:
  bool Delays() const { return settings_.FbMode != DelayMode::Off; }
  enum class FilterPlace { None = -1, BeforeDelay = 0, AfterDelay = 1 };
  FilterPlace InFilterPosition() const {
    if (!settings_.InFilter.IsOn()) return FilterPlace::None;
    return settings_.InFilterPost ? FilterPlace::AfterDelay : FilterPlace::BeforeDelay;
  }
  void RecomputeDelay(int time, int offset, const Clock& clock);
  void RecomputeGrain();
  void TakeInput(const BankBlock& block);
  void TakeEchoes(StereoSpan out, float maxGainStep);

  BankSettings settings_;
  TBankFilter inFilter_;
  TBankFilter fbFilter_;
  TDelay_32FS line_;
  Grain grain_;
  float delaySamples_ = 0;
  std::size_t delayFrames_ = 0;
  // How much later than the delay time each channel's first echo comes. One of them is 0.
  std::size_t leftWriteOffset_ = 0;
  std::size_t rightWriteOffset_ = 0;
};

}  // namespace tidewell
