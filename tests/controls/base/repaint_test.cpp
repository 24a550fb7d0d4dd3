// What a change asks to have repainted, and what the screen then shows.

#include <gtest/gtest.h>

#include "controls/base/invalidation.h"
#include "controls/base/scrolling.h"
#include "support/gdi_objects.h"
#include "swatches.h"

namespace tidewell {
namespace {

// The stage is really on the screen here, so invalid areas build up in the system and are painted
// from messages, as in a running program.
class Repaint : public testing::Test {
 protected:
  Repaint() { stage.ShowOnScreen(); }

  // The screen must show just what painting everything anew would.
  testing::AssertionResult ScreenIsUpToDate() {
    // Lets the waiting repaints happen first; what still differs after that was never asked to be
    // repainted.
    Settle();
    TDIB screen(stage.Width(), stage.Height(), 32, Storage::Section);
    const HWND top = GetAncestor(stage.Handle(), GA_ROOT);
    const HDC dc = GetDCEx(top, nullptr, DCX_CACHE);
    BitBlt(screen.GetDC(), 0, 0, stage.Width(), stage.Height(), dc, 0, 0, SRCCOPY);
    ReleaseDC(top, dc);
    // Rendered only after the screen has been copied, so this painting cannot touch up the picture
    // it is compared with.
    const auto fresh = stage.Render();
    for (int y = 0; y < stage.Height(); ++y) {
      for (int x = 0; x < stage.Width(); ++x) {
        if (ColorAt(screen, x, y) != ColorAt(*fresh, x, y)) {
          return testing::AssertionFailure() << "stale at " << x << ", " << y;
        }
      }
    }
    return testing::AssertionSuccess();
  }

  // What the window holds now, before anything waiting is repainted.
  TColor HeldAt(int x, int y) {
    const HWND top = GetAncestor(stage.Handle(), GA_ROOT);
    const HDC dc = GetDCEx(top, nullptr, DCX_CACHE);
    const COLORREF pixel = GetPixel(dc, x, y);
    ReleaseDC(top, dc);
    return TColor{pixel};
  }

  ControlStage stage;
};

TEST_F(Repaint, TouchesOnlyWhatShowsOfTheControl) {
  auto& window = stage.Place<SwatchWindow>({20, 20, 120, 100}, kBlue);
  // On the stage this lies at 52 to 58, wholly beneath the two swatches placed after it.
  auto& hidden = stage.PlaceIn<Swatch>(window, {32, 32, 38, 38});
  auto& swatch = stage.PlaceIn<Swatch>(window, {10, 10, 40, 40});
  auto& corner = stage.PlaceIn<Swatch>(window, {30, 30, 50, 50});
  Settle();
  window.Paints = swatch.Paints = corner.Paints = 0;

  hidden.Invalidate();
  // In stage coordinates this is 55 to 60, which the corner swatch covers, so like the hidden
  // control it leaves nothing to repaint.
  InvalidateGraphicRect(swatch, {25, 25, 30, 30});
  EXPECT_EQ(stage.PendingArea(), TRect{});

  swatch.SetColor(kGreen);
  // Only an L shape of the swatch is visible, but its bounding box is still the full 30 to 60.
  EXPECT_EQ(stage.PendingArea(), (TRect{30, 30, 60, 60}));
  Settle();
  EXPECT_EQ(stage.ShownAt(30, 30), kGreen);
  EXPECT_EQ(stage.ShownAt(55, 55), kRed);
  EXPECT_EQ(swatch.Paints, 1);
  // The corner swatch overlaps that box yet is not repainted, so the area asked for must be the
  // visible shape and not its box.
  EXPECT_EQ(corner.Paints + window.Paints, 0);
  EXPECT_FALSE(IsAnimating());

  // While the list is locked, what covers the control is not taken into account, and its whole
  // rectangle is asked for.
  const PaintListLock lock(stage);
  hidden.Invalidate();
  EXPECT_EQ(stage.PendingArea(), (TRect{52, 52, 58, 58}));
}

TEST_F(Repaint, KeepsTheScreenRightThroughEveryChangeOfTheTree) {
  auto& window = stage.Place<SwatchWindow>({20, 20, 80, 80}, kBlue);
  auto& other = stage.Place<SwatchWindow>({60, 60, 120, 110}, clWhite);
  auto& inner = stage.PlaceIn<SwatchWindow>(window, {30, 5, 50, 25}, clBlack);
  auto& child = stage.PlaceIn<Swatch>(window, {5, 5, 20, 20}, kGreen);
  auto& loose = stage.Place<Swatch>({130, 10, 150, 30}, kRed);
  // The changes build on each other, so their order matters. The child, for one, moves to the
  // other window before its first parent is destroyed.
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"overhang",
       [&] { loose.Overhang = window.Overhang = 3, stage.Realign(), stage.Invalidate(); }},
      {"move", [&] { loose.SetLeft(160); }},
      // Even an opaque window without overhang is repainted in its new place: its own WM_PAINT
      // paints nothing, so the system's exposure of it there would go unpainted.
      {"move window", [&] { window.SetLeft(10); }},
      {"grow window", [&] { other.SetWidth(100); }},
      {"shrink window", [&] { other.SetHeight(30); }},
      {"move nested window", [&] { inner.SetTop(20); }},
      {"raise window", [&] { window.BringToFront(); }},
      {"fade window", [&] { SetPaintAlpha(window, 100); }},
      {"move faded window", [&] { window.SetTop(25); }},
      {"recolour nested window", [&] { inner.SetColor(kRed); }},
      {"hide window", [&] { window.Hide(); }},
      {"show window", [&] { window.Show(); }},
      {"hide", [&] { child.Hide(); }},
      {"show", [&] { child.Show(); }},
      {"change parent", [&] { child.SetParent(&other); }},
      {"destroy", [&] { loose.Free(); }},
      {"destroy window", [&] { window.Free(); }},
      {"rescale", [&] { stage.SetScale(1.5); }},
  };
  for (const auto& [name, change] : changes) {
    change();
    // Checked after every single step, since a later repaint could cover up an area that an
    // earlier change forgot.
    EXPECT_TRUE(ScreenIsUpToDate()) << name;
  }
}

