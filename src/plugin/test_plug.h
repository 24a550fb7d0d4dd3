#pragma once

#include "core/engine/delay_engine.h"
#include "editor/editor_plug.h"
#include "plugin/native_plug.h"

namespace tidewell {

class TSynthEditorForm;

// Makes the popup menus that every editor shares, once, before anything else of an instance.
struct SharedMenusFirst {
  SharedMenusFirst();
};

// The delay as the host sees it. It only joins the host, the engine and the editor, each of which
// knows the others through a narrow interface:
//   TNativeNolvoPlug  what the host calls
//   ProcessingLock    the engine's hold on the audio thread, passed on to the host
//   EngineEditor      how the engine shows its state in the editor
//   EditorPlug        how the editor reaches the engine and the host
class TTestPlug final : private SharedMenusFirst,
                        public TNativeNolvoPlug,
                        private ProcessingLock,
                        private EngineEditor,
                        private EditorPlug {
 public:
  TTestPlug(std::int64_t tag, TPlugHost& host);

  // The host's side (TNativeNolvoPlug).
  void ReleaseInstance() noexcept override;
  std::int64_t OnHostMessage(TPlugMessage id, std::int32_t index,
                             std::int64_t value) noexcept override;
  void PersistState(IStream* stream, std::int32_t save) noexcept override;
  void QueryName(std::int32_t section, std::int32_t index, std::int32_t value,
                 char* name) noexcept override;
  std::int32_t OnHostEvent(TPlugEvent id, std::int32_t value) noexcept override;
  std::int32_t AccessParameter(std::int32_t index, std::int32_t value,
                               TParamAccessFlags flags) noexcept override;
  void RenderEffect(const TStereoFrame32* source, TStereoFrame32* dest,
                    std::int32_t length) noexcept override;

 private:
  void FreeScratchBuffer() override { engine_.FreeScratchBuffer(); }

  // ProcessingLock.
  void LockProcessing() override { Host->LockProcessing(); }
  void UnlockProcessing() override { Host->UnlockProcessing(); }

  // EngineEditor.
  void SetKnobValue(ParamKind kind, int value) override;
  void SetOversamplingButton(bool down) override;
  void LoadBankControls() override;
  void UpdateEnableButtons() override;
  void UpdateRoutingIndicators() override;
  void RepaintBankSelector() override;

  // EditorPlug.
  DelayEngine& Engine() override { return engine_; }
  void ParamEdited(int index, int value) override;
  void FillHostMenuItems(TMenuItem& menu, int paramIndex, int keepCount,
                         const TNotifyEvent& onClick) const override;
  void HostMenuItemClicked(int paramIndex, int number) override;

  // TNativeNolvoPlug, EngineEditor and EditorPlug each declare this one, and this override serves
  // all three: engine and editor hints go to the host as the framework's do.
  void PostHintText(std::string_view text) override { TNativeNolvoPlug::PostHintText(text); }

  TSynthEditorForm& Editor() const;
  void HandleMessage(TPlugMessage id, std::int64_t value);
  void SaveState(IStream& stream) const;
  void LoadState(IStream& stream);

  DelayEngine engine_{*this, *this};
};

}  // namespace tidewell
