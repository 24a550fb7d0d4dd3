#include "core/base/quick_list.h"

#include <string>

#include <gtest/gtest.h>

namespace tidewell {
namespace {

std::string Spell(const auto& list) {
  std::string letters;
  for (const auto& letter : list) letters += *letter;
  return letters;
}

TEST(QuickList, DeleteClosesOrFillsTheHole) {
  const struct {
    ListOrder Order;
    int Index;
    const char* Left;
    const char* Behind;  // the pointers' entries with the one behind the last item
  } cases[] = {{ListOrder::Ordered, 0, "BCD", "BCDD"},
               {ListOrder::Unordered, 0, "DBC", "DBCD"},
               {ListOrder::Ordered, 3, "ABC", "ABCD"},
               {ListOrder::Unordered, 3, "ABC", "ABCD"}};
  std::string letters = "ABCD";
  for (const auto& [order, index, left, behind] : cases) {
    TQuickList<char> pointers(order);
    TBufList<char> records(order);
    for (char& letter : letters) {
      pointers.Add(&letter);
      *records.Add() = letter;
    }
    const char* const deleted = records[index];
    pointers.Delete(index);
    records.Delete(index);

    EXPECT_EQ(Spell(pointers), left);
    EXPECT_EQ(Spell(records), left);
    EXPECT_FALSE(pointers.Remove(&letters[index]));
    pointers.SetCount(pointers.Count() + 1);
    EXPECT_EQ(Spell(pointers), behind);
    EXPECT_EQ(records.Add(), deleted);
    EXPECT_EQ(*deleted, letters[index]);
  }
}

TEST(QuickList, GrowsInStepsAndFindsTheFirstOfEqualItems) {
  TQuickList<int> list;
  int item = 0;
  EXPECT_EQ(list.IndexOf(&item), -1);
  for (const int capacity : {16, 32, 48, 64, 80, 100, 125, 156}) {
    list.SetCount(list.Capacity());
    list.Add(&item);
    EXPECT_EQ(list.Capacity(), capacity);
  }
  EXPECT_EQ(list.IndexOf(&item), 0);
  list.SetCount(157);
  EXPECT_EQ(list.Capacity(), 157);
}

TEST(BufList, ParkedRecordsComeBackUntilTheListIsCleared) {
  TBufList<char> list;
  for (const char letter : {'A', 'B', 'C'}) *list.Add() = letter;
  list.SetCount(1);
  list.SetCount(2);
  list.Insert(0);
  EXPECT_EQ(Spell(list), "CAB");

  list.Clear();
  EXPECT_EQ(list.Capacity(), 0);
  list.SetCount(2);
  EXPECT_EQ(Spell(list), std::string(2, '\0'));
}

}  // namespace
}  // namespace tidewell
