#pragma once

#include <cstddef>
#include <memory>

#include "abi/thread_bank.h"
#include "core/base/handles.h"

namespace tidewell {

// A piece of work cut into numbered jobs, ready to be run on the shared thread bank any number of
// times. The callback runs on several threads at once; its item holds the job's Index, and
// Jobs->Count says how many there are.
class ThreadJobs {
 public:
  // Takes over the reference to the bank.
  ThreadJobs(TSharedThreadBank& bank, int count, int firstIndex, TThreadJobCallback callback);

 private:
  friend void RunThreadJobs(ThreadJobs& jobs);

  struct Releaser {
    void operator()(TSharedThreadBank* bank) const { bank->Release(); }
  };

  std::unique_ptr<TSharedThreadBank, Releaser> bank_;
  OwnedHandle event_;
  std::unique_ptr<std::byte[]> storage_;
  TThreadJobs* block_;  // in storage_
};

inline constexpr int kOneJobPerThread = -1;

// Nil when there is no bank: the caller then works alone.
std::unique_ptr<ThreadJobs> AcquireThreadJobs(int count, int firstIndex,
                                              TThreadJobCallback callback);

// Starts every job on the bank and returns when all have run.
void RunThreadJobs(ThreadJobs& jobs);

// Frees the block and its event, and gives the bank back.
void ReleaseThreadJobs(std::unique_ptr<ThreadJobs>& jobs);

}  // namespace tidewell
