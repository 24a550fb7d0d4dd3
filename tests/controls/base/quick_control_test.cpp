/*
 * Exercises what a quick control adds to an ordinary one outside painting: fonts and scaling,
 * mouse, wheel and touch input, cursors, capture, dropped files and placement. Tests that depend
 * on the pointer or the capture show the stage on the screen first and then either drive the real
 * mouse or send messages directly with Perform(). Cursor, capture, hover control and display
 * metrics are shared by the whole process, so a test that changes them has to give them back
 * before it ends. Results are read from handler calls, return values and the state of the system.
 */
#include <cstring>

#include <gtest/gtest.h>
#include <shlobj.h>

#include "core/base/scope_guard.h"
#include "platform/gui/pointer.h"
#include "swatches.h"

namespace tidewell {
namespace {

TEST(QuickFont, FollowsTheParentsUntilItIsChanged) {
  ControlStage stage;
  stage.QuickFont().SetHeight(20);
  auto& swatch = stage.Add<Swatch>();
  // The font is made while there is no parent to follow, so it is SetParent() that has to bring in
  // the height of 20.
  swatch.NeedQuickFont();
  swatch.SetParent(&stage);
  EXPECT_EQ(swatch.QuickFont().Height(), 20);
  stage.QuickFont().SetHeight(30);
  EXPECT_EQ(swatch.QuickFont().Height(), 30);
  EXPECT_TRUE(swatch.ParentFont());

  // A change of its own ends the following: the stage's 40 leaves the 5 alone until
  // SetParentFont(true) gives the swatch's own height up again.
  swatch.QuickFont().SetHeight(5);
  stage.QuickFont().SetHeight(40);
  EXPECT_EQ(swatch.QuickFont().Height(), 5);
  swatch.SetParentFont(true);
  EXPECT_EQ(swatch.QuickFont().Height(), 40);
}

TEST(QuickControl, RescalesFontsOnceAndKeepsAnEnlargedHotRect) {
  ControlStage stage;
  stage.QuickFont().SetHeight(10);
  auto& follower = stage.Place<Swatch>({0, 0, 10, 10});
  follower.NeedQuickFont();
  auto& own = stage.Place<Swatch>({20, 20, 40, 30});
  own.QuickFont().SetHeight(900);
  // The control is 20 by 10, so this hot rect reaches three pixels out on the left and right and
  // one below. Scaled by two it must become -6, 0, 46, 22.
  own.HotRect = {-3, 0, 23, 11};

  // The metrics are global, so they are restored however the test ends.
  const ScopedValue metrics(MainDispMetrics, {});
  MainDispMetrics.SetPPI(192, 96);
  ApplyMainDispMetrics(stage);
  // The second call must change nothing: bounds, hot rect and fonts have already been brought to
  // this scale.
  ApplyMainDispMetrics(stage);
  EXPECT_EQ(own.BoundsRect(), (TRect{40, 40, 80, 60}));
  EXPECT_EQ(own.ClientRect(), (TRect{-6, 0, 46, 22}));
  // Doubling 900 would give 1800, so the height is held at an upper limit of 1000.
  EXPECT_EQ(own.QuickFont().Height(), 1000);
  // The follower's font grows with the stage's, from 10 to 20. Scaling it once more in its own
  // right would make it 40.
  EXPECT_EQ(follower.QuickFont().Height(), 20);
  EXPECT_EQ(stage.Place<Swatch>({}).Metrics().Scale, 2);
}

TEST(QuickControl, TheMouseGoesByHotRectAndSolidity) {
  ControlStage stage;
  auto& under = stage.Place<Swatch>({10, 10, 50, 50});
  auto& over = stage.Place<Swatch>({20, 20, 30, 30});
  auto& window = stage.Place<SwatchWindow>({40, 40, 60, 60});
  stage.ShowOnScreen();
  const auto targetAt = [&](int x, int y) {
    return FindDragTarget(stage.ClientToScreen({x, y}), false);
  };

  // The upper swatch starts at x = 20, so 17 lies three pixels outside it and belongs to the one
  // below until hot margins widen its reach.
  EXPECT_EQ(targetAt(17, 25), &under);
  over.SetHotMargins(true);
  EXPECT_EQ(targetAt(17, 25), &over);
  // A control that is not solid lets the mouse through even in its middle.
  over.SetSolid(false);
  EXPECT_EQ(targetAt(25, 25), &under);
  EXPECT_EQ(targetAt(45, 45), &window);
  // The window is above the swatch at 45, 45, yet the mouse must now fall through it to a control
  // that belongs to its parent.
  window.SetSolidTransparent(false);
  EXPECT_EQ(targetAt(45, 45), &under);
}

TEST(QuickControl, TheWheelGoesToTheControlUnderThePointer) {
  ControlStage stage;
  auto& window = stage.Place<SwatchWindow>({10, 10, 60, 60});
  auto& swatch = stage.PlaceIn<Swatch>(window, {0, 0, 20, 20});
  stage.ShowOnScreen();
  std::string turns;
  const auto note = [&](char who, bool takes) {
    // Each handler logs its letter and then, after the comma, returns whether it takes the turn.
    return [&turns, who, takes](TControl&, const TWheelEvent&) { return turns += who, takes; };
  };
  swatch.OnMouseWheel = note('s', false);
  window.OnMouseWheel = note('w', true);
  const auto forward = [&](TWinControl& from, const TControl& to, bool useCM) {
    TMessage message{WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), PackPoint(CenterOf(to))};
    ForwardMouseWheel(from, message, useCM);
    return message.Result;
  };

