#pragma once

#include <cstdint>
#include <string_view>

#include "abi/method.h"

namespace tidewell {

// Where a long job reports how far it has come. The job keeps `Text` alive.
struct TProgressHook {
  TMethod<std::intptr_t /*job*/, int /*position*/, int /*max*/> Callback;
  std::wstring_view Text;
};

// The calling thread's own. It exists between the two calls below.
TProgressHook& ProgressHook();
void InitProgressHooks();
void FreeProgressHooks();

}  // namespace tidewell
