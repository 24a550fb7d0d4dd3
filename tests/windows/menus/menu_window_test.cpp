/*
 * Opens real popup menus over a host window and checks where their windows lie, how they lay out,
 * scroll and draw their items, and how they fade. A fixture test fills menu_, then runs a script
 * through Play that sends input and reads the open windows. StepAnimations moves the animations on
 * by hand, in steps of 16 ms, so the expected values can be computed. Global changes are undone by
 * Composed and by the fixture's destructor. The last test has no fixture and chooses its item from
 * the idle handler.
 */
#include <set>

#include "controls/buttons/quick_btn.h"
#include "core/base/optional_functions.h"
#include "core/base/scope_guard.h"
#include "platform/gui/application.h"
#include "plugin/start_up.h"
#include "windows/menus/menu_testing.h"

namespace tidewell {
namespace {

using MenuWindow = MenuTest;

// A desktop that composes its windows, for a scope.
class Composed {
 public:
  Composed() {
    OptionalFunctions.DwmIsCompositionEnabled = [](BOOL* on) { return *on = TRUE, S_OK; };
    // The fade mode is derived from the function just replaced and would otherwise still describe
    // the real desktop.
    UpdateMenuFadeMode();
    DefaultMenuLook().LoadDefaults();
  }
  ~Composed() {
    OptionalFunctions = system_;
    UpdateMenuFadeMode();
  }

