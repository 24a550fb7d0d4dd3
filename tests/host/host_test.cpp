/*
 * Runs the host program as a child process in a temporary folder and judges it by its exit code,
 * its text and the files it leaves. The tests cover rendering, the parameter list, capturing and
 * editing, and failing commands. State files, and the picture to compare a capture with, come from
 * a plug-in loaded into the test process itself.
 */
#include <algorithm>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "core/base/paths.h"
#include "host/wav.h"
#include "host/wav_files.h"
#include "platform/images/png.h"
#include "support/child_process.h"
#include "support/host_window.h"
#include "support/loaded_plugin.h"

namespace tidewell {
namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture for each test, so every test has its own folder and a fresh
// in.wav. Its 2 + 15998 bytes are 8000 samples of two bytes.
class HostProgram : public testing::Test {
 protected:
  // One second at 8 kHz, with a click of half scale at its very start.
  HostProgram() { Write("in.wav", Wav(Format(1, 1, 16), Little(0x4000, 2).append(15998, '\0'))); }

  void Write(const fs::path& name, const std::string& bytes) const {
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // a child process opens it.
    std::ofstream(folder / name, std::ios::binary) << bytes;
  }

  ChildProcess Start(const std::wstring& arguments) const {
    return {ModuleFolder(nullptr) + L"tidewell-host.exe", arguments, folder.Path()};
  }
  ChildProcess::Outcome Run(const std::wstring& arguments) const {
    return Start(arguments).Finish();
  }

  // Checks with EXPECT because the fatal ASSERT macros work only in functions that return void.
  std::vector<TStereoFrame32> Rendered(const fs::path& output, const std::wstring& options) const {
    const auto [exitCode, text] = Run(L"render in.wav " + output.native() + L" " + options);
    EXPECT_EQ(exitCode, 0u);
    EXPECT_EQ(text, "") << "progress is for terminals only";
    std::ifstream file(folder / output, std::ios::binary);
    WavReader reader(file);
    EXPECT_EQ(reader.SampleRate(), 8000);
    std::vector<TStereoFrame32> frames(reader.FrameCount());
    reader.Read(frames);
    return frames;
  }

  // A set, since directory order is unspecified and two snapshots must compare equal. It holds
  // names, not contents.
  std::set<fs::path> Files() const { return {fs::directory_iterator(folder.Path()), {}}; }

  static std::string StateWith(int index, int value) {
    // Declared before the plug-in, so that it is destroyed after it.
    FakeHost host;
    const LoadedPlugin plugin(host);
    plugin.Set(index, value);
    return plugin.State();
  }

