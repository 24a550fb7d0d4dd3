/*
 * Paints small trees of solid-coloured swatches and checks the resulting pixels, the order and
 * number of Paint() calls, and the state left behind. Many tests build the tree on a ControlStage
 * and read pixels through RenderedAt() or Render(); others hand in a bitmap of their own or show a
 * window on the screen. A swatch fills far beyond its bounds unless a Painter replaces the fill,
 * so two pixels on either side of an edge show where the clip ended. Child rectangles are relative
 * to the parent, and right and bottom edges are exclusive.
 */
#include "controls/base/painting.h"

#include <gtest/gtest.h>

#include "controls/base/invalidation.h"
#include "swatches.h"

namespace tidewell {
namespace {

// The tolerance of one per channel leaves room for rounding: 255 mixed with 0 gives 127 here, and
// 126 to 128 pass.
void ExpectHalfway(TColor mixed, TColor a, TColor b) {
  EXPECT_NEAR(mixed.Red(), (a.Red() + b.Red()) / 2, 1);
  EXPECT_NEAR(mixed.Green(), (a.Green() + b.Green()) / 2, 1);
  EXPECT_NEAR(mixed.Blue(), (a.Blue() + b.Blue()) / 2, 1);
}

// A window sent WM_PAINT with a bitmap paints itself and its children into that bitmap's clip.
TEST(Painting, AWindowSentABitmapPaintsIntoIt) {
  ControlStage stage;
  auto& window = stage.Place<SwatchWindow>({0, 0, 40, 30}, kBlue);
  auto& child = stage.PlaceIn<Swatch>(window, {10, 10, 20, 20}, kRed);
  TDIB bitmap(40, 30, 32, Storage::Section);
  bitmap.FillRectAlpha({0, 0, 40, 30}, ToPixel(kGreen).Opaque());
  // The clip stops ten pixels short of the window's right edge, so x = 29 must turn blue while x =
  // 30 keeps the green laid down beforehand.
  bitmap.SetClip({0, 0, 30, 30});
  child.SetNoFlicker(true);
  std::vector<const TDIB*> lent;  // what each Paint() is given to draw into
  const auto fill = [&lent](TQuickControlCanvasEx& canvas, TColor color) {
    return [&lent, &canvas, color] {
      lent.push_back(canvas.Bitmap());
      if (canvas.Bitmap())
        canvas.Bitmap()->FillRectAlpha({-99, -99, 99, 99}, ToPixel(color).Opaque());
    };
  };
  window.Painter = fill(window.Canvas(), kBlue);
  child.Painter = fill(child.Canvas(), kRed);

  window.Perform(WM_PAINT, reinterpret_cast<WPARAM>(bitmap.GetDC()),
                 reinterpret_cast<LPARAM>(&bitmap));
  // Addresses are compared, not contents: both controls must draw straight into the bitmap that
  // was sent, even the child, whose NoFlicker setting might otherwise call for a buffer of its
  // own.
  EXPECT_EQ(lent, (std::vector<const TDIB*>{&bitmap, &bitmap}));
  EXPECT_EQ(ColorAt(bitmap, 15, 15), kRed);
  EXPECT_EQ(ColorAt(bitmap, 5, 5), kBlue);
  EXPECT_EQ(ColorAt(bitmap, 29, 5), kBlue);
  EXPECT_EQ(ColorAt(bitmap, 30, 5), kGreen);
}

TEST(Painting, FollowsTheOrderWithWindowsOnTop) {
  ControlStage stage;
  // Placed first, yet expected above both graphic controls: at x = 30 it overlaps the green
  // swatch, which was placed later, and still shows blue.
  stage.Place<SwatchWindow>({30, 0, 60, 20}, kBlue);
  auto& red = stage.Place<Swatch>({0, 0, 20, 20}, kRed);
  auto& green = stage.Place<Swatch>({10, 0, 40, 20}, kGreen);
  EXPECT_EQ(stage.RenderedAt(9, 5), kRed);
  EXPECT_EQ(stage.RenderedAt(10, 5), kGreen);
  EXPECT_EQ(stage.RenderedAt(30, 5), kBlue);
  EXPECT_EQ(stage.RenderedAt(60, 5), kBack);

  red.BringToFront();
  EXPECT_EQ(stage.RenderedAt(10, 5), kRed);
  red.Hide();
  // With red hidden, green is the only swatch left at x = 10, so the background can show there
  // only if the flag keeps green from painting.
  green.ChangeQuickFlags(qfNoSelfPaint);
  EXPECT_EQ(stage.RenderedAt(10, 5), kBack);
}

TEST(Painting, OverhangReachesBeyondTheBoundsButNotBeyondTheParent) {
  ControlStage stage;
  auto& window = stage.Place<SwatchWindow>({50, 50, 100, 100}, kBlue);
  window.Overhang = 2;
  // On the stage the child spans 52 to 62 and with its overhang 47 to 67. On the right all five
  // extra pixels show, but on the left it is cut at the window's edge at 50. The blue at 48 is the
  // window's own overhang, which ends there.
  stage.PlaceIn<Swatch>(window, {2, 10, 12, 20}, kRed).Overhang = 5;
  const auto picture = stage.Render();
  EXPECT_EQ(ColorAt(*picture, 66, 60), kRed);
  EXPECT_EQ(ColorAt(*picture, 67, 60), kBlue);
  EXPECT_EQ(ColorAt(*picture, 50, 60), kRed);
  EXPECT_EQ(ColorAt(*picture, 48, 60), kBlue);
  EXPECT_EQ(ColorAt(*picture, 47, 60), kBack);
}

TEST(Painting, ACoveredControlIsPaintedOnlyOnceItCanBeSeen) {
  ControlStage stage;
  auto& under = stage.Place<Swatch>({10, 10, 20, 20}, kRed);
  auto& cover = stage.Place<Swatch>({0, 0, 30, 30}, kBlue);
  stage.Render();
  EXPECT_EQ(under.Paints, 0);

  // Once the cover is translucent it no longer hides what is below, so the swatch underneath has
  // to be painted as well.
  SetPaintAlpha(cover, 128);
  ExpectHalfway(stage.RenderedAt(15, 15), kRed, kBlue);
  SetPaintAlpha(cover, 0);
  EXPECT_EQ(stage.RenderedAt(15, 15), kRed);
  // One paint comes from the first Render() and one from the rendering at alpha 128; at alpha 0
  // the cover is not painted at all.
  EXPECT_EQ(cover.Paints, 2);

  // Shown again, it is listed anew, as it is on becoming opaque.
  for (const int alpha : {64, 256}) {
    stage.Render();
    ASSERT_TRUE(PaintListOf(stage)->Valid);
    // The cover goes from 0 to 64 in the first round and from 64 to 256 in the second. Render()
    // has just made the list valid, so it can only be the new alpha that invalidates it.
    SetPaintAlpha(cover, alpha);
    EXPECT_FALSE(PaintListOf(stage)->Valid) << alpha;
  }
  stage.Render();
  cover.SetTransparent(true);
  // A painter that draws nothing leaves the pixel to whatever is below, which shows that a
  // transparent control does not count as cover even at full alpha.
  cover.Painter = [] {};
  EXPECT_EQ(stage.RenderedAt(15, 15), kRed);
}

TEST(Painting, ATranslucentWindowIsMixedInOnceWithItsChildren) {
  ControlStage stage;
  stage.Place<Swatch>({0, 0, 100, 100}, kRed);
  auto& window = stage.Place<SwatchWindow>({20, 20, 80, 80}, kBlue);
  window.ChangeQuickFlags(qfPerClipRect);
  stage.PlaceIn<Swatch>(window, {10, 10, 20, 20}, kGreen);
  SetPaintAlpha(window, 128);
  ExpectHalfway(stage.RenderedAt(25, 25), kRed, kBlue);
  // Were window and child mixed in one after the other, this pixel would be half green, a quarter
  // red and a quarter blue. Plain red and green prove that the two are put together first and
  // faded as one.
  ExpectHalfway(stage.RenderedAt(35, 35), kRed, kGreen);
}

TEST(Painting, AnOverlayComesAfterTheChildren) {
  ControlStage stage;
  auto& window = stage.Place<SwatchWindow>({10, 10, 60, 60});
  window.ChangeQuickFlags(qfOverlay);
  auto& child = stage.PlaceIn<Swatch>(window, {0, 0, 10, 10});
  std::string order;
  // The window is painted twice, and only PaintingOverlay tells its painter which pass it is in: b
  // for the body, o for the overlay.
  window.Painter = [&] { order += window.Canvas().PaintingOverlay ? 'o' : 'b'; };
  child.Painter = [&] { order += 'c'; };
  stage.Render();
  EXPECT_EQ(order, "bco");
  // The flag and the bitmap are lent for the length of the painting only, so neither may linger on
  // the canvas.
  EXPECT_FALSE(window.Canvas().PaintingOverlay);
  EXPECT_EQ(window.Canvas().Bitmap(), nullptr);
}

TEST(Painting, PerClipRectCoversExactlyTheVisibleArea) {
  ControlStage stage;
  auto& ragged = stage.Place<Swatch>({10, 10, 40, 40});
  ragged.ChangeQuickFlags(qfPerClipRect);
  stage.Place<Swatch>({30, 30, 50, 50});
  std::vector<TRect> clips;
  ragged.Painter = [&] { clips.push_back(ragged.Canvas().Bitmap()->GetClipRect()); };
  stage.Render();
  // The later swatch covers the lower right corner, from 20 to 30 in the ragged one's own
  // coordinates. What is left is a full-width strip above and a narrower one beside the corner,
  // with one Paint() for each.
  EXPECT_EQ(clips, (std::vector<TRect>{{0, 0, 30, 20}, {0, 20, 20, 30}}));
}

TEST(Painting, GdiSharesTheControlsOriginAndClip) {
  ControlStage stage;
  auto& swatch = stage.Place<Swatch>({10, 10, 20, 20});
  swatch.SetTransparent(true);
  // The fill starts at 5, 5 of the control, which is 15, 15 on the stage, and runs far past the
  // control's edge at 20, where the clip must stop it.
  swatch.Painter = [&] { swatch.Canvas().FillRect({5, 5, 100, 100}, kGreen); };
  EXPECT_EQ(stage.RenderedAt(14, 15), kBack);
  EXPECT_EQ(stage.RenderedAt(15, 15), kGreen);
  EXPECT_EQ(stage.RenderedAt(20, 15), kBack);
  // What is drawn through the canvas has to be faded too, just like pixels written to the bitmap.
  SetPaintAlpha(swatch, 128);
  ExpectHalfway(stage.RenderedAt(15, 15), kBack, kGreen);
  swatch.ChangeQuickFlags(qfNoCanvasDC);
  EXPECT_EQ(stage.RenderedAt(15, 15), kBack);
}

TEST(Painting, IntoABitmapPlacesTheControlAndLeavesTheBitmapAsItWas) {
  ControlStage stage;
  auto& window = stage.Place<SwatchWindow>({20, 20, 80, 80}, kBlue);
  auto& swatch = stage.PlaceIn<Swatch>(window, {10, 10, 20, 20}, kRed);
  TDIB bitmap(40, 40, 32, Storage::MemoryOnly);
  bitmap.FillRectAlpha(bitmap.GetBounds(), ToPixel(kGreen).Opaque());
  // A shifted origin and a narrowed clip give the calls below something to disturb; both are
  // compared at the end.
  bitmap.OffsetOrigin(1, 1);
  bitmap.SetClip({0, 0, 30, 30});

  PaintControlTo(swatch, bitmap, 5, 5);
  EXPECT_EQ(ColorAt(bitmap, 4, 5), kGreen);
  EXPECT_EQ(ColorAt(bitmap, 5, 5), kRed);
  EXPECT_FALSE(swatch.ControlState.Has(csPaintCopy));

  // Unlike the call above, this one also paints what lies behind the swatch. The swatch sits at
  // 10, 10 in its window, so placing it at 15 puts the window's corner at 5 and leaves the stage's
  // background at 4. The green at 30 lies outside the clip.
  PaintControlToDIB(swatch, bitmap, 15, 15);
  EXPECT_EQ(ColorAt(bitmap, 4, 5), kBack);
  EXPECT_EQ(ColorAt(bitmap, 5, 5), kBlue);
  EXPECT_EQ(ColorAt(bitmap, 15, 15), kRed);
  EXPECT_EQ(ColorAt(bitmap, 30, 15), kGreen);
  EXPECT_EQ(bitmap.Origin(), (TPoint{1, 1}));
  EXPECT_EQ(bitmap.GetClipRect(), (TRect{0, 0, 30, 30}));
}

TEST(Painting, SurvivesAPainterThatDestroysControlsOrThrows) {
  ControlStage stage;
  auto& window = stage.Place<SwatchWindow>({0, 0, 50, 50});
  // The painter destroys its own parent, and itself with it, in the middle of the painting.
  // Paint() calls a copy of Painter, so the closure outlives the swatch that held it.
  stage.PlaceIn<Swatch>(window, {0, 0, 10, 10}).Painter = [&] { window.Free(); };
  stage.PlaceIn<Swatch>(window, {10, 0, 20, 10});
  stage.Render();
  EXPECT_EQ(stage.RenderedAt(5, 5), kBack);

  auto& faulty = stage.Place<Swatch>({10, 10, 20, 20});
  faulty.Painter = [] { throw std::runtime_error("paint"); };
  TDIB bitmap(40, 40, 32, Storage::Section);
  // The exception must reach the caller, but only after the bitmap's origin, the canvas and the
  // paint list have been put back in order.
  EXPECT_THROW(PaintControlToDIB(stage, bitmap, 0, 0), std::runtime_error);
  EXPECT_EQ(bitmap.Origin(), TPoint{});
  EXPECT_EQ(faulty.Canvas().Bitmap(), nullptr);
  EXPECT_TRUE(IsPaintListReady(stage));
}

TEST(Painting, WithoutAPaintRootEachControlBuffersItself) {
  HostWindow host;
  TWinControl plain;
  // A plain TWinControl offers no paint list, so the controls on it have to paint themselves from
  // their own messages.
  plain.SetColor(kBack);
  plain.SetBounds(0, 0, 100, 100);
  ControlStage::PlaceIn<Swatch>(plain, {0, 0, 10, 10}, kRed);
  ControlStage::PlaceIn<Swatch>(plain, {10, 0, 20, 10}, kGreen).SetNoFlicker(true);
  auto& window = ControlStage::PlaceIn<SwatchWindow>(plain, {0, 50, 50, 100}, kBlue);
  auto& glass = ControlStage::PlaceIn<Swatch>(window, {10, 10, 20, 20});
  glass.ChangeQuickFlags({qfNoFlicker, qfTransparent});
  // A single pixel at the corner: the window begins at 0, 50 and the glass at 10, 10 in it, so red
  // appears at 10, 60 and the window's blue right beside it.
  glass.Painter = [&] { glass.Canvas().SetPixel(0, 0, kRed); };
  window.ControlState.Set(csPaintCopy);  // passes over its paint list
  plain.SetParentWindow(host.Handle());
  Settle();

  const auto shownAt = [&](int x, int y) { return ScreenPixel(plain.ClientToScreen({x, y})); };
  EXPECT_EQ(shownAt(9, 5), kRed);
  EXPECT_EQ(shownAt(10, 5), kGreen);
  EXPECT_EQ(shownAt(20, 5), kBack);
  EXPECT_EQ(shownAt(10, 60), kRed);
  EXPECT_EQ(shownAt(11, 60), kBlue);

  const BorrowedDC dc(window.Handle());
  // Shifts the drawing by 30 pixels each way, so the glass lands at 30, 80 of the plain control
  // instead of its own place.
  SetWindowOrgEx(dc.get(), -30, -30, nullptr);
  // The new colour tells fresh pixels from old ones. The transparent glass brings its parent's
  // background along in green for its ten pixels, while x = 40 still holds the blue from before.
  window.SetColor(kGreen);
  glass.Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc.get()));
  EXPECT_EQ(shownAt(30, 80), kRed);
  EXPECT_EQ(shownAt(31, 80), kGreen);
  EXPECT_EQ(shownAt(40, 80), kBlue);
}

}  // namespace
}  // namespace tidewell
