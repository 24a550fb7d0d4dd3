#pragma once

// The worker threads of ViduvOrizEridu_x64.dll. The order of the virtual operations and the layout
// of the records are the binary interface.

#include <cstddef>
#include <cstdint>
#include <span>

#include "abi/method.h"

namespace tidewell {

struct TThreadJobs;

struct TThreadJobItem {
  std::uint64_t State = 0;  // not 0 once a thread has taken the item
  std::int64_t Index = 0;
  TThreadJobs* Jobs = nullptr;
  std::uint64_t Completion = 0;  // not 0 once the callback has returned
};

using TThreadJobCallback = TMethod<TThreadJobItem*>;

// The head of a block of memory in which Count items follow it.
struct TThreadJobs {
  static constexpr std::int32_t kMethodCallback = 2;

  std::int32_t Count = 0;
  std::int32_t Kind = kMethodCallback;
  TThreadJobCallback Callback;
  void* Event = nullptr;   // auto-reset, for a bank that has no means of its own to wait with
  void* BankData[4] = {};  // the bank's, between Start and the end of Wait

  std::span<TThreadJobItem> Items() {
    return {reinterpret_cast<TThreadJobItem*>(this + 1), static_cast<std::size_t>(Count)};
  }
};

class TSharedThreadBank {
 public:
  virtual void Release() = 0;
  virtual std::int32_t ThreadCount() = 0;
  // Calls the block's callback once for each item, on several threads. Wait must follow.
  virtual void Start(TThreadJobs* jobs) = 0;
  // Returns when every item is done. The calling thread does its share of them.
  virtual void Wait(TThreadJobs* jobs) = 0;

 protected:
  ~TSharedThreadBank() = default;
};

inline constexpr std::int32_t kThreadBankVersion = 1;

// Nil for a version that the library does not have.
using AcquireSharedThreadBankFunction = TSharedThreadBank*(std::int32_t version);

static_assert(sizeof(TThreadJobs) == 64 && offsetof(TThreadJobs, Event) == 24);
static_assert(sizeof(TThreadJobItem) == 32 && offsetof(TThreadJobItem, Jobs) == 16);

}  // namespace tidewell
