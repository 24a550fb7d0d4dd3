/*
 * Tests a form that draws its own frame: hit zones, moving, sizing, gestures, painting and
 * animation. The fixture shows a grey form of 200 by 150 with a frame of 6, leaving an inner area
 * of 188 by 138 from which many expected values derive. Grab and Pull drive the real mouse, while
 * other tests call the form's handlers directly. StoppedAnimClock is held throughout, and
 * animations are advanced by StepAnimations or FinishAnimations, so colours can be checked at a
 * known moment.
 */
#include "windows/forms/vector_form.h"

#include "controls/panels/vector_panel.h"
#include "core/base/color.h"
#include "core/base/optional_functions.h"
#include "form_testing.h"
#include "graphics/env/gui_settings.h"
#include "graphics/env/quick_timer.h"
#include "platform/gui/pointer.h"

namespace tidewell {
namespace {

constexpr TRect kBounds = TRect::Sized(300, 200, 200, 150);
constexpr TColor kFace{0x808080};
constexpr TColor kOutline{0x5A5A5A};  // darker by 76/256 of 128

class VectorForm : public testing::Test {
 protected:
  VectorForm() {
    form.SetColor(kFace);
    ShowFramed(form, kBounds, 6);
    FinishAnimations();
  }

  // Takes client coordinates and leaves the button down, so the caller has to end the drag.
  void Grab(int x, int y) {
    MoveMouse(form.ClientToScreen({x, y}));
    PressMouse();
  }
  // Relative to the cursor and not to the form, which may itself be moving along.
  static void Pull(int dx, int dy) { MoveMouse(CursorPos() + TPoint{dx, dy}); }
  // Paints into a separate bitmap, whereas ShownAt reads what is really on the screen.
  TColor PaintedAt(int x, int y) { return ColorAt(*Render(form), x, y); }

