#pragma once

// The interface speaks UTF-16 in std::wstring, as Windows does; the host and the engine speak
// UTF-8.

#include <string>
#include <string_view>

namespace tidewell {

std::string ToUtf8(std::wstring_view text);
std::wstring FromUtf8(std::string_view text);

}  // namespace tidewell
