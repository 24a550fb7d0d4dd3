#include "platform/fontcache/thread_bank.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "core/base/win32.h"

namespace tidewell {
namespace {

// Beyond this, waking a thread costs more than its strip of a picture saves.
constexpr DWORD kMaxThreads = 16;

// The cleanup group of the callbacks that help the caller.
void*& Helpers(TThreadJobs& jobs) { return jobs.BankData[1]; }

void RunUntakenItems(TThreadJobs& jobs) {
  for (TThreadJobItem& item : jobs.Items()) {
    if (std::atomic_ref(item.State).exchange(1) != 0) continue;
    try {
      jobs.Callback(&item);
    } catch (...) {
      // On a pool thread it would end the process.
    }
    item.Completion = 1;
  }
}

void CALLBACK OnPoolThread(PTP_CALLBACK_INSTANCE, void* jobs) {
  RunUntakenItems(*static_cast<TThreadJobs*>(jobs));
}

}  // namespace

std::int32_t ThreadBank::ThreadCount() {
  SYSTEM_INFO system;
  GetSystemInfo(&system);
  return static_cast<std::int32_t>(std::min(system.dwNumberOfProcessors, kMaxThreads));
}

void ThreadBank::Start(TThreadJobs* jobs) {
  for (TThreadJobItem& item : jobs->Items()) item.State = item.Completion = 0;
  const PTP_CLEANUP_GROUP group = CreateThreadpoolCleanupGroup();
  Helpers(*jobs) = group;
  if (!group) return;
  TP_CALLBACK_ENVIRON environment;
  InitializeThreadpoolEnvironment(&environment);
  SetThreadpoolCallbackCleanupGroup(&environment, group, nullptr);
  const int helpers = std::min(jobs->Count, ThreadCount()) - 1;
  for (int i = 0; i < helpers; ++i) TrySubmitThreadpoolCallback(OnPoolThread, jobs, &environment);
}

void ThreadBank::Wait(TThreadJobs* jobs) {
  RunUntakenItems(*jobs);
  if (const auto group = static_cast<PTP_CLEANUP_GROUP>(std::exchange(Helpers(*jobs), nullptr))) {
    // Helpers that have not begun will find nothing left, yet they are not cancelled: Wine's pool
    // would count them as busy for good, and start ever more threads.
    CloseThreadpoolCleanupGroupMembers(group, FALSE, nullptr);
    CloseThreadpoolCleanupGroup(group);
  }
}

}  // namespace tidewell
