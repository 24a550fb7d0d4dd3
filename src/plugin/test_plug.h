#pragma once

#include "core/engine/delay_engine.h"
#include "plugin/native_plug.h"

namespace tidewell {

// The delay as the host sees it. It only joins the engine to the framework: it turns the host's
// operations into the engine's, and is the engine's lock and its way to the editor.
class TTestPlug final : public TNativeNolvoPlug, private ProcessingLock, private EngineEditor {
 public:
  TTestPlug(std::int64_t tag, TPlugHost& host);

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
  void LockProcessing() override { Host->LockProcessing(); }
  void UnlockProcessing() override { Host->UnlockProcessing(); }
  void PostHintText(std::string_view text) override { TNativeNolvoPlug::PostHintText(text); }

  void HandleMessage(TPlugMessage id, std::int64_t value);
  void SaveState(IStream& stream) const;
  void LoadState(IStream& stream);

  DelayEngine engine_{*this, *this};
};

}  // namespace tidewell