  const TempFolder folder;
};

TEST_F(HostProgram, RendersWithTheGainsLandedAndGoesOnForTheTail) {
  // Three steps at 60 beats a minute are 6000 frames, and each echo is half the one before.
  const auto sound = Rendered(L"écho.wav", L"--tempo 60 --tail 0.6 --set 0=0 --set 5=-128");
  // The 8000 frames of input and 0.6 × 8000 = 4800 of tail.
  ASSERT_EQ(sound.size(), 12800u);
  for (std::size_t i = 0; i < sound.size(); ++i) {
    // The click is 0x4000 / 32768 = 0.5. Parameter 0 at 0 must mute it from the very first frame,
    // and parameter 5 at -128 flips its sign, so the echoes are -0.25 and -0.125.
    const double expected = i == 6000 ? -0.25 : i == 12000 ? -0.125 : 0;
    ASSERT_NEAR(sound[i].Left, expected, 1e-6) << i;
    ASSERT_NEAR(sound[i].Right, expected, 1e-6) << i;
  }
}

TEST_F(HostProgram, SettingsGoOnTopOfTheStateAndTheOutputMayReplaceTheInput) {
  Write("short.state", StateWith(12, 480));
  // The setting comes first on the command line yet must outlast the state. It brings the echo
  // back at the full 0.5, not the half seen in the test above.
  const auto sound = Rendered("in.wav", L"--set 10=128 --state short.state --tempo 120");
  ASSERT_EQ(sound.size(), 8000u);
  EXPECT_NEAR(sound[0].Left, 0.5, 1e-6);
  // 480 is one step, as 1440 is listed as 3:00, and a step at 120 beats a minute is 0.125 s, or
  // 1000 frames.
  EXPECT_NEAR(sound[1000].Left, 0.5, 1e-6);
}

TEST_F(HostProgram, ListsEveryParameter) {
  const auto [exitCode, text] = Run(L"params");
  EXPECT_EQ(exitCode, 0u);
  std::vector<std::string> lines;
  std::istringstream listing(text);
  for (std::string line; std::getline(listing, line);) {
    std::istringstream words(line);
    lines.emplace_back();
    // Joining the words with single spaces makes the comparison independent of column padding.
    for (std::string word; words >> word;) lines.back() += word + ' ';
  }
  ASSERT_EQ(lines.size(), 131u);
  EXPECT_EQ(lines[0], "0 Dry 128 100% ");
  EXPECT_EQ(lines[28], "28 Delay 2 - Time 1440 3:00 ");
}

TEST_F(HostProgram, CapturesTheEditorAsTheStateLeavesIt) {
  Write("quiet.state", StateWith(5, 0));
  ASSERT_EQ(Run(L"capture editor.png --state quiet.state").ExitCode, 0u);
  const std::string file = ContentsOf(folder / "editor.png");
  const DecodedPng png = DecodePng(Bytes(file.begin(), file.end()));
  ASSERT_EQ((TPoint{png.Width, png.Height}), (TPoint{580, 280}));

  FakeHost host;
  const HostWindow window;
  const LoadedPlugin plugin(host);
  plugin.Set(5, 0);
  plugin.ShowEditor(window.Handle());
  // Takes the pointer away from the editor before its pixels are read.
  MoveMouse({0, 0});
  // A line through the knob, and through the rule that lies nearer the top than the bottom.
  for (int y = 0; y < png.Height; ++y) {
    // Column 36 at four bytes a pixel. The editor's corner is at (100, 100) on the screen, hence
    // 136 there.
    const std::uint8_t* pixel = png.Row(y) + 4 * 36;
    ASSERT_EQ(TColor::FromChannels(pixel[2], pixel[1], pixel[0]), ScreenPixel({136, 100 + y})) << y;
  }
}

TEST_F(HostProgram, EditShowsHintsAndAddsWhatIsDialledInToTheState) {
  Write("mine.state", StateWith(0, 7));
  const ChildProcess editing = Start(L"edit --state mine.state");
  HWND window = nullptr;
  // Until the window exists the handle is null, which IsWindowVisible reports as not visible, so
  // the polling goes on.
  ASSERT_TRUE(PumpUntil(
      [&] { return IsWindowVisible(window = FindWindowW(L"TidewellHost", nullptr)); }, 60'000));
  const auto shows =
      [line = FindWindowExW(window, nullptr, L"STATIC", nullptr)](std::wstring_view hint) {
        return PumpUntil([&] {
          wchar_t text[64]{};
          // Sent as a message because GetWindowText cannot read a control in another process.
          SendMessageW(line, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text));
          return text == hint;
        });
      };

  POINT knob{36, 238};
  ClientToScreen(window, &knob);
  MoveMouse({knob.x, knob.y});
  EXPECT_TRUE(shows(L"Input volume"));
  TurnWheel(-1);
  // One notch takes 128 down to 120, and 120 / 128 is 93.75%.
  EXPECT_TRUE(shows(L"94%"));
  PostMessageW(window, WM_CLOSE, 0, 0);
  // WM_CLOSE is only posted, so the state file may be read only after the process has ended.
  EXPECT_EQ(editing.Finish().ExitCode, 0u);

  FakeHost host;
  const LoadedPlugin plugin(host);
  plugin.Load(FakeStream(ContentsOf(folder / "mine.state")));
  // The 7 came from the file and the 120 from the wheel, so saving must keep both.
  EXPECT_EQ(plugin.Get(0), 7);
  EXPECT_EQ(plugin.Get(5), 120);
}

TEST_F(HostProgram, AFailureIsOneLineAndLeavesTheFilesAsTheyWere) {
  const std::string state = StateWith(0, 0);
  Write("out.wav", "precious");
  // 9000 bytes cannot hold the 16000 bytes of samples.
  Write("cut.wav", ContentsOf(folder / "in.wav").substr(0, 9000));
  Write("cut.state", state.substr(0, 791));
  Write("long.state", state + '\0');
  Write("old.state", Little(14, 4) + state.substr(4));
  // A folder that bears the output's name, so that no file can be written there.
  fs::create_directory(folder / "taken");
  // Taken after the last input is in place, so that any file a failed run leaves behind shows up
  // as a difference.
  const auto files = Files();

  const std::pair<const wchar_t*, const char*> failures[] = {
      {L"", "name a command"},
      {L"dance", "dance"},
      {L"render in.wav", "OUT.wav"},
      {L"render none.wav out.wav", "none.wav: cannot be opened"},
      {L"render cut.state out.wav", "cut.state: not a WAV file"},
      {L"render cut.wav out.wav", "cut.wav: the file is cut off"},
      {L"render in.wav nowhere/out.wav", "cannot be created"},
      {L"render in.wav taken", "taken: cannot be written"},
      {L"render in.wav out.wav --state cut.state", "not a Tidewell state file"},
      {L"render in.wav out.wav --state old.state", "too old"},
      {L"render in.wav out.wav --set 131=0", "no parameter 131"},
      {L"render in.wav out.wav --set 4=129", "from -128 to 128"},
      {L"render in.wav out.wav --set 4=1x", "INDEX=VALUE"},
      {L"render in.wav out.wav --tempo nan", "--tempo"},
      {L"render in.wav out.wav --tail -1", "--tail"},
      {L"edit --state long.state", "not a Tidewell state file"},
      {L"capture new.png --state none.state", "none.state: cannot be opened"}};
  for (const auto& [arguments, complaint] : failures) {
    const auto [exitCode, text] = Run(arguments);
    EXPECT_EQ(exitCode, 1u) << arguments;
    EXPECT_NE(text.find(complaint), text.npos) << text;
    EXPECT_EQ(std::ranges::count(text, '\n'), 1) << text;
    EXPECT_EQ(Files(), files) << arguments;
  }
  // The snapshots compare names alone, so the old contents need their own check.
  EXPECT_EQ(ContentsOf(folder / "out.wav"), "precious");
}

}  // namespace
}  // namespace tidewell
