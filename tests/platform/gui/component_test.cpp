/*
 * Checks ownership, loading and free notifications through probes that write their words to a Log,
 * so one string shows which calls came and in what order. The Log is declared first in each test
 * because destructors still write to it.
 */
#include "platform/gui/component.h"

#include <gtest/gtest.h>

#include "platform/gui/probe.h"

namespace tidewell {
namespace {

class Noting : public TComponent {
 public:
  Noting(Log& log, std::string word) : log_(log), word_(std::move(word)) {}
  ~Noting() override { log_.Add("~" + word_); }

 private:
  void Loaded() override { log_.Add(word_ + (IsLoading() ? "?" : "")); }
  void Notification(TComponent&) override { log_.Add(word_ + "-told"); }

  Log& log_;
  std::string word_;
};

TEST(Component, OwnerFreesTheYoungestFirstUnlessItGaveThemAway) {
  Log log;
  TComponent heir;
  Weak<Noting> first;
  {
    Noting owner(log, "owner");
    first = &owner.Add<Noting>(log, "a");
    owner.Add<Noting>(log, "b").Name = L"B";
    owner.Add<Noting>(log, "c");
    owner.Add<Noting>(log, "d").Free();
    heir.Adopt(owner.Disown(*owner.FindComponent(L"B")));
    EXPECT_TRUE(first);
  }
  // d was freed at once and b now belongs to heir. The owner's destructor body writes before its
  // base frees c and then a.
  EXPECT_EQ(log.Take(), "~d ~owner ~c ~a");
  EXPECT_FALSE(first);
  EXPECT_EQ(heir.FindComponent(L"B")->Owner(), &heir);
}

TEST(Component, LoadingEndsWithLoadedForWhatWasAddedAndThenTheOwner) {
  Log log;
  Noting owner(log, "owner");
  owner.Add<Noting>(log, "earlier");
  owner.Load([&] {
    Noting& a = owner.Add<Noting>(log, "a");
    EXPECT_TRUE(a.Add<Noting>(log, "inner").IsLoading());
    owner.Add<Noting>(log, "b");
  });
  // "earlier" was added before Load() and gets no Loaded(); no "?" means IsLoading() was already
  // false by then.
  EXPECT_EQ(log.Take(), "inner a b owner");
}

TEST(Component, TellsEachLivingWatcherOnce) {
  Log log;
  Noting twice(log, "twice"), withdrawn(log, "withdrawn");
  {
    TComponent watched;
    watched.FreeNotification(twice);
    watched.FreeNotification(twice);
    watched.FreeNotification(withdrawn);
    watched.RemoveFreeNotification(withdrawn);
    Noting gone(log, "gone");
    watched.FreeNotification(gone);
  }
  // gone is declared after watched, so it dies first and must not be called.
  EXPECT_EQ(log.Take(), "~gone twice-told");
}

}  // namespace
}  // namespace tidewell
