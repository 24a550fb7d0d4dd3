#pragma once

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "plugin/import_spy.h"
#include "support/loaded_plugin.h"

namespace tidewell {

// A host whose audio thread never stops: it plays noise through every PlayingPlugin, in blocks of
// any length. The test fails if that thread meets the heap or a sample that is not finite, or if
// the lock is left held.
class RoughHost {
 public:
  static constexpr int kLongestBlock = 4096;

  RoughHost();
  ~RoughHost();

  // Returns when every instance has rendered a block since the call, or fails after ten seconds.
  void AwaitBlock() const;

  // Drops the record of what the host was told, which would pass for a leak.
  void Forget();

  FakeHost Calls;

 private:
  friend class PlayingPlugin;

  void Play(const std::stop_token& stop);

  // Any host has these loaded, and they do not come and go without trace.
  const OwnedModule systemLibraries_[4];
  const Owned<void*, RemoveVectoredExceptionHandler> crashHandler_;
  std::vector<TNolvoPlug*> playing_;  // under the processing lock
  std::atomic<int> blocks_ = 0;
  std::jthread audio_;
};

struct SpiedLibrary : PluginLibrary {
  SpiedLibrary() { SpyOnImports(); }
};

// An instance that sounds for as long as it lives. The last one to go unloads the library.
class PlayingPlugin : private SpiedLibrary, public LoadedPlugin {
 public:
  PlayingPlugin(RoughHost& host, int tag);
  PlayingPlugin(const PlayingPlugin&) = delete;
  PlayingPlugin& operator=(const PlayingPlugin&) = delete;
  ~PlayingPlugin();

  bool MenuIsOpen() const { return Send(PLUGMSG_MenuNavigate) != 0; }

 private:
  RoughHost& roughHost_;
};

// The library goes, at the latest from the message loop, and nothing still points into it.
void ExpectUnloaded();

// Calls `step` whenever the messages so far have been dealt with, until it answers false. The calls
// come from a timer, so they go on inside a menu's loop, as the host's own work would.
void RunSteps(const std::function<bool()>& step);

}  // namespace tidewell
