#pragma once

#include <string_view>

#include "core/engine/parameters.h"

namespace tidewell {

// All that the engine sees of the world around it.

// The host's hold on the audio thread: between the two calls RenderEffect does not run. They nest.
class ProcessingLock {
 public:
  virtual void LockProcessing() = 0;
  virtual void UnlockProcessing() = 0;

 protected:
  ~ProcessingLock() = default;
};

class [[nodiscard]] ScopedProcessingLock {
 public:
  explicit ScopedProcessingLock(ProcessingLock& lock) : lock_(lock) { lock_.LockProcessing(); }
  ScopedProcessingLock(const ScopedProcessingLock&) = delete;
  ScopedProcessingLock& operator=(const ScopedProcessingLock&) = delete;
  ~ScopedProcessingLock() { lock_.UnlockProcessing(); }

 private:
  ProcessingLock& lock_;
};

// Whoever shows the engine's state. None of these calls may come back as an edit. The engine makes
// them on the GUI thread with the lock released, and works the same when they do nothing.
class EngineEditor {
 public:
  virtual void SetKnobValue(ParamKind, int /*value*/) {}
  virtual void SetOversamplingButton(bool /*down*/) {}
  // These read what they need back from the engine.
  virtual void LoadBankControls() {}
  virtual void UpdateEnableButtons() {}
  virtual void UpdateRoutingIndicators() {}
  virtual void RepaintBankSelector() {}

  virtual void PostHintText(std::string_view /*utf8*/) {}

 protected:
  ~EngineEditor() = default;
};

}  // namespace tidewell
