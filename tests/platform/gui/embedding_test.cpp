// A panel in a foreign window, driven by real input through a loop that only dispatches.

#include <cwctype>
#include <stdexcept>

#include <gtest/gtest.h>

#include "core/base/scope_guard.h"
#include "platform/gui/application.h"
#include "platform/gui/form.h"
#include "platform/gui/pointer.h"
#include "platform/gui/probe.h"
#include "support/host_window.h"

namespace tidewell {
namespace {

constexpr TColor kRed{0x0000FF};
constexpr TColor kGreen{0x00FF00};
constexpr TColor kBlue{0xFF0000};
constexpr TPoint kOutside{800, 600};

// Puts a panel with two overlapping children into a host window. a covers x from 10 to 70 and b
// from 60 to 120, so the strip from 60 to 70 shows which of them is in front.
class Embedded : public testing::Test {
 protected:
  Embedded() {
    // The pointer is parked first, so that no window appears under it and starts a hover by
    // itself.
    MoveMouse(kOutside);
    panel->SetBounds(20, 20, 300, 200);
    panel->SetColor(kBlue);
    panel->ControlStyle.Set(csAcceptsControls);
    panel->SetParentWindow(host.Handle());
    a.SetColor(kRed);
    b.SetColor(kGreen);
    Settle();
  }

  void Watch(TControl& control, const std::string& name) {
    control.OnMouseEnter = log.Note("enter-" + name);
    control.OnMouseLeave = log.Note("leave-" + name);
    control.OnMouseDown = log.Note("down-" + name);
    control.OnClick = log.Note("click-" + name);
    control.OnDblClick = log.Note("double-" + name);
    // A capture that is taken away also arrives as a mouse up, and its position is what tells it
    // from a real release.
    control.OnMouseUp = [this, name](TControl&, const TMouseEvent& event) {
      log.Add((event.Pos == kLostCapturePos ? "lost-" : "up-") + name);
    };
  }

  // Away from where the last test clicked, or the press would be a double click.
  static TPoint FreshSpot(const TControl& control) {
    // The counter is shared by all tests. x runs through 5, 13, 21, 29, 37 and then starts again;
    // even 37 stays clear of b, which covers a from its x = 50 on.
    static int turn = 0;
    return control.ClientToScreen({5 + 8 * (turn++ % 5), 10});
  }

  // The order matters: a and b are made through panel, and in reverse the panel goes before the
  // host window and before the log that its handlers write to.
  Log log;
  HostWindow host;
  std::unique_ptr<TWinControl> panel = std::make_unique<TWinControl>();
  Swatch& a = panel->AddControl<Swatch>(TRect{10, 10, 70, 70});
  Swatch& b = panel->AddControl<Swatch>(TRect{60, 10, 120, 70});
};

TEST_F(Embedded, PaintsChildrenInOrderAndWithinTheirBounds) {
  // Reads the screen in a row that crosses both children. Left edges belong to a control and right
  // edges do not, so 10 is red and 120 is blue.
  const auto at = [&](int x) { return ScreenPixel(panel->ClientToScreen({x, 40})); };
  EXPECT_EQ(at(9), kBlue);
  EXPECT_EQ(at(10), kRed);
  EXPECT_EQ(at(65), kGreen);
  EXPECT_EQ(at(120), kBlue);

  a.BringToFront();
  // b now ends at 122, so 121 must turn green, which shows that the uncovered and the newly
  // covered parts are both painted again.
  b.SetLeft(62);
  auto& upper = panel->AddControl<TWinControl>();
  upper.SetBounds(200, 0, 50, 50);
  upper.SetColor(kRed);
  auto& top = panel->AddControl<TWinControl>();
  top.SetBounds(200, 0, 20, 50);
  top.SetColor(kGreen);
  Settle();
  EXPECT_EQ(at(65), kRed);
  EXPECT_EQ(at(121), kGreen);
  EXPECT_EQ(at(210), kGreen);

  top.SendToBack();
  a.Hide();
  Settle();
  EXPECT_EQ(at(210), kRed);
  EXPECT_EQ(at(10), kBlue);
}

TEST_F(Embedded, HoverFollowsThePointerOutOfTheWindow) {
  Watch(a, "a");
  Watch(b, "b");
  b.SetCursor(crIBeam);
  MoveMouse(CenterOf(a));
  MoveMouse(CenterOf(b));
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_IBEAM));
  MoveMouse(kOutside);
  // The system reports that the pointer left the window by a later message, so the loop has to run
  // before the hover ends.
  EXPECT_TRUE(PumpUntil([] { return !HoverControl(); }));
  EXPECT_EQ(log.Take(), "enter-a leave-a enter-b leave-b");

