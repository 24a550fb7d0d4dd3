#include "graphics/fonts/thread_jobs.h"

#include <new>

#include "core/base/buffers.h"
#include "graphics/fonts/font_library.h"

namespace tidewell {
namespace {

// The bank's own words in the head of the block, of which it expects these to start out as 0.
constexpr std::size_t kClearedFrom = 36;
constexpr std::size_t kClearedBytes = sizeof(TThreadJobs) - kClearedFrom;
static_assert(kClearedFrom >= offsetof(TThreadJobs, BankData));

}  // namespace

ThreadJobs::ThreadJobs(TSharedThreadBank& bank, int count, int firstIndex,
                       TThreadJobCallback callback)
    : bank_(&bank), event_(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {
  ResetEvent(event_.get());
  if (count < 1) count = bank.ThreadCount();
  storage_ = std::make_unique<std::byte[]>(sizeof(TThreadJobs) + count * sizeof(TThreadJobItem));
  block_ =
      new (storage_.get()) TThreadJobs{.Count = count, .Callback = callback, .Event = event_.get()};
  FillZero(storage_.get() + kClearedFrom, kClearedBytes);
  int index = firstIndex;
  for (TThreadJobItem& item : block_->Items()) item = {.Index = index++, .Jobs = block_};
}

void RunThreadJobs(ThreadJobs& jobs) {
  jobs.bank_->Start(jobs.block_);
  jobs.bank_->Wait(jobs.block_);
}

void ReleaseThreadJobs(std::unique_ptr<ThreadJobs>& jobs) { jobs.reset(); }

std::unique_ptr<ThreadJobs> AcquireThreadJobs(int count, int firstIndex,
                                              TThreadJobCallback callback) {
  TSharedThreadBank* bank = AcquireSharedThreadBank(kThreadBankVersion);
  return bank ? std::make_unique<ThreadJobs>(*bank, count, firstIndex, callback) : nullptr;
}

}  // namespace tidewell
