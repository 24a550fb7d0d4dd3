#pragma once

#include <string>

#include "core/base/handles.h"

namespace tidewell {

using OwnedRegistryKey = Owned<HKEY, RegCloseKey>;

// Opens a key for reading; none when it is missing. `view` may be KEY_WOW64_32KEY.
OwnedRegistryKey OpenRegistryKey(HKEY root, const wchar_t* path, REGSAM view = 0);

// Reads settings from the registry as from an INI file: a section is the full path of a key. A
// value that is missing, or of a type that does not fit, gives the fallback. Nothing is ever
// written.
class TRegIniFile {
 public:
  explicit TRegIniFile(HKEY root = HKEY_CURRENT_USER, REGSAM view = 0) : root_(root), view_(view) {}

  std::wstring ReadString(const wchar_t* section, const wchar_t* name,
                          const std::wstring& fallback = {}) const;

  // Takes a 32-bit number, or a text that is one: decimal, or hexadecimal after "$" or "0x".
  int ReadInteger(const wchar_t* section, const wchar_t* name, int fallback) const;

 private:
  HKEY root_;
  REGSAM view_;
};

// The reader of our shared settings. It adds nothing to its base.
class TQuickRegIniFile : public TRegIniFile {
 public:
  using TRegIniFile::TRegIniFile;
};

}  // namespace tidewell
