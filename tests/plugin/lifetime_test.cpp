// Loading, unloading and exiting. What needs a process of its own is a disabled test, which an
// enabled one runs in a second copy of this program.

#include <span>

#include <gtest/gtest.h>

#include "core/base/paths.h"
#include "support/child_process.h"
#include "support/host_window.h"
#include "support/loaded_plugin.h"
#include "support/message_pump.h"
#include "support/temp_folder.h"

namespace tidewell {
namespace {

namespace fs = std::filesystem;

constexpr wchar_t kProgram[] = L"lifetime_test.exe";
constexpr wchar_t kPrimitives[] = L"dsp_ippv2_x64.dll";
constexpr wchar_t kFontCache[] = L"ViduvOrizEridu_x64.dll";

// A session in short: the editor is shown and captured, a click is echoed, the state comes back.
void Use(const LoadedPlugin& plugin, HWND window) {
  plugin.ShowEditor(window);
  PumpFor(50);
  std::vector<std::uint8_t> pixels(64 * 64 * 3);
  TEditorImageRequest image{pixels.data(), 64, 64};
  plugin.Send(PLUGMSG_EditorImage, reinterpret_cast<std::int64_t>(&image));

  const std::string state = plugin.State();
  plugin.Set(12, 0);
  plugin.Load(FakeStream(state));
  plugin.Prepare(44100);
  std::vector<TStereoFrame32> click(15000);
  click[0] = {1, 1};
  EXPECT_NEAR(plugin.Render(click)[14175].Left, 0.5, 1e-6);
}

int WindowsOf(HMODULE module) {
  int count = 0;
  for (const HWND parent : {HWND{}, HWND_MESSAGE}) {
    for (HWND window = nullptr; (window = FindWindowExW(parent, window, nullptr, nullptr));) {
      count += GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId() &&
               GetClassLongPtrW(window, GCLP_HMODULE) == reinterpret_cast<ULONG_PTR>(module);
    }
  }
  return count;
}

int HeapBlocksInUse() {
  int count = 0;
  HANDLE heaps[32];
  for (const HANDLE heap : std::span(heaps, GetProcessHeaps(std::size(heaps), heaps))) {
    HeapLock(heap);
    for (PROCESS_HEAP_ENTRY entry{}; HeapWalk(heap, &entry);) {
      count += (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0;
    }
    HeapUnlock(heap);
  }
  return count;
}

int OpenHandles() {
  int count = 0;
  for (std::uintptr_t value = 4; value < 8192; value += 4) {
    DWORD flags;
    count += GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags) != FALSE;
  }
  return count;
}

DWORD FirstFreeThreadSlot() {
  const DWORD slot = TlsAlloc();
  TlsFree(slot);
  return slot;
}

void ExpectToPass(const fs::path& folder, const std::wstring& test) {
  const ChildProcess child(folder / kProgram,
                           L"--gtest_also_run_disabled_tests --gtest_filter=*.DISABLED_" + test);
  const auto [exitCode, output] = child.Finish();
  EXPECT_EQ(exitCode, 0u) << output;
  EXPECT_NE(output.find("[  PASSED  ] 1 test"), output.npos) << output;
}

TEST(Lifetime, StartsAtTheFirstInstanceAndLeavesNothingBehindAtUnload) {
  const HostWindow window;
  for (int round = 0; round < 3; ++round) {
    std::vector<HMODULE> modules;
    {
      const PluginLibrary library;
      EXPECT_FALSE(GetModuleHandleW(kPrimitives)) << "nothing runs under the loader lock";
      FakeHost host;
      const LoadedPlugin plugin(host);
      Use(plugin, window.Handle());
      modules = {library.Module(), GetModuleHandleW(kPrimitives), GetModuleHandleW(kFontCache)};
    }
    for (const HMODULE module : modules) {
      ASSERT_TRUE(module);
      EXPECT_EQ(WindowsOf(module), 0);
    }
    for (const wchar_t* file : {kPluginFile, kPrimitives, kFontCache}) {
      EXPECT_FALSE(GetModuleHandleW(file)) << file;
    }
    PumpFor(50);  // a timer or a message that was left would now call into the void
  }
}

TEST(Lifetime, FiftyLoadsCostNoMoreThanOne) {
  // Any host has these loaded, and they do not come and go without trace.
  const OwnedModule systemLibraries[] = {
      OwnedModule(LoadLibraryW(L"winmm")), OwnedModule(LoadLibraryW(L"shell32")),
      OwnedModule(LoadLibraryW(L"ole32")), OwnedModule(LoadLibraryW(L"dwmapi"))};
  const HostWindow window;
  FakeHost host;
  Use(LoadedPlugin(host), window.Handle());
  const int handles = OpenHandles();
  const DWORD freeSlot = FirstFreeThreadSlot();

  // The system's thread pool grows now and then; a leak comes with every round.
  constexpr int kRounds = 50;
  int roundsThatGrew = 0;
  for (int round = 0; round < kRounds; ++round) {
    const int blocks = HeapBlocksInUse();
    Use(LoadedPlugin(host), window.Handle());
    roundsThatGrew += HeapBlocksInUse() > blocks;
  }
  EXPECT_LT(roundsThatGrew, kRounds / 2);
  EXPECT_LT(OpenHandles() - handles, kRounds / 2);
  EXPECT_EQ(FirstFreeThreadSlot(), freeSlot);
}

TEST(Lifetime, TheProcessMayExitWithAnEditorOpen) {
  ExpectToPass(ModuleFolder(nullptr), L"NeverReleases");
}

TEST(Lifetime, DISABLED_NeverReleases) {
  Use(*new LoadedPlugin(*new FakeHost), (new HostWindow)->Handle());
}

TEST(Lifetime, SoundsAndKeepsItsStateWithoutEitherOutsideLibrary) {
  const fs::path built = ModuleFolder(nullptr);
  for (const wchar_t* present : {kPrimitives, kFontCache, L""}) {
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
  static FakeHost host;
  SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR, DWORD) {
    const HWND box = FindWindowW(nullptr, L"Failed to load ViduvOrizEridu");
    if (!box || !IsWindowVisible(box)) return;
    EXPECT_EQ(PluginLibrary().Create(&host, 3), nullptr) << "start-up is not entered twice";
    ++boxes;
    EndDialog(box, IDOK);
  });

  const HostWindow window;
  const LoadedPlugin first(host, 1);
  const LoadedPlugin second(host, 2);
  Use(second, window.Handle());

  const fs::path folder = ModuleFolder(nullptr);
  for (const wchar_t* file : {kPrimitives, kFontCache}) {
    EXPECT_EQ(GetModuleHandleW(file) != nullptr, fs::exists(folder / file)) << file;
  }
  EXPECT_EQ(boxes, fs::exists(folder / kFontCache) ? 0 : 1);
}

}  // namespace
}  // namespace tidewell
