/*
 * Shows TCustomWPForm windows on the desktop or inside a Workspace and checks how frame, limits,
 * snapping and window state decide their bounds. The SkinnedForm fixture gives its form a frame of
 * 4 pixels, so outer and inner sizes differ by 8, which explains many of the numbers. Tests drive
 * the form by direct calls, by messages and by simulated mouse and keys. The SkinnedChildForm
 * tests build a Workspace of their own to see what changes when the form has a parent.
 */
#include "windows/forms/custom_wp_form.h"

#include <optional>
#include <utility>
#include <vector>

#include "controls/base/paint_list.h"
#include "core/base/optional_functions.h"
#include "form_testing.h"
#include "graphics/env/quick_timer.h"

namespace tidewell {
namespace {

constexpr TRect kBounds = TRect::Sized(300, 200, 208, 158);  // 200 × 150 inside a frame of 4

class SkinnedForm : public testing::Test {
 protected:
  SkinnedForm() { ShowFramed(form, kBounds, 4); }

  // Counts x and y from the outer top left corner, frame included, and turns them into the screen
  // coordinates that WM_NCHITTEST carries.
  LRESULT HitAt(int x, int y) {
    return form.Perform(WM_NCHITTEST, 0, PackPoint(form.BoundsRect().TopLeft() + TPoint{x, y}));
  }
  TPoint InnerSize() const { return {form.ClientWidth(), form.ClientHeight()}; }

