/*
 * Reads settings by opening the section's key afresh for each call and closing it on return, so no
 * handle is kept between reads. Texts and numbers come from separate queries that answer with
 * nothing on a failure or an unsuitable type. The public readers turn that into the caller's
 * fallback, and integers try the text form first.
 */
#include "core/base/registry.h"

#include <charconv>
#include <cstdint>
#include <optional>

#include "core/base/text.h"

namespace tidewell {
namespace {

std::optional<std::wstring> QueryText(HKEY key, const wchar_t* name) {
  DWORD size = 0;
  if (RegQueryValueExW(key, name, nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS) return {};

  // A stored text need not have its terminator, so the buffer brings one along.
  std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
  DWORD type = REG_NONE;
  const auto status =
      RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size);
  // Data that has grown since its size was asked for fails here too. An expandable text is
  // returned with its variables unexpanded.
  if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return {};
  // The size is in bytes: 6 bytes holding "abc" without a terminator give a buffer of 4
  // characters, and this ends it at index 3.
  text[size / sizeof(wchar_t)] = L'\0';
  text.resize(text.find(L'\0'));
  return text;
}

std::optional<int> QueryNumber(HKEY key, const wchar_t* name) {
  int number = 0;
  DWORD size = sizeof number;
  DWORD type = REG_NONE;
  const auto status =
      RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&number), &size);
  if (status != ERROR_SUCCESS || type != REG_DWORD || size != sizeof number) return {};
  return number;
}

template <class Number>
std::optional<int> ParseDigits(std::string_view digits, int base) {
  Number number = 0;
  const char* const last = digits.data() + digits.size();
  const auto [end, error] = std::from_chars(digits.data(), last, number, base);
  // The digits must fill the whole text, so "12 " and an empty text give nothing, as does a number
  // out of range.
  if (error != std::errc{} || end != last) return {};
  return static_cast<int>(number);
}

std::optional<int> ParseInteger(std::string_view text) {
  for (const std::string_view prefix : {"$", "0x"}) {
    // Read as unsigned so that all 32 bits fit: "$FFFFFFFF" gives -1.
    if (text.starts_with(prefix)) return ParseDigits<std::uint32_t>(text.substr(prefix.size()), 16);
  }
  return ParseDigits<int>(text, 10);
}

}  // namespace

OwnedRegistryKey OpenRegistryKey(HKEY root, const wchar_t* path, REGSAM view) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, path, 0, KEY_READ | view, &key) != ERROR_SUCCESS) return nullptr;
  return OwnedRegistryKey(key);
}

std::wstring TRegIniFile::ReadString(const wchar_t* section, const wchar_t* name,
                                     const std::wstring& fallback) const {
  const OwnedRegistryKey key = OpenRegistryKey(root_, section, view_);
  return key ? QueryText(key.get(), name).value_or(fallback) : fallback;
}

int TRegIniFile::ReadInteger(const wchar_t* section, const wchar_t* name, int fallback) const {
  const OwnedRegistryKey key = OpenRegistryKey(root_, section, view_);
  if (!key) return fallback;
  // A text that is no number ends in the fallback; the numeric query is reached only when there is
  // no readable text.
  if (const auto text = QueryText(key.get(), name)) {
    return ParseInteger(ToUtf8(*text)).value_or(fallback);
  }
  return QueryNumber(key.get(), name).value_or(fallback);
}

}  // namespace tidewell
