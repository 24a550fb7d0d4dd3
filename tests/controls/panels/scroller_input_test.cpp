/*
 * Drives one bar with simulated mouse, keys and wheel, and reads back its position, its selection
 * and the counted events. At() turns the bar's pixels into screen points for the simulated mouse,
 * while Perform hands a message straight to the bar in client coordinates. Repeats and animations
 * are moved on by StepRepeat and FinishAnimations, so no test waits for them. A gesture ends with
 * OnRelease, and afterwards neither the mouse capture nor a repeat or an endless drag may be left
 * behind.
 */
#include <optional>

#include "controls/base/relative_drag.h"
#include "graphics/env/quick_cursors.h"
#include "platform/gui/pointer.h"
#include "scroller_stage.h"
#include "support/repeat_steps.h"

namespace tidewell {
namespace {

using ScrollerInput = ScrollerStage;

TEST_F(ScrollerInput, DragsTheKnob) {
  const struct {
    const char* Name;
    TNumBarOptions Options;
    int From, To;
    double Position;
  } cases[] = {
      {"by its grab point", nbSlideKnob, 103, 123, 60},
      {"by its centre", {}, 103, 123, 56},
      {"from the track", nbSlideKnob, 31, 41, 15},
      // The knob starts at pixel 101 and the press keeps a line more than its distance to that:
      // 41 + 1 + 101 - 31 is pixel 112, and (112 - 1) / 200 of the range is 55.5.
      {"from the track, where it is", nbSlideKnobOnly, 31, 41, 55.5},
      {"reversed", nbReversed, 111, 121, 40},
      {"not around the end", nbEndless, 111, 300, 100},
  };
  for (const auto& [name, options, from, to, position] : cases) {
    // Without arrows the knob has 222 - 22 = 200 pixels for 100 units. Held by its grab point, 20
    // pixels add 10 to 50; held by its centre, the knob starts at 123 - 11 = 112, which is 56.
    bar.SetOptions(options | nbHideArrows);
    bar.SetPosition(50);
    releases = 0;
    DragMouse(At(from), At(to));
    EXPECT_EQ(bar.Position(), position) << name;
    EXPECT_EQ(releases, 1) << name;
    EXPECT_EQ(GetCaptureControl(), nullptr) << name;
  }
}

TEST_F(ScrollerInput, TheKnobLightsUpOverTheBarAndThroughADrag) {
  bar.SetBtnStyle(FS_Sober);
  MoveMouse(At(100, 100));
  MoveMouse(At(100));
  EXPECT_TRUE(bar.Knob().Hovered());
  PressMouse();
  // The mouse is now below the bar, but the pressed knob stays lit until the release.
  MoveMouse(At(120, 100));
  FinishAnimations();
  EXPECT_EQ(bar.Knob().FX().Amount(), 1);
  EXPECT_TRUE(bar.Knob().Down());
  ReleaseMouse();
  EXPECT_FALSE(bar.Knob().Hovered());
  EXPECT_FALSE(bar.Knob().Down());

  ClickMouse(At(30));
  EXPECT_TRUE(bar.Knob().Hovered());
  MoveMouse(At(30, 100));
  EXPECT_FALSE(bar.Knob().Hovered());
}

TEST_F(ScrollerInput, DragsASelectionAndItsEdges) {
  AddOptions(nbCanSelect);
  bar.SetRange(0, 220);  // a pixel for each unit: the knob is 100..162
  bar.SetSelMin(20);
  const struct {
    int From, To;
    bool Control;
    TCursor Cursor;
    double Position, Length;
  } cases[] = {
      {130, 140, false, crDefault, 110, 60},  {102, 92, false, crStepLeft, 90, 70},
      {102, 200, false, crStepLeft, 140, 20}, {159, 169, false, crStepRight, 100, 70},
      {163, 10, false, crStepRight, 100, 20}, {131, 31, true, crDefault, 30, 100},
  };
  // The inner part moves the whole selection, and an edge moves alone until the least length of 20
  // stops it: the left one at 160 - 20 = 140, the right one at 100 + 20 = 120. Control draws a new
  // selection from the press, 130 back to 30.
  for (const auto& [from, to, control, cursor, position, length] : cases) {
    bar.SetSelection(100, 160);
    MoveMouse(At(from));
    EXPECT_EQ(bar.Knob().Cursor(), cursor) << from;
    std::optional<HeldKey> key;
    if (control) key.emplace(VK_CONTROL);
    DragMouse(At(from), At(to));
    EXPECT_EQ(bar.Position(), position) << from << " to " << to;
    EXPECT_EQ(bar.SelLength(), length) << from << " to " << to;
  }
}

TEST_F(ScrollerInput, AFingerGetsWiderEdges) {
  AddOptions(nbCanSelect);
  bar.SetRange(0, 220);
  // Pixel 115 is 15 inside the left edge. The mouse moves the whole selection from there, while a
  // finger still gets the edge and shortens it by 10.
  for (const auto& [source, length] : {std::pair<WPARAM, double>{0, 60}, {kKeysFromTouch, 50}}) {
    bar.SetSelection(100, 160);
    bar.Perform(WM_LBUTTONDOWN, source, PackPoint({115, 8}));
    bar.Perform(WM_MOUSEMOVE, source, PackPoint({125, 8}));
    bar.Perform(WM_LBUTTONUP, source, PackPoint({125, 8}));
    EXPECT_EQ(bar.Position(), 110);
    EXPECT_EQ(bar.SelLength(), length);
  }
}

TEST_F(ScrollerInput, AnEndlessDragMovesTwoBarsOrZoomsOne) {
  auto& other = stage.Place<TQuickScroller>({0, 0, 17, 200});
  other.SetOrientation(trVertical);
  other.MoveSpeed = 3;
  other.OnRelease = bar.OnRelease;
  bar.LinkedScroller = &other;
  bar.MoveSpeed = 2;
  DragMouse(At(100), At(110, 13), mbMiddle);
  // Ten pixels across at speed 2 move this bar, five down at speed 3 the linked one. Each bar
  // reports its own release, and the cursor returns to where it was pressed.
  EXPECT_EQ(bar.Position(), 20);
  EXPECT_EQ(other.Position(), 15);
  EXPECT_EQ(releases, 2);
  EXPECT_EQ(CursorPos(), At(100));

  bar.LinkedScroller = {};
  bar.MoveSpeed = 0.125f;
  AddOptions(nbCanSelect);
  bar.SetSelection(40, 60);
  DragMouse(At(100), At(104, 16), mbRight);
  EXPECT_EQ(bar.SelLength(), 40);
  // Four pixels across move the centre by 4 * 0.125 selection lengths, from 50 to 60, and eight
  // down double the length of 20 about it: 60 - 20 = 40.
  EXPECT_EQ(bar.Position(), 50 + 4 * 20 * 0.125 - 20);

  bar.MoveSpeed = 50;
  DragMouse(At(100), At(100, 200), mbMiddle);
  EXPECT_EQ(bar.Position(), 0);
  EXPECT_EQ(bar.SelLength(), 100);
}

TEST_F(ScrollerInput, AnArrowStepsAtOnceAndThenRepeats) {
  bar.SetOptions({});
  bar.SetLineSize(-2);
  const LPARAM onEndArrow = PackPoint({210, 8});
  bar.Perform(WM_LBUTTONDOWN, MK_LBUTTON, onEndArrow);
  EXPECT_EQ(bar.Position(), 2);
  EXPECT_EQ(RepeatInterval(), 240);
  // Each repeat adds 2 to the first step's 2. The long first interval gives way to the short one,
  // and the release waits for the button.
  StepRepeat(3);
  EXPECT_EQ(bar.Position(), 8);
  EXPECT_EQ(RepeatInterval(), 30);
  EXPECT_EQ(releases, 0);

  bar.Perform(WM_LBUTTONUP, 0, onEndArrow);
  EXPECT_EQ(releases, 1);
  EXPECT_EQ(RepeatInterval(), 0);

  bar.Perform(WM_LBUTTONDOWN, MK_LBUTTON, onEndArrow);
  // An empty range has to end the repeat by itself, with the button still down.
  bar.SetMax(0);
  EXPECT_EQ(RepeatInterval(), 0);
}

TEST_F(ScrollerInput, OtherPressesActAsArrows) {
  const struct {
    const char* Name;
    TNumBarOptions Options;
    TTrackBarOrientation Orientation;
    TMouseButton Button;
    int Direction;
  } cases[] = {
      {"back", nbHideArrows, trHorizontal, mbX1, -1},
      {"forward", {}, trHorizontal, mbX2, +1},
      {"forward, reversed", nbReversed, trHorizontal, mbX2, -1},
      {"before the knob", nbIncrementalScroll, trHorizontal, mbLeft, -1},
      {"forward, vertical", nbHideArrows, trVertical, mbX2, -1},
  };
  bar.SetLineSize(0.25);
  for (const auto& [name, options, orientation, button, direction] : cases) {
    bar.SetOrientation(orientation);
    bar.SetOptions(options);
    bar.SetPosition(50);
    releases = changes = 0;
    ClickMouse(At(40), button);
    EXPECT_GT(changes, 0) << name;
    // A click may bring more than one step, so the position is checked against the counted
    // changes. Steps of 0.25 add up without rounding, which lets them be compared exactly.
    EXPECT_EQ(bar.Position(), 50 + 0.25 * direction * changes) << name;
    EXPECT_EQ(releases, 1) << name;
    EXPECT_EQ(GetCaptureControl(), nullptr) << name;
  }
}

TEST_F(ScrollerInput, TakesKeys) {
  bar.TabStop = true;
  ClickMouse(At(111));
  ASSERT_TRUE(bar.Focused());
  const std::pair<int, double> steps[] = {{VK_NEXT, 60}, {VK_LEFT, 59},  {VK_UP, 59},
                                          {VK_END, 100}, {VK_PRIOR, 90}, {VK_HOME, 0},
                                          {VK_RIGHT, 1}, {VK_INSERT, 50}};
  releases = 0;
  for (const auto& [key, position] : steps) {
    TypeKey(key);
    EXPECT_EQ(bar.Position(), position) << key;
  }
  // Eight keys give seven releases, as VK_UP does not move a horizontal bar.
  EXPECT_EQ(releases, 7);

  // The key is still down when the focus leaves, and that ends its gesture with a release.
  const HeldKey held(VK_LEFT);
  stage.SetFocus();
  EXPECT_EQ(releases, 8);
}

TEST_F(ScrollerInput, TakesTheWheel) {
  int lines = 0;
  // The system setting differs between machines, so the expected way is worked out from it.
  SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  const struct {
    TNumBarOptions Options;
    double LineSize;
    int Notches;
    double Moved;
  } cases[] = {
      {{}, 2, -2, 4.0 * lines}, {{}, 6.25, 2, -6.25}, {{}, -1, -2, 1}, {nbReversed, 10, 1, 10}};
  MoveMouse(At(30));
  bar.SetFocus();
  // Two notches at a line size of 2 move 2 * 2 * lines, but at 6.25 or -1 just one line size in
  // all.
  for (const auto& [options, lineSize, notches, moved] : cases) {
    bar.SetOptions(options);
    bar.SetLineSize(lineSize);
    bar.SetPosition(50);
    TurnWheel(notches);
    EXPECT_EQ(bar.Position(), 50 + moved) << lineSize;
  }
  EXPECT_EQ(releases, 4);
}

// The arrows lie over the knob, whose reach takes a press a little beside it.
TEST_F(ScrollerInput, AnArrowTakesAPressWithinTheKnobsReach) {
  bar.SetOptions(nbCanSelect);
  bar.SetMoveMin(20);
  bar.SetSelection(20, 40);
  ASSERT_EQ(bar.Knob().Left(), 22);
  ASSERT_LE(bar.Knob().HotRect.Left, -1);  // in the knob's own pixels
  // Pixel 21 is one to the left of the knob. The selection moves a line, from 20 to 19, and keeps
  // its length.
  ClickMouse(At(21));
  EXPECT_EQ(bar.Position(), 19);
  EXPECT_EQ(bar.SelLength(), 20);
}

// A press in the middle of a drag is taken, and the release comes while the bar still holds the
// mouse and the endless drag.
TEST_F(ScrollerInput, TakesEveryPressAndReleasesBeforeLettingGo) {
  bar.SetOptions(nbHideArrows);
  bar.SetPosition(50);
  MoveMouse(At(111));
  PressMouse();
  ClickMouse(At(111), mbX1);
  EXPECT_EQ(bar.Position(), 49);
  ReleaseMouse();

  bool dragging = false;
  TControl* holder = nullptr;
  bar.OnRelease = [&](TComponent&) {
    // Both are noted inside the handler, since they are gone once DragMouse returns.
    dragging = IsRelativeDragActive();
    holder = GetCaptureControl();
  };
  DragMouse(At(100), At(110), mbMiddle);
  EXPECT_TRUE(dragging);
  EXPECT_EQ(holder, &bar);
  EXPECT_FALSE(IsRelativeDragActive());
  EXPECT_EQ(GetCaptureControl(), nullptr);
}

TEST_F(ScrollerInput, ALostCaptureEndsTheGesture) {
  MoveMouse(At(100));
  PressMouse(mbMiddle);
  // Windows tells the bar that another window has taken the mouse; no button has been let go yet.
  SetCapture(GetParent(stage.Handle()));
  EXPECT_EQ(releases, 1);
  EXPECT_FALSE(IsRelativeDragActive());
  EXPECT_FALSE(bar.Knob().Down());
  ReleaseCapture();
  ReleaseMouse(mbMiddle);
}

TEST_F(ScrollerInput, AHandlerMayDestroyItInAnyGesture) {
  const std::pair<int, TMouseButton> presses[] = {
      {100, mbLeft}, {210, mbLeft}, {100, mbMiddle}, {100, mbX2}};
  for (const auto event : {&TQuickScroller::OnChange, &TQuickScroller::OnRelease}) {
    for (const auto& [x, button] : presses) {
      const Weak doomed(&stage.Place<TQuickScroller>(TRect::Sized(50, 100, 222, 17)));
      doomed->SetOptions(nbUpdateOnChange);
      // Times this long would keep an animation running after the drag, so one that outlived its
      // bar would show below.
      doomed->SetSmoothingTime(5000);
      doomed->SetInertiaTime(5000);
      (*doomed).*event = [](TComponent& sender) { sender.Free(); };
      // This bar stands 60 pixels below the fixture's, so 68 in At() is row 8 here.
      DragMouse(At(x, 68), At(x + 10, 68), button);
      EXPECT_FALSE(doomed) << x << ' ' << +button;
      EXPECT_EQ(RepeatInterval(), 0);
      EXPECT_FALSE(IsAnimating());
      EXPECT_FALSE(IsRelativeDragActive());
      EXPECT_EQ(GetCaptureControl(), nullptr);
    }
  }

  const Weak doomed(&bar);
  bar.SetOptions({});
  bar.OnRelease = [](TComponent& sender) { sender.Free(); };
  bar.Perform(WM_LBUTTONDOWN, MK_LBUTTON, PackPoint({5, 8}));
  // Hiding the pressed arrow ends its gesture, so the handler frees the bar while SetOptions is
  // still running.
  bar.SetOptions(nbHideArrows);
  EXPECT_FALSE(doomed);
}

}  // namespace
}  // namespace tidewell
