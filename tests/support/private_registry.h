/*
 * Creates a temporary key under the user's real Software key and redirects a predefined root to it
 * until destruction. The setters write through the key's own handle, and code that opens the root
 * finds those values.
 */
#pragma once

#include <string>

#include "core/base/win32.h"

#include "core/base/registry.h"

namespace tidewell {

// For its lifetime this process sees an empty key in the place of a root of the registry, so a test
// can set real values without disturbing the tests that run beside it.
class PrivateRegistry {
 public:
  // Process id and counter keep names apart: the second object in process 4120 gets
  // "TidewellTest4120.2". The members must stay declared in this order, as each key is created
  // from what precedes it.
  explicit PrivateRegistry(HKEY root = HKEY_CURRENT_USER)
      : root_(root),
        path_(L"TidewellTest" + std::to_wstring(GetCurrentProcessId()) + L"." +
              std::to_wstring(++made_)),
        software_(Create(RealUserKey().get(), L"Software", 0)),
        key_(Create(software_.get(), path_.c_str(), REG_OPTION_VOLATILE)) {
    RegOverridePredefKey(root_, key_.get());
  }
  ~PrivateRegistry() {
    // Ends the redirection before the key behind it is deleted.
    RegOverridePredefKey(root_, nullptr);
    RegDeleteTreeW(software_.get(), path_.c_str());
  }

  void SetRaw(const wchar_t* path, const wchar_t* name, DWORD type, const void* data,
              std::size_t size) const {
    // Volatile because a key under a volatile parent must be volatile too, or its creation fails.
    RegSetValueExW(Create(key_.get(), path, REG_OPTION_VOLATILE).get(), name, 0, type,
                   static_cast<const BYTE*>(data), static_cast<DWORD>(size));
  }
  void Set(const wchar_t* path, const wchar_t* name, const std::wstring& text) const {
    // The size is in bytes and includes the terminating null: "ab" takes 6.
    SetRaw(path, name, REG_SZ, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
  }
  void Set(const wchar_t* path, const wchar_t* name, int number) const {
    SetRaw(path, name, REG_DWORD, &number, sizeof number);
  }

 private:
  static OwnedRegistryKey RealUserKey() {
    HKEY key = nullptr;
    RegOpenCurrentUser(KEY_ALL_ACCESS, &key);
    return OwnedRegistryKey(key);
  }
  static OwnedRegistryKey Create(HKEY parent, const wchar_t* path, DWORD options) {
    HKEY key = nullptr;
    RegCreateKeyExW(parent, path, 0, nullptr, options, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    return OwnedRegistryKey(key);
  }

  static inline int made_ = 0;
  HKEY root_;
  std::wstring path_;
  OwnedRegistryKey software_;
  OwnedRegistryKey key_;
};

}  // namespace tidewell
