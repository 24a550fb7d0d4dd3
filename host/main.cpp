// tidewell-host: takes a music program's place, and knows the plug-in only by its binary interface.

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <windows.h>
#include <CLI/App.hpp>
#include <CLI/Config.hpp>
#include <CLI/Formatter.hpp>

#include "host/commands.h"

namespace tidewell {
namespace {

// Succeeds only if the whole text is a number: "12x" stops short of the end, and an empty text or
// a leading space is an error.
template <class Number>
bool Parse(std::string_view text, Number& number) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc{} && end == text.data() + text.size();
}

// "3=20" gives index 3 and value 20, while "3=" and "3=4=5" are refused. Whether the plug-in has
// such a parameter and value is checked later, by SetParam().
ParamSetting ParseSetting(const std::string& text) {
  const std::size_t equals = text.find('=');
  ParamSetting setting;
  if (equals == text.npos || !Parse(text.substr(0, equals), setting.Index) ||
      !Parse(text.substr(equals + 1), setting.Value)) {
    throw std::invalid_argument("--set takes INDEX=VALUE in whole numbers, not \"" + text + "\"");
  }
  return setting;
}

CLI::Option* AddPath(CLI::App& command, const std::string& name, auto& path, const char* help) {
  // Keeps a reference, so the target must outlive the parsing. An optional target stays empty when
  // the option is not given.
  const auto store = [&path](const std::string& text) { path = Widen(text); };
  return command.add_option_function<std::string>(name, store, help)->type_name("FILE");
}

void AddNumber(CLI::App& command, const std::string& name, const char* unit, auto& target,
               int lowest, int highest, const char* help) {
  const auto store = [=, &target](const std::string& text) {
    double number = 0;
    // The range test is negated so that "nan", which parses as a number, is refused too: every
    // ordering comparison with it is false.
    if (!Parse(text, number) || !(number >= lowest && number <= highest)) {
      throw std::invalid_argument(name + " takes a number from " + std::to_string(lowest) + " to " +
                                  std::to_string(highest) + ", not \"" + text + "\"");
    }
    target = number;
  };
  command.add_option_function<std::string>(name, store, help)->type_name(unit);
}

void AddRender(CLI::App& app, RenderJob& job) {
  constexpr int kFastestTempo = 1000;
  constexpr int kLongestTail = 3600;
  CLI::App& command = *app.add_subcommand("render", "Run a WAV file through the plug-in");
  AddPath(command, "IN.wav", job.Input, "Mono or stereo, PCM or float")->required();
  AddPath(command, "OUT.wav", job.Output, "Written as stereo float")->required();
  AddPath(command, "--state", job.State, "Start from this saved state");
  // Settings keep the order of the command line and are applied in it: after --set 3=1 --set 3=5
  // the parameter is left at 5.
  command.add_option("--set", "Set a parameter; may be repeated")
      ->type_name("INDEX=VALUE")
      ->take_all()
      ->each([&job](const std::string& text) { job.Settings.push_back(ParseSetting(text)); });
  AddNumber(command, "--tempo", "BPM", job.Tempo, 1, kFastestTempo, "140 unless given");
  AddNumber(command, "--tail", "SECONDS", job.TailSeconds, 0, kLongestTail,
            "Go on for this long after the input ends");
  command.callback([&job] { Render(job); });
}

void Run(std::vector<std::string> reversedArguments) {
  CLI::App app("A small host for the Tidewell plug-in.", "tidewell-host");
  app.allow_windows_style_options(false);  // under Wine a path may begin with a slash
  // Having no command is allowed here so that the check after parsing can answer with its own
  // message. More than one is refused, which lets edit and capture share one `state`.
  app.require_subcommand(0, 1);

  RenderJob job;
  AddRender(app, job);
  app.add_subcommand("params", "List each parameter's index, name, value and hint text")
      ->callback(ListParams);

  std::optional<Path> state;
  CLI::App& edit = *app.add_subcommand("edit", "Show the editor");
  AddPath(edit, "--state", state, "Loaded if it exists, and saved on closing");
  edit.callback([&] { Edit(state); });

  Path picture;
  CLI::App& capture = *app.add_subcommand("capture", "Save a picture of the editor");
  AddPath(capture, "OUT.png", picture, "The picture")->required();
  AddPath(capture, "--state", state, "Show this saved state");
  capture.callback([&] { Capture(picture, state); });

  try {
    // The chosen command runs inside this call, through its callback, so the variables that the
    // callbacks refer to are declared above. The parser takes arguments from the back, hence the
    // reversed list.
    app.parse(reversedArguments);
  } catch (const CLI::Success& help) {
    app.exit(help);
    return;
  }
  if (app.get_subcommands().empty()) {
    throw std::invalid_argument("name a command: render, params, edit or capture (see --help)");
  }
}

}  // namespace
}  // namespace tidewell

int wmain(int count, wchar_t** arguments) {
  // Has to come before any window exists; otherwise Windows may scale the editor and report scaled
  // sizes.
  SetProcessDPIAware();
  try {
    // The program's own name is left out: with a count of 3, arguments 2 and 1 are stored, in that
    // order.
    std::vector<std::string> reversed;
    while (--count > 0) reversed.push_back(tidewell::Narrow(arguments[count]));
    tidewell::Run(std::move(reversed));
    return EXIT_SUCCESS;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "tidewell-host: %s\n", error.what());
    return EXIT_FAILURE;
  }
}
