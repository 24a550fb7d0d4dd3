#pragma once

// What the program can do. Each command throws when it fails, with one line that tells why.

#include <optional>
#include <vector>

#include "host/files.h"

namespace tidewell {

struct ParamSetting {
  int Index = 0;
  int Value = 0;
};

struct RenderJob {
  Path Input;
  Path Output;
  std::optional<Path> State;
  std::vector<ParamSetting> Settings;  // on top of the state
  std::optional<float> Tempo;
  double TailSeconds = 0;
};

void Render(const RenderJob& job);
void ListParams();

// Runs until the window is closed, and then saves the state. The file need not exist yet.
void Edit(const std::optional<Path>& state);

void Capture(const Path& output, const std::optional<Path>& state);

}  // namespace tidewell
