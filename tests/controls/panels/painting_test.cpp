#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "controls/panels/scroller_buttons.h"
#include "controls/panels/vector_panel.h"
#include "support/animation_steps.h"
#include "support/pictures.h"
#include "support/specimen.h"

namespace tidewell {
namespace {

constexpr TColor kFace{0x938A82};

template <class Control>
void ExpectInkInside(Control& control) {
  // Unclipped, as the paint list would clip it to the outside rectangle.
  const TRect ink = Specimen(control).Ink();
  EXPECT_TRUE(ink == TRect{} || RectContainsRect(control.GetRect_Outside(), ink))
      << ink.Left << ',' << ink.Top << ',' << ink.Right << ',' << ink.Bottom << " in "
      << control.Width() << 'x' << control.Height();
}

// The stage's pixels. The control draws nothing beyond its outside rectangle.
template <class Control>
std::vector<std::uint32_t> PictureOf(ControlStage& stage, Control& control) {
  ExpectInkInside(control);
  return ColorsOf(*stage.Render());
}

// The bar and, where they are large enough for their glyphs, its buttons.
std::vector<std::uint32_t> PictureWithButtonsOf(ControlStage& stage, TQuickScroller& bar) {
  ExpectInkInside(bar.Knob());
  ExpectInkInside(bar.EndArrow());
  return PictureOf(stage, bar);
}

TEST(ScrollerPainting, EveryStyleHasItsOwnLook) {
  for (const float scale : {1.0f, 2.0f}) {
    for (const auto orientation : {trHorizontal, trVertical}) {
      ControlStage stage(130, 130);
      stage.ShowOnScreen();  // a bar is laid out once it has a window
      auto& bar = stage.Place<TQuickScroller>(Oriented(TRect{5, 5, 125, 22}, orientation));
      bar.SetOrientation(orientation);
      bar.SetOptions({});
      bar.SetColor(kFace);
      bar.SetPosition(30);
      stage.SetScale(scale);
      EXPECT_EQ(Oriented(bar.EndArrow().BoundsRect(), orientation).Right, 120 * scale);

      std::set<std::vector<std::uint32_t>> seen;
      const auto isNew = [&] { return seen.insert(PictureWithButtonsOf(stage, bar)).second; };
      bar.Hide();
      isNew();
      bar.Show();
      for (int style = ssDefault; style <= ssRoundedEnds; ++style) {
        for (const auto frame : {FS_BrelFlat2, FS_Transparent, FS_Sober, FS_SoberLight}) {
          // The shaped ends are those of a vector frame.
          if (style >= ssArrowEnds && frame < FS_Sober) continue;
          SCOPED_TRACE(testing::Message() << scale << ' ' << style << ' ' << +frame);
          bar.SetStyle(static_cast<TQuickScrollerStyle>(style));
          bar.SetBtnStyle(frame);
          EXPECT_TRUE(isNew());
          bar.Knob().UpdateHover(true);
          bar.Knob().SetDown(true);
          FinishAnimations();
          EXPECT_TRUE(isNew());
          bar.Knob().UpdateHover(false);
          bar.Knob().SetDown(false);
          FinishAnimations();
        }
      }
    }
  }
}

TEST(ScrollerPainting, SurvivesAnySizeRangeAndPageSize) {
  ControlStage stage(60, 30);
  auto& bar = stage.Place<TQuickScroller>({});
  for (const TNumBarOptions options :
       {TNumBarOptions{}, {nbPages}, {nbCanSelect}, {nbArrowsOnly}, {nb1To1KnobWidth}}) {
    for (const TPoint size : {TPoint{0, 0}, {1, 17}, {3, 3}, {46, 17}}) {
      for (const auto& [max, page] : {std::pair{0.0, 0.0}, {1e-9, 10}, {1e12, 1e-9}}) {
        bar.SetPageSize(page);
        bar.SetRange(0, max);
        bar.SetOptions(options);
        bar.SetBounds(5, 5, size.X, size.Y);
        bar.ChangePosition(max / 2, true, ScrollMove::Release);
        EXPECT_TRUE(bar.Position() >= 0 && bar.Position() <= max);
        for (const auto style : {ssDefault, ssSimple, ssSober, ssSoberOpaque}) {
          bar.SetStyle(style);
          bar.SetBtnStyle(style == ssSimple ? FS_VectorTransparent : FS_Sober);
          PictureOf(stage, bar);
        }
      }
    }
  }
}

// The hover grip's two bars lie inside the knob's frame of a thin line, a third of the knob's
// breadth further off each side: on a knob 17 pixels across, 1 + Round(17 / 3) = 7 in, which leaves
// them three rows.
TEST(ScrollerPainting, GripBarsKeepAThirdOfTheBreadthFromTheSides) {
  ControlStage stage(130, 30);
  stage.ShowOnScreen();
  auto& bar = stage.Place<TQuickScroller>(TRect{5, 5, 125, 22});
  bar.SetOrientation(trHorizontal);
  bar.SetOptions({});
  bar.SetColor(kFace);
  bar.SetStyle(ssSober);
  bar.SetBtnStyle(FS_Sober);
  bar.SetPosition(30);
  bar.Knob().UpdateHover(true);
  FinishAnimations();
  const TRect knob = bar.Knob().BoundsRect().Offset(5, 5);
  ASSERT_EQ(knob.Height(), 17);
  const auto picture = stage.Render();
  const int middle = knob.Left + knob.Width() / 2;
  std::vector<int> rows;
  for (int y = knob.Top; y < knob.Bottom; ++y) {
    if (ColorAt(*picture, middle - 2, y) != ColorAt(*picture, middle, y))
      rows.push_back(y - knob.Top);
  }
  EXPECT_EQ(rows, (std::vector{7, 8, 9}));
}

// Five pages of 17 pixels leave arrows of (160 - 85) / 2 = 37, so the track starts a line later,
// and the track's rectangle at 37. Ring i is about pixel 37 + (i + 0.5) * 17 along and 17 / 2
// across, whose middle lies half a pixel further on: the rings span 5 + 37 + 9 +- r and that plus
// 4 * 17 along, and 5 + 9 +- r across.
TEST(ScrollerPainting, PageMarksStandAtTheMiddleOfEachPageCell) {
  ControlStage stage(180, 30);
  stage.ShowOnScreen();
  auto& bar = stage.Place<TQuickScroller>(TRect{5, 5, 165, 22});
  bar.SetStyle(ssSimpleTransparent);
  bar.SetBtnStyle(FS_VectorTransparent);
  bar.OnPaintKnob = [](TComponent&, TQuickControlCanvasEx&, const TRect&, ScrollerPart, bool) {};
  bar.SetPageSize(10);
  bar.SetRange(0, 40);
  bar.SetOptions({nbPages, nbPaint_Arrows, nbPaint_Handle});
  ASSERT_EQ(bar.ArrowsWidth(), 37);
  const TRect ink = InkBox(*stage.Render());
  EXPECT_EQ(ink.Left + ink.Right, 2 * (5 + 37 + 9) + 4 * 17);
  EXPECT_EQ(ink.Top + ink.Bottom, 2 * (5 + 9));
}

// The etched style sets only the border and the pressed look; the hover effect stays as it was.
TEST(ScrollerPainting, TheEtchedStyleKeepsTheHoverEffectOfItsButtons) {
  ControlStage stage;
  auto& bar = stage.Place<TQuickScroller>(TRect{5, 5, 125, 22});
  const TQuickScrollerHandle& knob = bar.Knob();
  EXPECT_EQ(bar.BtnStyle(), FS_BrelFlat2);
  EXPECT_EQ(knob.FXType(), FX_None);
  bar.SetBtnStyle(FS_Sober);
  EXPECT_EQ(knob.FXType(), FX_Color);
  EXPECT_EQ(knob.FXAttack, 96);
  EXPECT_EQ(knob.FXRelease, 48);
  bar.SetBtnStyle(FS_BrelFlat2);
  EXPECT_EQ(knob.FXType(), FX_Color);
  EXPECT_EQ(knob.BorderStyle(), bsBlack);
  EXPECT_TRUE(knob.Options().Has(tbShowPressed));
  EXPECT_EQ(bar.EndArrow().FXType(), FX_Color);
}

TEST(ScrollerPainting, HandsItsPartsToTheUser) {
  ControlStage stage;
  TQuickScroller* bar = nullptr;
  stage.Load([&] {
    bar = &stage.Place<TQuickScroller>({0, 0, 17, 100});
    bar->SetOrientation(trVertical);
    bar->SetOptions({});
  });
  stage.ShowOnScreen();
  std::set<ScrollerPart> parts;
  bar->OnPaintKnob = [&](TComponent&, TQuickControlCanvasEx& canvas, const TRect& rect,
                         ScrollerPart part, bool) {
    parts.insert(part);
    canvas.Bitmap()->FillRectAlpha(rect, ToPixel(kFace).Opaque());
  };
  EXPECT_EQ(stage.RenderedAt(8, 11), kFace);
  EXPECT_EQ(parts, (std::set{ScrollerPart::Knob, ScrollerPart::UpArrow, ScrollerPart::DownArrow}));
  EXPECT_NE(stage.RenderedAt(8, 70), kFace);
  bar->SetOptions(nbPaint_Background);
  EXPECT_EQ(stage.RenderedAt(8, 70), kFace);
}

// The tab's corner reaches out over the border, and the paint list clips it to the outside
// rectangle: nothing shows beyond that.
bool ShowsOnlyWithin(ControlStage& stage, const TRect& area) {
  const auto picture = stage.Render();
  for (int y = 0; y < stage.Height(); ++y) {
    for (int x = 0; x < stage.Width(); ++x) {
      if (!RectContainsPoint(area, {x, y}) && ColorAt(*picture, x, y) != ControlStage::kBackColor) {
        return false;
      }
    }
  }
  return true;
}

TEST(PanelPainting, EveryStyleHasItsOwnLook) {
  const struct {
    TVectorPanelStyle Style;
    TQuickBorderStyle Border = bsSingle;
    TQuickScrollBoxOptions Options{};
    TColor Gradient = clNone;
    int Alpha = 256;
  } looks[] = {
      {psNoPaint},
      {psDefault},
      {psPaintBg, bsSingle, {}, clBlack},
      {psDefault, bsSingle, {}, clNone, 128},
      {psSober},
      {psSober, bsNone},
      {psSober, bsDouble},
      {psSober, bsSingle, sbSolidBorder},
      {psSober, bsSingle, sbFullCaption},
      {psSober, bsSingle, sbCaptionParentCol},
      {psSoberFocus, bsSingle, sbCollapsible},
  };
  for (const float scale : {1.0f, 2.0f}) {
    std::set<std::vector<std::uint32_t>> seen;
    for (const auto& [style, border, options, gradient, alpha] : looks) {
      ControlStage stage(120, 70);
      auto& panel = stage.Place<TVectorPanel>({10, 10, 110, 60});
      panel.SetColor(kFace);
      panel.SetCaption(L"Tone");
      panel.SetStyle(style);
      panel.SetBorderStyle(border);
      panel.SetScrollOptions(options);
      panel.SetLook({.GradColor = gradient});
      panel.SetAlpha(alpha);
      stage.SetScale(scale);
      EXPECT_TRUE(seen.insert(ColorsOf(*stage.Render())).second) << seen.size();
      EXPECT_TRUE(
          ShowsOnlyWithin(stage, panel.GetRect_Outside().Offset(panel.Left(), panel.Top())));
      // Where no border is drawn, the parent has to show.
      EXPECT_EQ(stage.RenderedAt(panel.Left() - 1, panel.BoundsRect().Bottom - 1) ==
                    ControlStage::kBackColor,
                border == bsNone || (style != psSober && style != psSoberFocus));
    }
  }
}

}  // namespace
}  // namespace tidewell
