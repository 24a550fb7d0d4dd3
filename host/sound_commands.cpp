/*
 * Renders a WAV file through the plug-in, or prints a table of its parameters. Render() opens a
 * draft of the output and RenderInto() fills it block by block; Commit() is reached only if
 * nothing was thrown. The input's format is checked and the header written before the plug-in is
 * loaded.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "host/commands.h"
#include "host/hosted_plugin.h"
#include "host/wav.h"

namespace tidewell {
namespace {

// A percentage that counts up in place and wipes itself away. Only a terminal gets to see it.
class Progress {
 public:
  // Also runs when an exception ends the rendering, so the error message starts on an empty line.
  ~Progress() {
    if (shown_ >= 0) Print("              \r");
  }

  void Show(std::int64_t done, std::int64_t total) {
    const auto percent = static_cast<int>(done * 100 / total);
    if (!onTerminal_ || percent == shown_) return;
    shown_ = percent;
    Print("Rendering " + std::to_string(percent) + "%");
  }

 private:
  // In one piece, or the line flickers.
  static void Print(const std::string& line) {
    std::fputs(('\r' + line).c_str(), stderr);
    std::fflush(stderr);
  }

  static bool IsTerminal() {
    DWORD mode;
    return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode);
  }

  const bool onTerminal_ = IsTerminal();
  int shown_ = -1;
};

void Configure(HostedPlugin& plugin, const RenderJob& job, int sampleRate) {
  // The state goes first because it would overwrite the single settings; Prepare() goes last
  // because it works with what they leave.
  if (job.State) plugin.LoadState(*job.State);
  for (const auto [index, value] : job.Settings) plugin.SetParam(index, value);
  if (job.Tempo) plugin.SetTempo(*job.Tempo);
  plugin.Prepare(sampleRate);
}

void RenderInto(std::ostream& output, const RenderJob& job) {
  std::ifstream input = OpenInput(job.Input);
  WavReader reader(input);
  const std::int64_t total =
      reader.FrameCount() + std::llround(job.TailSeconds * reader.SampleRate());
  WriteWavHeader(output, reader.SampleRate(), total);

  HostedPlugin plugin;
  Configure(plugin, job, reader.SampleRate());

  Progress progress;
  std::array<TStereoFrame32, HostedPlugin::kBlockLength> source, dest;
  // With 1000 frames in all, the blocks are 512 and 488 long. Beyond the input's end Read()
  // supplies silence, which makes the tail. A failed write ends the loop.
  for (std::int64_t done = 0; done < total && output; done += source.size()) {
    const auto length = std::min<std::size_t>(source.size(), total - done);
    reader.Read({source.data(), length});
    plugin.Render({source.data(), length}, dest);
    WriteWavFrames(output, {dest.data(), length});
    progress.Show(done, total);
  }
}

}  // namespace

void Render(const RenderJob& job) {
  OutputFile output(job.Output);
  try {
    RenderInto(output.Stream(), job);
  } catch (const WavError& error) {
    throw FileError(job.Input, error.what());
  }
  output.Commit();
}

void ListParams() {
  HostedPlugin plugin;
  for (int index = 0; index < plugin.ParamCount(); ++index) {
    // A field width passed as an argument has to be an int.
    std::printf("%3d  %-*s %6d  %s\n", index, int{kLongestName}, plugin.ParamName(index).c_str(),
                plugin.ParamValue(index), plugin.ParamText(index).c_str());
  }
}

}  // namespace tidewell
