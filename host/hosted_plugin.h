#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>

#include <windows.h>

#include "abi/plugin.h"
#include "host/files.h"

namespace tidewell {

// The plug-in's library from beside this program, one instance of it, and the host object that the
// instance calls back. Render() may run on a thread of its own.
class HostedPlugin final : private TPlugHost {
 public:
  static constexpr int kBlockLength = 512;

  explicit HostedPlugin(HWND mainWindow = nullptr);

  int ParamCount() const { return plug_->Info->ParamCount; }
  std::string ParamName(int index);
  int ParamValue(int index);
  std::string ParamText(int index);
  void SetParam(int index, int value);  // throws for what the plug-in does not have

  void LoadState(const Path& path);
  void SaveState(const Path& path);
  void SetTempo(float beatsPerMinute);

  // Comes after the settings, and leaves every gain where they put it.
  void Prepare(int sampleRate);
  void Render(std::span<const TStereoFrame32> source, std::span<TStereoFrame32> dest);

  SIZE ShowEditor(HWND parent);
  void HideEditor();
  void DrawEditor(TEditorImageRequest& request);

  std::function<void(const std::string& text)> OnHint;

 private:
  std::int64_t HostMessage(std::int64_t tag, THostMessage id, std::int64_t index,
                           std::int64_t value) override;
  void ParamEdited(std::int64_t, std::int32_t, std::int32_t) override {}  // nothing is recorded
  void ShowHostHint(std::int64_t tag, const char* text) override;
  void LockProcessing() override { processing_.lock(); }
  void UnlockProcessing() override { processing_.unlock(); }

  std::string State();
  void ShowHint(std::string text);

  struct Releaser {
    void operator()(HMODULE library) const { FreeLibrary(library); }
    void operator()(TNolvoPlug* plug) const { plug->ReleaseInstance(); }
  };

  std::recursive_mutex processing_;  // counts the nested locks
  std::string hint_;
  std::unique_ptr<HINSTANCE__, Releaser> library_;
  std::unique_ptr<TNolvoPlug, Releaser> plug_;
};

}  // namespace tidewell
