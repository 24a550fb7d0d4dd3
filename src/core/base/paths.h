#pragma once

// Windows paths as text. A folder is either empty or ends in a separator, so that a file name can
// simply be appended.

#include <string>
#include <string_view>

#include "core/base/win32.h"

namespace tidewell {

// Leaves an empty path empty.
void AddTrailingBackslash(std::wstring& path);

std::wstring FolderOf(std::wstring_view path);
std::wstring FileNameOf(std::wstring_view path);
std::wstring ExtensionOf(std::wstring_view path);  // with its dot; empty when there is none

// Follows links. A folder is not a file.
bool FileExists(const std::wstring& path);
// The same without the system's dialog about a drive that is not ready.
bool FileExistsQuiet(const std::wstring& path);

// Both end in a backslash. The temporary folder stands in for a special one that does not exist.
std::wstring GetTempFolder();
std::wstring GetSpecialFolder(int csidl);

// The folder of a loaded module's file, or of the executable for none, its path read through
// `longest` characters. Empty on failure, and for a path that is longer.
std::wstring ModuleFolder(HMODULE module, std::size_t longest = 2 * MAX_PATH);

}  // namespace tidewell
