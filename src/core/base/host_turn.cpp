#include "core/base/host_turn.h"

#include <utility>

#include "core/base/win32.h"

namespace tidewell {
namespace {

constinit int openTurns = 0;
constinit HMODULE ownReference = nullptr;

// Hands the reference over once no call of ours is under way; none until then.
HMODULE TakeReference(HWND, UINT, UINT_PTR timer, DWORD) {
  if (openTurns > 0) return nullptr;
  KillTimer(nullptr, timer);
  return std::exchange(ownReference, nullptr);
}

// FreeLibrary(TakeReference(...)). The reference may be the last, so this jumps to FreeLibrary,
// which then returns straight to the system. C++ has no way to insist on that.
[[gnu::naked]] void CALLBACK DropReference(HWND, UINT, UINT_PTR, DWORD) {
  asm("sub $40, %%rsp\n"  // the callee's four home slots, and alignment
      "call %P0\n"
      "add $40, %%rsp\n"
      "mov %%rax, %%rcx\n"
      "jmp *__imp_FreeLibrary(%%rip)" ::"i"(TakeReference));
}

}  // namespace

HostTurn::HostTurn() { ++openTurns; }
HostTurn::~HostTurn() { --openTurns; }

void StayLoadedThroughHostTurn() {
  if (openTurns == 0 || ownReference) return;
  if (GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                         reinterpret_cast<LPCWSTR>(ThisModule()), &ownReference)) {
    SetTimer(nullptr, 0, USER_TIMER_MINIMUM, DropReference);
  }
}

}  // namespace tidewell
