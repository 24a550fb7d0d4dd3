#pragma once

// Finds and loads the outside libraries, which several products share from folders that the
// registry names. A library is never taken from the current directory, where anyone could have left
// a file of that name.

#include <string>
#include <string_view>

#include "core/base/handles.h"

namespace tidewell {

// In the order in which they are searched. Each is empty or ends in a backslash.
struct TSharedFolders {
  std::wstring SharedFolder;  // the engine folder when none is set
  std::wstring EngineFolder;
  std::wstring ExeFolder;
};

const TSharedFolders& SharedFolders();

// Looks the folders up, unless a shared folder is already known.
void InitSharedFolders();
void ClearSharedFolders();

// Straight from the registry: the user's value, else the machine's, else empty.
std::wstring GetEngineFolder();
std::wstring GetSharedDllsFolder();

// The path to load `name` by; the bare name, for the system to search, when no folder holds it.
// With `x64Names`, "folder\name.ext" stands for "name_x64.dll".
std::wstring FindSharedLibrary(std::wstring_view name, bool x64Names);

// None when it cannot be loaded, which is for the caller to report. Leaves the process's DLL
// directory at the library's folder, so that what it loads later is found too.
OwnedModule LoadSharedLibrary(std::wstring_view name, bool x64Names);

}  // namespace tidewell