  TCustomWPForm form;
  const TRect desktop = Screen().WorkAreaRect();
};

// SetMinMax takes the least width and height, then the greatest, all for the inner area. A side
// with equal limits cannot be dragged: a corner falls back to its other side, and with both fixed
// the frame answers as client. Corners reach 13 pixels along a side, so (3, 12) is still the
// corner and (3, 13) the left side.
TEST_F(SkinnedForm, HitTestsTheSidesThatCanBeSized) {
  const struct {
    int X, Y;
    LRESULT Free, FixedWidth, FixedHeight;
  } cases[] = {
      {4, 4, HTCLIENT, HTCLIENT, HTCLIENT},     {3, 13, HTLEFT, HTCLIENT, HTLEFT},
      {3, 12, HTTOPLEFT, HTCLIENT, HTLEFT},     {12, 3, HTTOPLEFT, HTTOP, HTCLIENT},
      {13, 3, HTTOP, HTTOP, HTCLIENT},          {195, 0, HTTOPRIGHT, HTTOP, HTCLIENT},
      {204, 144, HTRIGHT, HTCLIENT, HTRIGHT},   {204, 145, HTBOTTOMRIGHT, HTCLIENT, HTRIGHT},
      {194, 154, HTBOTTOM, HTBOTTOM, HTCLIENT}, {0, 157, HTBOTTOMLEFT, HTBOTTOM, HTLEFT},
  };
  for (const auto& [x, y, free, fixedWidth, fixedHeight] : cases) {
    SCOPED_TRACE(testing::Message() << x << ' ' << y);
    form.SetMinMax({0, 0, 999, 999});
    EXPECT_EQ(HitAt(x, y), free);
    form.SetMinMax({200, 0, 200, 999});
    EXPECT_EQ(HitAt(x, y), fixedWidth);
    form.SetMinMax({0, 150, 999, 150});
    EXPECT_EQ(HitAt(x, y), fixedHeight);
    form.SetMinMax({200, 150, 200, 150});
    EXPECT_EQ(HitAt(x, y), HTCLIENT);
  }

  form.SetMinMax({0, 0, 999, 999});
  // At a width of 30 the corner is 10 pixels long, which leaves a stretch of plain top side.
  form.SetWidth(30);
  EXPECT_EQ(HitAt(9, 0), HTTOPLEFT);
  EXPECT_EQ(HitAt(10, 0), HTTOP);
}

TEST_F(SkinnedForm, KeepsToItsLimitsAndWithinReach) {
  form.SetMinMax({100, 50, 300, 10000});
  EXPECT_EQ(form.MinMax().Bottom, 8192);
  // The size is held to 300 + 8 by 50 + 8. The position keeps 32 pixels in view at the left and
  // right and 16 at the bottom, while the top may go 16 above the work area.
  form.SetBounds(5000, -500, 1000, 10);
  EXPECT_EQ(form.BoundsRect(), TRect::Sized(desktop.Right - 32, desktop.Top - 16, 308, 58));
  form.SetBounds(-5000, 5000, 308, 58);
  EXPECT_EQ(form.BoundsRect().Right, desktop.Left + 32);
  EXPECT_EQ(form.Top(), desktop.Bottom - 16);

  TCustomWPForm tiny;
  EXPECT_EQ(ShowFramed(tiny, {50, 50, 70, 62}, 1).BoundsRect(), (TRect{50, 50, 70, 62}));
}

TEST_F(SkinnedForm, IsSizedByItsFrameOnItsGrid) {
  form.SetMinMax({100, 50, 999, 999});
  form.SizingSnap = {10, 1};
  // Proposes a left side that would make the inner width `inner`, then takes the frame's 8 off the
  // answer. So the grid applies to the inner width: 134 goes to 130, 135 to 140, and 20 stops at
  // the limit of 100.
  const auto widthFor = [&](int inner) {
    return form.SnapFormBounds(SizingEdge::Left, {492 - inner, 200, 500, 300}).Width() - 8;
  };
  EXPECT_EQ(widthFor(134), 130);
  EXPECT_EQ(widthFor(135), 140);
  EXPECT_EQ(widthFor(20), 100);

  const TPoint corner{kBounds.Right - 2, kBounds.Bottom - 2};
  MoveMouse(corner);
  // The system's own loop runs the drag, so a timer has to play the hand.
  TQuickTimer hand;
  // While the bounds are unchanged a tick moves the mouse; once the form has followed, a tick lets
  // go of the button, which ends the system's loop. The inner width 200 + 47 then snaps to 250,
  // and the height 150 + 21 stays on its grid of 1.
  hand.OnTimer = [&](auto&&...) {
    if (form.BoundsRect() == kBounds) return SendMouseTo(corner + TPoint{47, 21});
    SendButton(mbLeft, false);
  };
  hand.SetInterval(20);
  hand.SetEnabled(true);
  PressMouse();
  EXPECT_EQ(InnerSize(), (TPoint{250, 171}));
}

TEST_F(SkinnedForm, SnapsToTheScreenAndToItsNeighboursUnlessAltIsHeld) {
  auto& other = Application().Add<TCustomWPForm>();
  // The application owns this form, so it has to be freed here or it would outlive the test and be
  // a snapping partner in later ones.
  const ScopeExit free([&] { other.Free(); });
  ShowFramed(other, {700, 300, 900, 500}, 0);
  EXPECT_EQ(form.SnapFormPosition({7, 7}), (TPoint{7, 7}));

  form.ScreenSnap = true;
  // An edge attracts from 7 pixels away, but not from 8.
  EXPECT_EQ(form.SnapFormPosition({7, 8}), (TPoint{0, 8}));
  EXPECT_EQ(form.SnapFormPosition({905, 303}), (TPoint{905, 303}));
  other.ScreenSnap = true;
  // The neighbour counts once its own ScreenSnap is on: 905 goes to its right side at 900 and 303
  // to its top at 300.
  EXPECT_EQ(form.SnapFormPosition({905, 303}), (TPoint{900, 300}));
  // Sizing snaps the dragged side alone. The left at 3 and the top at 303 stay, though lines are
  // within reach of them.
  EXPECT_EQ(form.SnapFormBounds(SizingEdge::Right, {3, 303, 695, 400}), (TRect{3, 303, 700, 400}));

  const HeldKey control(VK_CONTROL);  // or releasing Alt would open the system menu
  // Declared last and so released first, while Ctrl is still down.
  const HeldKey alt(VK_MENU);
  EXPECT_EQ(form.SnapFormPosition({905, 303}), (TPoint{905, 303}));
}

TEST_F(SkinnedForm, CaptionizesAndReturnsToItsSize) {
  form.SetMinMax({100, 50, 999, 999});
  form.SetHeight(0);
  EXPECT_FALSE(form.GetCaptionized());

  form.SetBoundsRect(kBounds);
  form.CaptionSize = {80, 12};
  form.SetMaximized(true);
  form.ChangeCaptionized(true, true);
  EXPECT_TRUE(form.GetCaptionized() && !form.GetMaximized());
  // The caption keeps the inner right side: 304 + 200 - 80 is 424. The placement below has the
  // full size from that new left.
  EXPECT_EQ(form.GetInnerScreenRect(), TRect::Sized(424, 204, 80, 12));
  EXPECT_EQ(form.GetInnerPlacement().Bounds, TRect::Sized(424, 204, 200, 150));

  // While captionized, the form moves at once but keeps the new size for its return; kKeep leaves
  // the top at 204. The thinner border must not shift the inner area.
  form.SetInnerPlacement(100, TCustomWPForm::kKeep, 220, 160);
  form.SetWindowBorder(AllSides(2));
  EXPECT_EQ(form.GetInnerScreenRect(), TRect::Sized(100, 204, 80, 12));
  form.SetCaptionized(false);
  EXPECT_EQ(form.GetInnerScreenRect(), TRect::Sized(100, 204, 220, 160));
}

TEST_F(SkinnedForm, MaximizesIntoTheWorkAreaWithoutItsFrame) {
  form.SetMaximized(true);
  EXPECT_EQ(form.BoundsRect(), desktop);
  EXPECT_EQ(InnerSize(), (TPoint{desktop.Width(), desktop.Height()}));
  EXPECT_EQ(HitAt(0, 0), HTCLIENT);
  EXPECT_EQ(form.GetInnerPlacement().Bounds, kBounds.Inflated(-4, -4));

  // Set while maximized, this changes just the bounds to return to: 50 - 4, 60 - 4, 120 + 8 and 90
  // + 8.
  form.SetInnerPlacement(50, 60, 120, 90);
  EXPECT_EQ(form.GetInnerPlacement().State, wsMaximized);
  form.SetMaximized(false);
  EXPECT_EQ(form.BoundsRect(), TRect::Sized(46, 56, 128, 98));
  EXPECT_EQ(InnerSize(), (TPoint{120, 90}));

  form.SetWindowState(wsMinimized);
  // The frame is gone while minimized and must be added again on return, or the inner area would
  // be off by it.
  EXPECT_EQ(form.NCBorder(), TMargins{});
  form.SetWindowState(wsNormal);
  EXPECT_EQ(form.GetInnerScreenRect(), TRect::Sized(50, 60, 120, 90));
}

// Whatever the new bounds bring about meanwhile, the form keeps the state it had.
TEST_F(SkinnedForm, IsPlacedInsideItsFrameInTheStateItHad) {
  bool first = true;
  // Maximizes once, in the middle of the placement; without the flag, later resizes would do it
  // again.
  form.OnResize = [&](TComponent&) {
    if (std::exchange(first, false)) form.SetWindowState(wsMaximized);
  };
  form.SetInnerPlacement(50, 60, 120, 90);
  EXPECT_EQ(form.WindowState(), wsNormal);
  EXPECT_EQ(form.GetInnerScreenRect(), TRect::Sized(50, 60, 120, 90));
}

TEST_F(SkinnedForm, RescalesInPlaceBeyondItsOldLimits) {
  // Doubling makes the inner width 400, beyond the old limit of 250, so the old limits must not
  // hold it back. They scale to 500, while 8192 stays the ceiling.
  form.SetMinMax({100, 50, 250, 8192});
  form.CaptionSize = {80, 12};
  auto& child = Place<Swatch>(form, {10, 10, 30, 30});
  form.ScaleBy(2, 1);
  EXPECT_EQ(form.BoundsRect(), TRect::Sized(300, 200, 416, 316));
  EXPECT_EQ(InnerSize(), (TPoint{400, 300}));
  EXPECT_EQ(form.MinMax(), (TRect{200, 100, 500, 8192}));
  EXPECT_EQ(form.CaptionSize, (TPoint{160, 24}));
  Settle();
  // The child now spans 20 to 60 both ways, so this is its last pixel.
  EXPECT_EQ(ShownAt(form, 59, 59), child.Color());
}

// Rescaled with its old limits in force, the form would be held at its old caption height and no
// longer be captionized.
TEST_F(SkinnedForm, StaysCaptionizedWhenScaledDown) {
  form.SetMinMax({100, 50, 999, 999});
  form.CaptionSize = {80, 12};
  form.SetCaptionized(true);
  form.ScaleBy(1, 2);
  EXPECT_EQ(form.CaptionSize, (TPoint{40, 6}));
  EXPECT_EQ(form.NCBorder(), AllSides(2));
  EXPECT_EQ(form.GetInnerScreenRect().Height(), 6);
  EXPECT_TRUE(form.GetCaptionized());
}

// A click on a window that a modal form has disabled must not leave the cursor that it came with.
TEST_F(SkinnedForm, ShowsTheArrowOverWhatAModalFormBlocks) {
  const HostWindow elsewhere;
  const auto blockedOver = [&](HWND window) {
    ::SetCursor(Screen().Cursors[crHourGlass]);
    // The hourglass set before makes a change to the arrow visible. HTERROR with a button press is
    // what the system reports for a click on a disabled window.
    const LRESULT answer = form.Perform(WM_SETCURSOR, reinterpret_cast<WPARAM>(window),
                                        MAKELPARAM(HTERROR, WM_LBUTTONDOWN));
    return answer && GetCursor() == Screen().Cursors[crDefault];
  };
  EXPECT_TRUE(blockedOver(form.Handle()));
  // For a window other than its own the form steps in just while a modal form runs.
  EXPECT_FALSE(blockedOver(elsewhere.Handle()));
  Application().ModalStarted();
  EXPECT_TRUE(blockedOver(elsewhere.Handle()));
  Application().ModalFinished();
}

TEST_F(SkinnedForm, ItsPaintFlagsDecideItsWindowStyles) {
  const auto styles = [&] {
    return std::pair{GetWindowLongW(form.Handle(), GWL_EXSTYLE) & WS_EX_TRANSPARENT,
                     GetWindowLongW(form.Handle(), GWL_STYLE) & WS_CLIPCHILDREN};
  };
  EXPECT_EQ(form.QuickFlags().Bits(), 0x211u);
  EXPECT_EQ(styles(), std::pair(0L, 0L));
  const TQuickFlags flags = form.QuickFlags();
  // Taking both flags away turns on both styles, and the canvas has to follow; giving them back
  // undoes it.
  form.SetPaintFlags(flags.Without({qfSolid, qfOwnBuffer}));
  EXPECT_EQ(form.Canvas().QuickFlags, flags.Without({qfSolid, qfOwnBuffer}));
  EXPECT_EQ(styles(), std::pair(long{WS_EX_TRANSPARENT}, long{WS_CLIPCHILDREN}));
  form.SetPaintFlags(flags);
  EXPECT_EQ(styles(), std::pair(0L, 0L));
}

// Its paint list holds the form by these flags; one kept across a change would still paint the form
// where it no longer asks to be painted, or leave it out.
TEST_F(SkinnedForm, ItsPaintListFollowsItsPaintFlags) {
  const TQuickFlags flags = form.QuickFlags();
  const struct {
    TQuickFlags Flags;
    std::optional<PaintRole> Role;
  } cases[] = {{flags.With(qfNoSelfPaint), std::nullopt},
               {flags.With(qfOverlay), PaintRole::Overlay},
               {flags, PaintRole::Background}};
  for (const auto& paintCase : cases) {
    form.SetPaintFlags(paintCase.Flags);
    EnsurePaintList(form);
    const TPaintEntry* entry = PaintListOf(form)->Find(form);
    EXPECT_EQ(entry ? std::optional(entry->Role) : std::nullopt, paintCase.Role)
        << paintCase.Flags.Bits();
  }
}

TEST_F(SkinnedForm, CanAppearAndRiseWithoutTakingTheActivation) {
  TCustomWPForm popup;
  int shows = 0;
  popup.OnShow = [&](TComponent&) { ++shows; };
  popup.ShowNoActivate();
  popup.BringToFront();
  Settle();
  EXPECT_TRUE(IsWindowVisible(popup.Handle()) && form.Active());
  // BringToFront() must not count as a second show.
  EXPECT_EQ(shows, 1);
}

TEST_F(SkinnedForm, RoutesTheWheelUnderACaptureOnlyOnRequest) {
  int turns = 0;
  auto& child = Place<Swatch>(form, {10, 10, 30, 30});
  child.OnMouseWheel = [&](auto&&...) { return ++turns > 0; };
  MoveMouse(CenterOf(child));
  TurnWheel(1);
  // Under the capture the turn misses the child, so the count stays at 1 until the option lets it
  // through.
  form.SetMouseCapture(true);
  TurnWheel(1);
  EXPECT_EQ(turns, 1);
  form.Options.Set(wpWheelOnCapture);
  TurnWheel(1);
  EXPECT_EQ(turns, 2);
}

TEST_F(SkinnedForm, OffersAFingerTheSidesThatCanBeSized) {
  // Static, so that the lambda below can reach it without a capture.
  static std::vector<TRect> offered;
  const ScopedValue system(OptionalFunctions, {});
  OptionalFunctions.EvaluateProximityToRect = [](const RECT* box, auto*, auto*) {
    offered.push_back(FromWin32(*box));
    return TRUE;
  };
  const auto targets = [&] {
    form.Perform(WM_TOUCHHITTESTING);
    return std::exchange(offered, {});
  };
  form.SetMinMax({0, 150, 999, 150});
  // With the height fixed, just the left and right strips of 4 pixels are offered. As a touch
  // target the form offers its whole bounds instead, along with the child's, which start at 300 +
  // 4 + 10.
  EXPECT_EQ(targets(), (std::vector<TRect>{{300, 200, 304, 358}, {504, 200, 508, 358}}));
  form.ChangeQuickFlags(qfTouchTarget);
  Place<Swatch>(form, {10, 10, 30, 30});
  EXPECT_EQ(targets(), (std::vector<TRect>{kBounds, {314, 214, 334, 234}}));
}

TEST(SkinnedChildForm, LeavesItsPlaceAndItsFrameToADockSite) {
  Workspace space;
  space.Area.DockSite = true;
  auto& form = space.Area.AddControl<TCustomWPForm>();
  form.DragKind = dkDock;
  ShowFramed(form, kBounds, 4);
  // A docked form is not pulled back within reach, and its border takes no room from the client
  // area, nor does a change to 6 move the form.
  form.SetLeft(900);
  EXPECT_EQ(form.Left(), 900);
  EXPECT_EQ(form.ClientRect(), form.GetSizeRect());
  form.SetWindowBorder(AllSides(6));
  EXPECT_EQ(form.BoundsRect(), TRect::Sized(900, kBounds.Top, kBounds.Width(), kBounds.Height()));
}

// Partners are the application's forms with the same parent: a form that the parent owns is none,
// nor is one of the application's on the desktop.
TEST(SkinnedChildForm, SnapsToTheApplicationsFormsInTheSameParent) {
  Workspace space;
  auto& form = ShowFramed(space.Area.AddControl<TCustomWPForm>(), {10, 10, 110, 110}, 0);
  auto& partner = Application().Add<TCustomWPForm>();
  auto& onDesktop = Application().Add<TCustomWPForm>();
  auto& strangers = space.Area.AddControl<TCustomWPForm>();
  const ScopeExit free([&] {
    partner.Free();
    onDesktop.Free();
  });
  partner.SetParent(&space.Area);
  for (TCustomWPForm* each : {&form, &partner, &onDesktop, &strangers}) each->ScreenSnap = true;
  ShowFramed(partner, {300, 100, 400, 200}, 0);
  // If these desktop bounds were read as the area's, the top at 250 would be 7 from the 243 tried
  // below and would attract the form.
  ShowFramed(onDesktop, space.Area.ClientRect().Offset(0, 250), 0);
  // Its top is 5 from the bottom of a form 100 high placed at 195, so distance is not what rules
  // it out.
  ShowFramed(strangers, {100, 300, 200, 350}, 0);

  EXPECT_EQ(form.SnapFormPosition({195, 105}), (TPoint{200, 100}));  // against the partner's left
  EXPECT_EQ(form.SnapFormPosition({150, 195}), (TPoint{150, 195}));  // nothing near but strangers
  EXPECT_EQ(form.SnapFormPosition({150, 243}), (TPoint{150, 243}));  // nor a form outside the area
}

TEST(SkinnedChildForm, TakesItsParentForTheDesktop) {
  Workspace space;
  auto& form = ShowFramed(space.Area.AddControl<TCustomWPForm>(), kBounds, 4);
  Place<Swatch>(form, {0, 0, 600, 400}, kRed);
  form.SetMaximized(true);
  Settle();
  EXPECT_EQ(form.BoundsRect(), space.Area.ClientRect());
  EXPECT_EQ(ShownAt(space.Area, 0, 0), kRed);
  form.SetMaximized(false);
  Settle();
  EXPECT_EQ(form.BoundsRect(), kBounds);
  EXPECT_EQ(ShownAt(space.Area, 0, 0), kBlue);

  // The system may speak in screen coordinates.
  form.ScreenSnap = true;
  form.Options.Set(wpNoFlickerSizing);
  const TPoint origin = space.Area.ClientOrigin();
  // The right side is 5 short of the area's 600, so the snap shows that the form converts from
  // screen coordinates and back.
  TRect proposed = TRect{300, 200, 595, 358}.Offset(origin.X, origin.Y);
  form.Perform(WM_SIZING, WMSZ_RIGHT, reinterpret_cast<LPARAM>(&proposed));
  EXPECT_EQ(proposed.Right, origin.X + 600);
  // Sizing holds drawing back, so another lock fails here and succeeds once Settle() has run.
  EXPECT_FALSE(LockDrawing(space.Host.Handle()));
  Settle();
  EXPECT_TRUE(LockDrawing(space.Host.Handle()));

  form.SetBounds(900, -100, 208, 158);
  Settle();
  // The same reach applies within the parent: 600 - 32 is 568, and the top may go to -16. The
  // place that the form left must show the area's colour again.
  EXPECT_EQ(form.BoundsRect().TopLeft(), (TPoint{568, -16}));
  EXPECT_EQ(ShownAt(space.Area, 400, 300), kBlue);
  space.Area.Repaint();
  EXPECT_EQ(ShownAt(space.Area, 590, 20), kRed);
  form.Hide();
  Settle();
  EXPECT_EQ(ShownAt(space.Area, 590, 20), kBlue);
}

}  // namespace
}  // namespace tidewell
