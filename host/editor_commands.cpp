/*
 * Carries out the two commands that need an editor: one lets the user work in it while the engine
 * runs, the other draws it into a PNG file. Both create the window before the plugin, so that the
 * plugin is destroyed first.
 */
#include <array>
#include <chrono>
#include <thread>

#include "host/commands.h"
#include "host/editor_window.h"
#include "host/hosted_plugin.h"
#include "platform/images/png.h"

namespace tidewell {
namespace {

constexpr int kSampleRate = 48000;

// Stands in for a sound card: blocks at their real pace, so that edits meet a running engine.
void KeepRendering(const std::stop_token& stop, HostedPlugin& plugin) {
  // Whole milliseconds, rounded down: a block length of 480 frames would give 10.
  constexpr std::chrono::milliseconds kBlockTime(1000 * HostedPlugin::kBlockLength / kSampleRate);
  std::array<TStereoFrame32, HostedPlugin::kBlockLength> silence{}, unheard;
  while (!stop.stop_requested()) {
    plugin.Render(silence, unheard);
    std::this_thread::sleep_for(kBlockTime);
  }
}

}  // namespace

void Edit(const std::optional<Path>& state) {
  EditorWindow window;
  HostedPlugin plugin(window.Handle());
  if (state) {
    // Creating the draft next to the state file shows whether the folder can be written to. It is
    // never committed, so its destructor deletes it and an existing state stays as it was.
    const OutputFile trial(*state);  // better to fail now than after an hour's work
    if (std::filesystem::exists(*state)) plugin.LoadState(*state);
  }
  plugin.OnHint = [&window](const std::string& text) { window.SetHint(Widen(text)); };
  plugin.Prepare(kSampleRate);

  // Declared after the plugin, so leaving the function, even by an exception, first asks the
  // thread to stop and joins it, and then destroys the plugin. std::ref is needed because a thread
  // copies its arguments.
  const std::jthread audio(KeepRendering, std::ref(plugin));
  window.Run(plugin.ShowEditor(window.Handle()));
  if (state) plugin.SaveState(*state);
  plugin.HideEditor();
}

void Capture(const Path& output, const std::optional<Path>& state) {
  // Opened first, so that a bad path fails before the plugin is loaded. If anything below throws,
  // the draft is deleted and the old file remains.
  OutputFile file(output);
  // A window becomes visible in Run, which is not called here.
  const EditorWindow unseen;
  HostedPlugin plugin(unseen.Handle());
  if (state) plugin.LoadState(*state);

  constexpr int kPixelSize = 3;
  const SIZE size = plugin.ShowEditor(unseen.Handle());
  Bytes pixels(std::size_t{kPixelSize} * size.cx * size.cy);
  TEditorImageRequest image{.Pixels = pixels.data(), .MaxWidth = size.cx, .MaxHeight = size.cy};
  plugin.DrawEditor(image);
  plugin.HideEditor();

  // Uses the width found in the request after drawing, not the maximum that was offered.
  const std::ptrdiff_t rowSize = kPixelSize * image.Width;
  // The rows are stored bottom up, so the top one is last. For 580 x 280 it starts at byte 1740 *
  // 279 = 485,460, and the stride of -1740 leads back to the start.
  const Bytes png = EncodePng({.Top = &pixels[rowSize * (image.Height - 1)],
                               .Stride = -rowSize,
                               .Width = image.Width,
                               .Height = image.Height});
  file.Stream().write(reinterpret_cast<const char*>(png.data()), std::ssize(png));
  file.Commit();
}

}  // namespace tidewell
