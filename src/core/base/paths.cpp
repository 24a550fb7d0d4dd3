#include "core/base/paths.h"

#include <iterator>

#include "core/base/win32.h"
#include <shlobj.h>

#include "core/base/scope_guard.h"

namespace tidewell {
namespace {

std::size_t FileNameStart(std::wstring_view path) { return path.find_last_of(L"\\/:") + 1; }

}  // namespace

void AddTrailingBackslash(std::wstring& path) {
  if (!path.empty() && !path.ends_with(L'\\')) path += L'\\';
}

std::wstring FolderOf(std::wstring_view path) {
  return std::wstring(path.substr(0, FileNameStart(path)));
}

std::wstring FileNameOf(std::wstring_view path) {
  return std::wstring(path.substr(FileNameStart(path)));
}

std::wstring ExtensionOf(std::wstring_view path) {
  const std::size_t dot = path.rfind(L'.');
  if (dot == path.npos || dot < FileNameStart(path)) return {};
  return std::wstring(path.substr(dot));
}

bool FileExists(const std::wstring& path) {
  // Only opening follows a link. Asking for no access never conflicts with other users of the file.
  const HANDLE file = CreateFileW(path.c_str(), 0, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

bool FileExistsQuiet(const std::wstring& path) {
  const UINT previous = SetErrorMode(SEM_FAILCRITICALERRORS);
  const ScopeExit restore([previous] { SetErrorMode(previous); });
  return FileExists(path);
}

std::wstring GetTempFolder() {
  wchar_t folder[MAX_PATH + 1];
  const DWORD length = GetTempPathW(std::size(folder), folder);
  // A longer path is not written, and the buffer would be read as whatever it held.
  return length > 0 && length < std::size(folder) ? folder : L"c:\\Temp\\";
}

std::wstring GetSpecialFolder(int csidl) {
  wchar_t path[MAX_PATH];
  const bool found = SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path) == S_OK;
  std::wstring folder = found ? path : GetTempFolder();
  AddTrailingBackslash(folder);
  return folder;
}

std::wstring ModuleFolder(HMODULE module, std::size_t longest) {
  std::wstring path(longest, L'\0');
  const DWORD length = GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
  // A path cut short names another folder, or a file's name as if it were one.
  const bool cutShort = length >= path.size();
  return cutShort ? std::wstring() : FolderOf({path.data(), length});
}

}  // namespace tidewell
