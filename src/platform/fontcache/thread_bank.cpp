#include "platform/fontcache/thread_bank.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "core/base/win32.h"

namespace tidewell {
namespace {

// Beyond this, waking a thread costs more than its strip of a picture saves.
constexpr DWORD kMaxThreads = 16;

void*& PoolWork(TThreadJobs& jobs) { return jobs.BankData[1]; }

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

void CALLBACK OnPoolThread(PTP_CALLBACK_INSTANCE, void* jobs, PTP_WORK) {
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
  const PTP_WORK work = CreateThreadpoolWork(OnPoolThread, jobs, nullptr);
  PoolWork(*jobs) = work;
  if (!work) return;
  const int helpers = std::min(jobs->Count, ThreadCount()) - 1;
  for (int i = 0; i < helpers; ++i) SubmitThreadpoolWork(work);
}

void ThreadBank::Wait(TThreadJobs* jobs) {
  RunUntakenItems(*jobs);
  if (const auto work = static_cast<PTP_WORK>(std::exchange(PoolWork(*jobs), nullptr))) {
    // Helpers that have not begun would find nothing left, so they are cancelled.
    WaitForThreadpoolWorkCallbacks(work, TRUE);
    CloseThreadpoolWork(work);
  }
}

}  // namespace tidewell
