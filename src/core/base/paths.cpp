#include "core/base/paths.h"

#include <iterator>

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

std::wstring ModuleFolder(HMODULE module) {
  wchar_t path[2 * MAX_PATH];
  const DWORD length = GetModuleFileNameW(module, path, std::size(path));
  const bool cutShort = length >= std::size(path);
  return cutShort ? std::wstring() : FolderOf({path, length});
}

}  // namespace tidewell
