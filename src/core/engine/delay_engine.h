#pragma once

#include <cstddef>
#include <span>

#include "abi/audio.h"
#include "core/engine/engine_ports.h"
#include "core/engine/patch.h"
#include "core/engine/signal_path.h"
#include "core/engine/state_record.h"

namespace tidewell {

// The eight-bank delay. It holds the patch and keeps the signal path in step with it.
//
// RenderEffect belongs to the audio thread and all else to the GUI thread. A gain reaches the audio
// thread through an atomic; any change of structure is made under the processing lock. A `bank`
// counts from 0. A lack of memory throws only from the constructor and from hints; otherwise what
// could not be allocated stays silent or switched off until its next change.
class DelayEngine {
 public:
  // Starts with the initial patch at 140 beats a minute, with no sample rate and no block length:
  // it renders silence until the host has given the block length. It takes the lock but makes no
  // call to the editor, which can be built afterwards and filled in by RefreshEditor.
  DelayEngine(ProcessingLock& lock, EngineEditor& editor);

  // The host's side. Values that make no sense are ignored.

  void SetSampleRate(int rate);
  void SetMaxBlock(int frames);
  void SetTempo(float beatsPerMinute);
  // Oversamples whatever the patch says, and leaves the patch alone.
  void SetForcedOversampling(bool forced);
  // Silences all that is ringing, and ends every glide.
  void ResetAllBanks();

  // Returns the value in the control's units and range. An unknown index returns `value` as it is.
  int AccessParameter(int index, int value, TParamAccessFlags flags);

  StateRecord SaveState() const { return EncodeState(patch_); }
  // Returns false, having changed nothing, for a record that is cut short or too old.
  bool LoadState(std::span<const std::byte> record);

  // Takes any length, and `dest` may overlap `source`. It never locks, allocates only to grow the
  // scratch for a block longer than any before, and its output is always finite.
  void RenderEffect(const TStereoFrame32* source, TStereoFrame32* dest, int length) noexcept;

  // For the end of the instance, which frees these ahead of the rest and renders no more.
  void FreeSignalBuffers() { path_.FreeBankBuffers(); }
  void FreeScratchBuffer() { path_.FreeScratchBuffer(); }

  // The editor's side. Only ShowBank, SetSoloBank and RefreshEditor call the editor back.

  const Patch& CurrentPatch() const { return patch_; }
  const BankSettings& Settings(int bank) const { return patch_.Banks[bank]; }
  // Whether the bank and the next are both enabled, with a positive send between them.
  bool FeedsNextBank(int bank) const;

  int ShownBank() const { return shownBank_; }
  void ShowBank(int bank);
  // Brings every control up to date.
  void RefreshEditor();

  void SetEnabled(int bank, bool enabled);
  void SetFilters(int bank, FilterSettings inFilter, bool inFilterPost, FilterSettings fbFilter);
  void SetDelayMode(int bank, DelayMode mode);
  void SetTempoSync(int bank, bool synced);
  void SetFirstEcho(int bank, bool untouched);
  void SetGrain(int bank, int division, int shape);
  void SetSoloBank(int bank);  // or kNoBank
  void SetOversampling(bool on);

 private:
  void ApplyParameter(ParamKind kind, int bank);
  // The global gains that every bank's input, output and feedback take.
  float WetGain() const;
  float InputGain() const;
  float FeedbackGain() const;
  void UpdateGains(int bank);
  void UpdateAllGains();
  // The knobs of the kinds from `first` on, with the shown bank's values.
  void UpdateKnobs(ParamKind first);

  // Each takes the lock.
  void EditBank(int bank, BankUnits units, auto edit);
  void RecomputeBank(int bank, BankUnits units);
  void RecomputeAllBanks(BankUnits units);
  void ResetBank(int bank, BankUnits units);
  void SetupOversampling();
  void Restart();

  ProcessingLock& lock_;
  EngineEditor& editor_;
  Patch patch_ = InitialPatch();
  int shownBank_ = 0;
  int sampleRate_ = 0;  // both as the host gave them, and 0 until it has
  int maxBlock_ = 0;
  bool forcedOversampling_ = false;
  Clock clock_;
  SignalPath path_;
};

}  // namespace tidewell
