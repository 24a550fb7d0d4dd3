// Loading, unloading and exiting. What needs a process of its own is a disabled test, which an
// enabled one runs in a second copy of this program.

#include <deque>

#include <gtest/gtest.h>

#include "core/base/paths.h"
#include "plugin/leak_check.h"
#include "plugin/random_session.h"
#include "plugin/rough_host.h"
#include "support/child_process.h"
#include "support/host_window.h"
#include "support/loaded_plugin.h"
#include "support/message_pump.h"
#include "support/temp_folder.h"

namespace tidewell {
namespace {

namespace fs = std::filesystem;

// The child tests start this file by name, from the build folder or from a copy elsewhere, so it
// must match the name of the built program.
constexpr wchar_t kProgram[] = L"lifetime_test.exe";

// A session in short: the editor is shown and captured, a click is echoed, the state comes back.
void Use(const LoadedPlugin& plugin, HWND window) {
  plugin.ShowEditor(window);
  PumpFor(50);
  std::vector<std::uint8_t> pixels(64 * 64 * 3);
  TEditorImageRequest image{pixels.data(), 64, 64};
  plugin.Send(PLUGMSG_EditorImage, reinterpret_cast<std::int64_t>(&image));

  const std::string state = plugin.State();
  // Changes a parameter after the state was taken, so that loading has something to put back.
  plugin.Set(12, 0);
  plugin.Load(FakeStream(state));
  plugin.Prepare(44100);
  std::vector<TStereoFrame32> click(15000);
  click[0] = {1, 1};
  // At 44100 frames a second, frame 14175 is about 0.3214 seconds after the click, which is three
  // steps at 140 beats a minute.
  EXPECT_NEAR(plugin.Render(click)[14175].Left, 0.5, 1e-6);
}

void ExpectToPass(const fs::path& folder, const std::wstring& test) {
  const ChildProcess child(folder / kProgram,
                           L"--gtest_also_run_disabled_tests --gtest_filter=*.DISABLED_" + test);
  const auto [exitCode, output] = child.Finish();
  // The exit code is not enough: a filter that matches no test also ends with 0. Hence the look
  // for exactly one passed test in the output.
  EXPECT_EQ(exitCode, 0u) << output;
  EXPECT_NE(output.find("[  PASSED  ] 1 test"), output.npos) << output;
}

TEST(Lifetime, StartsAtTheFirstInstanceAndTakesTheOutsideLibrariesAlongAtUnload) {
  const HostWindow window;
  {
    const PluginLibrary library;
    EXPECT_FALSE(GetModuleHandleW(kPrimitivesFile)) << "nothing runs under the loader lock";
    FakeHost host;
    // The temporary plug-in is gone at the end of this statement, so the next line shows that the
    // libraries stay loaded without an instance, until the plug-in library itself goes.
    Use(LoadedPlugin(host), window.Handle());
    for (const wchar_t* file : kLibraryFiles) EXPECT_TRUE(GetModuleHandleW(file)) << file;
  }
  for (const wchar_t* file : kLibraryFiles) EXPECT_FALSE(GetModuleHandleW(file)) << file;
}

TEST(Lifetime, FiftyLoadsCostNoMoreThanOne) {
  RoughHost host;
  HostWindow window;
  const auto loadAndUnload = [&] {
    {
      const PlayingPlugin plugin(host, 1);
      plugin.ShowEditor(window.Handle());
      // Paints at once instead of waiting for the message loop, so every round includes a painted
      // editor.
      UpdateWindow(plugin->EditorHandle);
      PumpFor(25);
      host.AwaitBlock();
    }
    ExpectUnloaded();
    PumpFor(25);  // a timer or a message that was left would now call into the void
    // What the host and the window have recorded would otherwise grow with each round and pass for
    // a leak of memory.
    host.Forget();
    window.Received.clear();
  };
  EXPECT_EQ(LeaksOf(50, loadAndUnload), "");
}

TEST(Lifetime, AThousandInstancesCostNoMoreThanFifty) {
  constexpr int kAtOnce = 50;
  RoughHost host;
  HostWindow window;
  // Keeps the library loaded throughout, so the rounds measure instances and not loads.
  const PlayingPlugin resident(host, 0);
  const auto createAndRelease = [&] {
    {
      // A deque grows without moving its elements, so each plug-in stays where it was built.
      std::deque<PlayingPlugin> crowd;
      for (int tag = 1; tag <= kAtOnce; ++tag) crowd.emplace_back(host, tag);
      crowd[kAtOnce / 2].ShowEditor(window.Handle());
      Settle();
      host.AwaitBlock();
    }
    Settle();
    host.Forget();
    window.Received.clear();
  };
  // 1000 / 50 gives 20 measured rounds after the first one, each with 50 instances alive at once.
  EXPECT_EQ(LeaksOf(1000 / kAtOnce, createAndRelease), "");
}

TEST(Lifetime, SurvivesARandomSession) {
  RunRandomSession(1500);
  ExpectUnloaded();
}

TEST(Lifetime, TheProcessMayExitWithAnEditorOpen) {
  ExpectToPass(ModuleFolder(nullptr), L"NeverReleases");
}

TEST(Lifetime, DISABLED_NeverReleases) {
  // None of the three objects is ever deleted, so the process ends with the editor still open and
  // no destructor run for them.
  Use(*new LoadedPlugin(*new FakeHost), (new HostWindow)->Handle());
}

TEST(Lifetime, SoundsKeepsItsStateAndTakesClicksWithoutEitherOutsideLibrary) {
  const fs::path built = ModuleFolder(nullptr);
  // Each pass supplies one outside library or, for the empty name, neither.
  for (const wchar_t* present : {kPrimitivesFile, kFontCacheFile, L""}) {
    SCOPED_TRACE(fs::path(present).string());
    const TempFolder folder;
    for (const wchar_t* file : {kProgram, kPluginFile, present}) {
      if (*file) fs::copy_file(built / file, folder / file);
    }
    ExpectToPass(folder.Path(), L"MakesDoWithWhatIsThere");
  }
}

TEST(Lifetime, DISABLED_MakesDoWithWhatIsThere) {
  // A message box runs the thread's timers, as it would the host's.
  static int boxes = 0;
  // The timer procedure is a plain function and can capture nothing, so what it uses is static.
  static FakeHost host;
  SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR, DWORD) {
    const HWND box = FindWindowW(nullptr, L"Failed to load ViduvOrizEridu");
    // The box may exist before it is shown; a later tick then deals with it.
    if (!box || !IsWindowVisible(box)) return;
    EXPECT_EQ(PluginLibrary().Create(&host, 3), nullptr) << "start-up is not entered twice";
    ++boxes;
    EndDialog(box, IDOK);
  });

  const HostWindow window;
  const LoadedPlugin first(host, 1);
  const LoadedPlugin second(host, 2);
  Use(second, window.Handle());
  second.ShowEditor(nullptr);
  RunRandomSession(400);

  const fs::path folder = ModuleFolder(nullptr);
  for (const wchar_t* file : {kPrimitivesFile, kFontCacheFile}) {
    // Loaded exactly if its file is there: a missing library must not keep the other from being
    // used.
    EXPECT_EQ(GetModuleHandleW(file) != nullptr, fs::exists(folder / file)) << file;
  }
  // Only a missing font cache brings up the box, and just once for all the instances that this
  // process creates.
  EXPECT_EQ(boxes, fs::exists(folder / kFontCacheFile) ? 0 : 1);
}

}  // namespace
}  // namespace tidewell
