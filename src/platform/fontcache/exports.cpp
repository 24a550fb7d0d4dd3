// The exports of ViduvOrizEridu_x64.dll.

#include "platform/fontcache/anim_timer.h"
#include "platform/fontcache/thread_bank.h"

namespace tidewell {
namespace {

constinit ThreadBank threadBank;

}  // namespace

extern "C" {

__declspec(dllexport) TSharedThreadBank* AcquireSharedThreadBank(std::int32_t version) {
  return version == kThreadBankVersion ? &threadBank : nullptr;
}

__declspec(dllexport) TSharedAnimTimer* AcquireSharedAnimTimer() { return AnimTimer::Acquire(); }

}  // extern "C"

}  // namespace tidewell
