/*
 * Finds and loads a library by way of the folders named under kPaths, with the user's and the
 * machine's registry roots both private. The folders are remembered between calls, so the fixture
 * clears them before a test body runs. The loading tests put copies of one probe library in
 * different folders and learn from LoadedFrom which copy was taken.
 */
#include "core/base/shared_library.h"

#include <gtest/gtest.h>

#include "core/base/paths.h"
#include "core/base/scope_guard.h"
#include "support/private_registry.h"
#include "support/temp_folder.h"

namespace tidewell {
namespace {

namespace fs = std::filesystem;

constexpr wchar_t kPaths[] = LR"(Software\Halvorn\Shared\Paths)";

class SharedLibrary : public testing::Test {
 protected:
  SharedLibrary() { ClearSharedFolders(); }

  void PutLibraryIn(const fs::path& folder) const {
    fs::copy_file(exeFolder / "probe_library.dll", folder / "sought_x64.dll",
                  fs::copy_options::overwrite_existing);
  }

  static fs::path LoadedFrom() {
    const OwnedModule module = LoadSharedLibrary(L"sought.dll", true);
    return module ? ModuleFolder(module.get()) : L"nowhere";
  }

  const PrivateRegistry user{HKEY_CURRENT_USER};
  const PrivateRegistry machine{HKEY_LOCAL_MACHINE};
  const fs::path exeFolder = ModuleFolder(nullptr);
};

TEST_F(SharedLibrary, NamesGetTheir64BitEnding) {
  // The ending goes before the extension, and folder and extension are replaced. A name that
  // already ends in _x64.dll, in either case, stays; a_x64 without an extension does not count as
  // such and gets the ending twice.
  const std::pair<const wchar_t*, const wchar_t*> names[] = {
      {L"a.dll", L"a_x64.dll"},     {L"a", L"a_x64.dll"},           {L"a.bin", L"a_x64.dll"},
      {L"A_X64.DLL", L"A_X64.DLL"}, {LR"(C:\b.c\a)", L"a_x64.dll"}, {L"a_x64", L"a_x64_x64.dll"}};
  for (const auto& [name, file] : names) EXPECT_EQ(FindSharedLibrary(name, true), file);
  EXPECT_EQ(FindSharedLibrary(LR"(b.c\a)", false), LR"(b.c\a.dll)");
  EXPECT_EQ(FindSharedLibrary(L"a.bin", false), L"a.bin");
}

TEST_F(SharedLibrary, FoldersComeFromTheUserThenFromTheMachine) {
  SetLastError(ERROR_ACCESS_DENIED);
  InitSharedFolders();
  EXPECT_EQ(SharedFolders().SharedFolder, L"");
  EXPECT_EQ(SharedFolders().ExeFolder, exeFolder);

  // Empty text for the user counts as not set, so the machine's value is used. The number 1 is no
  // folder either, so the shared folder falls back to the engine's.
  user.Set(kPaths, L"Torvane engine", L"");
  machine.Set(kPaths, L"Torvane engine", LR"(C:\Machine\engine.dll)");
  machine.Set(kPaths, L"Shared DLLs", 1);
  InitSharedFolders();
  EXPECT_EQ(SharedFolders().EngineFolder, LR"(C:\Machine\)");
  EXPECT_EQ(SharedFolders().SharedFolder, LR"(C:\Machine\)");

  machine.Set(kPaths, L"Shared DLLs", LR"(C:\Common\)");
  EXPECT_EQ(GetSharedDllsFolder(), LR"(C:\Common\)");
  user.Set(kPaths, L"Shared DLLs", LR"(C:\Mine)");
  EXPECT_EQ(GetSharedDllsFolder(), LR"(C:\Mine\)");

  // GetSharedDllsFolder has just followed both changes in the registry, but InitSharedFolders
  // keeps a folder it already knows.
  InitSharedFolders();
  EXPECT_EQ(SharedFolders().SharedFolder, LR"(C:\Machine\)") << "once known, it stays";
}

TEST_F(SharedLibrary, SharedFolderBeatsEngineFolderBeatsTheExecutables) {
  const TempFolder shared;
  const TempFolder engine;
  user.Set(kPaths, L"Shared DLLs", shared.Path());
  user.Set(kPaths, L"Torvane engine", engine / "engine.exe");
  EXPECT_EQ(LoadedFrom(), "nowhere");

  const ScopeExit tidy([this] { fs::remove(exeFolder / "sought_x64.dll"); });
  // The folders run from the weakest to the strongest and earlier copies stay in place, so each
  // round shows the new folder winning over those before it. Appending an empty name adds the
  // trailing separator that ModuleFolder's result has.
  for (const fs::path& folder : {exeFolder, engine / "", shared / ""}) {
    PutLibraryIn(folder);
    EXPECT_EQ(LoadedFrom(), folder);
    wchar_t directory[MAX_PATH];
    GetDllDirectoryW(MAX_PATH, directory);
    EXPECT_EQ(directory, folder);
  }
}

TEST_F(SharedLibrary, NothingIsLoadedFromTheCurrentDirectory) {
  const TempFolder current;
  PutLibraryIn(current.Path());
  const ScopeExit goBack([before = fs::current_path()] { fs::current_path(before); });
  fs::current_path(current.Path());
  // With no DLL directory set, Windows' default search includes the current directory, so the load
  // itself has to leave it out.
  SetDllDirectoryW(nullptr);
  SetErrorMode(SEM_FAILCRITICALERRORS);

  EXPECT_EQ(LoadedFrom(), "nowhere");
  EXPECT_EQ(GetErrorMode(), UINT{SEM_FAILCRITICALERRORS});

  // A folder that is not set leaves the bare name, which is found in the current directory; the
  // load still skips that directory and takes the executable's folder.
  EXPECT_EQ(FindSharedLibrary(L"sought.dll", true), L"sought_x64.dll");
  const ScopeExit tidy([this] { fs::remove(exeFolder / "sought_x64.dll"); });
  PutLibraryIn(exeFolder);
  EXPECT_EQ(FindSharedLibrary(L"sought.dll", true), L"sought_x64.dll");
  EXPECT_EQ(LoadedFrom(), exeFolder);
}

}  // namespace
}  // namespace tidewell
