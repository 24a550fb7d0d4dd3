// Buttons under real mouse and key input, and the menus that they open.

#include <gtest/gtest.h>

#include "controls/buttons/quick_btn.h"
#include "platform/gui/pointer.h"
#include "support/control_stage.h"
#include "support/finger_input.h"

namespace tidewell {
namespace {

// Opens nothing on screen: it notes where and how often it was asked to open, and runs WhileOpen
// at the time when a real menu would be showing.
struct RecordingMenu : TPopupMenu {
  void Popup(int x, int y) override {
    ++Count;
    At = {x, y};
    Fire(WhileOpen);
  }
  // Goes on through Popup, so Count and At are filled on either path, while Wishes stays empty if
  // the plain one was taken.
  void PopupForButton(int x, int y, const TButtonPopup& wishes) override {
    Wishes = wishes;
    Popup(x, y);
  }

  int Count = 0;
  TPoint At;
  std::optional<TButtonPopup> Wishes;
  std::function<void()> WhileOpen;
};

class ButtonInput : public testing::Test {
 protected:
  ButtonInput() {
    button.OnClick = [this](TComponent&) { log += '!'; };
    stage.ShowOnScreen();
    MoveMouse(Outside());
  }

  TPoint Outside() const { return stage.ClientToScreen({150, 100}); }

  // v presses, ^ releases, o moves out, i moves in, r is a right click and x takes the mouse away.
  // The answer has Down after each step, behind a ! where that step clicked.
  std::string Play(std::string_view steps) {
    for (const char step : steps) {
      if (step == 'v') PressMouse();
      if (step == '^') ReleaseMouse();
      if (step == 'o') MoveMouse(Outside());
      if (step == 'i') MoveMouse(CenterOf(button));
      if (step == 'r') ClickMouse(CenterOf(button), mbRight);
      if (step == 'x') CancelCapture();
      log += button.Down() ? '1' : '0';
    }
    // Emptying the log lets each call start afresh.
    return std::exchange(log, {});
  }

