#include "core/base/scope_guard.h"
#include "graphics/dib/dibmp.h"
#include "platform/gui/application.h"
#include "platform/gui/pointer.h"
#include "windows/menus/menu_testing.h"

namespace tidewell {
namespace {

using MenuInput = MenuTest;

struct KeyStep {
  int Key;
  const wchar_t* Lit;
};

TEST_F(MenuInput, KeysWalkOverWhatCanBeChosen) {
  AddAll({L"-Title", L"A", L"Disabled", L"-", L"B", L"Hidden", L"C"});
  Item(2).Enabled = false;
  Item(5).Visible = false;
  static constexpr KeyStep kSteps[] = {{VK_UP, L"C"},   {VK_DOWN, L"A"},  {VK_DOWN, L"B"},
                                       {VK_NEXT, L"A"}, {VK_PRIOR, L"B"}, {VK_HOME, L"A"},
                                       {VK_END, L"C"},  {VK_LEFT, L"C"},  {VK_UP, L"B"}};
  Play([&]() -> Script {
    co_await Open();
    EXPECT_EQ(GetActiveWindow(), host_.Handle());
    for (const KeyStep& step : kSteps) {
      co_await Key(step.Key);
      EXPECT_EQ(Lit(), step.Lit) << step.Key;
    }
    EXPECT_EQ(host_.Count(WM_KEYDOWN), 0);

    QuickMenuNavigate(10, 1);
    EXPECT_FALSE(QuickMenuIsOpen());
    EXPECT_TRUE(clicked_.empty()) << "the click comes after the loop";
    co_await Pause{};
    EXPECT_EQ(clicked_, Captions{L"B"});
  });
}

TEST_F(MenuInput, KeysEnterAndLeaveSubmenus) {
  TMenuItem& more = Add(L"More");
  Add(L"Old", &more);
  more.OnClick = [&](TComponent&) { more.Item(0).Caption = L"Fresh"; };
  Play([&]() -> Script {
    co_await Open();
    co_await Key(VK_DOWN);
    for (const int back : {VK_LEFT, VK_ESCAPE}) {
      co_await Key(VK_RIGHT);
      EXPECT_EQ(Depth(), 2);
      co_await Key(back);
      EXPECT_EQ(Depth(), 1);
    }
    for (const int key : {VK_RETURN, VK_DOWN, VK_RETURN}) co_await Key(key);
    EXPECT_EQ(clicked_, Captions{L"Fresh"});
  });
}

TEST_F(MenuInput, AcceleratorsChooseWhenUniqueAndOtherwiseCycle) {
  AddAll({L"Orange", L"Cl&ose", L"&Save", L"&Send", L"7th", L"Zebra", L"Zero", L"Ha&zel"});
  Item(5).Visible = Item(7).Visible = false;
  static constexpr KeyStep kUnique[] = {{'O', L"Cl&ose"}, {VK_NUMPAD7, L"7th"}};
  Play([&]() -> Script {
    for (const KeyStep& step : kUnique) {
      co_await Open();
      co_await Key(step.Key);
      EXPECT_EQ(std::exchange(clicked_, {}), Captions{step.Lit});
    }
    co_await Open();
    co_await Key('S');
    EXPECT_EQ(Lit(), L"&Save");
    co_await Key('S');
    EXPECT_EQ(Lit(), L"&Send");

    // A hidden item's mark does not count, but a hidden item's first letter does: two items
    // begin with Z, so the first is only highlighted.
    co_await Key('Z');
    EXPECT_EQ(Lit(), L"Zebra");
    EXPECT_TRUE(QuickMenuIsOpen() && clicked_.empty());
  });
}

TEST_F(MenuInput, TheHostSteersAnOpenMenu) {
  AddAll({L"A", L"B", L"C"});
  struct Request {
    int Code, Value, Answer;
    const wchar_t* Lit;
  };
  static constexpr Request kRequests[] = {{0, -1, 1, L"C"}, {7, 1, 1, L"A"},   {3, 0, 1, L"A"},
                                          {41, 1, 1, L"B"}, {13, -1, 1, L"B"}, {10, 0, 1, L"B"},
                                          {5, 1, 0, L"B"},  {40, 1, 1, L"A"}};
  EXPECT_EQ(QuickMenuNavigate(0, 1), 0);
  Play([&]() -> Script {
    co_await Open();
    for (const Request& request : kRequests) {
      EXPECT_EQ(QuickMenuNavigate(request.Code, request.Value), request.Answer) << request.Code;
      EXPECT_EQ(Lit(), request.Lit) << request.Code;
    }
    EXPECT_EQ(QuickMenuNavigate(11, 1), 1);
    EXPECT_FALSE(QuickMenuIsOpen());
  });
}

TEST_F(MenuInput, AContextMenuChoosesOnReleaseWhatMayBeClicked) {
  Add(L"Label").Flags = qmfNoClick;
  Add(L"Disabled").Enabled = false;
  Add(L"Sticky").Flags = qmfNoClose;
  Add(L"Plain");
  Play([&]() -> Script {
    co_await Click(CenterOf(opener_), mbRight);
    EXPECT_EQ(Window().BoundsRect().TopLeft(), CenterOf(opener_));
    co_await Click(At(Item(0)));
    co_await Click(At(Item(1)));
    co_await Click(At(Item(2)), mbRight);
    EXPECT_EQ(clicked_, Captions{L"Sticky"});
    co_await Click(At(Item(3)));
    EXPECT_EQ(clicked_, (Captions{L"Sticky", L"Plain"}));
    EXPECT_FALSE(QuickMenuIsOpen());
  });
}

TEST_F(MenuInput, ThePressThatOpenedItChoosesOnlyAfterAMove) {
  AddAll({L"A long caption", L"B"});
  Play([&]() -> Script {
    for (const int travel : {16, 17}) {
      co_await Move(kMenuCorner + TPoint{8, 8});
      co_await Button(mbRight, true);
      co_await Open();
      co_await Move(kMenuCorner + TPoint{8 + travel, 8});
      co_await Button(mbRight, false);
      EXPECT_EQ(clicked_.size(), travel > 16 ? 1u : 0u);
      CloseOpenMenu();
    }
  });
}

TEST_F(MenuInput, RestingOpensAndClosesSubmenusAndCrossingDoesNot) {
  TMenuItem& more = Add(L"More");
  Add(L"Inner", &more);
  Add(L"Plain");
  Play([&]() -> Script {
    co_await Open();
    const ULONGLONG start = GetTickCount64();
    co_await Move(At(more));
    co_await Until([] { return Depth() == 2; });
    EXPECT_GE(GetTickCount64() - start, 280u);

    co_await Move(At(Item(1)));
    co_await Move(At(more.Item(0), 1));
    co_await Wait(600);
    EXPECT_EQ(Depth(), 2);
    EXPECT_EQ(Window().Highlighted(), &more);

    co_await Move(At(Item(1)));
    co_await Until([] { return Depth() == 1; });
  });
}

TEST_F(MenuInput, ADoubleClickOnASubmenuChoosesItsDefault) {
  TMenuItem& more = Add(L"More");
  AddAll({L"A", L"B"}, &more);
  more.Item(1).SetDefault(true);
  // Both clicks bear the same time, however late the second is sent.
  const auto click = [time = GetTickCount()] {
    for (const DWORD edge : {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP}) {
      INPUT input{.type = INPUT_MOUSE, .mi = {.dwFlags = edge, .time = time}};
      SendInput(1, &input, sizeof input);
    }
    return Pause{};
  };
  Play([&]() -> Script {
    co_await Open();
    co_await Move(At(more));
    co_await click();
    EXPECT_EQ(Lit(), L"B");
    co_await click();
    EXPECT_EQ(clicked_, Captions{L"B"});
  });
}

TEST_F(MenuInput, AClickOutsideClosesItAndGoesOnUnlessItWouldReopenIt) {
  Add(L"A");
  int presses = 0;
  stage_.OnMouseDown = opener_.OnMouseDown = [&](TControl&, const TMouseEvent&) { ++presses; };
  struct Case {
    TQuickPopupOptions Options;
    bool OnOpener;
    TMouseButton Button;
    int Presses;
  };
  static constexpr Case kCases[] = {{{}, false, mbLeft, 1},
                                    {{}, true, mbLeft, 0},
                                    {poEatClicks, false, mbLeft, 0},
                                    {poClickAnyOutside, true, mbLeft, 1},
                                    {{}, false, mbMiddle, 1}};
  Play([&]() -> Script {
    menu_.PopupComponent = &opener_;
    for (const Case& test : kCases) {
      menu_.SetOptions(test.Options);
      co_await Open();
      co_await Click(test.OnOpener ? CenterOf(opener_) : CenterOf(stage_), test.Button);
      EXPECT_FALSE(QuickMenuIsOpen());
      EXPECT_EQ(std::exchange(presses, 0), test.Presses) << &test - kCases;
    }
  });
}

TEST_F(MenuInput, TheWheelMovesTheHighlightAndTakesThePointerAlong) {
  AddAll({L"A", L"B", L"C"});
  Play([&]() -> Script {
    co_await Open();
    co_await Move(At(Item(0)));
    SendMouse(MOUSEEVENTF_WHEEL, static_cast<DWORD>(-WHEEL_DELTA));
    co_await Pause{};
    EXPECT_EQ(Lit(), L"B");
    EXPECT_EQ(CursorPos(), At(Item(1)));

    menu_.SetOptions({});
    SendMouse(MOUSEEVENTF_WHEEL, WHEEL_DELTA);
    co_await Pause{};
    EXPECT_EQ(Lit(), L"B");
  });
}

// Its timer runs out on an item that cannot be chosen, which opens nothing and closes nothing.
TEST_F(MenuInput, RestingOnADisabledParentLeavesTheOpenSubmenuAlone) {
  TMenuItem& more = Add(L"More");
  Add(L"Inner", &more);
  TMenuItem& off = Add(L"Off");
  Add(L"Unreachable", &off);
  off.Enabled = false;
  Play([&]() -> Script {
    co_await Open();
    co_await Move(At(more));
    co_await Until([] { return Depth() == 2; });
    co_await Move(At(off));
    co_await Wait(700);
    EXPECT_EQ(Depth(), 2);
    EXPECT_EQ(Window().OpenItem.get(), &more);
  });
}

TEST_F(MenuInput, DraggingAnItemChoosesItWithItsPicture) {
  Add(L"Drag me somewhere").Flags = qmfDraggable;
  Play([&]() -> Script {
    co_await Open();
    const TRect rect = Window().ItemScreenRect(&Item(0));
    co_await Move(rect.TopLeft() + TPoint{10, 5});
    co_await Button(mbLeft, true);
    co_await Move(rect.TopLeft() + TPoint{18, 5});
    EXPECT_TRUE(QuickMenuIsOpen());
    co_await Move(rect.TopLeft() + TPoint{19, 5});
    EXPECT_EQ(clicked_.size(), 1u);
    co_await Button(mbLeft, false);
    EXPECT_EQ(menu_.GrabOffset(), (TPoint{20, 6}));
    EXPECT_TRUE(menu_.Dragging() && menu_.DragImage()->GetWidth() == rect.Width());
    // The window that it came from is closed, not released.
    co_await Pause{};
    const Weak source(menu_.DragSourceWindow());
    EXPECT_TRUE(source && !source->Visible());
    co_await Open();
    EXPECT_FALSE(menu_.Dragging() || menu_.DragSourceWindow());
    co_await Pause{};
    EXPECT_FALSE(source) << "it goes with the next popup";
  });
}

TEST_F(MenuInput, TheHighlightedItemGivesItsHintAndItsHelp) {
  TMenuItem& more = Add(L"&More");
  Add(L"Inner", &more).Hint = L"Short|Long";
  more.HelpContext = 7;
  int help = 0;
  const ScopedValue onHelp(Application().OnHelp, [&](int context) { help = context; });
  const ScopedValue keepHints(Application().SuppressIdleHint, true);
  const ScopedValue large(HighVisibility, true);
  Play([&]() -> Script {
    co_await Click(CenterOf(opener_), mbRight);
    co_await Key(VK_DOWN);
    EXPECT_EQ(Application().Hint(), L"More");
    co_await Key(VK_RIGHT);
    co_await Key(VK_DOWN);
    EXPECT_EQ(Application().Hint(), L"Long");
    EXPECT_EQ(Application().FHintControl.get(), &opener_);
    PostMessageW(host_.Handle(), 0x4D, 0, 0);
    co_await Pause{};
    EXPECT_EQ(help, 7);
  });
}

// Every enabled, visible item of the tree, also one below a parent that cannot show it now.
TEST_F(MenuInput, HighVisibilityGivesEveryItemThatShowsItsCaptionAsItsHint) {
  TMenuItem& off = Add(L"&Off");
  TMenuItem& hidden = Add(L"Hidden");
  Add(L"Be&low", &off);
  Add(L"Under", &hidden);
  Add(L"Kept", &off).Hint = L"Own";
  for (const wchar_t* caption : {L"X", L"-Title"}) Add(caption, &off);
  off.Enabled = false;
  hidden.Visible = false;
  Add(L"Shown");
  const ScopedValue large(HighVisibility, true);
  Play([&]() -> Script {
    co_await Open();
    const auto hintOf = [](TMenuItem& parent, int index) { return parent.Item(index).Hint; };
    EXPECT_EQ(off.Hint, L"");
    EXPECT_EQ(hidden.Hint, L"");
    EXPECT_EQ(hintOf(off, 0), L"Below");
    EXPECT_EQ(hintOf(hidden, 0), L"Under");
    EXPECT_EQ(hintOf(off, 1), L"Own");
    EXPECT_EQ(hintOf(off, 2), L"");
    EXPECT_EQ(hintOf(off, 3), L"");
    EXPECT_EQ(Item(2).Hint, L"Shown");
  });
}

}  // namespace
}  // namespace tidewell
