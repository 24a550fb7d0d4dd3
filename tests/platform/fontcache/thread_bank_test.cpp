/*
 * Runs jobs on the shared thread bank and checks that each runs once, that they overlap, and that
 * threads are used again. Jobs record what they saw in a local struct, which is read only after
 * RunThreadJobs has returned.
 */
#include <array>
#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>

#include <gtest/gtest.h>

#include "graphics/fonts/font_library.h"
#include "graphics/fonts/thread_jobs.h"

namespace tidewell {
namespace {

TEST(ThreadBank, RunsEveryJobOnceInEachRunEvenIfOneThrows) {
  struct Counter {
    void Job(TThreadJobItem* item) {
      // Indices start at 5 here. Each job has an element of its own, so plain ints do without a
      // lock.
      Runs.at(item->Index - 5) += item->Jobs->Count == 40;
      // Thrown after counting, so the job still counts as run; the exception must not leave
      // RunThreadJobs.
      if (item->Index == 9) throw std::runtime_error("failed");
    }
    std::array<int, 40> Runs{};
  } counter;
  const auto jobs = AcquireThreadJobs(40, 5, MethodOf<&Counter::Job>(&counter));
  for (int run = 1; run <= 100; ++run) {
    RunThreadJobs(*jobs);
    for (const int runs : counter.Runs) ASSERT_EQ(runs, run);
  }
}

// Each job waits for all the others to begin, and all but the caller's then linger.
TEST(ThreadBank, RunsOneJobOnEachThreadAtOnceAndWaitsForAll) {
  struct Meeting {
    void Job(TThreadJobItem* item) {
      ++Arrived;
      // A missing thread then fails the test instead of hanging it.
      const ULONGLONG deadline = GetTickCount64() + 10'000;
      while (Arrived < item->Jobs->Count && GetTickCount64() < deadline) Sleep(1);
      const bool met = Arrived == item->Jobs->Count;
      // Helpers report late, so a run that didn't wait for them would leave Met too low.
      if (GetCurrentThreadId() != Caller) Sleep(30);
      Met += met;
    }
    DWORD Caller = GetCurrentThreadId();
    std::atomic<int> Arrived = 0;
    std::atomic<int> Met = 0;
  } meeting;
  RunThreadJobs(*AcquireThreadJobs(kOneJobPerThread, 0, MethodOf<&Meeting::Job>(&meeting)));

  TSharedThreadBank* bank = AcquireSharedThreadBank(kThreadBankVersion);
  EXPECT_EQ(meeting.Met, bank->ThreadCount());
  bank->Release();
}

TEST(ThreadBank, ReusesItsThreads) {
  struct Roll {
    void Job(TThreadJobItem*) {
      if (Lingers) Sleep(2);
      const std::lock_guard lock(Mutex);
      Threads.insert(GetCurrentThreadId());
    }
    bool Lingers = false;
    std::mutex Mutex;
    std::set<DWORD> Threads;
  } roll;
  // In the quick runs the caller is done before most of its helpers have begun.
  const auto jobs = AcquireThreadJobs(4, 0, MethodOf<&Roll::Job>(&roll));
  for (int run = 0; run < 200; ++run) {
    // Needs no lock, because no job is running between two runs.
    roll.Lingers = run % 2 == 1;
    RunThreadJobs(*jobs);
  }
  // Three helpers started afresh in 200 runs could come to 600 threads.
  EXPECT_LT(roll.Threads.size(), 40u);
}

}  // namespace
}  // namespace tidewell