 private:
  // Initialized before the constructor's body runs, so it holds the table as it was before the
  // replacement.
  TOptionalFunctions system_ = OptionalFunctions;
};

// Copies the pixels row by row into a string, which can be compared or put in a set. The picture
// must have 32 bits a pixel and contain the whole rectangle, whose right and bottom edges are
// exclusive.
std::string PixelsOf(const TDIB& picture, const TRect& rect) {
  std::string pixels;
  for (int y = rect.Top; y < rect.Bottom; ++y) {
    pixels.append(reinterpret_cast<const char*>(picture.GetPixelAddr(rect.Left, y)),
                  4 * rect.Width());
  }
  return pixels;
}

TEST_F(MenuWindow, IsPlacedByItsAlignmentAndKeptOnTheScreen) {
  AddAll({L"One", L"Two"});
  const TRect screen = Screen().WorkAreaRect();
  Play([&]() -> Script {
    co_await Open({screen.Right - 5, screen.Bottom - 5});
    EXPECT_EQ(Window().BoundsRect().Right, screen.Right - 1);
    EXPECT_EQ(Window().BoundsRect().Bottom, screen.Bottom - 12 - 2 * Window().Look.Border);
    CloseOpenMenu();
    co_await Open({-50, -50});
    EXPECT_EQ(Window().BoundsRect().TopLeft(), (TPoint{1, 1}));
    CloseOpenMenu();

    menu_.Alignment = paRight;
    menu_.PopupAlign = Popup_Top;
    co_await Open();
    // Edges are exclusive: the window's last column is X itself, but its last row is Y - 1.
    EXPECT_EQ(Window().BoundsRect().Right, kMenuCorner.X + 1);
    EXPECT_EQ(Window().BoundsRect().Bottom, kMenuCorner.Y);
  });
}

TEST_F(MenuWindow, SubmenusTurnLeftAtTheEdgeAndGoOnThatWay) {
  TMenuItem& first = Add(L"First");
  TMenuItem& second = Add(L"Second", &first);
  Add(L"Third", &second);
  second.SetDefault(true);  // which opens its submenu unasked
  Play([&]() -> Script {
    co_await Open();
    // The letter opens the submenu of First, and the default item in it opens the third window, so
    // one key makes three levels.
    co_await Key('F');
    EXPECT_EQ(Window(1).Left(), Window().BoundsRect().Right - Window().Look.Border);
    EXPECT_EQ(At(second, 1).Y, At(first).Y);
    CloseOpenMenu();

    co_await Open({Screen().WorkAreaRect().Right, 300});
    co_await Key('F');
    EXPECT_EQ(Window(1).BoundsRect().Right, Window(0).ItemScreenRect(&first).Left + 1);
    EXPECT_EQ(Window(2).BoundsRect().Right, Window(1).ItemScreenRect(&second).Left + 1);
    // The next window down in the Z order is the parent: a submenu lies directly above it.
    EXPECT_EQ(GetWindow(Window(2).WindowHandle(), GW_HWNDNEXT), Window(1).WindowHandle());
  });
}

TEST_F(MenuWindow, ColumnsBeginAtBreaksAndAtTheFootOfTheScreen) {
  // Items 0 to 2 fill a column of their own. The rest are one more than fit below each other: at a
  // height of 1040 and items of 20 there are 56, and 53 of them follow where 52 have room. That
  // forces a break at the foot.
  AddNumbered(Screen().WorkAreaRect().Height() / DefaultMenuLook().ItemHeight + 4);
  Item(0).Break = Item(3).Break = mbBreak;
  Play([&]() -> Script {
    co_await Open();
    const TQuickMenuProp& look = Window().Look;
    const std::vector<MenuColumn>& columns = Window().Layout().Columns;
    // The first item's break leaves an empty column before it.
    EXPECT_EQ(columns.size(), 4u);
    EXPECT_EQ(columns.at(0).Gap, 2 + 2 + 2);
    EXPECT_EQ(columns.at(1).Gap, 2 + 2 + 2);
    // Gap belongs to the space after a column. It is 6 where an item's break ends the column and 5
    // where the foot of the screen does.
    EXPECT_EQ(columns.at(2).Gap, 2 + 1 + 2);
    EXPECT_TRUE(RectContainsRect(Screen().WorkAreaRect(), Window().BoundsRect()));
    EXPECT_FALSE(Window().ScrollBar().Visible());
    const int bar = Window().ItemRect(&Item(0)).Right + look.Margins.Right;
    EXPECT_EQ(ScreenPixel(Window().ClientToScreen({bar, 100})), look.FrameColor);

    co_await Move(At(Item(10)));
    EXPECT_EQ(Lit(), L"Item 10");
    co_await Key(VK_LEFT);
    // Item 10 is in row 7 of its column, counted from 0, but the column to the left has three
    // rows, so its last item is taken. The old row is not remembered: going right again from row 2
    // leads to Item 5, not back to Item 10.
    EXPECT_EQ(Lit(), L"Item 2");
    co_await Key(VK_RIGHT);
    EXPECT_EQ(Lit(), L"Item 5");
  });
}

TEST_F(MenuWindow, ASingleColumnScrollsToTheOthers) {
  AddNumbered(9);
  Item(3).Break = Item(6).Break = mbBarBreak;
  menu_.SetOptions({poSingleColumn, poScrollOnMouseWheel});
  const auto shows = [&](int index) {
    // An item that is partly cut off counts as not shown. ItemRect moves with the scrolling.
    return RectContainsRect(Window().InnerRect(), Window().ItemRect(&Item(index)));
  };
  Play([&]() -> Script {
    co_await Open();
    TNumBar& bar = Window().ScrollBar();
    EXPECT_TRUE(bar.Visible() && shows(0) && !shows(3));

    co_await Click(bar.ClientToScreen({bar.Width() - 5, bar.Height() / 2}));
    EXPECT_EQ(bar.Position(), 50);
    EXPECT_EQ(GetActiveWindow(), host_.Handle());
    co_await Move(At(Item(3)) + TPoint{-20, 0});
    SendMouse(MOUSEEVENTF_WHEEL, static_cast<DWORD>(-WHEEL_DELTA));
    // The wheel message is still queued when SendMouse returns, so the script has to wait for its
    // effect.
    co_await Until([&] { return bar.Position() == 100; });
    StepAnimations(100);
    // Position jumps to its target at once, while the shown position follows by animation.
    EXPECT_EQ(bar.GetShownIntPosition(), 100);

    Window().Gesture({.Begins = true, .Pos = {40, 10}});
    // Dragging to the left scrolls forward by the same distance. From position 100, a drag of
    // MoveMax - 100 ends exactly at MoveMax: if that is 130, the finger goes from 40 to 10.
    Window().Gesture({.Pos = {40 + 100 - bar.MoveMax(), 10}});
    StepAnimations(100);
    EXPECT_TRUE(shows(6));
    co_await Click(At(Item(7)));
    EXPECT_EQ(clicked_, Captions{L"Item 7"});
  });
}

// An item to the left comes to lie a margin further left than its column, one to the right with
// two margins to spare. With a border and margins of 2 the first column's items begin at 4, so Home
// scrolls to 4 + 2 - 2.
TEST_F(MenuWindow, KeysScrollTheirItemIntoViewByTheMargins) {
  AddNumbered(9);
  Item(3).Break = Item(6).Break = mbBarBreak;
  menu_.SetOptions({poSingleColumn});
  Play([&]() -> Script {
    co_await Open();
    const TQuickMenuProp& look = Window().Look;
    EXPECT_EQ(look.Border, 2);
    EXPECT_EQ(look.Margins.Left, 2);
    TNumBar& bar = Window().ScrollBar();
    // Adding the position undoes the scrolling, which gives a rectangle that stays valid after the
    // next key.
    const TRect last = Window().ItemRect(&Item(8)).Offset(bar.Position(), 0);
    co_await Key(VK_END);
    // This leaves the item's right edge 6 pixels inside the client area: the border and two
    // margins. With last.Right at 300 and a client width of 110, the position is 300 + 4 - 2 - 106
    // = 196, and the edge appears at 104.
    EXPECT_EQ(bar.Position(), last.Right + 2 * 2 - 2 - (Window().ClientWidth() - 2 * 2));
    co_await Key(VK_HOME);
    EXPECT_EQ(Window().ItemRect(&Item(0)).Offset(bar.Position(), 0).Left, 4);
    EXPECT_EQ(bar.Position(), 4);
    co_await Key(VK_DOWN);
    EXPECT_EQ(bar.Position(), 4) << "an item in view stays where it is";
  });
}

TEST_F(MenuWindow, OpensOnTheCheckedRadioItemAndNarrowsWhatIsUnused) {
  AddAll({L"A", L"B", L"C"});
  menu_.SetOptions({poHideGutter, poHideSubArrows});
  Play([&]() -> Script {
    co_await Open();
    EXPECT_EQ(Lit(), L"");
    const int narrow = Window().Width();
    CloseOpenMenu();

    for (TMenuItem* item : menu_.Items().Items()) item->RadioItem = true;
    Item(1).SetChecked(true);
    co_await Open();
    EXPECT_EQ(Lit(), L"B");
    // The checked item needs the gutter that was hidden before, which makes the window 13 pixels
    // wider.
    EXPECT_EQ(Window().Width(), narrow + 16 - 3);
  });
}

// Such an item hides only as its window is laid out, so the lines were thought over while it
// still showed: the line before it stays.
TEST_F(MenuWindow, AnItemForTheFirstWindowOnlyHidesInASubmenuAsItIsLaidOut) {
  TMenuItem& more = Add(L"More");
  Add(L"Root only").Flags = qmfHideIfChild;
  AddAll({L"Inner", L"-"}, &more);
  Add(L"Root only", &more).Flags = qmfHideIfChild;
  const auto shows = [](int level, const TMenuItem& item) {
    const MenuLayout& layout = Window(level).Layout();
    // A hidden item keeps its row in the layout, so the row's own mark has to be read.
    return layout.Rows.at(layout.IndexOf(&item)).Shown;
  };
  Play([&]() -> Script {
    co_await Open();
    EXPECT_TRUE(shows(0, Item(1)));
    co_await Key(VK_DOWN);
    co_await Key(VK_RIGHT);
    EXPECT_EQ(Depth(), 2);
    // Laying out the submenu hides the row and also clears the item's Visible.
    EXPECT_FALSE(shows(1, more.Item(2)) || more.Item(2).Visible);
    EXPECT_TRUE(shows(1, more.Item(1)));
  });
}

TEST_F(MenuWindow, EveryKindOfItemLooksDifferent) {
  const std::function<void(TQuickMenuItem&)> kinds[] = {
      [](TQuickMenuItem&) {},
      [](TQuickMenuItem& item) { item.Enabled = false; },
      [](TQuickMenuItem& item) { item.SetDefault(true); },
      [](TQuickMenuItem& item) { item.SetChecked(true); },
      [](TQuickMenuItem& item) { item.AutoCheck = true; },
      [](TQuickMenuItem& item) { item.AutoCheck = item.RadioItem = true; },
      [](TQuickMenuItem& item) { item.RadioItem = true, item.SetChecked(true); },
      [](TQuickMenuItem& item) { item.Flags = qmfDraggable; },
      [](TQuickMenuItem& item) { item.Flags = qmfNormalCaption; },
      [](TQuickMenuItem& item) { item.ImageIndex = L'a'; },
      [](TQuickMenuItem& item) { item.ImageIndex = L'a', item.AutoCheck = true; },
      [](TQuickMenuItem& item) { item.ImageIndex = MAKELONG(5, 0xFFFF); },
      [](TQuickMenuItem& item) { item.ImageIndex = MAKELONG(0xFFFF, L'a'); },
      [](TQuickMenuItem& item) { item.ImageIndex = MAKELONG(0xFFFF, L'a'), item.SetChecked(true); },
      [](TQuickMenuItem& item) {
        item.ShortCut = {'S', ssCtrl};
      },
      [](TQuickMenuItem& item) { AddQuickMenuItem(item, -1, L"Inner"); },
      [](TQuickMenuItem& item) { item.Caption = L"-Title"; },
      [](TQuickMenuItem& item) { item.Caption = L"-"; },
      [](TQuickMenuItem& item) {
        item.OnDrawItem = [](TMenuItem& drawn, TCanvas& canvas, const TRect& rect, bool) {
          // While a handler draws, LastMenuWindow() is the window being painted, and its
          // CurrentItem() and ItemColors belong to the item passed in.
          EXPECT_EQ(LastMenuWindow()->CurrentItem(), &drawn);
          canvas.FillRect(rect, LastMenuWindow()->ItemColors.Text);
        };
      },
  };
  // Keeps automatic line reduction from hiding the plain line that follows the title.
  menu_.AutoLineReduction = maManual;
  for (const auto& kind : kinds) kind(Add(L"&Same"));
  Play([&]() -> Script {
    co_await Open();
    // A highlight, or one still fading, would make a row differ for a reason other than its kind.
    Window().HighlightItem(nullptr, false, false);
    FinishAnimations(100);
    const auto picture = Picture(Window());
    std::set<std::string> looks;
    for (const MenuRow& row : Window().Layout().Rows) {
      // insert() reports false when an earlier row has the same pixels; the message then names the
      // later of the two.
      EXPECT_TRUE(looks.insert(PixelsOf(*picture, row.Rect)).second) << row.Item->MenuIndex();
    }
    co_await Move(At(Item(0)));
    const TPoint corner = Window().ItemScreenRect(&Item(0)).TopLeft();
    EXPECT_EQ(ScreenPixel(corner), Window().Look.Highlight);
  });
}

// A small non-negative ImageIndex has a high half of 0, which is a character like any other: the
// window makes room for it as an icon, IconPad (8) beyond its width.
TEST_F(MenuWindow, AMarkAloneTakesAnIconColumnToo) {
  AddAll({L"One", L"Two", L"Three"});
  int plainWidth = 0;
  Play([&]() -> Script {
    co_await Open();
    plainWidth = Window().Width();
    EXPECT_EQ(Window().Look.IconColumn, 0);
    CloseOpenMenu();

    for (int index = 0; index < 3; ++index) Item(index).ImageIndex = L'a' + index;
    co_await Open();
    const TQuickMenuProp& look = Window().Look;
    // Measures a string of one null character, the high half of the indexes set above.
    const int icon = look.GlyphFont.MeasureText({L'\0'}, TextFlags::NoPrefix).Width;
    EXPECT_EQ(look.IconPad, 8);
    EXPECT_EQ(look.IconColumn, icon + 8);
    EXPECT_EQ(Window().Width(), plainWidth + icon + 8);
  });
}

TEST_F(MenuWindow, AButtonLendsItsColorsForOneOpening) {
  Add(L"A");
  auto& button = stage_.Place<TQuickBtn>(TRect::Sized(100, 20, 120, 24));
  button.SetPopupMenu(&menu_);
  button.PopupAlign = Popup_Bottom;
  button.SetOptions(button.Options().With(tbOwnPopupProp));
  Play([&]() -> Script {
    co_await Click(CenterOf(button), button.PopupButton);
    EXPECT_NEAR(Window().Top(), button.ClientOrigin().Y + button.Height(), 2);
    EXPECT_NE(Window().Look.Background, DefaultMenuLook().Background);
    CloseOpenMenu();
    // This opening does not go through the button, so nothing of its colors may remain.
    co_await Open();
    EXPECT_EQ(Window().Look.Background, DefaultMenuLook().Background);
  });
}

TEST_F(MenuWindow, AnimationsComeToRest) {
  Add(L"Inner", &Add(L"More"));
  SetFancyAnimations(3);
  Play([&]() -> Script {
    co_await Open();
    const MenuRow& row = Window().Layout().Rows[0];
    QuickMenuNavigate(14, 1);
    QuickMenuNavigate(43, 1);
    const std::string opening = PixelsOf(*Picture(Window(1)), Window(1).InnerRect());
    StepAnimations();
    // 1% of the way is left after 750 ms, so one step leaves 0.01 ^ (16 / 750), about 0.906.
    // HoverLevel has then risen to about 0.164 of its 1.75.
    const double decay = std::pow(0.01, 16.0 / 750);
    EXPECT_NEAR(row.HoverLevel, 1.75 * (1 - decay), 1e-4);
    EXPECT_NEAR(row.ArrowWiggle, decay, 1e-4);

    StepAnimations(100);
    // Exact on purpose: a decay alone would only come near the target, and the animation would
    // never end.
    EXPECT_EQ(row.HoverLevel, 1.75f);
    EXPECT_NE(PixelsOf(*Picture(Window(1)), Window(1).InnerRect()), opening);
    // Paints what is pending, so that an update region found after the next step could only come
    // from that step.
    for (const int level : {0, 1}) Window(level).Update();
    StepAnimations();
    for (const int level : {0, 1}) {
      EXPECT_FALSE(GetUpdateRect(Window(level).WindowHandle(), nullptr, FALSE));
    }
  });
}

TEST_F(MenuWindow, LevelsBehindTheHotOneFadeEvenWhenFramesAreMissed) {
  const Composed desktop;
  Add(L"C", &Add(L"B", &Add(L"A")));
  Play([&]() -> Script {
    co_await Open();
    for (const int code : {14, 43, 14, 43, 14}) QuickMenuNavigate(code, 1);
    // One step that covers two frames, 32 ms. Opacity must follow the time passed, not the number
    // of steps: 171 + 80 * 0.921 gives 245.
    StepAnimations(1, 2);
    EXPECT_EQ(Window(0).Opacity(), Round(171 + 80 * std::pow(0.01, 32.0 / 1800)));
    StepAnimations(100, 2);
    // Each level behind the hot one is 40 lower: 251, 211, 171.
    for (const int level : {0, 1, 2}) EXPECT_EQ(Window(level).Opacity(), 171 + 40 * level);
    EXPECT_NEAR(Picture(Window(0))->GetPixel(0, 0).Alpha(), 171, 1);

    menu_.SetOptions({});
    StepAnimations(40);
    EXPECT_EQ(Window(0).Opacity(), 251);
  });
}

// One factor serves every fading window: the last target that was set chose it.
TEST_F(MenuWindow, TheLastTargetSetsTheFadeOfAllWindows) {
  const Composed desktop;
  Add(L"B", &Add(L"A"));
  Play([&]() -> Script {
    co_await Open();
    for (const int code : {14, 43, 14}) QuickMenuNavigate(code, 1);
    StepAnimations(200);
    EXPECT_EQ(Window(0).Opacity(), 211);
    EXPECT_EQ(Window(1).Opacity(), 251);
    Window(1).SetWindowAlpha(51);   // falling, over 1800 ms
    Window(0).SetWindowAlpha(251);  // rising, over 400 ms, for both
    StepAnimations();
    const double left = std::pow(0.01, 16.0 / 400);
    // The factor is about 0.832 for both windows, giving 217 and 218. At its own 1800 ms, the
    // falling window would still be at 243.
    EXPECT_EQ(Window(1).Opacity(), Round(51 + 200 * left));
    EXPECT_EQ(Window(0).Opacity(), Round(251 - 40 * left));
  });
}

TEST_F(MenuWindow, TheChosenItemFadesAwayWhereTheDesktopCanShowIt) {
  Add(L"Without").Flags = qmfNoAnim;
  Add(L"Fading");
  const auto choose = [&](int index) {
    // A weak reference, because the window may be freed once its item has been chosen.
    const Weak window(&Window());
    MenuTracker::Current()->ActivateMenuItem(Item(index));
    return window;
  };
  Play([&]() -> Script {
    co_await Open();
    EXPECT_FALSE(choose(1)->Visible());
    const Composed desktop;
    co_await Open();
    EXPECT_FALSE(choose(0)->Visible());

    co_await Open();
    const TRect item = Window().ItemRect(&Item(1));
    const Weak copy = choose(1);
    // The tracker is done with the menu although its window lives on as the fading copy.
    EXPECT_FALSE(QuickMenuIsOpen());
    RECT shape{};
    GetWindowRgnBox(copy->WindowHandle(), &shape);
    EXPECT_EQ(FromWin32(shape), item);
    // The copy lets the mouse through: the point lies on the visible item, yet the host's window
    // is found there.
    EXPECT_EQ(WindowFromPoint(ToWin32(copy->ClientToScreen(item.TopLeft()))), host_.Handle());

    StepAnimations(18);
    // 18 steps are 288 of 1152 ms, a quarter of the fade, which leaves the exponent at 0.75.
    EXPECT_EQ(copy->Opacity(), 30);  // (5001 ^ 0.75 - 1) * 255 / 5000
    EXPECT_NEAR(Picture(*copy)->GetPixel(item.Left, item.Top).Alpha(), 30, 1);
    // The whole fade takes 72 steps and 18 of them are over, so fewer must be enough to end it.
    EXPECT_LT(FinishAnimations(), 1152 / 16);
    // The copy is freed through the message queue, so the reference is empty only after a pause.
    co_await Pause{};
    EXPECT_FALSE(copy);
  });
}

TEST(FadingCopy, OutlivesItsMenuButNotTheShutDown) {
  HWND copy = nullptr;
  {
    const Composed desktop;
    TQuickPopupMenu menu;
    TMenuItem& item = AddQuickMenuItem(menu.Items(), -1, L"Chosen");
    // Popup does not return while the menu is open, so the choice has to come from within its
    // message loop. The handle is taken first, while the tracker still has the window.
    const ScopedValue choose(Application().OnIdle, [&](bool&) {
      copy = MenuTracker::Current()->Windows().front()->WindowHandle();
      MenuTracker::Current()->ActivateMenuItem(item);
    });
    menu.Popup(400, 300);
  }
  // The menu and its item are destroyed by now, so the copy must not depend on them.
  EXPECT_TRUE(IsWindowVisible(copy));
  const Weak window(FindControl(copy));
  ShutDown();
  EXPECT_FALSE(window || IsWindow(copy));
  // Starts everything again for the tests that run later in the same process.
  StartUp();
}

}  // namespace
}  // namespace tidewell
