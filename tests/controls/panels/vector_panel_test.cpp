/*
 * Drives a scrolling, collapsible panel with synthetic mouse, wheel, key and focus input and
 * compares its positions, rectangles and pixels with worked-out numbers. The fixture puts one
 * panel with one child on a visible stage; setters on the panel lay out its scrollers, whose
 * positions move the child, and the stage then tells what was rendered, shown or left to repaint.
 * Tests that need the panel before the window is shown, or a scale set before the panel exists,
 * build a stage of their own. Animations are stepped or finished by the tests, so states in
 * between can be read.
 */
#include "controls/panels/vector_panel.h"

#include <cmath>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "../base/swatches.h"
#include "controls/base/paint_list.h"
#include "controls/panels/panel_host.h"
#include "controls/panels/vector_panel_painter.h"
#include "core/base/optional_functions.h"
#include "core/base/scope_guard.h"
#include "graphics/env/gui_settings.h"
#include "graphics/env/quick_cursors.h"
#include "platform/gui/pointer.h"

namespace tidewell {
namespace {

// Plays the form around the panel: it answers with a form opacity and counts the corner sizings
// asked of it instead of starting them.
class HostStage : public ControlStage, public TPanelHost {
 public:
  HostStage() : ControlStage(300, 200) {}

  int FormOpacity() const override { return 128; }
  void BeginCornerSizing(TControl&, const TMouseEvent&) override { ++Sizings; }

  int Sizings = 0;
};

// Members are built in the order declared and destroyed in reverse, so smoothing is off before the
// stage exists and is restored after it has gone. The stage must stay ahead of the panel and the
// child, which are references to controls placed on it.
class VectorPanel : public testing::Test {
 protected:
  VectorPanel() {
    panel.SetColor(TColor{0x806040});
    panel.SetStyle(psSober);
    child.SetColor(clWhite);
    stage.ShowOnScreen();
  }

  // Adds to the options in force, whereas a bare SetScrollOptions replaces them; some tests use
  // the latter to drop an option.
  void AddOptions(TQuickScrollBoxOptions options) {
    panel.SetScrollOptions(panel.ScrollOptions() | options);
  }
  void AddCaption() {
    panel.SetCaptionHeight(20);
    AddOptions(sbCollapsible);
  }
  TPoint At(int x, int y) const { return panel.ClientToScreen({x, y}); }

  // What was scrolled and repainted bit by bit is what a fresh picture shows.
  void ExpectScreenIsFresh() {
    // A running animation could change the picture between the two readings, so it is brought to
    // its end first.
    FinishAnimations();
    const auto picture = stage.Render();
    // The samples span 240 by 140 pixels of the stage: the panel's 20..220 by 20..120 and 20 more
    // on each side, so that remains outside the border are noticed too. A failed ASSERT_EQ leaves
    // this helper but not the test that called it.
    for (int y = 0; y < 140; y += 5) {
      for (int x = 0; x < 240; x += 7) {
        ASSERT_EQ(stage.ShownAt(x, y), ColorAt(*picture, x, y)) << x << ", " << y;
      }
    }
  }

