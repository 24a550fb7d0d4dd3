/*
 * Checks menu rules on a NotingMenu, whose Popup only records a point. Append builds the items in
 * order and VisibleCaptions has the separators worked out anew before it reads which items show.
 * Clicks arrive directly or as posted WM_COMMAND messages, and a Log keeps the order of what ran.
 */
#include "platform/gui/menus.h"

#include <gtest/gtest.h>

#include "platform/gui/application.h"
#include "platform/gui/probe.h"
#include "support/message_pump.h"

namespace tidewell {
namespace {

TMenuItem& Append(TMenuItem& parent, std::wstring caption = L"item") {
  TMenuItem& item = parent.Add<TMenuItem>();
  item.Caption = std::move(caption);
  // Index -1 puts the item last, so the tests can count on Append order: Item(7) is the eighth
  // caption.
  parent.Insert(-1, item);
  return item;
}

std::wstring VisibleCaptions(TMenuItem& parent) {
  parent.RethinkLines();
  std::wstring captions;
  for (const TMenuItem* item : parent.Items()) {
    if (item->Visible) captions += item->Caption + L' ';
  }
  return captions;
}

TEST(Menus, RadioGroupsAndTheDefaultAreExclusive) {
  NotingMenu menu;
  for (const int group : {0, 0, 1}) {
    TMenuItem& item = Append(menu.Items());
    item.RadioItem = item.AutoCheck = true;
    item.GroupIndex = group;
    // The second click unchecks the first item of group 0, while group 1 keeps its own check. The
    // default is exclusive across both groups.
    item.Click();
    item.SetDefault(true);
  }
  const auto& items = menu.Items().Items();
  EXPECT_TRUE(!items[0]->Checked() && items[1]->Checked() && items[2]->Checked());
  EXPECT_TRUE(!items[0]->Default() && !items[1]->Default() && items[2]->Default());
}

TEST(Menus, HidesSeparatorsOnlyWhileTheySeparateNothing) {
  NotingMenu menu;
  for (const auto* caption : {L"-", L"-Title", L"a", L"-", L"-", L"b", L"-", L"c"}) {
    Append(menu.Items(), caption);
  }
  // Without "c" the last line has nothing below it. The leading line goes too, and the doubled one
  // shrinks to one.
  menu.Items().Item(7).Visible = false;
  EXPECT_EQ(VisibleCaptions(menu.Items()), L"-Title a - b ");
  menu.Items().Item(7).Visible = true;
  EXPECT_EQ(VisibleCaptions(menu.Items()), L"-Title a - b - c ");
  menu.AutoLineReduction = maManual;
  EXPECT_EQ(VisibleCaptions(menu.Items()), L"- -Title a - - b - c ");
}

TEST(Menus, APostedCommandClicksItsItemIfItStillExists) {
  Log log;
  NotingMenu menu;
  for (const char* word : {"deleted", "kept"}) {
    TMenuItem& item = Append(menu.Items());
    item.OnClick = log.Note(word);
    // Posted, not sent, so the deletion below happens before the command is handled. The newcomer
    // must not inherit it.
    PostMessageW(Application().UtilityWindow(), WM_COMMAND, item.Command(), 0);
  }
  menu.Items().Delete(0);
  Append(menu.Items()).OnClick = log.Note("newcomer");
  PumpFor(30);
  EXPECT_EQ(log.Take(), "kept");
}

TEST(Menus, ReadsAcceleratorsAndSpellsShortCuts) {
  EXPECT_TRUE(IsAccel(L'R', L"Save && &reset"));
  EXPECT_EQ(AcceleratorOf(L"This && that&"), 0);
  EXPECT_EQ(ShortCutToText({'S', {ssShift, ssCtrl}}), L"Ctrl+Shift+S");
  EXPECT_EQ(ShortCutToText({VK_F11, ssAlt}), L"Alt+F11");
  EXPECT_EQ(ShortCutToText({VK_DELETE}), L"Del");
}

}  // namespace
}  // namespace tidewell