// The new place is asked for once the control has laid itself out there.
TEST_F(Repaint, AMovedControlIsRepaintedWhereItNowReaches) {
  struct Reaching : Swatch {
    TRect GetRect_Outside() const override { return HotRect; }
  };
  auto& reaching = stage.Place<Reaching>({20, 20, 40, 40});
  reaching.SetMargins({5, 5, 5, 5});
  reaching.SetHotMargins(true);
  Settle();
  reaching.SetBounds(30, 20, 40, 20);
  // The old reach was 15 to 45 both ways, and the new one is 25 to 75 across and 15 to 45 down;
  // this is the two together. With the hot rect of the old width the right edge would be only 30 +
  // 25 = 55.
  EXPECT_EQ(stage.PendingArea(), (TRect{15, 15, 75, 45}));
}

TEST_F(Repaint, LeaksNoGdiObjects) {
  auto& window = stage.Place<SwatchWindow>({20, 20, 80, 80}, kBlue);
  auto& swatch = stage.PlaceIn<Swatch>(window, {5, 5, 20, 20});
  window.ChangeQuickFlags(qfPerClipRect);
  // Fading together with painting per clip rectangle exercises more of the buffers and regions
  // that could be leaked.
  SetPaintAlpha(window, 100);
  const auto wiggle = [&] {
    // Ends at the position it started from, so every round does the same work.
    for (const int left : {6, 5}) {
      swatch.SetLeft(left);
      window.Repaint();
    }
  };
  Settle();
  // One round before counting, so that objects made once and then kept are not mistaken for leaks.
  wiggle();
  const int before = CountGdiObjects();
  for (int round = 0; round < 20; ++round) wiggle();
  EXPECT_EQ(CountGdiObjects(), before);
}