  b.SetEnabled(false);
  const TPoint overlap = panel->ClientToScreen({65, 40});
  // Both children cover this point. The search for enabled controls looks through the disabled b
  // to a beneath it.
  EXPECT_EQ(FindDragTarget(overlap, false), &a);
  EXPECT_EQ(FindDragTarget(overlap, true), &b);
  EXPECT_EQ(FindDragTarget(kOutside, true), nullptr);
}

TEST_F(Embedded, ClicksNeedTheReleaseInsideAndDragsKeepTheMouse) {
  Watch(a, "a");
  Watch(b, "b");
  const TPoint spot = FreshSpot(a);
  ClickMouse(spot);
  ClickMouse(spot);
  // The click comes before the up. The second press at the same spot gives double and down, and
  // its release gives no second click.
  EXPECT_EQ(log.Take(), "enter-a down-a click-a up-a double-a down-a up-a");

  TPoint dragged;
  a.OnMouseMove = [&](TControl&, const TMouseEvent& event) { dragged = event.Pos; };
  MoveMouse(CenterOf(a));
  PressMouse();
  MoveMouse(CenterOf(b));
  // This point lies outside the panel as well, at (-50, -60) in it, so the moves arrive through
  // the capture. b gets no enter while a holds the mouse.
  MoveMouse(a.ClientToScreen({-60, -70}));
  EXPECT_EQ(dragged, (TPoint{-60, -70}));
  ReleaseMouse();
  EXPECT_EQ(log.Take(), "down-a leave-a up-a");
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Embedded, ADragEndsHoweverTheCaptureIsLost) {
  Watch(a, "a");
  // Hiding or disabling the control could add enter and leave words, which do not matter here.
  a.OnMouseEnter = a.OnMouseLeave = nullptr;
  // In turn: another window takes the capture, the system cancels the mode, the control is hidden
  // or disabled, its parent is hidden, and the host is destroyed. The last one must stay last,
  // because the panel has no host window after it.
  const std::function<void()> losses[] = {
      [&] { SetCapture(host.Handle()), ReleaseCapture(); },
      [&] { SendMessageW(panel->Handle(), WM_CANCELMODE, 0, 0); },
      [&] { a.Hide(); },
      [&] { a.SetEnabled(false); },
      [&] { panel->Hide(); },
      [&] { host.Destroy(); },
  };
  for (const auto& lose : losses) {
    // Undoes what the previous round hid or disabled.
    a.Show();
    a.SetEnabled(true);
    panel->Show();
    MoveMouse(FreshSpot(a));
    PressMouse();
    lose();
    EXPECT_EQ(log.Take(), "down-a lost-a");
    EXPECT_EQ(GetCaptureControl(), nullptr);
    // The real button is still down and must come up before the next round can press it. The late
    // release may leave other words in the log, but no click.
    ReleaseMouse();
    EXPECT_EQ(log.Take().find("click"), std::string::npos);
  }
}

TEST_F(Embedded, AHandlerMayDestroyItsControlOrTheWholePanel) {
  // The control dies inside its own handler, so the capture and the hint control have to let go of
  // it. The reference a must not be used after the press.
  a.OnMouseDown = [](TControl& sender, const TMouseEvent&) { sender.Free(); };
  MoveMouse(FreshSpot(a));
  Application().FHintControl = &a;
  PressMouse();
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_FALSE(Application().FHintControl);
  ReleaseMouse();

  const HWND window = panel->Handle();
  // The click precedes the up, so the whole panel is gone before OnMouseUp is due, and that
  // handler must not run. The window handle is saved above because the panel cannot be asked for
  // it later.
  b.OnClick = [&](TComponent&) { panel.reset(); };
  b.OnMouseUp = log.Note("too late");
  ClickMouse(CenterOf(b));
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(log.Take(), "");
}

