/*
 * Renders audio on one thread while another keeps editing the same engine, then checks that the
 * edits arrived. The host struct serves as the engine's processing lock and editor, and the audio
 * thread takes the same mutex around each block. Afterwards the engine and a fresh one that has
 * loaded its patch play the same noise, and their left channels must match exactly.
 */
#include <atomic>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "core/engine/random_edits.h"
#include "support/engine_rig.h"

namespace tidewell {
namespace {

struct MutexHost final : ProcessingLock, EngineEditor {
  std::recursive_mutex Mutex;
  // Built after the mutex and destroyed before it, so the engine can lock throughout its life.
  DelayEngine Engine{*this, *this};

  MutexHost() {
    Engine.SetSampleRate(44100);
    Engine.SetMaxBlock(64);
  }

  void LockProcessing() override { Mutex.lock(); }
  void UnlockProcessing() override { Mutex.unlock(); }

  // Calls `edit` over and over while another thread renders `blocks` blocks.
  void EditWhileRendering(int blocks, auto edit) {
    std::atomic<bool> rendering = true;
    std::thread audio([&] {
      const Audio in = Noise(64);
      Audio out(in.size());
      for (int i = 0; i < blocks; ++i) {
        // Leaves a gap between blocks in which the editing thread can get the mutex.
        std::this_thread::yield();
        const std::lock_guard locked(Mutex);
        Engine.RenderEffect(in.data(), out.data(), static_cast<int>(in.size()));
      }
      rendering = false;
    });
    // Edits at least once, even when the audio thread has finished before the first check.
    do {
      edit();
      std::this_thread::yield();
    } while (rendering);
    audio.join();
  }
};

TEST(Threads, EveryKindOfEditMayMeetTheAudioThread) {
  MutexHost host;
  RandomEdits random(1);
  host.Engine.LoadState(EncodeState(random.WholePatch()));
  host.EditWhileRendering(3000, [&] {
    random.Edit(host.Engine);
    if (random.OneIn(100)) host.Engine.LoadState(EncodeState(random.WholePatch()));
    if (random.OneIn(100)) host.Engine.SetSampleRate(random.Between(8000, 96000));
    if (random.OneIn(100)) host.Engine.SetMaxBlock(random.Between(16, 2048));
  });

  // Whatever raced, the last value of every gain has arrived: the sound is that of the patch.
  EngineRig loaded;
  loaded.Load(host.Engine.CurrentPatch());
  const Audio in = Noise(4000);
  const auto play = [&](DelayEngine& engine) {
    engine.SetForcedOversampling(false);
    engine.SetTempo(120);
    // Covers the 4000 frames that the last render passes in one call.
    engine.SetMaxBlock(4096);
    Audio out(in.size());
    engine.RenderEffect(in.data(), out.data(), 1);
    engine.SetSampleRate(7000);
    engine.RenderEffect(in.data(), out.data(), static_cast<int>(in.size()));
    return out;
  };
  const Audio actual = play(host.Engine);
  const Audio expected = play(loaded.Engine);
  for (std::size_t i = 0; i < in.size(); ++i) ASSERT_EQ(actual[i].Left, expected[i].Left) << i;
}

}  // namespace
}  // namespace tidewell
