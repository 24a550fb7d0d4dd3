#pragma once

#include <cstdint>
#include <string_view>

#include "abi/method.h"

namespace tidewell {

// Where a long job on this thread reports how far it has come. It owns nothing, because a library
// that gets unloaded cannot leave destructors behind on other threads: the job keeps `Text` alive.
struct TProgressHook {
  TMethod<std::intptr_t /*job*/, int /*position*/, int /*max*/> Callback;
  std::wstring_view Text;
};

inline constinit thread_local TProgressHook ProgressHook;

}  // namespace tidewell