TEST_F(Embedded, AnExceptionStopsAtTheWindowProcedure) {
  // The system calls the window procedure, and a C++ exception must not unwind through the
  // system's frames, so it has to be caught inside.
  panel->OnMouseMove = [](TControl&, const TMouseEvent&) { throw std::runtime_error("fault"); };
  EXPECT_NO_THROW(SendMessageW(panel->Handle(), WM_MOUSEMOVE, 0, 0));
}

TEST_F(Embedded, RightClickOpensTheNearestMenuOrReachesTheHost) {
  NotingMenu menu;
  a.SetPopupMenu(&menu);
  ClickMouse(CenterOf(a), mbRight);
  EXPECT_EQ(menu.PopupComponent.get(), &a);
  EXPECT_EQ(menu.PopupPoint, CenterOf(a));
  EXPECT_EQ(host.Count(WM_CONTEXTMENU), 0);

  // Neither b nor the panel has a menu yet, so the message goes on to the host. Once the panel has
  // one, PopupComponent is the panel and not the child that was clicked.
  ClickMouse(CenterOf(b), mbRight);
  EXPECT_EQ(host.Count(WM_CONTEXTMENU), 1);

  panel->SetPopupMenu(&menu);
  ClickMouse(FreshSpot(b), mbRight);
  EXPECT_EQ(menu.PopupComponent.get(), panel.get());
}

TEST_F(Embedded, TheWheelClimbsToTheHostUnlessTaken) {
  auto& inner = panel->AddControl<TWinControl>();
  inner.SetBounds(150, 100, 50, 50);
  inner.SetFocus();
  MoveMouse(CenterOf(inner));
  // One notch is 120. The handler takes the turn up and refuses the turn down, so the host sees
  // just the second.
  panel->OnMouseWheel = [&](TControl&, const TWheelEvent& event) {
    log.Add(std::to_string(event.Delta));
    return event.Delta > 0;
  };
  TurnWheel(1);
  EXPECT_EQ(host.Count(WM_MOUSEWHEEL), 0);
  TurnWheel(-1);
  EXPECT_EQ(host.Count(WM_MOUSEWHEEL), 1);
  EXPECT_EQ(log.Take(), "120 -120");
}

class DigitTaker : public Swatch {
 public:
  std::wstring Digits;

 private:
  // Takes digits offered to controls without the focus. A Result of 1 marks the character as used,
  // which keeps its WM_CHAR from the host.
  void WndProc(TMessage& message) override {
    if (message.Msg != CM_DIALOGCHAR || !std::iswdigit(message.WParam))
      return Swatch::WndProc(message);
    Digits += static_cast<wchar_t>(message.WParam);
    message.Result = 1;
  }
};

TEST_F(Embedded, KeysThatNothingConsumesReachTheHostOnce) {
  auto& digits = panel->AddControl<DigitTaker>();
  NotingMenu menu;
  TMenuItem& item = menu.Add<TMenuItem>();
  menu.Items().Insert(-1, item);
  item.ShortCut = {'S', ssCtrl};
  item.OnClick = log.Note("shortcut");
  panel->SetPopupMenu(&menu);
  auto& inner = panel->AddControl<TWinControl>();
  inner.OnKeyDown = [](TControl&, TKeyEvent& event) {
    // Setting the key to 0 is how a handler consumes it.
    if (event.Key == 'Q') event.Key = 0;
  };
  inner.SetFocus();

  for (const int key : {int{'Q'}, int{'W'}, int{'7'}, VK_LEFT}) TypeKey(key);
  // Holds Ctrl down until the end of the test, so the plain keys have to be typed before it. The
  // shortcut is found in the menu of the panel although the focus is in inner.
  const HeldKey control(VK_CONTROL);
  TypeKey('S');
  EXPECT_EQ(host.Count(WM_KEYDOWN, 'Q'), 0);
  EXPECT_EQ(host.Count(WM_KEYDOWN, 'W'), 1);
  EXPECT_EQ(host.Count(WM_KEYUP, 'W'), 1);
  EXPECT_EQ(host.Count(WM_KEYDOWN, VK_LEFT), 1);
  EXPECT_EQ(digits.Digits, L"7");
  EXPECT_EQ(host.Count(WM_CHAR, '7'), 0);
  EXPECT_EQ(log.Take(), "shortcut");
  EXPECT_EQ(host.Count(WM_KEYDOWN, 'S'), 0);
}