  // The swatch declines, so the turn goes on to its window, which takes it: "sw" and a result of
  // 1.
  EXPECT_EQ(forward(stage, swatch, true), 1);
  // Without useCM the swatch is still asked, but its refusal is final and the window is not tried.
  EXPECT_EQ(forward(stage, swatch, false), 0);
  // The window's centre lies outside the swatch, so the target is the sender itself and nothing is
  // forwarded or logged.
  EXPECT_EQ(forward(window, window, true), 0);
  EXPECT_EQ(turns, "sws");
}

TEST(QuickControl, OnlyARightClickThatBeganOnItOpensItsMenu) {
  ControlStage stage;
  auto& swatch = stage.Place<Swatch>({0, 0, 20, 20});
  auto& other = stage.Place<Swatch>({40, 0, 60, 20});
  stage.ShowOnScreen();
  int menus = 0;
  // Returning true marks the popup as handled, and the count tells whether the control was asked
  // at all.
  swatch.OnContextPopup = [&](TControl&, TPoint) { return ++menus, true; };

  // The button goes down on one control and up on the other, so neither the press nor the release
  // alone is enough to open a menu.
  MoveMouse(CenterOf(other));
  PressMouse(mbRight);
  MoveMouse(CenterOf(swatch));
  ReleaseMouse(mbRight);
  EXPECT_EQ(menus, 0);
  ClickMouse(CenterOf(swatch), mbRight);
  EXPECT_EQ(menus, 1);

  // The same again, as the system makes it up for a finger held still.
  swatch.ControlStyle.Set(csTouch);
  SetMessageExtraInfo(0xFF515780);
  swatch.Perform(WM_RBUTTONDOWN, MK_RBUTTON);
  // The extra info is cleared before the menu message, so the press alone decides: the message
  // counts as handled, but no menu opens.
  SetMessageExtraInfo(0);
  EXPECT_EQ(swatch.Perform(WM_CONTEXTMENU, 0, PackPoint(CenterOf(swatch))), 1);
  EXPECT_EQ(menus, 1);

  // Only a press arms a control; the second press of a double click does not.
  swatch.ControlStyle.Clear(csTouch);
  // Arms the other control first, so that no earlier press on the swatch can account for a menu.
  other.Perform(WM_RBUTTONDOWN, MK_RBUTTON);
  swatch.Perform(WM_RBUTTONDBLCLK, MK_RBUTTON);
  EXPECT_EQ(swatch.Perform(WM_CONTEXTMENU, 0, PackPoint(CenterOf(swatch))), 1);
  EXPECT_EQ(menus, 1);
}

// A new cursor shows at once on the control that holds the mouse, or, while none holds it, on the
// one under the pointer; never on one under the pointer while another holds the mouse.
TEST(QuickControl, ANewCursorShowsAtOnceOnlyWhereThePointerBelongs) {
  ControlStage stage;
  auto& holder = stage.Place<Swatch>({0, 0, 20, 20});
  auto& under = stage.Place<Swatch>({40, 0, 60, 20});
  stage.ShowOnScreen();
  // Declared after the stage and so run before it goes, while the controls that capture and hover
  // refer to still exist.
  const ScopeExit release([] { SetCaptureControl(nullptr), SetHoverControl(nullptr); });
  const auto shows = [](TCursor cursor) { return GetCursor() == Screen().Cursors[cursor]; };

  SetCaptureControl(&holder);
  SetHoverControl(&under);
  // Starts from a known cursor, since the checks read the one that the system is really showing.
  SetCursor(Screen().Cursors[crDefault]);
  under.SetCursor(crHandPoint);
  EXPECT_FALSE(shows(crHandPoint));
  holder.SetCursor(crSizeAll);
  EXPECT_TRUE(shows(crSizeAll));

  SetCaptureControl(nullptr);
  SetHoverControl(&under);
  // The former holder has neither the mouse nor the pointer now, so its new cursor is only stored
  // and the old one stays on show.
  holder.SetCursor(crCross);
  EXPECT_TRUE(shows(crSizeAll));
  under.SetCursor(crIBeam);
  EXPECT_TRUE(shows(crIBeam));
}

TEST(QuickControl, OnlyTheHolderReleasesTheCapture) {
  ControlStage stage;
  auto& holder = stage.Place<Swatch>({0, 0, 20, 20});
  auto& other = stage.Place<Swatch>({40, 0, 60, 20});
  stage.ShowOnScreen();
  SetQuickCapture(holder);
  ReleaseQuickCapture(other);
  EXPECT_EQ(GetCaptureControl(), &holder);
  ReleaseQuickCapture(holder);
  EXPECT_EQ(GetCapture(), nullptr);

  // The holder lets go of the mouse even when another control has taken it since.
  SetQuickCapture(holder);
  SetCaptureControl(&other);
  ReleaseQuickCapture(holder);
  EXPECT_EQ(GetCapture(), nullptr);
}

// A control that is made where a gone one was is not taken for it.
TEST(QuickControl, TheHolderAndTheArmedControlAreForgottenWhenTheyGo) {
  ControlStage stage;
  stage.ShowOnScreen();
  // Destroys a control and places another at the same address, so that a stale pointer to the old
  // one would match the new one.
  const auto replace = [&](Swatch& gone) {
    const void* place = &gone;
    gone.Free();
    auto& successor = stage.Place<Swatch>({0, 0, 20, 20});
    EXPECT_EQ(&successor, place) << "the test needs the place to be reused";
    // The lambda's return type is deduced without the reference, so returning the successor itself
    // would ask for a copy.
    return std::ref(successor);
  };

  Swatch& holder = stage.Place<Swatch>({0, 0, 20, 20});
  SetQuickCapture(holder);
  Swatch& successor = replace(holder);
  SetCaptureControl(&successor);  // in the class library's way, which is not for us to end
  ReleaseQuickCapture(successor);
  EXPECT_EQ(GetCaptureControl(), &successor);
  SetCaptureControl(nullptr);

  Swatch& armed = stage.Place<Swatch>({0, 0, 20, 20});
  // The press arms this control, which then goes before its menu message comes. The heir must not
  // inherit the arming: it reports the message as handled but opens nothing.
  armed.Perform(WM_RBUTTONDOWN, MK_RBUTTON);
  Swatch& heir = replace(armed);
  int menus = 0;
  heir.OnContextPopup = [&](TControl&, TPoint) { return ++menus, true; };
  EXPECT_EQ(heir.Perform(WM_CONTEXTMENU, 0, PackPoint(CenterOf(heir))), 1);
  EXPECT_EQ(menus, 0);
}

// A window that loses the mouse is sent a left release off itself, so that a press it was carrying
// ends. The one that took the mouse through SetQuickCapture() and still holds it gets only the
// class library's own release.
TEST(QuickControl, AWindowThatLosesTheMouseIsReleasedAtMinusOne) {
  ControlStage stage;
  auto& window = stage.Place<SwatchWindow>({0, 0, 40, 40});
  stage.ShowOnScreen();
  std::vector<TMouseEvent> releases;
  window.OnMouseUp = [&](TControl&, const TMouseEvent& event) { releases.push_back(event); };

  // Sent without any capture, which is enough to bring the release at -1, -1 with no shift keys.
  window.Perform(WM_CAPTURECHANGED);
  ASSERT_EQ(releases.size(), 1u);
  EXPECT_EQ(releases[0].Button, mbLeft);
  EXPECT_EQ(releases[0].Shift, TShiftState{});
  EXPECT_EQ(releases[0].Pos, (TPoint{-1, -1}));

  SetQuickCapture(window);
  // Taking the mouse must not count as losing it, so there is still only the first release.
  ASSERT_EQ(releases.size(), 1u);
  const ScopeExit release([&] { ReleaseQuickCapture(window), ReleaseCapture(); });
  window.Perform(WM_CAPTURECHANGED);
  // One more release, not two: while the window still holds the mouse, the extra one off itself is
  // left out.
  EXPECT_EQ(releases.size(), 2u);
}

// Builds the memory block that a file drop carries: the header, then the names in wide characters,
// parted by zeros. GHND clears the block, so of the two extra characters one ends the last name
// and the other ends the list. The handle is the receiver's to free, through the WM_DROPFILES it
// is sent with.
HGLOBAL MakeDrop(const std::wstring& names, TPoint at) {
  const DROPFILES header{.pFiles = sizeof header, .pt = ToWin32(at), .fWide = TRUE};
  const HGLOBAL drop = GlobalAlloc(GHND, sizeof header + (names.size() + 2) * sizeof(wchar_t));
  auto* memory = static_cast<char*>(GlobalLock(drop));
  std::memcpy(memory, &header, sizeof header);
  std::memcpy(memory + sizeof header, names.data(), names.size() * sizeof(wchar_t));
  GlobalUnlock(drop);
  return drop;
}

TEST(QuickControl, DroppedFileNamesArriveWholeAndTheDropIsAlwaysEnded) {
  // The second name is 403 characters long, well beyond MAX_PATH, and the first has a character
  // outside the Latin range, so a fixed buffer or a narrow conversion would spoil them.
  const std::vector<std::wstring> names{L"C:\\\u97F3.wav", L"C:\\" + std::wstring(400, L'x')};
  SwatchWindow window;
  const auto drop = [&] {
    const HGLOBAL files = MakeDrop(names[0] + L'\0' + names[1], {3, 4});
    window.Perform(WM_DROPFILES, reinterpret_cast<WPARAM>(files));
    // GlobalFlags() gives this value for a handle that is no longer valid, which shows that the
    // drop was freed.
    EXPECT_EQ(GlobalFlags(files), UINT{GMEM_INVALID_HANDLE});
  };
  // Nobody listens yet, but the block has to be freed all the same.
  drop();

  std::vector<std::wstring> received;
  window.SetOnDropFiles([&](const std::vector<std::wstring>& files, TPoint at) {
    received = files;
    EXPECT_EQ(at, (TPoint{3, 4}));
  });
  EXPECT_TRUE(GetWindowLongW(window.Handle(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
  drop();
  EXPECT_EQ(received, names);
}

// What a window is asked to do when it is placed.
struct PlacedWindow : SwatchWindow {
  void WndProc(TMessage& message) override {
    SwatchWindow::WndProc(message);
    // Read after the base class has run, so that the flags it adds to the request are included.
    if (message.Msg == WM_WINDOWPOSCHANGING) Flags = message.Pointer<WINDOWPOS>()->flags;
  }
  UINT Flags = 0;
};

TEST(QuickControl, AWindowMovedAloneKeepsItsSizeAndATransparentOneItsPixelsUncopied) {
  ControlStage stage;
  auto& window = stage.Place<PlacedWindow>({10, 10, 30, 30});
  stage.ShowOnScreen();
  const auto placed = [&](int left, int width) {
    window.SetBounds(left, 10, width, 20);
    // Leaving out the size or the copying must not change where the window ends up.
    EXPECT_EQ(window.BoundsRect(), TRect::Sized(left, 10, width, 20));
    return window.Flags & (SWP_NOSIZE | SWP_NOCOPYBITS);
  };
  EXPECT_EQ(placed(15, 20), UINT{SWP_NOSIZE});
  EXPECT_EQ(placed(15, 25), 0u);
  window.SetTransparent(true);
  // The pixels of a transparent window include what was behind it, so copying them to the new
  // place would carry the old background along.
  EXPECT_EQ(placed(20, 25), UINT{SWP_NOSIZE | SWP_NOCOPYBITS});
  EXPECT_EQ(placed(20, 30), UINT{SWP_NOCOPYBITS});
}

TEST(QuickControl, SizingItselfDuringALayoutLeavesItsAnchors) {
  ControlStage stage(200, 120);
  auto& swatch = stage.Place<Swatch>({170, 0, 190, 10});
  swatch.SetAnchors({akTop, akRight});
  stage.DisableAlign();
  stage.SetWidth(300);
  SetBoundsKeepAlign(swatch, 170, 0, 40, 10);
  stage.EnableAlign();
  // The swatch began 10 pixels from the right edge. After the layout that gap still holds, with
  // the new width: 300 - 10 = 290 on the right and 290 - 40 = 250 on the left. The anchors must
  // not take the gap of 30 that existed after the stage grew.
  EXPECT_EQ(swatch.BoundsRect(), (TRect{250, 0, 290, 10}));
}

TEST(QuickControl, TakesNoGesturesUnderFlickFallbackKeys) {
  ControlStage stage;
  auto& swatch = stage.Place<Swatch>({});
  // Set after the swatch was placed, so a gesture choice fixed at placement would fail here.
  stage.SetTabletOptions(toFlickFallbackKeys);
  EXPECT_FALSE(swatch.Touch.InteractiveGestures.HasAny({igPan, igPressAndTap}));
  EXPECT_FALSE(swatch.Touch.InteractiveGestureOptions.Has(igoParentPassthrough));
}

}  // namespace
}  // namespace tidewell