TEST_F(Repaint, TheRootKeepsOffAWindowThatPaintsItself) {
  auto& window = stage.Place<SwatchWindow>({20, 20, 100, 100}, kBlue);
  auto& own = stage.PlaceIn<SwatchWindow>(window, {10, 10, 40, 40}, kGreen);
  SetOwnPaintBuffer(own, true);
  own.Invalidate();
  Settle();
  InvalidateQuickWindowRect(window, kEverywhere);
  // Only the stage is redrawn and its children are not, so a green pixel painted over by the root
  // would stay wrong and be noticed.
  RedrawWindow(stage.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN);
  EXPECT_EQ(stage.ShownAt(35, 35), kGreen);
  EXPECT_EQ(stage.ShownAt(25, 25), kBlue);

  SetOwnPaintBuffer(own, false);
  EnsurePaintList(stage);
  // With no window left that paints itself, the list has nothing more to keep clear of.
  EXPECT_FALSE(PaintListOf(stage)->BaseClip);

  // Now that the root paints it, its own WM_PAINT has nothing to do.
  Settle();
  own.Paints = 0;
  InvalidateRect(own.Handle(), nullptr, FALSE);
  UpdateWindow(own.Handle());
  EXPECT_EQ(own.Paints, 0);
  // The window must still mark its area as valid although it paints nothing, or the system would
  // go on sending WM_PAINT.
  EXPECT_FALSE(GetUpdateRect(own.Handle(), nullptr, FALSE));
}

TEST_F(Repaint, ScrollingMovesPixelsChildrenAndWhatWasPending) {
  auto& window = stage.Place<SwatchWindow>({20, 20, 120, 100}, kBlue);
  auto& swatch = stage.PlaceIn<Swatch>(window, {10, 30, 20, 40}, kRed);
  auto& nested = stage.PlaceIn<SwatchWindow>(window, {30, 30, 40, 40}, kGreen);
  auto& fixed = stage.PlaceIn<Swatch>(window, {90, 0, 100, 80}, clWhite);
  fixed.SetNoScroll(true);
  // The fixed swatch reaches to 100 but does not scroll, so it is left out and the extent ends at
  // 40.
  EXPECT_EQ(GetChildExtent(window, ExtentFloor::Origin), (TRect{10, 30, 40, 40}));
  Settle();
  const auto scroll = [&](Flags<ScrollFlag> flags) {
    // Moves the pixels first and then the controls to match. Two are moved, the swatch and the
    // nested window, but not the fixed one.
    ScrollQuickWindow(window, {0, 0, 90, 80}, 0, -7, flags);
    EXPECT_EQ(ScrollChildControls(window, 0, -7, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE), 2);
  };

  scroll({});
  // Seven pixels up uncovers a strip of seven at the bottom of the scrolled area, 93 to 100 on the
  // stage; the rest is reused.
  EXPECT_EQ(stage.PendingArea(), (TRect{20, 93, 110, 100}));
  EXPECT_TRUE(ScreenIsUpToDate());

  swatch.SetColor(clBlack);
  // The swatch's repaint is still waiting at its old place, so it has to travel along with the
  // pixels or the old red would stay.
  scroll(ScrollFlag::KeepPending);
  EXPECT_TRUE(ScreenIsUpToDate());

  scroll(ScrollFlag::Repaint);
  EXPECT_EQ(stage.PendingArea(), (TRect{20, 20, 110, 100}));
  // All of it waits for a repaint already, so keeping what is pending moves no pixel.
  EXPECT_EQ(HeldAt(35, 40), clBlack);
  ScrollQuickWindow(window, {0, 0, 90, 80}, 0, -7, ScrollFlag::KeepPending);
  EXPECT_EQ(HeldAt(35, 40), clBlack);
  EXPECT_EQ(stage.PendingArea(), (TRect{20, 20, 110, 100}));
  EXPECT_TRUE(ScreenIsUpToDate());
  // Three calls of the lambda have moved it, 30 - 21 = 9; the fourth scroll concerned pixels only.
  EXPECT_EQ(swatch.Top(), 9);

  // A window of another kind is repainted by its root, at its place there.
  auto& plain = stage.Place<TWinControl>(TRect{130, 20, 170, 60});
  Settle();
  ScrollQuickWindow(plain, {5, 5, 25, 15}, 0, -7, {ScrollFlag::Repaint, ScrollFlag::Unclipped});
  EXPECT_EQ(stage.PendingArea(), (TRect{135, 25, 155, 35}));
  EXPECT_EQ(nested.ClientOrigin(), window.ClientToScreen({30, 9}));
  EXPECT_EQ(fixed.Top(), 0);
}

}  // namespace
}  // namespace tidewell
