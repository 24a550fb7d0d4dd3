#pragma once

#include <random>
#include <string>
#include <vector>

#include "core/engine/delay_engine.h"

namespace tidewell {

using Audio = std::vector<TStereoFrame32>;

inline Audio Noise(std::size_t frames, unsigned seed = 1) {
  std::minstd_rand random(seed);
  const auto sample = [&] { return static_cast<float>(random() % 65536) / 65536 - 0.5f; };
  Audio audio(frames);
  for (TStereoFrame32& frame : audio) frame = {sample(), sample()};
  return audio;
}

inline Audio Impulse(std::size_t frames, TStereoFrame32 first = {1, 1}) {
  Audio audio(frames);
  audio.front() = first;
  return audio;
}

// An engine with a counting lock around it and an editor that takes notes.
struct EngineRig final : ProcessingLock, EngineEditor {
  int LockDepth = 0;
  int LockedSections = 0;  // outermost ones
  std::string EditorCalls;
  std::array<int, kKindCount> Knobs{};
  std::string Hint;
  DelayEngine Engine{*this, *this};

  // As a host starts an instance: the sample rate, then the longest block.
  EngineRig() {
    Engine.SetSampleRate(TAudioRenderer::kReferenceRate);
    Engine.SetMaxBlock(512);
  }
  // As the engine is before the host has said anything.
  struct Unprepared {};
  explicit EngineRig(Unprepared) {}

  int Get(int index) { return Engine.AccessParameter(index, 0, PA_GET); }
  void Set(ParamKind kind, int value, int bank = 0) {
    Engine.AccessParameter(ParamIndex(kind, bank), value, PA_SET);
  }
  void Load(const Patch& patch) { Engine.LoadState(EncodeState(patch)); }

  Audio Render(const Audio& in) {
    Audio out(in.size());
    Engine.RenderEffect(in.data(), out.data(), static_cast<int>(in.size()));
    return out;
  }

  // Leaves the banks silent, with every gain landed.
  void Settle() {
    Render(Audio(1));
    Engine.ResetAllBanks();
  }

  void LockProcessing() override { LockedSections += LockDepth++ == 0; }
  void UnlockProcessing() override { --LockDepth; }

  void SetKnobValue(ParamKind kind, int value) override { Knobs[static_cast<int>(kind)] = value; }
  void SetOversamplingButton(bool down) override { EditorCalls += down ? "2x " : "1x "; }
  void LoadBankControls() override { EditorCalls += "bank "; }
  void UpdateEnableButtons() override { EditorCalls += "enable "; }
  void UpdateRoutingIndicators() override { EditorCalls += "routing "; }
  void RepaintBankSelector() override { EditorCalls += "selector "; }
  void PostHintText(std::string_view text) override { Hint = text; }
};

}  // namespace tidewell