TEST_F(Embedded, AKeyThatTheHostSendsBackToTheFocusGoesNoFurther) {
  // Static because a lambda with captures cannot be a WNDPROC; it is set to 0 on its own line so
  // that a repeated run starts afresh.
  static int bounces;
  bounces = 0;
  const WNDPROC bounce = [](HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The host hands the key back to the focus, which could pass it up again without end. The
    // limit of 9 makes such a loop fail the count below instead of overflowing the stack.
    if (msg == WM_KEYDOWN && ++bounces < 9) return SendMessageW(GetFocus(), msg, wParam, lParam);
    return DefWindowProcW(window, msg, wParam, lParam);
  };
  SetWindowLongPtrW(host.Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(bounce));
  panel->SetFocus();
  TypeKey('A');
  panel->AddControl<TWinControl>().SetFocus();
  TypeKey('A');
  // One arrival for each key typed, with the focus on the panel and then on a child of it.
  EXPECT_EQ(bounces, 2);
}

TEST_F(Embedded, GoesIdleOnceAfterInputAndPublishesTheHint) {
  const ScopedValue idle(Application().OnIdle, log.Note("idle"));
  const ScopedValue suppress(Application().SuppressIdleHint, false);
  panel->SetShowHint(true);
  // The part after the bar is what Application().Hint() returns.
  a.Hint = L"short|long";
  MoveMouse(CenterOf(a));
  EXPECT_TRUE(PumpUntil([] { return Application().Hint() == L"long"; }));
  EXPECT_EQ(Application().FHintControl.get(), &a);
  // Gives late messages time to pass. Take() then empties the log, so any word after the next 200
  // ms would be an idle call without input.
  PumpFor(100);
  EXPECT_TRUE(log.Take().starts_with("idle"));
  PumpFor(200);
  EXPECT_EQ(log.Take(), "");

  MoveMouse(kOutside);
  EXPECT_TRUE(PumpUntil([] { return Application().Hint().empty(); }));
}

TEST_F(Embedded, MovesBetweenWindowsAndOutlivesThem) {
  auto& inner = panel->AddControl<TWinControl>();
  inner.SetBounds(150, 100, 50, 50);
  inner.SetColor(kGreen);
  TCustomForm form;
  for (int turn = 0; turn < 3; ++turn) {
    panel->SetParentWindow(form.Handle());
    EXPECT_EQ(GetParent(panel->Handle()), form.Handle());
    // A change from a bare window handle to a parent control drops the old window, and none is
    // made while the form is not shown.
    panel->SetParent(&form);
    EXPECT_FALSE(panel->HandleAllocated());

    // Dies at the end of each turn with the panel still inside, so the next turn starts with a
    // panel that has lost its window.
    const HostWindow next(TRect::Sized(300, 300, 400, 300));
    panel->SetParentWindow(next.Handle());
    Settle();
    // 300 for the host, 20 for the panel and 40 for the middle of a.
    EXPECT_EQ(CenterOf(a), (TPoint{360, 360}));
    EXPECT_EQ(ScreenPixel(CenterOf(a)), kRed);
    EXPECT_EQ(ScreenPixel(CenterOf(inner)), kGreen);
  }
  EXPECT_FALSE(panel->HandleAllocated() || inner.HandleAllocated());
  EXPECT_EQ(panel->ParentWindow(), nullptr);
  // Asking for the handle makes a window even now that the panel has no parent.
  EXPECT_TRUE(IsWindow(inner.Handle()));
}

}  // namespace
}  // namespace tidewell
