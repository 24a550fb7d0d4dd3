/*
 * Opens the editor's popup menus with a right click and works them from within their own message
 * loop, by mouse or by navigation messages sent through a second instance. The click does not come
 * back until the menu has closed, so InMenuOf passes the test's action to a timer that fires
 * inside that loop. The tests then check the edits, the messages to the host and the saved patch,
 * also for an editor that is hidden or released while its menu is open.
 */
#include <functional>

#include "editor/open_editor.h"

namespace tidewell {
namespace {

using Edit = FakeHost::Edit;
using Message = FakeHost::Message;

enum Navigation { kMove = 0, kChoose = 10, kCancel = 11 };

class EditorMenus : public Editor {
 protected:
  EditorMenus() {
    host.MenuItems = {{"Edit events"}, {"Unlink", HostMenuFlag::Disabled}, {"Link"}};
  }

  // Any instance steers the one open menu, so this one never has its own editor shown.
  bool Navigate(Navigation code, int value = 1) const {
    return remote->OnHostMessage(PLUGMSG_MenuNavigate, code, value) == 1;
  }
  // A move by 0 leaves the highlight alone and only asks whether a menu answers.
  bool MenuIsOpen() const { return Navigate(kMove, 0); }

  // Right-clicks a control, and acts from inside the loop of the menu that opens.
  void InMenuOf(const OpenEditor& owner, TPoint place, std::function<void()> action) {
    // Static because the timer callback cannot capture. The references it holds to locals are good
    // until the timer is killed below.
    static std::function<void()> tick;
    bool acted = false;
    tick = [&, overdue = GetTickCount64() + 3000] {
      if (!MenuIsOpen()) return;
      // Marked before the action runs, since the action may let the timer tick again.
      if (!std::exchange(acted, true)) return action();
      // After three seconds a menu that the action left open is cancelled, so that the test fails
      // instead of hanging.
      if (GetTickCount64() < overdue) return;
      ADD_FAILURE() << "the menu stays open";
      Navigate(kCancel);
    };
    const UINT_PTR timer = SetTimer(nullptr, 0, 30, [](HWND, UINT, UINT_PTR, DWORD) { tick(); });
    owner.Click(place, mbRight);
    KillTimer(nullptr, timer);
    Settle();
    EXPECT_TRUE(acted) << "no menu opened";
  }

  void ChooseAfter(int stepsDown) const {
    for (int step = 0; step < stepsDown; ++step) EXPECT_TRUE(Navigate(kMove));
    EXPECT_TRUE(Navigate(kChoose));
  }

  // The menu's corner lies at the pointer.
  static void ClickRow(int row, int rowCount) {
    POINT pointer;
    GetCursorPos(&pointer);
    RECT menu;
    GetWindowRect(WindowFromPoint({pointer.x + 20, pointer.y + 10}), &menu);
    // Aims at the middle of the row, taking all rows as equally high: row 3 of 4 in a menu 100
    // pixels high lies 100 * 7 / 8 = 87 below its top.
    SendMouseTo({(menu.left + menu.right) / 2,
                 menu.top + (menu.bottom - menu.top) * (2 * row + 1) / (2 * rowCount)});
    SendButton(mbLeft, true);
    SendButton(mbLeft, false);
  }

  std::vector<Message> Sent(THostMessage id) const {
    std::vector<Message> sent = host.Messages;
    std::erase_if(sent, [=](const Message& message) { return message.Id != id; });
    return sent;
  }

