#include "graphics/fonts/thread_jobs.h"

#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/ipp_stand_in.h"

namespace tidewell {
namespace {

TEST(ThreadJobs, ClearTheBanksWordsThroughThePrimitivesAndNumberTheJobs) {
  struct Bank final : TSharedThreadBank {
    void Release() override { ++Released; }
    std::int32_t ThreadCount() override { return 3; }
    void Start(TThreadJobs* jobs) override { Started = jobs; }
    void Wait(TThreadJobs*) override {}

    TThreadJobs* Started = nullptr;
    int Released = 0;
  };
  // Static, so that the lambda can name it without a capture.
  static std::vector<std::pair<Ipp8u*, int>> zeroed;
  const IppStandIn zero(IppFunctionTable.ippsZero_8u, [](Ipp8u* to, int count) {
    zeroed.emplace_back(to, count);
    return ippStsNoErr;
  });

  Bank bank;
  {
    ThreadJobs jobs(bank, kOneJobPerThread, 5, {});
    RunThreadJobs(jobs);
    ASSERT_TRUE(bank.Started);
    // The 28 bytes from offset 36 of the 64-byte head.
    const auto head = reinterpret_cast<Ipp8u*>(bank.Started);
    EXPECT_EQ(zeroed, (std::vector<std::pair<Ipp8u*, int>>{{head + 36, 28}}));
    // Three threads with one job each, counted from 5.
    std::vector<std::int64_t> indices;
    for (const TThreadJobItem& item : bank.Started->Items()) indices.push_back(item.Index);
    EXPECT_EQ(indices, (std::vector<std::int64_t>{5, 6, 7}));
  }
  // Read once jobs is gone, so that a release by its destructor counts too.
  EXPECT_EQ(bank.Released, 1);
}

}  // namespace
}  // namespace tidewell