  // Declared before the stage so that it outlives the button, whose OnClick writes to it.
  std::string log;
  ControlStage stage;
  TQuickBtn& button = stage.Place<TQuickBtn>(TRect::Sized(20, 20, 60, 30));
  // Being the last member it is destroyed first, at a time when the button may still have it as
  // its popup menu.
  RecordingMenu menu;
};

TEST_F(ButtonInput, OptionsDecideWhenItGoesDownAndWhenItClicks) {
  // Take iv^voi^ with StayDown: the first click leaves it down, the second press lifts it, moving
  // out puts it back down, moving in lifts it again, and the release there clicks and keeps it up.
  // With tbDirectClick the click comes at the press and the release adds none.
  const struct {
    bool StayDown;
    TTransBtnOptions Options;
    const char *Steps, *Expected;
  } cases[] = {
      {true, {}, "iv^v^", "01!10!0"},
      {false, {}, "iv^v^", "01!01!0"},
      {false, tbOnOver, "iv^", "01!1"},
      {true, {}, "ivo^", "0100"},
      {true, {}, "iv^voi^", "01!1010!0"},
      {false, tbNoLostFocus, "ivo^", "0110"},
      {true, tbNoRelease, "iv^v^", "01!11!1"},
      {true, tbDirectClick, "ivo^", "0!111"},
      {false, tbDirectClick, "ivoi^", "0!1010"},
      {true, {}, "ir", "00"},
      {true, {}, "ovi^", "0000"},   // the press began elsewhere
      {true, {}, "ivx^", "010!0"},  // the mouse was taken, but it comes up over the button
  };
  for (const auto& [stayDown, options, steps, expected] : cases) {
    // Some rows end with the button down, such as the one with tbNoRelease, so it is lifted before
    // the next.
    button.SetDown(false);
    button.SetStayDown(stayDown);
    button.SetOptions(options);
    EXPECT_EQ(Play(steps), expected) << steps << " with options " << options.Bits();
  }
}

// Whatever pressed the button, a left release over it is a click; one that lost the mouse is not.
TEST_F(ButtonInput, ALeftReleaseOverItClicks) {
  MoveMouse(CenterOf(button));
  ASSERT_TRUE(button.Hovered());
  // These calls reach the button with no press before them. Only the second one clicks: the first
  // has the wrong mouse button and the third the position that marks a lost capture.
  button.MouseUp({mbRight, {}, {5, 5}});
  button.MouseUp({mbLeft, {}, {5, 5}});
  button.MouseUp({mbLeft, {}, kLostCapturePos});
  EXPECT_EQ(log, "!");
  MoveMouse(Outside());
  // The point (5, 5) lies within the button, but the mouse is elsewhere; it is the hover state
  // that counts.
  button.MouseUp({mbLeft, {}, {5, 5}});
  EXPECT_EQ(log, "!");
}

TEST_F(ButtonInput, DisablingEndsAPressForGood) {
  EXPECT_EQ(Play("iv"), "01");
  button.SetEnabled(false);
  EXPECT_EQ(Play("^v^"), "000");
  button.SetEnabled(true);
  // Leaving and coming back would resume a press that was still held; here none is left, though
  // the button is hovered again.
  EXPECT_EQ(Play("oi"), "00");
  EXPECT_TRUE(button.Hovered());
}

// A button reports a change of value by its click alone.
TEST_F(ButtonInput, OnlyANotifyingChangeClicksAndEveryChangeAsksForTheCaption) {
  button.OnChange = [this](TComponent&) { log += 'c'; };
  button.OnGetText = [](TComponent&, int value, std::wstring& text) {
    text = value ? L"on" : L"off";
  };
  // A button holds only 0 or 1, so 7 is stored as 1. No notification was asked for, hence no
  // click.
  button.SetValue(7);
  EXPECT_EQ(button.Value(), 1);
  EXPECT_EQ(button.Caption(), L"on");
  // The value is 1 already, so even a notifying call has nothing to report.
  button.SetValue(1, true);
  EXPECT_EQ(log, "");
  button.ResetToDefault();
  EXPECT_EQ(log, "!");
  EXPECT_EQ(button.Caption(), L"off");
}

TEST_F(ButtonInput, TakesItsAcceleratorsOnlyOnceItHasAnAccelKey) {
  button.SetCaption(L"&Solo");
  stage.SetFocus();
  TypeKey('S');
  EXPECT_FALSE(button.Down());

  button.AccelKey = L'k';
  // K clicks and puts it down, Q does nothing, and S, the accelerator from the caption, now works
  // as well and lifts it.
  for (const int key : {'K', 'Q', 'S'}) {
    TypeKey(key);
    log += button.Down() ? '1' : '0';
  }
  EXPECT_EQ(log, "!11!0");
  // The high word of the message's parameter carries the key flags. KF_REPEAT marks a key that is
  // being held, which is left unhandled so that it cannot toggle the button over and over.
  EXPECT_EQ(button.Perform(CM_DIALOGCHAR, L'k', MAKELPARAM(1, KF_REPEAT)), 0);
  // A disabled button keeps its key from the others and does nothing with it.
  button.SetEnabled(false);
  EXPECT_EQ(button.Perform(CM_DIALOGCHAR, L'k'), 1);
  EXPECT_EQ(button.Perform(CM_DIALOGCHAR, L'q'), 0);
  EXPECT_EQ(log, "!11!0");
  EXPECT_FALSE(button.Down());
}

TEST_F(ButtonInput, AFingerPressesItAndTheSystemsEchoDoesNot) {
  button.ControlStyle.Set(csTouch);
  SendFinger(stage, TOUCHEVENTF_DOWN, CenterOf(button));
  // Windows also sends mouse messages for a touch, marked here by ssTouch. This one must not end
  // the press that the finger still holds, and the one after the finger has lifted must not begin
  // another.
  button.MouseUp({mbLeft, ssTouch, {5, 5}});
  SendFinger(stage, TOUCHEVENTF_MOVE, Outside());
  EXPECT_FALSE(button.Down());
  SendFinger(stage, TOUCHEVENTF_MOVE, CenterOf(button));
  SendFinger(stage, TOUCHEVENTF_UP, CenterOf(button));
  button.MouseDown({mbLeft, ssTouch, {5, 5}});
  EXPECT_EQ(log, "!");
  EXPECT_TRUE(button.Down());
  // A finger leaves no hover behind, as it has no position once it is lifted.
  EXPECT_FALSE(button.Hovered());
}

TEST_F(ButtonInput, AFingerDoesNotClickWhatWasHiddenOrDisabledUnderIt) {
  button.ControlStyle.Set(csTouch);
  // Both setters have the same signature, so one loop covers hiding and disabling. The last call
  // of each round turns the button on again for the next.
  for (const auto setter : {&TControl::SetVisible, &TControl::SetEnabled}) {
    SendFinger(stage, TOUCHEVENTF_DOWN, CenterOf(button));
    EXPECT_TRUE(button.Down());
    (button.*setter)(false);
    SendFinger(stage, TOUCHEVENTF_UP, CenterOf(button));
    EXPECT_EQ(std::exchange(log, {}), "");
    EXPECT_FALSE(button.Down());
    EXPECT_FALSE(button.Hovered());
    (button.*setter)(true);
  }
}

TEST_F(ButtonInput, APreciseHitTestLeavesOutTheCorners) {
  button.SetLook({.Style = FS_Sober, .Corners = AllCorners(BC_Rounded_Full)});
  EXPECT_EQ(stage.ControlAtPos({21, 21}, false), &button);
  button.SetPreciseHitTest(true);
  // (21, 21) is one pixel in from the corner and falls outside the rounding. (22, 35) is just as
  // close to the left edge, but at half height, where the shape is at its widest.
  EXPECT_EQ(stage.ControlAtPos({21, 21}, false), nullptr);
  EXPECT_EQ(stage.ControlAtPos({22, 35}, false), &button);
}

TEST_F(ButtonInput, ItsMenuOpensAtTheChosenSide) {
  button.SetPopupMenu(&menu);
  button.SetStyle(FS_Sober);  // with a border of 2
  // The button is 60 × 30, so inside its border the right side is at 60 - 2 = 58 and the bottom at
  // 30 - 2 = 28. Popup_Normal opens where the mouse clicked, at the centre, and sends no wishes.
  const struct {
    TPopupAlign Side;
    TPopupAlignment Alignment;
    TPoint Expected;
  } cases[] = {
      {Popup_Right, paLeft, {58, 2}},    {Popup_Bottom, paLeft, {2, 28}},
      {Popup_Bottom, paRight, {59, 28}}, {Popup_Top, paCenter, {30, 2}},
      {Popup_Normal, paLeft, {30, 15}},
  };
  for (const auto& [side, alignment, expected] : cases) {
    button.PopupAlign = side;
    menu.Alignment = alignment;
    menu.Count = 0;
    menu.Wishes.reset();
    EXPECT_EQ(Play("r"), "0");
    EXPECT_EQ(menu.Count, 1);
    EXPECT_EQ(button.ScreenToClient(menu.At), expected) << int{side};
    EXPECT_EQ(menu.Wishes.has_value(), side != Popup_Normal);
  }
}

TEST_F(ButtonInput, DressesForItsMenuOnlyWhileItIsOpen) {
  const TBtnCorners round = AllCorners(BC_Rounded_Medium);
  button.SetLook({.Style = FS_Sober, .Corners = round});
  button.SetOptions({tbFlatCornersOnPopup, tbOwnPopupProp});
  button.SetColor(TColor{0x102030});
  button.QuickFont().SetColor(TColor{0x909090});
  button.PopupButton = mbLeft;
  button.BeforePopup = [](TComponent&, TPoint& point) { point.Y = 99; };
  menu.WhileOpen = [&] {
    EXPECT_TRUE(button.Down());
    // The corners run clockwise from the top left, so the last two are the bottom ones, on the
    // side where the menu opens.
    EXPECT_EQ(button.Look().Corners, (TBtnCorners{round[0], round[1], BC_Square, BC_Square}));
    EXPECT_EQ(button.BottomRightCorner(), BC_Square);
    EXPECT_EQ(button.BottomLeftCorner(), BC_Square);
    EXPECT_EQ(button.TopRightCorner(), BC_Rounded_Medium);
    EXPECT_EQ(menu.TrackButton, tbLeftButton);
    EXPECT_EQ(menu.PopupComponent, &button);
  };
  button.ShowPopup(&menu, Popup_Bottom, true);

  ASSERT_TRUE(menu.Wishes && menu.Wishes->OwnColors);
  // The width of 60 less the border of 2 on both sides.
  EXPECT_EQ(menu.Wishes->MinWidth, 56);
  EXPECT_EQ(menu.Wishes->OwnColors->Base, TColor{0x606060});
  // Each channel is 0x80 above the button's own colour: 0x10 becomes 0x90.
  EXPECT_EQ(menu.Wishes->OwnColors->Highlight, TColor{0x90A0B0});
  // BeforePopup gets the point by reference, and its change decides where the menu opens.
  EXPECT_EQ(button.ScreenToClient(menu.At).Y, 99);
  // All that was changed for the menu has to be back once it closes: Down, the corners and the
  // menu's TrackButton.
  EXPECT_FALSE(button.Down());
  EXPECT_EQ(button.Look().Corners, round);
  EXPECT_EQ(menu.TrackButton, tbRightButton);

  // Half of a side's shape is not squared off; the corners are set one by one, or all at once.
  button.SetAllCorners(BC_Rounded_Light);
  button.SetTopLeftCorner(BC_Square);
  button.SetTopRightCorner(BC_Skew_V);
  button.SetBottomLeftCorner(BC_Bulge_H);
  button.SetBottomRightCorner(BC_Arrow_Out_H);
  const TBtnCorners mixed{BC_Square, BC_Skew_V, BC_Arrow_Out_H, BC_Bulge_H};
  EXPECT_EQ(button.Look().Corners, mixed);
  // On the right side the skewed top corner becomes square, while the arrow half below it stays.
  // The left corners are not on the menu's side and keep their shapes.
  menu.WhileOpen = [&] {
    EXPECT_EQ(button.Look().Corners,
              (TBtnCorners{BC_Square, BC_Square, BC_Arrow_Out_H, BC_Bulge_H}));
  };
  button.ShowPopup(&menu, Popup_Right);
  EXPECT_EQ(button.Look().Corners, mixed);
}

TEST_F(ButtonInput, ALeftButtonMenuAlsoOpensOnAnExtraButtonAndKeepsTheButtonLit) {
  button.SetPopupMenu(&menu);
  button.PopupButton = mbLeft;
  button.SetFXType(FX_Color);
  button.FXWhen = FX_OnOver;
  menu.WhileOpen = [&] {
    // The mouse leaves while the menu is open, so only the open menu can hold the level at 1.
    // After it closes the level falls to 0.
    MoveMouse(Outside());
    FinishAnimations();
    EXPECT_EQ(button.FX().Amount(), 1);
  };
  ClickMouse(CenterOf(button), mbX2);
  FinishAnimations();
  EXPECT_EQ(menu.Count, 1);
  EXPECT_EQ(button.FX().Amount(), 0);
  EXPECT_EQ(log, "");
}

TEST_F(ButtonInput, AnyHandlerMayDestroyIt) {
  using Arm = std::function<void(TQuickBtn&, std::function<void()>)>;
  // Each entry lets a different event free the button, so that every path through a click has to
  // cope with the button being gone when the handler returns.
  const Arm arms[] = {
      [](TQuickBtn& doomed, auto end) { doomed.OnClick = [=](auto&) { end(); }; },
      [](TQuickBtn& doomed, auto end) { doomed.OnMouseDown = [=](auto&, auto&) { end(); }; },
      [](TQuickBtn& doomed, auto end) { doomed.OnMouseUp = [=](auto&, auto&) { end(); }; },
      [](TQuickBtn& doomed, auto end) { doomed.OnGetText = [=](auto&, int, auto&) { end(); }; },
      [this](TQuickBtn& doomed, auto end) {
        doomed.PopupButton = mbLeft;
        doomed.SetPopupMenu(&menu);
        menu.WhileOpen = end;
      },
  };
  for (const Arm& arm : arms) {
    const Weak doomed(&stage.Place<TQuickBtn>(TRect::Sized(100, 20, 40, 30)));
    // Blending and blinking make the press start an animation, which must not go on after the
    // button is destroyed.
    doomed->SetFXType(FX_Blend);
    doomed->FXBlink = FX_BlinkOnPress;
    arm(*doomed, [&] { doomed->Free(); });
    ClickMouse(CenterOf(*doomed));
    EXPECT_FALSE(doomed);
    EXPECT_FALSE(IsAnimating());
    // A capture that was left behind would keep sending the mouse to a control that no longer
    // exists.
    EXPECT_EQ(GetCapture(), nullptr);
  }
}

}  // namespace
}  // namespace tidewell
