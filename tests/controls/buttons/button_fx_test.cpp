// A frame is 16 ms, so the level rises by 85 × 16 = 1360 and falls by 64 × 16 = 1024 of its 12288.

#include <gtest/gtest.h>

#include "controls/buttons/quick_btn.h"
#include "core/base/scope_guard.h"
#include "graphics/env/gui_settings.h"
#include "support/control_stage.h"

namespace tidewell {
namespace {

// The mouse waits at (150, 100), clear of the button's 20 to 80 by 20 to 50, so hovering plays no
// part until a test moves it. The stage is on screen because a hidden button jumps to its final
// level.
class ButtonEffect : public testing::Test {
 protected:
  ButtonEffect() {
    stage.ShowOnScreen();
    MoveMouse(stage.ClientToScreen({150, 100}));
    button.SetFXType(FX_Blend);
  }

  int LevelAfter(int ticks) {
    StepAnimations(ticks);
    return button.FX().Level();
  }

  ControlStage stage;
  TQuickBtn& button = stage.Place<TQuickBtn>(TRect::Sized(20, 20, 60, 30));
};

TEST_F(ButtonEffect, RisesWithAPressAndFallsFromFullAfterIt) {
  button.SetDown(true);
  // With nothing running yet, the press itself takes the first step, so two more frames make 3 ×
  // 1360 = 4080.
  EXPECT_EQ(LevelAfter(0), 1360);
  EXPECT_EQ(LevelAfter(2), 4080);
  button.SetDown(false);
  // The release at 4080 falls from the full level all the same; the 11264 left after one frame
  // needs 11 more.
  EXPECT_EQ(LevelAfter(1), 12288 - 1024);
  EXPECT_EQ(FinishAnimations(), 11);
  EXPECT_EQ(LevelAfter(0), 0);

  button.SetDown(true);
  // One step came with the press; the other 10928 take 8.04 steps, so nine frames, the last one
  // capped.
  EXPECT_EQ(FinishAnimations(), 9);
  stage.Update();
  button.SetDown(false);
  stage.Update();
  // Both updates emptied the pending area, so what is pending afterwards was asked for by this
  // single frame.
  StepAnimations();
  EXPECT_EQ(stage.PendingArea(), button.BoundsRect());
}

// Setting the type, even the same one again, lights a down button at once; an up one keeps falling.
TEST_F(ButtonEffect, SettingTheTypeFillsTheLevelOnlyWhileDown) {
  button.SetDown(true);
  EXPECT_EQ(LevelAfter(1), 2720);
  button.SetFXType(FX_Blend);
  EXPECT_EQ(LevelAfter(0), 12288);
  button.SetDown(false);
  EXPECT_EQ(LevelAfter(2), 12288 - 2048);
  button.SetFXType(FX_Color);
  EXPECT_EQ(LevelAfter(0), 12288 - 2048);
  EXPECT_EQ(LevelAfter(1), 12288 - 3072);
}

TEST_F(ButtonEffect, BlinksForAsLongAsItIsHeld) {
  button.FXBlink = FX_BlinkOnPress;
  button.SetDown(true);
  // The press and nine frames give 10 × 1360 = 13600, capped at 12288. The fall takes 12 frames,
  // and the next rise needs all ten, as no press adds a step.
  EXPECT_EQ(LevelAfter(9), 12288);
  EXPECT_EQ(LevelAfter(12), 0);
  EXPECT_EQ(LevelAfter(10), 12288);
  button.SetDown(false);
  EXPECT_EQ(FinishAnimations(), 12);
}

TEST_F(ButtonEffect, OneBlinkCannotBeCutShort) {
  button.StartFX(true, true);
  button.StartFX(false);
  EXPECT_EQ(LevelAfter(9), 12288);
  EXPECT_EQ(FinishAnimations(), 12);
  EXPECT_EQ(LevelAfter(0), 0);
}

TEST_F(ButtonEffect, JumpsWhenNobodyWouldSeeItMove) {
  button.Hide();
  // A blink ends dark, so without movement its outcome is 0, while a press ends at 12288.
  button.StartFX(true, true);
  EXPECT_EQ(LevelAfter(0), 0);
  button.SetDown(true);
  EXPECT_EQ(LevelAfter(0), 12288);

  button.Show();
  button.SetEnabled(false);
  EXPECT_EQ(LevelAfter(0), 0);
  {
    const ScopedValue still(FancyAnimations, 0);
    button.SetDown(true);
    EXPECT_EQ(LevelAfter(0), 12288);
  }
  EXPECT_FALSE(IsAnimating());

  button.Hide();
  // This option lets even a hidden button move, and its first step is taken at once.
  button.SetOptions(tbHiddenAnim);
  button.SetDown(false);
  EXPECT_EQ(LevelAfter(0), 12288 - 1024);
}

TEST_F(ButtonEffect, FollowsTheHoverAndTheWishForHighVisibility) {
  const auto settled = [&] { return FinishAnimations(), button.FX().Amount(); };
  button.FXWhen = FX_OnOver;
  MoveMouse(CenterOf(button));
  EXPECT_EQ(settled(), 1);
  MoveMouse(stage.ClientToScreen({150, 100}));
  button.SetDown(true);
  EXPECT_EQ(settled(), 0);

  // Under the wish the level follows Down in spite of FX_OnOver, and HV_Always lights the button
  // even when it is up.
  const ScopedValue wish(HighVisibility, true);
  button.StartFX(false);
  EXPECT_EQ(settled(), 1);
  button.SetDown(false);
  EXPECT_EQ(settled(), 0);
  button.SetHighVisibility(HV_Always);
  EXPECT_EQ(settled(), 1);
}

TEST_F(ButtonEffect, AnArrowButtonLightsOnHoverAndFlashesOnAPress) {
  TQuickBtn* arrow = nullptr;
  stage.Load([&] {
    arrow = &stage.Place<TQuickBtn>(TRect::Sized(100, 20, 60, 30));
    // Set while loading, tbOnOver ends up in FXWhen and is gone from the options afterwards.
    arrow->SetOptions({tbDownArrow, tbOnOver});
  });
  EXPECT_EQ(arrow->FXType(), FX_Color);
  EXPECT_EQ(arrow->FXWhen, FX_OnOver);
  EXPECT_EQ(arrow->Options(), tbDownArrow);

  arrow->SetDown(true);
  EXPECT_EQ(arrow->FX().PressFlash, 1);
  // 73 × 16 = 1168 ms falls just short of 1174, so a 74th frame is needed.
  EXPECT_EQ(FinishAnimations(), 74);  // 1 % is left after 650 ms, and 1/4096 after 1174 ms

  // The flash needs only the animations to be on; hidden, it still fades and stops.
  arrow->SetDown(false);
  arrow->Hide();
  arrow->SetDown(true);
  EXPECT_EQ(arrow->FX().PressFlash, 1);
  EXPECT_EQ(FinishAnimations(), 74);
  const ScopedValue plain(FancyAnimations, 1);
  arrow->SetDown(false);
  arrow->SetDown(true);
  EXPECT_EQ(arrow->FX().PressFlash, 0);
}

}  // namespace
}  // namespace tidewell
