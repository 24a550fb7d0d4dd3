/*
 * Converts between UTF-16 and UTF-8 by calling the system twice, first to measure and then to fill
 * a string of exactly that size, and looks texts up in a list.
 */
#include "core/base/text.h"

#include <algorithm>

#include "core/base/win32.h"

namespace tidewell {

std::string ToUtf8(std::wstring_view text) {
  const auto convert = [text](char* out, int capacity) {
    // The length is passed explicitly, so no terminator is counted or written. UTF-8 requires the
    // last two arguments to be null.
    return WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out,
                               capacity, nullptr, nullptr);
  };
  std::string result(convert(nullptr, 0), '\0');
  convert(result.data(), static_cast<int>(result.size()));
  return result;
}

std::wstring FromUtf8(std::string_view text) {
  const auto convert = [text](wchar_t* out, int capacity) {
    return MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out,
                               capacity);
  };
  std::wstring result(convert(nullptr, 0), L'\0');
  convert(result.data(), static_cast<int>(result.size()));
  return result;
}

int IndexOfString(std::wstring_view text, std::span<const std::wstring_view> values) {
  // A linear search that respects case; among duplicates the lowest index is returned.
  const auto found = std::ranges::find(values, text);
  return found == values.end() ? -1 : static_cast<int>(found - values.begin());
}

}  // namespace tidewell
