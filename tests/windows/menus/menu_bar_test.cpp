#include "windows/menus/menu_bar.h"

#include <set>
#include <utility>

#include "windows/menus/menu_testing.h"

namespace tidewell {
namespace {

class MenuBar : public MenuTest {
 protected:
  void Fill(const Captions& titles) {
    menu_.Items().DestroyComponents();
    for (const std::wstring& title : titles) {
      TMenuItem& item = Add(title);
      if (!item.IsLine()) Add(L"In " + title, &item);
    }
    bar_.SetMirrorMenu(&menu_);
  }
  std::vector<int> Edges() const {
    std::vector<int> edges;
    for (const auto& entry : bar_.Entries()) edges.insert(edges.end(), {entry.Left, entry.Right});
    return edges;
  }
  TPoint EntryCenter(int index) const {
    const TNewMenu::Entry& entry = bar_.Entries().at(index);
    return bar_.ClientToScreen({(entry.Left + entry.Right) / 2, bar_.Height() / 2});
  }
  static std::wstring OpenTitle() { return Window().ParentItem()->Caption; }

  TNewMenu& bar_ = stage_.Place<TNewMenu>(TRect::Sized(80, 100, 300, 22));
};

TEST_F(MenuBar, SpreadsAnyNumberOfEntriesOverItsWidth) {
  Fill({});
  bar_.Perform(TNewMenu::kOpenEntry, 0);
  ClickMouse(CenterOf(bar_));
  EXPECT_EQ(Edges(), std::vector<int>{});
  Fill({L"Only"});
  EXPECT_EQ(Edges(), (std::vector{0, 300}));
  Fill({L"&Same", L"same", L"SAME"});
  EXPECT_EQ(Edges(), (std::vector{0, 103, 103, 197, 197, 300}));
  bar_.SetWidth(240);
  EXPECT_EQ(Edges(), (std::vector{0, 83, 83, 157, 157, 240}));
}

TEST_F(MenuBar, ThePointerAndTheArrowsSwitchMenus) {
  Fill({L"File", L"-", L"Edit", L"View"});
  Play([&]() -> Script {
    co_await Click(EntryCenter(0));
    EXPECT_EQ(Window().BoundsRect().TopLeft(), bar_.ClientToScreen({0, bar_.Height() - 1}));
    co_await Move(EntryCenter(1));
    EXPECT_EQ(OpenTitle(), L"File");
    co_await Move(EntryCenter(3));
    EXPECT_EQ(OpenTitle(), L"View");
    co_await Key(VK_RIGHT);
    EXPECT_EQ(OpenTitle(), L"File");
    co_await Key(VK_RIGHT);
    EXPECT_EQ(bar_.HotIndex(), 2);
    co_await Key(VK_LEFT);
    co_await Click(At(Item(0).Item(0)));
    EXPECT_EQ(clicked_, Captions{L"In File"});
    EXPECT_EQ(bar_.HotIndex(), TNewMenu::kNoEntry);

    menu_.PopupAlign = Popup_Top;
    co_await Click(EntryCenter(2));
    EXPECT_EQ(Window().BoundsRect().Bottom, bar_.ClientOrigin().Y + 1);
    co_await Click(EntryCenter(2));
    EXPECT_FALSE(QuickMenuIsOpen());
  });
}

TEST_F(MenuBar, AnEntryWithoutAMenuIsClickedOnceAndADisabledOneNever) {
  AddAll({L"Go", L"Disabled"});
  Item(1).Enabled = false;
  bar_.SetMirrorMenu(&menu_);
  for (const int index : {0, 1}) {
    MoveMouse(EntryCenter(index));
    PressMouse();
    MoveMouse(EntryCenter(index) + TPoint{3, 0});
    ReleaseMouse();
  }
  EXPECT_EQ(clicked_, Captions{L"Go"});
}

TEST_F(MenuBar, MayBeDestroyedUnderItsMenu) {
  Fill({L"Only"});
  Play([&]() -> Script {
    co_await Click(EntryCenter(0));
    co_await Key(VK_RIGHT);
    EXPECT_EQ(OpenTitle(), L"Only");
    bar_.Free();
    EXPECT_FALSE(QuickMenuIsOpen());
  });
}

TEST_F(MenuBar, ShadesItsHotEntryInBothStyles) {
  Fill({L"File", L"Edit"});
  bar_.SetColor(TColor{0x808080});
  const auto shade = [&](int x) { return stage_.RenderedAt(bar_.Left() + x, bar_.Top() + 11); };
  bar_.SetHotIndex(1);
  EXPECT_EQ(shade(0), TColor{0x5C5C5C});
  EXPECT_EQ(shade(10), TColor{0x808080});
  EXPECT_EQ(shade(290), TColor{0x545454});
  bar_.SetStyle(CS_Transparent);
  EXPECT_EQ(shade(10), ControlStage::kBackColor);
  EXPECT_LT(shade(290).Red(), ControlStage::kBackColor.Red());
}

// Only the hot caption takes ExtraColor; the others keep the font's colour.
TEST_F(MenuBar, WritesTheHotCaptionInItsExtraColor) {
  Fill({L"File", L"Edit"});
  constexpr TColor kHot{0x0000FF};
  constexpr TColor kPlain{0x00FF00};
  bar_.ExtraColor = kHot;
  bar_.QuickFont().SetColor(kPlain);
  const auto inks = [&](int index) {
    const auto picture = stage_.Render();
    const TNewMenu::Entry& entry = bar_.Entries().at(index);
    std::set<std::uint32_t> colors;
    for (int y = 0; y < bar_.Height(); ++y) {
      for (int x = entry.Left; x < entry.Right; ++x) {
        colors.insert(ColorAt(*picture, bar_.Left() + x, bar_.Top() + y).Bits);
      }
    }
    return std::pair(colors.contains(kHot.Bits), colors.contains(kPlain.Bits));
  };
  bar_.SetHotIndex(1);
  for (const TNewMenuStyle style : {CS_Normal, CS_Transparent}) {
    bar_.SetStyle(style);
    EXPECT_EQ(inks(0), std::pair(false, true)) << style;
    EXPECT_EQ(inks(1), std::pair(true, false)) << style;
  }
}

}  // namespace
}  // namespace tidewell
