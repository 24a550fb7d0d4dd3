#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "abi/plugin.h"
#include "platform/gui/component.h"
#include "plugin/path_manager.h"

namespace tidewell {

class TControl;
class TCustomForm;
class TMenuItem;
class TNativeNolvoPlug;

enum class TSideIOKind : std::int32_t { Inputs = 0, Outputs = 1 };
inline constexpr THostMessage kNoSideIOMessage{-1};  // for a kind that no message announces

// The side inputs or outputs of an instance, and the message that would announce them. The delay
// has none.
struct TRegisteredSideIOList {
  using TRegisteredSideIO = std::array<std::int32_t, 3>;

  TRegisteredSideIOList(TNativeNolvoPlug* owner, TSideIOKind kind);

  TNativeNolvoPlug* Owner;
  TSideIOKind Kind;
  THostMessage Message;
  std::vector<TRegisteredSideIO> Items;
};

// What any plug-in with an editor needs between itself and the host: its place among the instances,
// the editor's lifetime, and the ways to send hints, progress and menu requests. Texts for the host
// are UTF-8.
class TNativeNolvoPlug : public TNolvoPlug {
 public:
  // A subclass frees its own state first, then calls this, which ends with `delete this`.
  void ReleaseInstance() noexcept override;
  std::int64_t OnHostMessage(TPlugMessage id, std::int32_t index,
                             std::int64_t value) noexcept override;
  std::int32_t OnHostEvent(TPlugEvent id, std::int32_t value) noexcept override;

  virtual void PostHintText(std::string_view text);
  virtual std::wstring DataFolderName() const;
  virtual void EditorTimerTick() {}  // once an animation frame while the editor is shown

  std::int64_t SendToHost(THostMessage id, std::int64_t index = 0, std::int64_t value = 0) const;

  void HintPercent(int value, int max);
  void HintPan(int value);  // -64..64
  void HintSteps(int ticks);

  void SendProgressText(const std::string& text) const;
  void ReportProgress(std::intptr_t job, int position, int max);  // the ProgressHook's callback

  // Replaces all but the first `keepCount` items of `menu` by the host's items for a parameter.
  // Each new item's Tag is its number in the host's list.
  void FillHostMenuItems(TMenuItem& menu, int paramIndex, int keepCount,
                         const TNotifyEvent& onClick) const;

  bool OwnsControl(const TControl& control) const;

  std::int32_t HostEvent1Value = 0;
  std::wstring InstanceText;
  TPathManagerWrapper PathManager;
  TRegisteredSideIOList SideInputs{this, TSideIOKind::Inputs};
  TRegisteredSideIOList SideOutputs{this, TSideIOKind::Outputs};

 protected:
  TNativeNolvoPlug(std::int64_t tag, TPlugHost& host);
  virtual ~TNativeNolvoPlug();  // behind the table positions that the host knows

  // A message's value as an int. A wild one stays wild, so that it is known for one.
  static int Saturated(std::int64_t value);

  // A subclass builds it, last of all. It is freed first, so its handlers find the subclass whole.
  std::unique_ptr<TCustomForm> editorForm_;

  // The render scratch belongs to whoever renders. It goes after the editor.
  virtual void FreeScratchBuffer() {}

 private:
  void SetEditorTimer(bool enable);
  void Withdraw();
};

}  // namespace tidewell