  const LoadedPlugin remote{host, 9};
};

TEST_F(EditorMenus, AKnobOffersResetAndTheHostsItemsForItsParameter) {
  editor.Click(BankTab(2));
  editor.Set(42, -5);
  InMenuOf(editor, kFbVolume, [] { ClickRow(0, 4); });
  // The host is asked for one item after another; the request for index 3 finds none and ends the
  // list.
  EXPECT_EQ(Sent(HOSTMSG_GetMenuItem),
            (std::vector<Message>{{1, 18, 42, 0}, {1, 18, 42, 1}, {1, 18, 42, 2}, {1, 18, 42, 3}}));
  EXPECT_EQ(host.Edits, std::vector{(Edit{1, 42, 64})});
  EXPECT_EQ(editor.Get(42), 64);

  const OpenEditor other(host, 2, TRect::Sized(50, 500, 600, 300));
  InMenuOf(editor, kInVolume, [] { ClickRow(3, 4); });
  InMenuOf(editor, {462, 41}, [] { ClickRow(1, 4); });
  // Three steps pass Reset and the first host item and land on Link, as the disabled item is
  // skipped.
  InMenuOf(other, {194, 195}, [this] { ChooseAfter(3); });
  EXPECT_EQ(Sent(HOSTMSG_MenuItemClicked),
            (std::vector<Message>{{1, 0, 37, 2}, {1, 0, 1, 0}, {2, 0, 12, 2}}));

  // The host's items are gone again, so the second step comes round to Reset.
  host.MenuItems.clear();
  InMenuOf(editor, {148, 179}, [this] { ChooseAfter(2); });
  EXPECT_EQ(editor.Get(40), 128) << "the default, which is not the initial value";
}

TEST_F(EditorMenus, TheFilterMenuMarksAndSetsTheType) {
  editor.Click(BankTab(1));
  Patch expected = editor.SavedPatch();
  // Row 6 of 8; the single step in the next menu then goes on to row 7, the high shelf.
  InMenuOf(editor, kFbFilterType, [] { ClickRow(6, 8); });

  // The highlight starts on the marked item.
  InMenuOf(editor, kFbFilterType, [this] { ChooseAfter(1); });
  InMenuOf(editor, kInFilterType, [this] { ChooseAfter(2); });
  InMenuOf(editor, kInFilterType, [this] { EXPECT_TRUE(Navigate(kMove) && Navigate(kCancel)); });
  expected.Banks[1].FbFilter.Type = FilterType::HighShelf;
  expected.Banks[1].InFilter.Type = FilterType::BandPass;
  EXPECT_EQ(editor.SavedPatch(), expected);
  EXPECT_FALSE(MenuIsOpen());
}

// Only a released editor loses the menu and its command; one that is merely taken off its window
// keeps both.
TEST_F(EditorMenus, ReleasingClosesTheMenuAndDropsItsCommandButHidingDoesNot) {
  for (const bool release : {false, true}) {
    for (const int steps : {0, 1, 2}) {
      SCOPED_TRACE(testing::Message() << "release " << release << ", item " << steps);
      host.Edits.clear();
      host.Messages.clear();
      OpenEditor doomed(host, 2, TRect::Sized(50, 500, 600, 300));
      // Away from the default of 64, so that a Reset would show as an edit.
      doomed.Set(10, 0);
      InMenuOf(doomed, kFbVolume, [&] {
        // Choosing ends the menu, but its command is carried out only after this action, which is
        // how a release can still drop it.
        if (steps > 0) ChooseAfter(steps);
        release ? doomed.Release() : doomed.ShowEditor(nullptr);
        EXPECT_EQ(MenuIsOpen(), !release && steps == 0);
        Navigate(kCancel);
      });
      EXPECT_FALSE(MenuIsOpen());
      const bool taken = !release && steps > 0;
      EXPECT_EQ(host.Edits,
                taken && steps == 1 ? std::vector{(Edit{2, 10, 64})} : std::vector<Edit>{});
      EXPECT_EQ(Sent(HOSTMSG_MenuItemClicked),
                taken && steps == 2 ? std::vector{(Message{2, 0, 10, 0})} : std::vector<Message>{});
    }
  }

  // Another instance's menu is none of its business.
  OpenEditor bystander(host, 2, TRect::Sized(50, 500, 600, 300));
  InMenuOf(editor, kFbVolume, [&] {
    bystander.Release();
    ChooseAfter(2);
  });
  EXPECT_EQ(Sent(HOSTMSG_MenuItemClicked), std::vector{(Message{1, 0, 10, 0})});
}

}  // namespace
}  // namespace tidewell
