// The nine-slice tiling, and the control and the form that are papered with it.

#include "core/base/color.h"
#include "form_testing.h"
#include "support/gdi_objects.h"
#include "windows/forms/bitmap_form.h"

namespace tidewell {
namespace {

// Each pixel of the paper tells where it came from.
TColor PaperAt(int x, int y) { return TColor::FromChannels(x, y, 1); }

void MakePaper(TDIBmp& paper, int width = 100, int height = 60) {
  paper.Recreate(width, height, 32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) paper.SetPixel(x, y, ToPixel(PaperAt(x, y)).Opaque());
  }
}

class Wallpaper : public testing::Test {
 protected:
  Wallpaper() {
    SetOwnPaintBuffer(control, true);
    control.SetColor(kGreen);
    control.SetBounds(0, 0, 250, 130);
    control.SetBorder(AllSides(10));
    MakePaper(control.WallPaper());
  }

  TWPControl control;
};

TEST_F(Wallpaper, RepeatsTheCentreAndEndsWithTheOuterSlices) {
  const std::pair<int, int> columns[] = {{0, 0},    {89, 89},  {90, 10},  {169, 89},
                                         {170, 10}, {239, 79}, {240, 90}, {249, 99}};
  const std::pair<int, int> rows[] = {{0, 0}, {49, 49}, {50, 10}, {119, 39}, {120, 50}, {129, 59}};
  const auto picture = Render(control);
  for (const auto& [x, sourceX] : columns) {
    for (const auto& [y, sourceY] : rows) {
      EXPECT_EQ(ColorAt(*picture, x, y), PaperAt(sourceX, sourceY)) << x << ' ' << y;
    }
  }

  control.SetBounds(0, 0, 30, 6);  // lower than the bottom slice
  EXPECT_EQ(ColorAt(*Render(control), 20, 5), PaperAt(90, 59));
}

TEST_F(Wallpaper, AnEmptyCentreLeavesTheColourBetweenTheSlices) {
  for (const TMargins border : {TMargins{50, 30, 50, 30}, TMargins{80, 50, 50, 30}}) {
    control.SetBorder(border);
    const auto picture = Render(control);
    EXPECT_EQ(ColorAt(*picture, 49, 29), PaperAt(49, 29));
    EXPECT_EQ(ColorAt(*picture, 125, 65), kGreen);
    EXPECT_EQ(ColorAt(*picture, 200, 100), PaperAt(50, 30));
  }
}

TEST_F(Wallpaper, WithoutPaperTheColourIsMixedInAndAHandlerReplacesBoth) {
  control.SetWallPaper(nullptr);
  const auto overRed = [&](int alpha) {
    TDIB picture(10, 10, 32, Storage::Section);
    picture.FillRectAlpha(picture.GetBounds(), ToPixel(kRed).Opaque());
    control.FillAlpha = alpha;
    PaintControlToDIB(control, picture, 0, 0);
    return ColorAt(picture, 5, 5);
  };
  EXPECT_EQ(overRed(256), kGreen);
  EXPECT_EQ(overRed(0), kRed);
  EXPECT_NEAR(overRed(64).Green(), 64, 1);
  control.OnPaint = [](TComponent&) {};
  EXPECT_EQ(overRed(256), kRed);
}

// Without paper there is nothing to scale: slices given later are in the paper's own pixels.
TEST_F(Wallpaper, RescalesThePaperWithItsSlices) {
  TDispMetrics doubled;
  doubled.SetUniformPPI(192);
  AssignDispMetrics(control, doubled);
  control.ScaleBy(2, 1);
  EXPECT_EQ(control.WallPaper().GetWidth(), 200);
  EXPECT_EQ(control.Border(), AllSides(20));
  EXPECT_NEAR(ColorAt(*Render(control), 490, 100).Red(), 95, 1);

  control.SetWallPaper(nullptr);
  control.SetWindowBorder({2, 20, 3, 4});
  control.ScaleBy(2, 1);
  EXPECT_EQ(control.Border(), AllSides(20));
  MakePaper(control.WallPaper());
  EXPECT_EQ(ColorAt(*Render(control), 0, 0), PaperAt(2, 20));
}

TEST_F(Wallpaper, TheClientAreaContinuesThePaperOfTheFrame) {
  const HostWindow host;
  control.SetWindowBorder({2, 20, 3, 4});
  control.SetParentWindow(host.Handle());
  Settle();
  EXPECT_EQ(control.ClientRect(), (TRect{0, 0, 245, 106}));
  EXPECT_EQ(ShownAt(control, -2, -20), PaperAt(0, 0));
  EXPECT_EQ(ShownAt(control, -1, 0), PaperAt(1, 20));
  EXPECT_EQ(ShownAt(control, 0, 0), PaperAt(2, 20));
  EXPECT_EQ(ShownAt(control, 247, 109), PaperAt(99, 59));

  // Without paper: an outline, a bevel that is lit from the top left, and the colour.
  control.SetWallPaper(nullptr);
  RedrawWindow(control.Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
  Settle();
  EXPECT_EQ(ShownAt(control, 0, 0), kGreen);
  const auto windowPixel = [&](int x, int y) { return ShownAt(control, x - 2, y - 20); };
  for (const TPoint outline : {TPoint{0, 0}, {249, 70}, {120, 129}}) {
    EXPECT_EQ(windowPixel(outline.X, outline.Y), clBlack);
  }
  const TColor lighter = windowPixel(1, 1);
  const TColor darker = windowPixel(248, 128);
  EXPECT_GT(ColorLuminance(lighter), ColorLuminance(kGreen));
  EXPECT_LT(ColorLuminance(darker), ColorLuminance(kGreen));
  for (const TPoint lit : {TPoint{1, 127}, {247, 1}, {120, 1}, {1, 60}}) {
    EXPECT_EQ(windowPixel(lit.X, lit.Y), lighter) << lit.X << ' ' << lit.Y;
  }
  for (const TPoint shaded : {TPoint{1, 128}, {248, 1}, {120, 128}, {248, 60}}) {
    EXPECT_EQ(windowPixel(shaded.X, shaded.Y), darker) << shaded.X << ' ' << shaded.Y;
  }
  EXPECT_EQ(windowPixel(120, 10), kGreen);
  EXPECT_EQ(windowPixel(247, 127), kGreen);
}

TEST(BitmapForm, PapersItsFrameAndOnRequestItsClientArea) {
  TDIBmp paper;
  MakePaper(paper);
  TWPForm form;
  form.SetColor(TColor{0x808080});
  ShowFramed(form, TRect::Sized(200, 200, 250, 130), 6);
  const auto repaint = [&] {
    RedrawWindow(form.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
  };
  EXPECT_EQ(ShownAt(form, -6, 20), clBlack);
  EXPECT_GT(ShownAt(form, -5, 20).Red(), 0x80);
  EXPECT_LT(ShownAt(form, 242, 20).Red(), 0x80);
  EXPECT_EQ(ShownAt(form, -4, 20), form.Color());

  form.SetBmp(&paper);
  form.SetBorder(AllSides(10));
  repaint();
  EXPECT_EQ(ShownAt(form, -6, 20), PaperAt(0, 26));
  EXPECT_EQ(ShownAt(form, 0, 20), form.Color());

  form.Options.Clear(wpPlainBackground);
  repaint();
  EXPECT_EQ(ShownAt(form, 0, 20), PaperAt(6, 26));
  EXPECT_EQ(ShownAt(form, 88, 20), PaperAt(6, 26));

  const int objects = CountGdiObjects();
  for (int turn = 0; turn < 20; ++turn) repaint();
  const HostWindow takesTheActivation(TRect::Sized(600, 200, 50, 50));
  EXPECT_EQ(ShownAt(form, -6, 20), PaperAt(0, 26));
  EXPECT_LT(CountGdiObjects(), objects + 10);
}

TEST(WallpaperControl, CarriesTheChildFormsThatLieOnItsEdges) {
  Workspace space;
  const auto child = [&](const TRect& bounds, TWPControlOptions options = {}) -> TCustomWPForm& {
    auto& form = space.Area.AddControl<TCustomWPForm>();
    form.ScreenSnap = true;
    form.Options = options;
    return ShowFramed(form, bounds, 2);
  };
  auto& corner = child({500, 300, 600, 400}, wpNoFlickerSizing);
  auto& stretching = child({0, 20, 104, 70}, wpSnapHResize);
  auto& pulled = child({200, 300, 300, 400}, wpSnapVResize);
  auto& loose = child({500, 100, 600, 150});
  stretching.SizingSnap = {30, 1};
  pulled.SetMinMax({0, 0, 500, 146});
  loose.ScreenSnap = false;

  int moves = 0;
  space.Area.OnMove = [&](TComponent&) { ++moves; };
  space.Area.Options = wpSnapChildren;
  space.Area.SetBounds(0, 0, 800, 500);
  EXPECT_EQ(moves, 1);
  EXPECT_EQ(corner.BoundsRect(), (TRect{700, 400, 800, 500}));
  EXPECT_EQ(stretching.BoundsRect(), (TRect{0, 20, 304, 70}));
  EXPECT_EQ(pulled.BoundsRect(), (TRect{200, 350, 300, 500}));
  EXPECT_EQ(loose.BoundsRect(), (TRect{500, 100, 600, 150}));

  space.Area.SetWidth(790);
  EXPECT_EQ(corner.BoundsRect().Right, 790);
  EXPECT_EQ(stretching.Width(), 274);
  EXPECT_TRUE(LockDrawing(space.Area.Handle()));
}

}  // namespace
}  // namespace tidewell
