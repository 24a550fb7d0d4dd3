#include "core/base/shared_library.h"

#include "core/base/paths.h"
#include "core/base/registry.h"

namespace tidewell {
namespace {

constinit TSharedFolders folders;

std::wstring ReadSharedPath(const wchar_t* name, REGSAM machineView) {
  constexpr wchar_t kKey[] = LR"(Software\Halvorn\Shared\Paths)";
  std::wstring path = TQuickRegIniFile().ReadString(kKey, name);
  if (!path.empty()) return path;
  return TQuickRegIniFile(HKEY_LOCAL_MACHINE, machineView).ReadString(kKey, name);
}

std::wstring LibraryFileName(std::wstring_view name, bool x64Names) {
  constexpr std::wstring_view kX64Ending = L"_x64.dll";
  const std::size_t extensionLength = ExtensionOf(name).size();
  if (!x64Names) return std::wstring(name) + (extensionLength > 0 ? L"" : L".dll");

  std::wstring file = FileNameOf(name);
  if (file.size() >= kX64Ending.size() &&
      _wcsicmp(&file[file.size() - kX64Ending.size()], kX64Ending.data()) == 0) {
    return file;
  }
  return file.replace(file.size() - extensionLength, extensionLength, kX64Ending);
}

}  // namespace

const TSharedFolders& SharedFolders() { return folders; }

void InitSharedFolders() {
  if (!folders.SharedFolder.empty()) return;
  // The executable's folder is known by a path that fits the buffer, not by the error code: a
  // successful call need not clear one that an earlier call left, and the folder would be lost.
  folders = {GetSharedDllsFolder(), GetEngineFolder(), ModuleFolder(nullptr)};
  if (folders.SharedFolder.empty()) folders.SharedFolder = folders.EngineFolder;
}

void ClearSharedFolders() { folders = {}; }

std::wstring GetEngineFolder() {
  std::wstring folder = FolderOf(ReadSharedPath(L"Torvane engine", 0));
  AddTrailingBackslash(folder);
  return folder;
}

std::wstring GetSharedDllsFolder() {
  std::wstring folder = ReadSharedPath(L"Shared DLLs", KEY_WOW64_32KEY);
  AddTrailingBackslash(folder);
  return folder;
}

std::wstring FindSharedLibrary(std::wstring_view name, bool x64Names) {
  std::wstring file = LibraryFileName(name, x64Names);
  for (const std::wstring* folder :
       {&folders.SharedFolder, &folders.EngineFolder, &folders.ExeFolder}) {
    // An empty folder leaves the bare name, which is looked for in the current directory.
    if (FileExists(*folder + file)) return *folder + file;
  }
  return file;
}

OwnedModule LoadSharedLibrary(std::wstring_view name, bool x64Names) {
  InitSharedFolders();
  const std::wstring path = FindSharedLibrary(name, x64Names);

  // Naming a directory takes the current one out of the system's search. An empty name should do
  // the same, but does not everywhere; the executable's folder is searched in any case.
  std::wstring directory = FolderOf(path);
  if (directory.empty()) directory = folders.SharedFolder;
  if (directory.empty()) directory = folders.ExeFolder;
  SetDllDirectoryW(directory.c_str());

  const UINT errorMode = SetErrorMode(SEM_NOOPENFILEERRORBOX);
  OwnedModule module(LoadLibraryW(path.c_str()));
  SetErrorMode(errorMode);
  return module;
}

}  // namespace tidewell
