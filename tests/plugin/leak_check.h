#pragma once

#include <functional>
#include <string>

namespace tidewell {

// Runs `round` once, for whatever the system makes at first use, and then `rounds` times. Names the
// resources of which the process has more and more, such as "hooks, handles"; empty without any.
// Window classes, hooks and timers are seen only in libraries under SpyOnImports.
std::string LeaksOf(int rounds, const std::function<void()>& round);

}  // namespace tidewell
