#include "core/base/progress_hook.h"

#include <memory>
#include <new>
#include <utility>

#include "core/base/win32.h"

namespace tidewell {
namespace {

// A slot of the system's, because what the compiler's run-time sets up for a `thread_local` is not
// given back when a library is unloaded. A hook is deleted when its thread ends or the slot goes.
constinit DWORD slot = FLS_OUT_OF_INDEXES;

}  // namespace

TProgressHook& ProgressHook() {
  if (void* const hook = FlsGetValue(slot)) return *static_cast<TProgressHook*>(hook);
  auto hook = std::make_unique<TProgressHook>();
  if (!FlsSetValue(slot, hook.get())) throw std::bad_alloc();
  return *hook.release();
}

void InitProgressHooks() {
  slot = FlsAlloc([](void* hook) { delete static_cast<TProgressHook*>(hook); });
  if (slot == FLS_OUT_OF_INDEXES) throw std::bad_alloc();
}

void FreeProgressHooks() { FlsFree(std::exchange(slot, FLS_OUT_OF_INDEXES)); }

}  // namespace tidewell
