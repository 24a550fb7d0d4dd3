/*
 * Checks how controls are laid out, inherit properties, hide what is behind them, hold their
 * children and turn messages into events. The Layout tests run twice, without and with a window
 * for the parent, and expect equal rectangles both times: they place children, resize or scale the
 * parent and read the bounds back. The remaining tests send messages or gestures straight to a
 * control, so they need no real input.
 */
#include "platform/gui/control.h"

#include <numbers>

#include <gtest/gtest.h>

#include "platform/gui/form.h"
#include "platform/gui/probe.h"

namespace tidewell {
namespace {

// Layout must come out the same with a window as without.
class Layout : public testing::TestWithParam<bool> {
 protected:
  Layout() {
    parent.SetBounds(7, 9, 200, 100);
    // Called for its side effect of making the window.
    if (GetParam()) parent.Handle();
  }
  Swatch& Aligned(TAlign align, const TRect& bounds) {
    Swatch& child = parent.AddControl<Swatch>(bounds);
    child.SetAlign(align);
    return child;
  }
  TWinControl parent;
};
INSTANTIATE_TEST_SUITE_P(WithWindow, Layout, testing::Bool());

TEST_P(Layout, SidesShareTheSpaceInsideThePadding) {
  parent.SetPadding({1, 2, 3, 4});
  Swatch& client = Aligned(alClient, {});
  Swatch& right = Aligned(alRight, {0, 0, 20, 5});
  Swatch& top = Aligned(alTop, {0, 0, 5, 10});
  Swatch& second = Aligned(alTop, {0, 50, 5, 56});
  auto& bottom = parent.AddControl<TWinControl>();
  bottom.SetHeight(8);
  bottom.SetAlign(alBottom);
  if (GetParam()) bottom.Handle();
  client.SetAlignWithMargins(true);

  // The padding leaves 1..297 by 2..196. The top and bottom children take their heights from that
  // first, the right one takes 20 of the width that is left, and the client gets the rest whatever
  // the order of adding. Its margins of 3 turn {1, 18, 277, 188} into {4, 21, 274, 185}.
  parent.SetBounds(0, 0, 300, 200);
  EXPECT_EQ(top.BoundsRect(), (TRect{1, 2, 297, 12}));
  EXPECT_EQ(second.BoundsRect(), (TRect{1, 12, 297, 18}));
  EXPECT_EQ(bottom.BoundsRect(), (TRect{1, 188, 297, 196}));
  EXPECT_EQ(right.BoundsRect(), (TRect{277, 18, 297, 188}));
  EXPECT_EQ(client.BoundsRect(), (TRect{4, 21, 274, 185}));

  top.Hide();
  right.Free();
  bottom.SetHeight(16);
  // Without top, second moves up to 2..8, and the taller bottom starts at 196 - 16 = 180. The
  // client therefore has {1, 8, 297, 180} less its margins.
  EXPECT_EQ(client.BoundsRect(), (TRect{4, 11, 294, 177}));
}

TEST_P(Layout, AnchorsSurviveBeingSqueezedToNothing) {
  Swatch& stretched = parent.AddControl<Swatch>(TRect{10, 10, 190, 30});
  stretched.SetAnchors({akLeft, akRight, akBottom});
  Swatch& floating = parent.AddControl<Swatch>(TRect{90, 40, 110, 60});
  floating.SetAnchors({});

  // Far too small for the margins of 10 on both sides, so the width stops at 0. The distances must
  // be remembered rather than taken anew from the squeezed bounds.
  parent.SetBounds(0, 0, 3, 3);
  EXPECT_EQ(stretched.Width(), 0);
  parent.SetBounds(0, 0, 400, 300);
  EXPECT_EQ(stretched.BoundsRect(), (TRect{10, 210, 390, 230}));
  // With no anchors a control moves by half the growth: 90 + (400 - 200) / 2 = 190 and 40 + (300 -
  // 100) / 2 = 140.
  EXPECT_EQ(floating.BoundsRect(), (TRect{190, 140, 210, 160}));
}

TEST_P(Layout, AutoSizeWrapsTheChildren) {
  parent.SetPadding({0, 0, 5, 5});
  Swatch& child = parent.AddControl<Swatch>(TRect{10, 10, 40, 30});
  parent.SetAutoSize(true);
  // The far edge of the child plus the padding: 40 + 5 and 30 + 5.
  EXPECT_EQ(parent.GetSizeRect(), (TRect{0, 0, 45, 35}));
  child.SetHeight(500);
  EXPECT_EQ(parent.GetSizeRect(), (TRect{0, 0, 45, 515}));
}

TEST_P(Layout, ScalingKeepsNeighboursTouchingAndAnchorsStill) {
  Swatch& left = parent.AddControl<Swatch>(TRect{1, 0, 4, 10});
  Swatch& right = parent.AddControl<Swatch>(TRect{4, 0, 190, 10});
  right.SetAnchors({akLeft, akTop, akRight});
  // Edges are scaled, not widths. The shared edge 4 becomes 6 for both children, while a width of
  // 3 scaled alone would give 4.5 and could leave a gap or an overlap. The parent's growth by 100
  // must not also stretch the child that is anchored on the right.
  parent.ScaleBy(144, 96);
  EXPECT_EQ(parent.BoundsRect(), TRect::Sized(7, 9, 300, 150));
  EXPECT_EQ(left.BoundsRect(), (TRect{2, 0, 6, 15}));
  EXPECT_EQ(right.BoundsRect(), (TRect{6, 0, 285, 15}));
}

TEST(Control, LoadingPutsOffLayoutAndMakesNoWindow) {
  Log log;
  TCustomForm form;
  form.OnCreate = log.Note("created");
  Swatch* anchored = nullptr;
  form.Load([&] {
    anchored = &form.AddControl<Swatch>(TRect{450, 0, 490, 10});
    anchored->SetAnchors({akTop, akRight});
    anchored->OnResize = log.Note("resized");
    anchored->SetHeight(20);
    form.AddControl<TWinControl>();
    // The client size comes after the children, so the right anchor must be measured when loading
    // ends: 500 - 490 = 10, which leaves the control at 450.
    form.SetClientSize(500, 100);
  });
  EXPECT_EQ(log.Take(), "resized created");
  EXPECT_EQ(anchored->Left(), 450);
  EXPECT_FALSE(form.HandleAllocated());
}

TEST(Control, FollowsItsParentsUntilGivenAValueOfItsOwn) {
  TWinControl root;
  root.SetColor(TColor{0x111111});
  auto& middle = root.AddControl<TWinControl>();
  Swatch& leaf = middle.AddControl<Swatch>();
  EXPECT_EQ(leaf.Color(), TColor{0x111111});

  root.SetFont({.Height = 30});
  root.SetTabletOptions(toTouchSwitch);
  middle.SetColor(TColor{0x222222});
  root.SetColor(TColor{0x333333});
  EXPECT_EQ(leaf.Color(), TColor{0x222222});
  EXPECT_EQ(leaf.Font().Height, 30);
  EXPECT_EQ(leaf.TabletOptions(), TTabletOptions{toTouchSwitch});

  middle.SetParentColor(true);
  // The search passes middle, which follows its parent again, and ends at the root's color.
  EXPECT_EQ(GetParentBackColor(leaf), TColor{0x333333});
  EXPECT_EQ(GetParentBackColor(root), TColor{0xFF000000});
}

TEST(Control, HidesWhatIsBehindItOnlyWhenOpaqueAtFullAlpha) {
  Swatch control({5, 5, 25, 15});
  EXPECT_EQ(control.GetRect_Opacity(), TRect{});
  control.ControlStyle.Set(csOpaque);
  EXPECT_EQ(control.GetRect_Opacity(), (TRect{0, 0, 20, 10}));
  control.FPaintAlpha = 255;
  EXPECT_EQ(control.GetRect_Opacity(), TRect{});
}

TEST(Control, ParentAndChildMayGoInEitherOrder) {
  Swatch child;
  {
    TWinControl parent;
    child.SetParent(&parent);
    // The temporary dies at the end of the statement and must take itself out of the parent's
    // list.
    Swatch().SetParent(&parent);
    EXPECT_EQ(parent.Controls().size(), 1u);
    EXPECT_THROW(parent.SetParent(&parent.AddControl<TWinControl>()), std::invalid_argument);
  }
  EXPECT_EQ(child.Parent(), nullptr);
}

TEST(Control, IgnoresAnUnknownExtraButton) {
  Log log;
  Swatch control;
  control.OnMouseDown = [&](TControl&, const TMouseEvent& event) {
    log.Add(std::to_string(event.Button) + (event.Shift.Has(ssDouble) ? "double" : ""));
  };
  control.Perform(WM_XBUTTONDOWN, MAKEWPARAM(0, XBUTTON1));
  // The high word names the extra button: 1 and 2 are reported as 3 and 4, and this 3 is dropped.
  control.Perform(WM_XBUTTONDOWN, MAKEWPARAM(0, 3));
  control.Perform(WM_XBUTTONDBLCLK, MAKEWPARAM(0, XBUTTON2));
  EXPECT_EQ(log.Take(), "3 4double");
}

TEST(Control, GesturesClimbToTheFirstControlThatTakesThem) {
  TWinControl parent;
  parent.SetBounds(100, 100, 50, 50);
  parent.Touch.InteractiveGestures = igRotate;
  TGestureEvent seen;
  parent.OnGesture = [&](TControl&, const TGestureEvent& event) {
    seen = event;
    return true;
  };
  Swatch& child = parent.AddControl<Swatch>(TRect{10, 10, 30, 30});

  // The argument spans -2π..2π in 16 bits.
  const GESTUREINFO turn{
      .dwFlags = GF_END, .dwID = GID_ROTATE, .ptsLocation = {115, 120}, .ullArguments = 0xC000};
  EXPECT_TRUE(DeliverGesture(child, turn));
  // Relative to the parent that took the gesture, 115 - 100 and 120 - 100; in the child it would
  // be {5, 10}.
  EXPECT_EQ(seen.Pos, (TPoint{15, 20}));
  EXPECT_TRUE(seen.Ends);
  // 0xC000 is three quarters of the 16-bit range, and three quarters of 4π less 2π is π.
  EXPECT_NEAR(seen.Angle, std::numbers::pi, 1e-3);

  EXPECT_FALSE(DeliverGesture(child, {.dwID = GID_ZOOM}));
  // With no options left the child no longer passes the gesture up, although the parent would
  // still take it.
  child.Touch.InteractiveGestureOptions = {};
  EXPECT_FALSE(DeliverGesture(child, turn));
}

}  // namespace
}  // namespace tidewell
