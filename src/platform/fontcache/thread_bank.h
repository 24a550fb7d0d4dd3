#pragma once

#include <cstdint>

#include "abi/thread_bank.h"

namespace tidewell {

// Runs jobs on the system's thread pool. The threads are the system's, and none of them is still in
// our code when Wait returns, so the bank has no state and the library can go at any time.
class ThreadBank final : public TSharedThreadBank {
 public:
  void Release() override {}
  std::int32_t ThreadCount() override;
  void Start(TThreadJobs* jobs) override;
  void Wait(TThreadJobs* jobs) override;
};

}  // namespace tidewell
