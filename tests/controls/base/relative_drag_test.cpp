/*
 * Checks the drag in which the pointer is hidden and only its movement counts, as for turning a
 * knob. Begin() puts the real cursor on the knob, captures the mouse and starts the drag; each
 * later step moves the mouse and reads the delta. Whatever ends the drag must show the cursor
 * again, and a mouse cursor also returns to where it started.
 */
#include "controls/base/relative_drag.h"

#include <gtest/gtest.h>

#include "platform/gui/pointer.h"
#include "support/cursor_state.h"
#include "swatches.h"

namespace tidewell {
namespace {

class RelativeDrag : public testing::Test {
 protected:
  RelativeDrag() { stage.ShowOnScreen(); }

  void Begin(TShiftState shift = {}) {
    start = CenterOf(knob);
    SetCursorPos(start.X, start.Y);
    SetQuickCapture(knob);
    ASSERT_TRUE(BeginRelativeDrag(knob, start, shift));
  }

  // The delta is the old position minus the new one, so moving 10 right and 5 up reads as -10, 5.
  static TPoint DeltaAfterMovingTo(TPoint position) {
    MoveMouse(position);
    return ReadRelativeDragDelta();
  }

  ControlStage stage;
  SwatchWindow& window = stage.Place<SwatchWindow>({0, 0, 50, 50});
  Swatch& knob = stage.PlaceIn<Swatch>(window, {0, 0, 20, 20});
  TPoint start;
};

TEST_F(RelativeDrag, WrapsAtTheEdgeAndEndsWhereItBegan) {
  Begin();
  EXPECT_FALSE(BeginRelativeDrag(knob, {}, {}));
  EXPECT_FALSE(CursorIsShown());
  EXPECT_EQ(DeltaAfterMovingTo(start + TPoint{10, -5}), (TPoint{-10, 5}));

  const int right = GetSystemMetrics(SM_CXSCREEN) - 32;
  const int bottom = GetSystemMetrics(SM_CYSCREEN) - 32;
  DeltaAfterMovingTo({right, 32});
  EXPECT_EQ(DeltaAfterMovingTo({right + 1, 30}), (TPoint{-1, 2}));
  // One pixel past the right limit comes in one pixel past the left one, at 32 + 1, and two above
  // the top limit become two above the bottom one.
  EXPECT_EQ(CursorPos(), (TPoint{33, bottom - 2}));
  // Counted from the wrapped position, 33 - 40 = -7, so the jump itself never shows up as
  // movement.
  EXPECT_EQ(DeltaAfterMovingTo({40, bottom - 2}), (TPoint{-7, 0}));

  EXPECT_TRUE(EndRelativeDrag());
  EXPECT_FALSE(EndRelativeDrag());
  EXPECT_EQ(CursorPos(), start);
  EXPECT_TRUE(CursorIsShown());
  EXPECT_EQ(DeltaAfterMovingTo({500, 500}), TPoint{});
}

TEST_F(RelativeDrag, APenCountsThreefoldAndIsNeverMoved) {
  Begin(ssPen);
  EXPECT_EQ(DeltaAfterMovingTo({5, start.Y}), (TPoint{3 * (start.X - 5), 0}));
  EndRelativeDrag();
  EXPECT_EQ(CursorPos(), (TPoint{5, start.Y}));
}

TEST_F(RelativeDrag, GivesTheCursorBackWhateverBecomesOfItsControl) {
  const std::pair<const char*, std::function<void()>> mishaps[] = {
      {"capture lost", [&] { SetCapture(GetParent(stage.Handle())); }},
      {"capture taken by a neighbour", [&] { SetCapture(stage.Handle()); }},
      {"hidden", [&] { knob.Hide(), knob.Show(); }},
      {"disabled", [&] { knob.SetEnabled(false), knob.SetEnabled(true); }},
      {"parent hidden", [&] { stage.Hide(), stage.Show(); }},
      {"window destroyed", [&] { stage.RecreateWnd(); }},
      {"destroyed", [&] { knob.Free(); }},
  };
  // One fixture serves all rounds, so each mishap restores what it disturbs. Destroying the knob
  // cannot be undone and has to come last.
  for (const auto& [name, mishap] : mishaps) {
    Begin();
    // The coming and going of an unrelated control must not end the drag.
    stage.Place<Swatch>({}).Free();
    EXPECT_TRUE(IsRelativeDragActive()) << name;
    mishap();
    EXPECT_TRUE(CursorIsShown()) << name;
    // False means that the mishap had already ended the drag by itself.
    EXPECT_FALSE(EndRelativeDrag()) << name;
  }
}

}  // namespace
}  // namespace tidewell