  // The clock and level come first so that they are in force while the form is built and until it
  // is destroyed. The form is held by a pointer because one test deletes it early; the reference
  // is invalid from then on.
  StoppedAnimClock clock;
  const ScopedValue<int> level{FancyAnimations, 2};
  std::unique_ptr<TVectorForm> owner = std::make_unique<TVectorForm>();
  TVectorForm& form = *owner;
};

TEST_F(VectorForm, FindsTheZonesOfItsFrame) {
  using enum SizingEdge;
  // Corners reach 18 pixels along the frame: y = 17 is still the corner and 18 the left edge. On
  // the far sides they begin at 200 - 18 = 182 and 150 - 18 = 132. The flag marks the grip, which
  // reaches inside the frame.
  const std::pair<TPoint, TSizingZone> cases[] = {
      {{6, 6}, {None}},       {{5, 18}, {Left}},         {{5, 17}, {TopLeft}},
      {{18, 5}, {Top}},       {{182, 0}, {TopRight}},    {{194, 131}, {Right}},
      {{181, 144}, {Bottom}}, {{17, 149}, {BottomLeft}}, {{195, 145}, {BottomRight, true}},
  };
  for (const auto& [pos, zone] : cases) {
    EXPECT_EQ(form.GetSizingZone(pos), zone) << pos.X << ' ' << pos.Y;
  }
  const auto gestureStatus = [&](TPoint pos) {
    return form.Perform(kTabletQueryGestureStatus, 0, PackPoint(form.ClientToScreen(pos)));
  };
  EXPECT_EQ(gestureStatus({2, 70}), 0x198319);
  EXPECT_NE(gestureStatus({70, 70}), 0x198319);
  {
    // The message's point is physical where the system tells the two apart.
    const ScopedValue system(OptionalFunctions, OptionalFunctions);
    // Shifts x from 70 to 2, onto the frame, so the answer must match that of the first query.
    OptionalFunctions.PhysicalToLogicalPoint = [](HWND, POINT* point) {
      point->x -= 68;
      return TRUE;
    };
    EXPECT_EQ(gestureStatus({70, 70}), 0x198319);
  }

  // Equal limits fix the inner width at 188, so the corner grip can only size downwards and the
  // left edge offers nothing.
  form.SetMinMax({188, 0, 188, 999});
  form.Options.Set(wpNoMoveFromClient);
  EXPECT_EQ(form.GetSizingZone({195, 145}), (TSizingZone{Bottom, true}));
  EXPECT_EQ(form.GetSizingZone({2, 70}), TSizingZone{});
  EXPECT_TRUE(form.GetSizingZone({70, 70}).Inert);
}

// Corners go by the scale of the drawing, taps by that of the screen.
TEST_F(VectorForm, MeasuresItsCornersAndTapsAtTheirOwnScales) {
  TDispMetrics metrics;
  metrics.SetPPI(192, 96);
  form.Canvas().SetMetrics(metrics);
  const ScopeExit restore([&] { form.Canvas().SetMetrics(DefaultDispMetrics); });
  // The frame stays at 6 while the 12 pixels beyond it double: 6 + 24 = 30 is the first point past
  // the corner.
  EXPECT_EQ(form.GetSizingZone({29, 2}), TSizingZone{SizingEdge::TopLeft});
  EXPECT_EQ(form.GetSizingZone({30, 2}), TSizingZone{SizingEdge::Top});
  EXPECT_EQ(form.GetSizingZone({197, 120}), (TSizingZone{SizingEdge::BottomRight, true}));
  // At 96 PPI a tap hides the form from a distance of 125. Measured at the drawing's doubled
  // scale, 200 would fall short.
  form.Gesture({.Gesture = igTwoFingerTap, .Distance = 200});
  EXPECT_FALSE(form.Visible());
}

TEST_F(VectorForm, MovesOnceTheMouseHasTravelledAndSnaps) {
  const ScopedValue threshold(DragThreshold, 5);
  form.ScreenSnap = true;
  Grab(70, 70);
  // Two pulls make 4, below the threshold of 5, so the form must not have moved yet.
  Pull(2, 0);
  Pull(2, 0);
  EXPECT_EQ(form.BoundsRect(), kBounds);
  Pull(1, 0);
  Pull(-300, 40);
  ReleaseMouse();
  Pull(50, 50);
  // The left edge ends at 300 - 300 = 0, the edge of the screen, although the mouse went 5 - 300 =
  // -295 from where it was pressed. The pull after the release has no effect.
  EXPECT_EQ(form.BoundsRect(), kBounds.Offset(-300, 40));

  form.Options.Clear(wpMovable);
  Grab(90, 70);
  Pull(20, 0);
  Pull(20, 0);
  ReleaseMouse();
  EXPECT_EQ(form.Left(), 0);
}

TEST_F(VectorForm, AFingerMovesItAtOnceButATouchDoubleTapDoesNot) {
  const ScopedValue threshold(DragThreshold, 5);
  const auto pressAndPull = [&](TShiftState shift) {
    form.MouseDown({.Shift = shift, .Pos = {70, 70}});
    form.MouseMove({.Shift = shift, .Pos = {71, 72}});
    form.MouseUp({.Shift = shift, .Pos = {71, 72}});
    return form.BoundsRect();
  };
  // The case that moves the form comes last, because the others compare with the untouched bounds.
  EXPECT_EQ(pressAndPull({ssLeft, ssTouch, ssDouble}), kBounds);
  EXPECT_EQ(pressAndPull({ssLeft, ssDouble}), kBounds);  // a mouse waits for the threshold
  EXPECT_EQ(pressAndPull({ssLeft, ssTouch}), kBounds.Offset(1, 2));
}

TEST_F(VectorForm, IsSizedByItsFrameWhichLightsUpMeanwhile) {
  auto& child = Place<Swatch>(form, {6, 40, 40, 80});
  MoveMouse(form.ClientToScreen({2, 60}));
  EXPECT_EQ(GetCursor(), Screen().Cursors[crSizeWE]);
  MoveMouse(CenterOf(child));
  EXPECT_EQ(GetCursor(), Screen().Cursors[crDefault]);

  Grab(2, 2);
  Pull(-20, -10);
  // The top left corner follows the mouse while the right and bottom edges stay at 500 and 350.
  // The form is now 220 by 160.
  EXPECT_EQ(form.BoundsRect(), (TRect{280, 190, 500, 350}));
  FinishAnimations();
  Settle();
  // The glow of grey is HSL(0, 0.7, 0.9) = RGB(247, 110, 110); it is kept in the bitmap's order
  // and mixed as it is kept, so its red shows as blue.
  EXPECT_NEAR(ShownAt(form, 0, 0).Blue(), 247, 2);
  EXPECT_NEAR(ShownAt(form, 0, 0).Red(), 110, 2);
  // The opposite corner keeps the plain outline, so the glow is limited to the part being dragged.
  EXPECT_NEAR(ShownAt(form, 219, 159).Red(), kOutline.Red(), 1);
  ReleaseMouse();
  FinishAnimations();
  Settle();
  EXPECT_EQ(ShownAt(form, 0, 0), kOutline);

  Grab(218, 158);
  {
    const HeldKey shift(VK_SHIFT);
    Pull(30, 0);
  }
  // With Shift held the form becomes square: the width of 220 + 30 = 250 also sets the height.
  EXPECT_EQ(form.BoundsRect(), TRect::Sized(280, 190, 250, 250));
  // Losing the capture must end the sizing although the button is still down, so the next pull
  // changes nothing.
  ReleaseCapture();
  Pull(30, 0);
  ReleaseMouse();
  EXPECT_EQ(form.Width(), 250);
}

TEST_F(VectorForm, APanelCanLendItsCornerAsTheGripAndTheGripRestoresACaption) {
  Place<TVectorPanel>(form, {60, 60, 120, 120}).SetScrollOptions(sbFormSizer);
  // This point is in the panel's bottom right corner, far from the form's own grip.
  Grab(110, 110);
  Pull(40, 30);
  ReleaseMouse();
  EXPECT_EQ(form.BoundsRect(), TRect::Sized(300, 200, 240, 180));
  EXPECT_FALSE(GetCapture());

  form.SetMinMax({100, 50, 999, 999});
  form.CaptionSize = {100, 20};
  form.SetCaptionized(true);
  ClickMouse(form.ClientToScreen({110, 30}));
  EXPECT_EQ(form.BoundsRect(), TRect::Sized(300, 200, 240, 180));
}

TEST_F(VectorForm, FollowsPansAndTwoFingerTaps) {
  const auto pan = [&](TPoint from, TPoint by) {
    EXPECT_TRUE(form.Gesture({.Gesture = igPan, .Begins = true, .Pos = from}));
    form.Gesture({.Gesture = igPan, .Ends = true, .Pos = from + by});
    return form.BoundsRect();
  };
  EXPECT_EQ(pan({66, 50}, {1, 1}), (TRect{301, 201, 501, 351}));
  // At x = 65 a finger still takes the top left corner, while at 66 it moves the whole form. Only
  // the left and top edges change here.
  EXPECT_EQ(pan({65, 50}, {-1, -11}), (TRect{300, 190, 501, 351}));
  EXPECT_EQ(pan({190, 50}, {9, 10}), (TRect{300, 200, 510, 351}));
  EXPECT_FALSE(form.Gesture({.Gesture = igZoom}));

  const auto tap = [&](int distance) {
    form.Gesture({.Gesture = igTwoFingerTap, .Distance = distance});
    return form.GetMaximized();
  };
  EXPECT_TRUE(tap(124));
  EXPECT_FALSE(tap(124));
  // With these limits set, the tap that maximized the form before must leave it as it is.
  form.SetMinMax({0, 0, 8191, 8192});
  EXPECT_FALSE(tap(124));
  tap(125);
  EXPECT_FALSE(form.Visible());
}

TEST_F(VectorForm, KeepsItsChildrenInsideAFrameThatChanges) {
  auto& loose = Place<SwatchWindow>(form, {6, 6, 26, 26});
  auto& filling = form.AddControl<Swatch>();
  filling.SetAlign(alClient);
  form.SetWindowBorder({2, 20, 4, 8});
  // The inner area stays at (306, 206, 494, 344) on the screen and the new frame is laid around
  // it: 306 - 2 = 304, 206 - 20 = 186, 494 + 4 = 498 and 344 + 8 = 352.
  EXPECT_EQ(form.BoundsRect(), (TRect{304, 186, 498, 352}));
  EXPECT_EQ(loose.ClientOrigin(), (TPoint{306, 206}));
  EXPECT_EQ(filling.BoundsRect(), TRect::Sized(2, 20, 188, 138));

  form.SetMaximized(true);
  // A maximized form has no frame here, so its children move up to the origin.
  EXPECT_EQ(loose.BoundsRect().TopLeft(), TPoint{});
  EXPECT_EQ(filling.BoundsRect(), form.GetSizeRect());
  // While maximized, a new frame is put around the inner area that the form returns to.
  form.SetWindowBorder({3, 10, 5, 7});
  EXPECT_EQ(filling.BoundsRect(), form.GetSizeRect());
  form.SetMaximized(false);
  EXPECT_EQ(form.BoundsRect(), (TRect{303, 196, 499, 351}));
  EXPECT_EQ(filling.BoundsRect(), TRect::Sized(3, 10, 188, 138));
  form.SetWindowBorder({2, 20, 4, 8});
  form.ScaleBy(2, 1);
  // Position is kept, while the size of 194 by 166 doubles. Frame and children double with it, so
  // the filling child gets 188 * 2 = 376 by 138 * 2 = 276.
  EXPECT_EQ(form.BoundsRect(), TRect::Sized(304, 186, 388, 332));
  EXPECT_EQ(loose.BoundsRect(), TRect::Sized(4, 40, 40, 40));
  EXPECT_EQ(filling.BoundsRect(), TRect::Sized(4, 40, 376, 276));
}

TEST_F(VectorForm, PaintsAnOutlineAShineAndAGrip) {
  EXPECT_EQ(PaintedAt(0, 70), kOutline);
  EXPECT_EQ(PaintedAt(1, 70), kFace);
  // The shine is one row high and brighter in the middle than near its end; row 2 is plain face
  // again.
  EXPECT_GT(PaintedAt(100, 1).Red(), PaintedAt(5, 1).Red());
  EXPECT_EQ(PaintedAt(100, 2), kFace);
  EXPECT_EQ(PaintedAt(197, 147), kOutline);

  // A repaint that touches only the grip must not wipe it out.
  form.InvalidateFormRect({190, 140, 199, 149});
  form.Update();
  EXPECT_EQ(ShownAt(form, 197, 147), kOutline);

  form.Style = fsFlat;
  // Limits equal to the current inner size leave nothing to resize, so the grip disappears.
  form.SetMinMax({188, 138, 188, 138});
  EXPECT_EQ(PaintedAt(100, 1), kFace);
  EXPECT_EQ(PaintedAt(197, 147), kFace);

  form.SetWindowBorder({});
  EXPECT_EQ(PaintedAt(0, 70), kOutline);
  form.Options.Set(wpNoMaximizedBorder);
  EXPECT_EQ(PaintedAt(0, 70), kFace);
}

TEST_F(VectorForm, FadesToALighterColourWithItsChildrenWhenInactive) {
  auto& child = form.AddControl<TQuickGraphicControl>();
  form.ColorStep = 100;
  const HostWindow other(TRect::Sized(600, 200, 50, 50));
  FinishAnimations();
  Settle();
  EXPECT_EQ(ShownAt(form, 70, 70), ColorAddAmount(kFace, 100));
  EXPECT_EQ(child.Color(), ColorAddAmount(kFace, 100));

  // After 160 of the 300 ms that bring it to 1 %, 8.6 % of the way is left.
  SetActiveWindow(form.Handle());
  StepAnimations(10);
  // The fade is exponential: 0.01 to the power of 160/300 is about 0.086, and 8.6 % of the step of
  // 100 rounds to 9.
  EXPECT_EQ(form.GetBackColor(), ColorAddAmount(kFace, 9));

  // The handler destroys the form from within its own event, and the animation must neither touch
  // it again nor stay registered.
  form.OnFocusFX = [&](TComponent&) { owner.reset(); };
  StepAnimations();
  EXPECT_FALSE(owner || IsAnimating());
}

TEST_F(VectorForm, ALightCrossesItsFrameAsItAppearsAtTheHighestLevel) {
  const auto reappear = [&] {
    form.Hide();
    form.Show();
    StepAnimations(10);
  };
  // Turns off the focus fade, so that whatever still animates is the light on the frame.
  form.Options.Set(wpNoFocusAnim);
  reappear();
  EXPECT_FALSE(IsAnimating());

  FancyAnimations = 3;
  reappear();
  EXPECT_GT(PaintedAt(0, 0).Red(), 0x90);
  EXPECT_EQ(PaintedAt(199, 149), kOutline);
  StepAnimations(36);
  EXPECT_EQ(PaintedAt(0, 0), kOutline);
  EXPECT_GT(PaintedAt(199, 149).Red(), 0x70);
  // 10 + 36 + 11 = 57 steps of 16 ms make 912 ms, the first multiple to reach 900.
  EXPECT_EQ(FinishAnimations(), 11);  // 900 ms in all

  form.Options.Set(wpNoBorderAnimOnShow);
  reappear();
  EXPECT_EQ(PaintedAt(0, 0), kOutline);
}

// The system flashes a modal form that is active already when its disabled owner is clicked.
TEST(ModalVectorForm, SweepsItsFrameWhenFlashed) {
  const StoppedAnimClock clock;
  const ScopedValue level(FancyAnimations, 2);
  const auto flashed = [](TVectorForm& form) {
    // Ends the fade from the activation first, so that only the flash can change the corner.
    FinishAnimations();
    form.Perform(WM_NCACTIVATE, TRUE);
    StepAnimations(10);
    const bool swept = ColorAt(*Render(form), 0, 0) != kOutline;
    FinishAnimations();
    return swept;
  };
  TVectorForm modeless;
  modeless.SetColor(kFace);
  ShowFramed(modeless, kBounds, 6);
  SetActiveWindow(modeless.Handle());
  EXPECT_FALSE(flashed(modeless));

  TVectorForm dialog;
  dialog.SetColor(kFace);
  dialog.SetWindowBorder(AllSides(6));
  dialog.SetBoundsRect(kBounds);
  std::vector<bool> sweeps;
  TQuickTimer timer;
  timer.OnTimer = [&](auto&&...) {
    // Stops the timer before messages are processed, so that this handler is not entered again.
    timer.SetEnabled(false);
    Settle();
    EXPECT_TRUE(dialog.Active());
    sweeps.push_back(flashed(dialog));
    // The same active dialog must not sweep at the lower level, which gives the second entry,
    // false.
    FancyAnimations = 1;
    sweeps.push_back(flashed(dialog));
    dialog.ModalResult = mrOk;
  };
  timer.SetInterval(50);
  timer.SetEnabled(true);
  dialog.ShowModal();
  EXPECT_EQ(sweeps, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace tidewell