  const ScopedValue<int> noSmoothing{SmoothingFactor, 0};
  HostStage stage;
  TVectorPanel& panel = stage.Place<TVectorPanel>(TRect::Sized(20, 20, 200, 100));
  Swatch& child = stage.PlaceIn<Swatch>(panel, TRect::Sized(100, 40, 40, 30));
};

TEST_F(VectorPanel, LaysOutTheScrollersThatItNeeds) {
  // Take 190 by 110 in a panel of 200 by 100. The height does not fit, so a column takes 17 and
  // leaves 183; now the width does not fit either, by 190 - 183 = 7, and the row this calls for
  // leaves 83, so the vertical range becomes 110 - 83 = 27. The row keeps the full width and the
  // column ends where the row starts.
  const struct {
    TPoint Max;
    TQuickScrollBoxOptions Options;
    TPoint Range;
    TRect Row, Column, Visible;  // a hidden scroller's is empty
    TRect Padded;                // hidden scrollers take their room too
  } cases[] = {
      {{200, 100}, {}, {0, 0}, {}, {}, {0, 0, 200, 100}, {5, 6, 183, 83}},
      {{250, 50}, {}, {50, 0}, {0, 83, 200, 100}, {}, {0, 0, 200, 83}, {5, 6, 183, 83}},
      {{0, 150}, {}, {0, 50}, {}, {183, 0, 200, 100}, {0, 0, 183, 100}, {5, 6, 183, 83}},
      {{190, 110},
       {},
       {7, 27},
       {0, 83, 200, 100},
       {183, 0, 200, 83},
       {0, 0, 183, 83},
       {5, 6, 183, 83}},
      // Reversed, the scrollers pad the top and the left.
      {{250, 90},
       sbReversedPosition,
       {67, 7},
       {0, 0, 200, 17},
       {0, 17, 17, 100},
       {17, 17, 200, 100},
       {17, 17, 200, 100}},
  };
  const auto shown = [](const TNumBar* bar) {
    return bar->Visible() ? bar->BoundsRect() : TRect{};
  };
  // Set once for all cases: the unreversed ones keep 5 and 6 and get 17 at the right and bottom.
  // The reversed case overwrites the left and top with 17, so it has to come last.
  panel.SetPadding({5, 6, 0, 0});
  for (const auto& [max, options, range, row, column, visible, padded] : cases) {
    SCOPED_TRACE(max.Y);
    panel.SetScrollOptions(options | sbAutoPadding);
    panel.SetHMax(max.X);
    panel.SetVMax(max.Y);
    EXPECT_EQ((TPoint{panel.HScroller()->Max(), panel.VScroller()->Max()}), range);
    EXPECT_EQ(shown(panel.HScroller()), row);
    EXPECT_EQ(shown(panel.VScroller()), column);
    EXPECT_EQ(panel.GetVisibleScrollRect(), visible);
    EXPECT_EQ(ShrunkBy(panel.GetSizeRect(), panel.Padding()), padded);
  }
  EXPECT_EQ(panel.HScroller()->LinkedNumBar(), panel.VScroller());
  // Placed after both scrollers exist, and yet first in the list.
  auto& latecomer = stage.PlaceIn<TVectorPanel>(panel, {});
  EXPECT_EQ(panel.WinControls().front(), &latecomer);
}

// The vertical scroller narrows the horizontal one's view by its thickness, at least 4, even
// unseen.
TEST_F(VectorPanel, AScrollerTooThinToShowStillTakesRoom) {
  panel.SetVScrollerSize(0);
  // 200 would just fit, so it is the vertical scroller that calls for the horizontal one: the view
  // is 200 - 4 = 196 wide, which leaves a range of 4.
  panel.SetHMax(200);
  panel.SetVMax(150);
  EXPECT_EQ(panel.HScroller()->Max(), 4);
  EXPECT_EQ(panel.HScroller()->BoundsRect(), (TRect{0, 83, 200, 100}));
  EXPECT_FALSE(panel.VScroller()->Visible());
  EXPECT_EQ(panel.VScroller()->Max(), 150 - 83);
}

// The caption sets the top padding when its bottom moves; the scrollers leave it and the left
// alone.
TEST_F(VectorPanel, TheTopPaddingFollowsOnlyTheCaption) {
  AddOptions(sbAutoPadding);
  AddCaption();
  EXPECT_EQ(panel.Padding().Top, 21);  // 20 and a line above and below, less the line above
  // A top set by hand holds through the scroller layout that follows, until the caption height
  // changes and puts it at 30 + 1 = 31.
  panel.SetPadding({4, 3, 0, 0});
  panel.SetHMax(250);
  EXPECT_EQ(panel.Padding(), (TMargins{4, 3, 0, 17}));
  panel.SetCaptionHeight(30);
  EXPECT_EQ(panel.Padding(), (TMargins{4, 31, 0, 17}));
  // An extent of -1 means none, so the room at the bottom is given back.
  panel.SetHMax(-1);
  EXPECT_EQ(panel.Padding(), (TMargins{4, 31, 0, 0}));
}

TEST(VectorPanelScrollers, AreLaidOutOnlyWithAWindowLoadingOrNot) {
  // The fixture shows its stage in the constructor, too early for this test, which needs a panel
  // without a window first.
  ControlStage stage(300, 200);
  auto& panel = stage.Place<TVectorPanel>(TRect::Sized(20, 20, 200, 100));
  panel.SetHMax(250);
  EXPECT_EQ(panel.HScroller()->Max(), 250);  // its range is still the whole extent
  stage.ShowOnScreen();
  EXPECT_EQ(panel.HScroller()->Max(), 50);
  panel.Load([&] {
    panel.SetHMax(300);
    // Read inside the callback, while the panel is still loading: 300 - 200 = 100.
    EXPECT_EQ(panel.HScroller()->Max(), 100);
  });
}

// Even a report that moves nothing puts the cursor where it is, so that the hover is checked anew.
TEST_F(VectorPanel, EveryReportOfAScrollerRenewsTheHover) {
  // Static because the replacement below must convert to a plain function pointer, and so can't
  // capture a local.
  static int cursorMoves = 0;
  const ScopedValue counting(
      OptionalFunctions.SetPhysicalCursorPos, +[](int, int) -> BOOL {
        ++cursorMoves;
        return TRUE;
      });
  panel.SetHMax(400);
  // Laying out the scroller may move the cursor as well, so counting starts after it.
  cursorMoves = 0;
  TNumBar& bar = *panel.HScroller();
  bar.OnChange(bar);
  EXPECT_EQ(cursorMoves, 1);
}

// Outside page mode each bar's arrows are as long as the bar is thick, but at most half its length.
TEST_F(VectorPanel, FitsEachScrollersArrowsToItsOwnThickness) {
  panel.SetVScrollerSize(60);
  panel.SetHMax(250);
  panel.SetVMax(150);
  ASSERT_EQ(panel.HScroller()->BoundsRect(), (TRect{0, 83, 200, 100}));
  ASSERT_EQ(panel.VScroller()->BoundsRect(), (TRect{140, 0, 200, 83}));
  EXPECT_EQ(panel.HScroller()->ArrowsWidth(), 17);
  // The bar is 60 thick but 83 long, so half the length, 41, is the smaller and wins.
  EXPECT_EQ(panel.VScroller()->ArrowsWidth(), 83 / 2);
}

// Any panel with a border claims the border's line, whatever its style.
TEST_F(VectorPanel, CoversItsBorderLineWhenOpaque) {
  stage.SetScale(2);
  const int line = panel.Metrics().ThinLineWidth;
  for (const TVectorPanelStyle style : {psDefault, psSober, psPaintBg}) {
    panel.SetStyle(style);
    EXPECT_EQ(panel.GetRect_Opacity(), panel.GetSizeRect().Inflated(line, line)) << int{style};
  }
  panel.SetBorderStyle(bsNone);
  EXPECT_EQ(panel.GetRect_Opacity(), panel.GetSizeRect());
  // An alpha under 256 lets the background through, so the panel no longer claims to cover
  // anything.
  panel.SetAlpha(200);
  EXPECT_EQ(panel.GetRect_Opacity(), TRect{});
}

TEST(VectorPanelArrow, ThickensWithTheLinesAndAsThePanelCloses) {
  TDispMetrics metrics;
  metrics.ThinLineWidthF = 2;
  TDIB bitmap;
  const TVectorPanelLook look;
  const auto arrow = [&](float collapse) {
    return VectorPanelPainter(
               bitmap, metrics, look,
               {.Rect = {0, 0, 200, 100}, .Caption = {-2, -2, 80, 27}, .Collapse = collapse})
        .CollapseArrowShape();
  };
  const TArrowShape open = arrow(0);
  EXPECT_EQ(open.X, 200 - 12);  // the caption's middle row is (-2 + 27) div 2
  EXPECT_EQ(open.Y, 12);
  EXPECT_FLOAT_EQ(open.Size, 0.9f * 12);
  EXPECT_FLOAT_EQ(open.Width, 2 * 4.0f / 3);
  EXPECT_FLOAT_EQ(open.Angle, std::numbers::pi_v<float> / 2);
  // The width is line × (4 + collapse) / 3: with a line of 2 that is 2.67 open, 3 halfway and 3.33
  // closed. Meanwhile the angle goes from a quarter turn to three quarters, so the arrow ends up
  // pointing the other way.
  EXPECT_FLOAT_EQ(arrow(0.5f).Width, 2 * 1.5f);
  EXPECT_FLOAT_EQ(arrow(1).Width, 2 * 5.0f / 3);
  EXPECT_FLOAT_EQ(arrow(1).Angle, 1.5f * std::numbers::pi_v<float>);
}

TEST_F(VectorPanel, TheContentFollowsTheScrollersWhateverMovesThem) {
  AddCaption();
  panel.SetHMax(400);
  panel.SetVMax(300);
  panel.SetHPos(60);
  // Far past the end, so it is held at 300 - 83 = 217; the caption takes nothing from that view.
  panel.SetVPos(1000);
  EXPECT_EQ(panel.VPos(), 217);
  panel.SetVPos(30);
  EXPECT_EQ(child.BoundsRect().TopLeft(), (TPoint{40, 10}));
  ExpectScreenIsFresh();
  panel.SetHPos(20);
  panel.SetVPos(5);
  ExpectScreenIsFresh();

  // The view becomes 407 - 17 = 390 wide, which leaves a range of 400 - 390 = 10 and pulls the
  // position back from 20. The child follows to 100 - 10 = 90.
  panel.SetWidth(407);
  EXPECT_EQ(panel.HPos(), 10);
  EXPECT_EQ(child.Left(), 90);
  // Without the column the full 407 holds the 400, so the horizontal position falls to 0 as well
  // and the child is back where it was placed.
  panel.SetVMax(-1);
  EXPECT_EQ(panel.VScroller(), nullptr);
  EXPECT_EQ(child.BoundsRect().TopLeft(), (TPoint{100, 40}));
}

TEST_F(VectorPanel, TheExtentCanFollowTheChildren) {
  AddOptions(sbAutoHMax);
  EXPECT_EQ(panel.HMax(), 140);
  child.SetLeft(300);
  panel.SetHPos(100);
  // The child's right edge, 300 + 40. The vertical extent has no such option here and stays unset.
  EXPECT_EQ(panel.HMax(), 340);
  EXPECT_EQ(panel.VMax(), -1);

  stage.SetScale(2);
  EXPECT_EQ(panel.HMax(), 680);
  EXPECT_EQ(child.Left(), 600);
  EXPECT_EQ(panel.HScroller()->BoundsRect(), (TRect{0, 166, 400, 200}));
  // With no child left there is nothing to measure, and the extent goes back to none.
  child.Free();
  EXPECT_EQ(panel.HMax(), -1);
}

TEST_F(VectorPanel, PansAndTakesTheWheel) {
  panel.SetHMax(400);
  panel.SetVMax(300);
  AddOptions(sbPan);
  MoveMouse(At(60, 60));
  PressMouse(mbMiddle);
  // The content goes with the mouse, 25 to the left and 10 up, so the positions rise by 25 and 10.
  MoveMouse(At(35, 50));
  EXPECT_EQ(panel.Cursor(), crSizeAll);
  ReleaseMouse(mbMiddle);
  // Moved after the button is up, which must not pan any further.
  MoveMouse(At(20, 20));
  EXPECT_EQ((TPoint{panel.HPos(), panel.VPos()}), (TPoint{25, 10}));
  EXPECT_EQ(panel.Cursor(), crDefault);

  panel.SetFocus();
  TurnWheel(-1);
  // One notch is worth 32, on top of the 10 panned.
  EXPECT_EQ(panel.VPos(), 42);
  // With Alt the same notch goes sideways: 25 + 32 = 57.
  panel.MouseWheel({ssAlt, -WHEEL_DELTA, {}});
  EXPECT_EQ(panel.HPos(), 57);
  ClickMouse(At(20, 70), mbX1);
  EXPECT_GE(panel.VPos(), 74);
  EXPECT_EQ(GetCaptureControl(), nullptr);
}

TEST_F(VectorPanel, EndlessPagesWrapRound) {
  AddOptions({sbPages, sbEndless});
  // Hiding the bar here checks that the wheel needs no visible scroller.
  panel.OnAdjustScroller = [](TComponent&, TNumBar& scroller) { scroller.Hide(); };
  panel.SetHMax(600);
  EXPECT_FALSE(panel.HScroller()->Visible());
  // A page is the view's width, 200, and the range is 600 - 200 = 400, so the third notch starts
  // again at 0.
  for (const int pos : {200, 400, 0}) {
    panel.MouseWheel({{}, -WHEEL_DELTA, {}});
    EXPECT_EQ(panel.HPos(), pos);
  }

  panel.SetHPos(400);
  // The range shrinks to 200. A position beyond it is held at the end; only turning pages wraps.
  panel.SetHMax(400);
  EXPECT_EQ(panel.HPos(), 200);
}

TEST_F(VectorPanel, GlidesAndSpringsBackEvenWithoutVisibleScrollers) {
  // Overrides the fixture's 0 for this test, and being a local it is undone before the fixture
  // goes.
  const ScopedValue smoothing(SmoothingFactor, 128);
  AddOptions(sbElastic);
  panel.SetScrollerSize(0);
  panel.SetVMax(300);
  panel.VScroller()->ChangePosition(500);
  // With smoothing on, the move has only begun when the call returns, so the position is still
  // short of the range's end, 300 - 100 = 200.
  EXPECT_LT(panel.VPos(), 200);
  FinishAnimations();
  EXPECT_EQ(panel.VPos(), 250);  // 200 + 300 / 8 × atan 4
  // Letting go ends the overshoot, and the content settles at 200.
  panel.VScroller()->Release();
  FinishAnimations();
  EXPECT_EQ(child.Top(), 40 - 200);
}

TEST_F(VectorPanel, CollapsesToItsCaptionAndComesBack) {
  AddCaption();
  auto& field = stage.PlaceIn<TVectorPanel>(panel, {0, 50, 20, 70});
  field.TabStop = true;
  field.SetFocus();
  panel.SetCursor(crCross);
  // The arrow's place: the caption's middle row is (-1 + 21) / 2 = 10, and the arrow lies as far
  // from the right edge, at 200 - 10 = 190.
  MoveMouse(At(190, 10));
  EXPECT_EQ(panel.Cursor(), crCollapse);

  panel.MouseDown({mbLeft, {}, {190, 10}});
  EXPECT_FALSE(field.Focused());
  // The first step is already taken when MouseDown returns. It covers about 22% of the 80 between
  // open and closed, which rounds to 17, so the height is 83.
  EXPECT_EQ(panel.Height(), 100 - Round(80 * (1 - std::pow(0.01, 16 / 300.0))));
  FinishAnimations();
  EXPECT_EQ(panel.Height(), 20);
  EXPECT_EQ(panel.CaptionRect(), (TRect{-1, -1, 201, 21}));
  // While closed the child sits 20 lower than its 40; opening has to undo exactly that.
  EXPECT_EQ(child.Top(), 60);
  ExpectScreenIsFresh();

  // Now a click on the caption away from the arrow does nothing, and the cursor there is the
  // panel's own again.
  AddOptions(sbCollapseArrowOnly);
  ClickMouse(At(60, 10));
  EXPECT_TRUE(panel.Collapsed());
  EXPECT_EQ(panel.Cursor(), crCross);
  // Replaces the options, so arrow-only is gone and the whole caption opens the panel.
  panel.SetScrollOptions(sbCollapsible);
  ClickMouse(At(80, 10));
  ExpectScreenIsFresh();
  EXPECT_EQ(panel.Height(), 100);
  EXPECT_EQ(child.Top(), 40);
  EXPECT_TRUE(field.Focused());
}

TEST_F(VectorPanel, KeepsItsCollapseThroughLoadingScalingAndAutoSize) {
  const ScopedValue still(FancyAnimations, 1);
  panel.Load([&] {
    // Collapsed before there is a caption height to collapse to; the order must not matter once
    // loading is over.
    panel.SetCollapsed(true);
    AddCaption();
  });
  EXPECT_EQ(panel.Height(), 20);
  stage.SetScale(2);
  EXPECT_EQ(panel.Height(), 40);
  panel.SetCollapsed(false);
  // The open height is remembered through the collapse and scaled with the rest: 100 × 2.
  EXPECT_EQ(panel.Height(), 200);
  EXPECT_EQ(child.Top(), 80);

  panel.SetAutoSize(true);
  // The height now comes from the child's bottom, (40 + 30) × 2 = 140, and it is this height, not
  // 200, that the next opening restores.
  EXPECT_EQ(panel.GetSizeRect(), (TRect{0, 0, 400, 140}));
  panel.SetCollapsed(true);
  EXPECT_EQ(panel.Height(), 40);
  panel.SetCollapsed(false);
  EXPECT_EQ(panel.Height(), 140);
}

TEST_F(VectorPanel, GlowsWhileItHasTheFocus) {
  panel.SetStyle(psSoberFocus);
  panel.SetFocus();
  // Two pixels left of the panel's edge at 20, where only the glow reaches.
  EXPECT_EQ(stage.RenderedAt(18, 70), ControlStage::kBackColor);  // until the first tick
  StepAnimations();
  EXPECT_NE(stage.RenderedAt(18, 70), ControlStage::kBackColor);
  EXPECT_NE(stage.RenderedAt(18, 70), clWhite);
  FinishAnimations();
  EXPECT_EQ(stage.ShownAt(18, 70), clWhite);
  stage.SetFocus();
  FinishAnimations();
  EXPECT_EQ(stage.ShownAt(18, 70), ControlStage::kBackColor);

  // Starts a new glow so that the panel is freed in the middle of it.
  panel.SetFocus();
  panel.Free();
  EXPECT_FALSE(IsAnimating());
}

// The focus that leaves a panel on its way out starts no glow.
TEST_F(VectorPanel, LosingTheFocusAsItGoesStartsNoGlow) {
  struct Watcher : TComponent {
    void Notification(TComponent&) override { Gone(); }
    std::function<void()> Gone;
  };
  Watcher watcher;
  // Both start as true, so the test also fails if the notification never comes.
  bool animating = true;
  bool focused = true;
  watcher.Gone = [&] {
    stage.SetFocus();
    focused = panel.Focused();
    animating = IsAnimating();
  };
  panel.SetStyle(psSoberFocus);
  panel.SetFocus();
  // The glow of gaining the focus must be over, or it would be taken for a new one below.
  FinishAnimations();
  panel.FreeNotification(watcher);
  panel.Free();
  EXPECT_FALSE(focused);
  EXPECT_FALSE(animating);
}

// A border that stays as it was asks for no repaint; a new one renews the outside rectangle.
TEST_F(VectorPanel, ABorderWidthThatStaysRepaintsNothing) {
  // Clears what is still waiting to be painted, so that the pending area holds just what follows.
  Settle();
  panel.SetStyle(psSober);
  panel.SetBorderStyle(bsSingle);
  EXPECT_EQ(stage.PendingArea(), TRect{});
  panel.SetBorderStyle(bsDouble);
  EXPECT_EQ(panel.GetRect_Outside(), (TRect{-2, -2, 202, 102}));
  // The outside rectangle in stage coordinates: 20 - 2 = 18 up to 220 + 2 and 120 + 2.
  EXPECT_EQ(stage.PendingArea(), (TRect{18, 18, 222, 122}));
}

// The metrics come with the parent, unannounced: a panel made at one line width and sized on a
// denser parent draws its border in that parent's line, all of it inside what it covers.
TEST(VectorPanelBorder, TakesTheLineOfTheParentItIsSizedOn) {
  ControlStage stage(300, 200);
  stage.SetScale(4);  // where the thin line is two pixels wide
  auto& panel = stage.Add<TVectorPanel>();
  panel.SetColor(TColor{0x806040});
  panel.SetStyle(psSober);
  panel.SetParent(&stage);
  panel.SetBoundsRect(TRect::Sized(20, 20, 200, 100));
  EXPECT_EQ(panel.GetRect_Outside(), (TRect{-2, -2, 202, 102}));
  const auto picture = stage.Render();
  const TColor border = ColorAt(*picture, 19, 70);
  EXPECT_NE(border, ControlStage::kBackColor);
  EXPECT_EQ(ColorAt(*picture, 18, 70), border);
}

// A tab that moves up over the border changes what the panel covers.
TEST_F(VectorPanel, ANewCaptionTopMakesThePaintListStale) {
  // A list has to exist and be valid before it can be seen to go stale.
  EnsurePaintList(stage);
  const PaintListLock lock(stage);
  panel.SetCaptionHeight(20);
  EXPECT_FALSE(PaintListOf(stage)->Valid);
}

// Loading leaves the font as it was made, and one rescale is one resize.
TEST_F(VectorPanel, LoadsWithItsOwnFontAndRescalesInOneResize) {
  const float height = panel.QuickFont().Height();
  panel.Load([&] { panel.SetParentFont(false); });
  EXPECT_EQ(panel.QuickFont().Height(), height);

  int resizes = 0;
  panel.OnResize = [&](TComponent&) { ++resizes; };
  stage.SetScale(2);
  EXPECT_EQ(resizes, 1);
}

// Children that stay put leave the positions to the panel's own painting: a rescale scales them,
// in the scrollers too, which would otherwise hand back the old ones.
TEST_F(VectorPanel, ARescaleScalesThePositionsOfContentThatStaysPut) {
  // Drops the default options, without which the children no longer move with the scrollers.
  panel.SetScrollOptions({});
  panel.SetHMax(400);
  panel.SetVMax(300);
  panel.SetHPos(60);
  panel.SetVPos(30);
  stage.SetScale(2);
  EXPECT_EQ((TPoint{panel.HPos(), panel.VPos()}), (TPoint{120, 60}));
  EXPECT_EQ(
      (TPoint{panel.HScroller()->GetShownIntPosition(), panel.VScroller()->GetShownIntPosition()}),
      (TPoint{120, 60}));
}

TEST_F(VectorPanel, CanLeaveTheFocusAndTheKeysToItsParent) {
  struct KeyTaker : TVectorPanel {
    // Claims A with a nonzero result and leaves B at zero, so B alone goes on to the panel's own
    // handler.
    void WndProc(TMessage& message) override {
      if (message.Msg != CN_KEYDOWN) return TVectorPanel::WndProc(message);
      message.Result = message.WParam == 'A';
    }
  };
  panel.SetParent(&stage.Place<KeyTaker>(stage.GetSizeRect()));
  AddOptions(sbForwardKeys);
  panel.SetFocus();
  EXPECT_FALSE(panel.Focused());

  std::vector<int> keys;
  panel.OnKeyDown = [&](TControl&, TKeyEvent& event) { keys.push_back(event.Key); };
  panel.Perform(WM_KEYDOWN, 'A');
  panel.Perform(WM_KEYDOWN, 'B');
  EXPECT_EQ(keys, std::vector<int>{'B'});
}

TEST_F(VectorPanel, TakesColoursAndSizingFromItsForm) {
  child.SetParentColor(true);
  panel.SetAlpha(128);
  EXPECT_TRUE(panel.Transparent());
  panel.SetScrollOptions(sbParentAlphaAlt);
  // The colour channels are scaled along with the alpha: 0x80, 0x60 and 0x40 become 0x60, 0x48 and
  // 0x30.
  EXPECT_EQ(panel.GetBackColor(), TColor{0xBF604830});  // three quarters
  AddOptions(sbParentAlpha);
  // With both options set the plain one decides, and the child inherits halves: 0x40, 0x30 and
  // 0x20.
  EXPECT_EQ(child.Color(), TColor{0x7F403020});
  panel.SetAlpha(256);
  EXPECT_FALSE(panel.Transparent());

  panel.SetScrollOptions(sbFormSizer);
  // Both points lie in the 17-pixel square at the corner, but just one of the clicks may start a
  // sizing.
  ClickMouse(At(183, 95));
  ClickMouse(At(190, 90));
  EXPECT_EQ(stage.Sizings, 1);

  panel.Hide();
  panel.SetShowDisabled(true);
  EXPECT_EQ(panel.GetBackColor(), ControlStage::kBackColor.Opaque());
}

}  // namespace
}  // namespace tidewell
