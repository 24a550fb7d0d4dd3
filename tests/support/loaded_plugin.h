#pragma once

#include <bit>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "abi/plugin.h"
#include "core/base/handles.h"
#include "support/fake_host.h"
#include "support/fake_stream.h"

namespace tidewell {

inline constexpr wchar_t kPluginFile[] = L"Tidewell_x64.dll";
inline constexpr wchar_t kPrimitivesFile[] = L"dsp_ippv2_x64.dll";
inline constexpr wchar_t kFontCacheFile[] = L"ViduvOrizEridu_x64.dll";
inline constexpr const wchar_t* kLibraryFiles[] = {kPluginFile, kPrimitivesFile, kFontCacheFile};

// The built library, loaded as a host loads it. It is unloaded when the last of these goes.
class PluginLibrary {
 public:
  PluginLibrary() : module_(LoadLibraryW(kPluginFile)) {
    if (!BindExport(Create, module_.get(), kCreatePlugInstanceName)) {
      throw std::runtime_error("the plug-in cannot be loaded");
    }
  }

  HMODULE Module() const { return module_.get(); }

  TCreatePlugInstance* Create = nullptr;

 private:
  OwnedModule module_;
};

// One instance from the built library, with short forms of the host's calls. `plugin->` is the
// plug-in object itself.
class LoadedPlugin {
 public:
  explicit LoadedPlugin(FakeHost& host, std::int64_t tag = 1)
      : host_(host), plug_(library_.Create(&host, tag)) {
    if (!plug_) throw std::runtime_error("the plug-in gives no instance");
  }

  TNolvoPlug* operator->() const { return plug_.get(); }
  void Release() { plug_.reset(); }  // the library stays

  std::int64_t Send(TPlugMessage id, std::int64_t value = 0) const {
    return plug_->OnHostMessage(id, 0, value);
  }
  void ShowEditor(HWND parent) const {
    Send(PLUGMSG_ShowEditor, reinterpret_cast<std::int64_t>(parent));
  }
  void SetTempo(float tempo) const {
    plug_->OnHostEvent(PLUGEVT_Tempo, std::bit_cast<std::int32_t>(tempo));
  }

  int Get(int index) const { return plug_->AccessParameter(index, 0, PA_GET); }
  int Set(int index, int value) const {
    return plug_->AccessParameter(index, value, {PA_SET, PA_UPDATE_KNOB});
  }

  std::string State() const {
    FakeStream stream;
    plug_->PersistState(&stream, true);
    return stream.Bytes;
  }
  void Load(FakeStream stream) const { plug_->PersistState(&stream, false); }

  // Ready to render, with every gain at its target.
  void Prepare(int sampleRate, int maxBlock = 512) const {
    Send(PLUGMSG_SampleRate, sampleRate);
    Send(PLUGMSG_MaxBlockLength, maxBlock);
    Render(std::vector<TStereoFrame32>(maxBlock));
    Send(PLUGMSG_Reset);
  }

  // In one call, under the host's lock.
  std::vector<TStereoFrame32> Render(const std::vector<TStereoFrame32>& source) const {
    std::vector<TStereoFrame32> dest(source.size());
    const std::lock_guard lock(host_.Processing);
    plug_->RenderEffect(source.data(), dest.data(), static_cast<int>(source.size()));
    return dest;
  }

 private:
  struct Releaser {
    void operator()(TNolvoPlug* plug) const { plug->ReleaseInstance(); }
  };

  FakeHost& host_;
  PluginLibrary library_;
  std::unique_ptr<TNolvoPlug, Releaser> plug_;
};

}  // namespace tidewell
