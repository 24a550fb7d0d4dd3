/*
 * Tests helpers around the window system: passing a pressed mouse button between controls,
 * removing queued messages, painting on demand, and finding folders and files. Most tests act on
 * real controls and the thread's real message queue. Handlers that write to a Log show which
 * events came, and taking the log empties it for the next step.
 */
#include "graphics/env/windows_helpers.h"

#include <gtest/gtest.h>

#include "core/base/paths.h"
#include "platform/gui/form.h"
#include "platform/gui/probe.h"
#include "platform/gui/screen.h"
#include "support/real_input.h"

namespace tidewell {
namespace {

// The position is given in the first control and must arrive in the target's coordinates: 100 + 10
// - 130 is -20, and 100 + 20 - 90 is 30. The old control gets its button-up, so that it does not
// stay pressed, and Ctrl is passed on without Shift being added.
TEST(WindowsHelpers, HandsAButtonOverAtTheSameScreenPoint) {
  Log log;
  TWinControl from;
  from.SetBounds(100, 100, 50, 50);
  from.OnMouseUp = log.Note("up");
  Swatch target({130, 90, 200, 200});
  TMouseEvent pressed;
  target.OnMouseDown = [&](TControl&, const TMouseEvent& event) { pressed = event; };

  for (const TMouseButton button : {mbLeft, mbRight, mbMiddle, mbX1, mbX2}) {
    HandOverMouseButton(from, &target, {button, ssCtrl, {10, 20}});
    EXPECT_EQ(log.Take(), "up");
    EXPECT_EQ(pressed.Button, button);
    EXPECT_EQ(pressed.Pos, (TPoint{-20, 30}));
    EXPECT_EQ((pressed.Shift & TShiftState{ssCtrl, ssShift}), TShiftState{ssCtrl});
  }
  HandOverMouseButton(from, nullptr, {});
  EXPECT_EQ(log.Take(), "up");

  // The screen point is taken after the button-up, from where its handler left the control.
  from.OnMouseUp = [&](TControl&, const TMouseEvent&) { from.SetBounds(120, 100, 50, 50); };
  HandOverMouseButton(from, &target, {mbLeft, {}, {10, 20}});
  // The handler moved the control to 120, so x is now 120 + 10 - 130, which is 0.
  EXPECT_EQ(pressed.Pos, (TPoint{0, 30}));
}

// The two moves differ in wParam, which shows that the older one was removed and the newer one
// kept. A quit must survive with its exit code, since losing it would leave the message loop
// running.
TEST(WindowsHelpers, RemovesOneMessageButNeverTheQuit) {
  TWinControl control;
  MSG message{};
  for (const WPARAM turn : {1, 2}) PostMessageW(control.Handle(), WM_MOUSEMOVE, turn, 0);
  RemovePendingMouseMove(control.Handle());
  EXPECT_TRUE(PeekMessageW(&message, control.Handle(), WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE));
  EXPECT_EQ(message.wParam, 2u);

  PostQuitMessage(7);
  RemovePendingMessage(WM_QUIT, WM_QUIT, nullptr);
  EXPECT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(message.wParam, 7u);
}

TEST(WindowsHelpers, PaintsOnlyWhenAskedAndRedrawIsOn) {
  Log log;
  TCustomForm form;
  form.Show();
  // Lets the paints caused by showing the form finish before the handler is attached, so that the
  // log starts empty.
  Settle();
  form.OnPaint = log.Note("paint");
  form.Invalidate();
  PumpPaintMessages(0);
  EXPECT_EQ(log.Take(), "");
  PumpPaintMessages(10);
  EXPECT_EQ(log.Take(), "paint");

  // An invalidation made while redraw is off must not paint. Turning it on with these flags paints
  // at once, without pumping.
  DisableRedraw(form);
  form.Invalidate();
  PumpPaintMessages(10);
  EXPECT_EQ(log.Take(), "");
  EnableRedraw(form, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_EQ(log.Take(), "paint");
}

TEST(WindowsHelpers, StartUpBindsLayeredWindowsAndShowsADashForNoValueWithoutTheUiFont) {
  EXPECT_TRUE(UpdateLayeredWindowProc);
  ASSERT_FALSE(Screen().HasFont(L"Segoe UI")) << "the test system has no such font";
  EXPECT_EQ(NullValueChar, L'-');
}

TEST(WindowsHelpers, AnUnknownSpecialFolderIsTheTemporaryOne) {
  constexpr int kWindowsFolder = 0x24;
  constexpr int kNoFolder = 0xFE;
  EXPECT_TRUE(GetTempFolder().ends_with(L'\\'));
  EXPECT_EQ(GetSpecialFolder(kNoFolder), GetTempFolder());
  EXPECT_TRUE(FileExistsQuiet(GetSpecialFolder(kWindowsFolder) + L"win.ini"));
  EXPECT_FALSE(FileExistsQuiet(L"Q:\\nothing"));
}

// SetErrorMode returns the mode it replaces, so the last call both reveals the mode that the file
// test left behind and restores the original one.
TEST(WindowsHelpers, TheQuietFileTestGivesTheProcessItsErrorModeBack) {
  const UINT before = SetErrorMode(SEM_NOGPFAULTERRORBOX);
  EXPECT_FALSE(FileExistsQuiet(L"Q:\\nothing"));
  EXPECT_EQ(SetErrorMode(before), static_cast<UINT>(SEM_NOGPFAULTERRORBOX));
}

}  // namespace
}  // namespace tidewell
