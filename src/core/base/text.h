#pragma once

// The interface speaks UTF-16 in std::wstring, as Windows does; the host and the engine speak
// UTF-8.

#include <span>
#include <string>
#include <string_view>

namespace tidewell {

std::string ToUtf8(std::wstring_view text);
std::wstring FromUtf8(std::string_view text);

// The first of `values` that is exactly `text`, or -1.
int IndexOfString(std::wstring_view text, std::span<const std::wstring_view> values);

}  // namespace tidewell
