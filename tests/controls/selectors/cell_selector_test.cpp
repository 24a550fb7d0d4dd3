/*
 * Checks a selector that divides its area into a grid of cells: where each cell lies, which one a
 * point hits, and how clicks, drags, the wheel, hints and fades act on the selected one. Each test
 * shapes the grid with MakeGrid on a control of 80 by 20 and then sends it input. The text from
 * Events holds what was reported since the last call, so the order of calls within a test matters.
 */
#include "controls/selectors/cell_selector.h"

#include <cmath>
#include <vector>

#include "core/base/scope_guard.h"
#include "graphics/env/gui_settings.h"
#include "platform/gui/application.h"
#include "support/selector_stage.h"

namespace tidewell {
namespace {

class CellSelector : public SelectorStage<TPaintBoxSelector> {
 protected:
  CellSelector() : SelectorStage(80, 20) {}

  // The options replace the earlier ones and go in first, so that the grid is laid out under them
  // when the counts are set. Unless the options prevent it, the maximum becomes columns × rows -
  // 1.
  void MakeGrid(int columns, int rows, TSelectorOptions options = {}) {
    cells.SetOptions(options);
    cells.SetNumCols(columns);
    cells.SetNumRows(rows);
  }

  TPaintBoxSelector& cells = control;
};

TEST_F(CellSelector, CellsLieWhereTheyAreHit) {
  struct Case {
    TSelectorOptions Options;
    int Cell;
    TRect Rect;
  };
  // The cache must not change any answer, so the same expectations run with and without it.
  for (const TSelectorOptions cache : {TSelectorOptions{}, TSelectorOptions{seCacheCellRect}}) {
    // Three columns in 80 pixels are 26 wide, with 2 left over at the right. Cell 4 is row 1,
    // column 1 in normal order, but row 0, column 2 when counted down the columns. When the grid
    // must fit, edges are rounded from 26.67 and 53.33, so cell 1 spans 27 to 53.
    for (const Case& grid : {Case{{}, 4, {26, 10, 52, 20}},
                             {seAltOrder, 1, {0, 10, 26, 20}},
                             {seAltOrder, 4, {52, 0, 78, 10}},
                             {seMustFit, 1, {27, 0, 53, 10}}}) {
      MakeGrid(3, 2, grid.Options | cache);
      EXPECT_EQ(cells.Max(), 5);
      EXPECT_EQ(cells.GetCellRect(grid.Cell), grid.Rect);
      EXPECT_EQ(cells.CellAtPoint(grid.Rect.TopLeft()), grid.Cell);
      EXPECT_EQ(cells.CellAtPoint({grid.Rect.Right - 1, grid.Rect.Bottom - 1}), grid.Cell);
    }
    // The first pixel of cell 3 (an exact quotient of 3) belongs to it, not to cell 2.
    MakeGrid(8, 2, cache.With(seMustFit));
    // 30 / 10 gives column 3, and the row is held at the last one, so the cell is 8 + 3 = 11.
    EXPECT_EQ(cells.CellAtPoint({30, 500}), 11);
    EXPECT_EQ(cells.CellAtPoint({-500, -500}), 0);
  }

  MakeGrid(3, 1, seCacheCellRect);
  // In the leftover past 3 × 26 = 78, where no cell lies.
  EXPECT_EQ(cells.CellAtPoint({79, 0}), std::nullopt);
  MakeGrid(0, -1, seMustFit);
  // No columns and no size at all: the hit test must still answer without dividing by zero.
  cells.SetBounds(0, 0, 0, 0);
  EXPECT_EQ(cells.CellAtPoint({5, 5}), 0);
}

TEST_F(CellSelector, ClicksPickAndSomeDragsSlide) {
  // Presses on cell 1, leaves the control beyond its last cell and lets go. The move to cell 3
  // comes after the release, so it must report nothing.
  const auto drag = [&](TMouseButton button) {
    PointAt({15, 5});
    PressMouse(button);
    PointAt({200, 90});
    ReleaseMouse(button);
    PointAt({35, 5});
    return Events();
  };
  MakeGrid(8, 1);
  EXPECT_EQ(drag(mbLeft), "1 ");
  // The value is still 1 from the left drag, so pressing there changes nothing and only the slide
  // to the last cell is reported.
  EXPECT_EQ(drag(mbRight), "7 ");
  MakeGrid(8, 1, seCanSlide);
  EXPECT_EQ(drag(mbLeft), "1 7 ");
  cells.SetDefaultValue(4);
  EXPECT_EQ(drag(mbMiddle), "4 .");

  MakeGrid(8, 1, seNoAutoMax);
  cells.SetMax(5);
  // The point is in cell 7, past the maximum of 5, so the click picks nothing.
  ClickMouse(cells.ClientToScreen({75, 5}));
  EXPECT_EQ(Events(), "");
}

TEST_F(CellSelector, APairTogglesUnlessItSlides) {
  for (const TSelectorOptions options : {TSelectorOptions{}, TSelectorOptions{seCanSlide}}) {
    MakeGrid(2, 1, options);
    // Both clicks hit cell 0. The first finds it selected and goes to 1, the second comes back; a
    // sliding pair takes the cell as hit, which is no change.
    ClickMouse(cells.ClientToScreen({5, 5}));
    ClickMouse(cells.ClientToScreen({5, 5}));
    EXPECT_EQ(Events(), options.Empty() ? "1 0 " : "");
  }
}

TEST_F(CellSelector, TheWheelGoesBackWhenTurnedAway) {
  MakeGrid(8, 1);
  cells.SetValue(3);
  TurnWheel(1);
  TurnWheelWith(VK_SHIFT, 1);
  TurnWheel(1);
  TurnWheel(-1);
  // From 3 one notch goes to 2, Shift goes on to 0, the third notch has nowhere to go and the last
  // returns to 1. SetValue itself reports nothing here.
  EXPECT_EQ(Events(), "2 .0 ..1 .");
  cells.SetOptions(seEndless);
  TurnWheelWith(VK_SHIFT, 1);
  EXPECT_EQ(Events(), "7 .");

  // The wheel belongs to the cells: a handler of the owner's neither sees nor stops it.
  int asked = 0;
  cells.OnMouseWheel = [&](TControl&, const TWheelEvent&) { return ++asked > 0; };
  // From 7 one notch forward wraps to 0.
  TurnWheel(-1);
  EXPECT_EQ(Events(), "0 .");
  EXPECT_EQ(asked, 0);
}

TEST_F(CellSelector, TheGridIsLaidOutOnlyByItsOwnChanges) {
  // Max follows the grid without going through the range: the inverse range stays unset.
  MakeGrid(4, 2);
  EXPECT_EQ(cells.Max(), 7);
  EXPECT_EQ(cells.InverseRange(), 0);
  cells.SetMinMax(0, 4);
  EXPECT_EQ(cells.InverseRange(), 0.25);

  // Without a cell cache a bare grid keeps the cell size of its last layout through a resize.
  TNoPaintSelector bare;
  bare.SetBounds(0, 0, 80, 20);
  bare.SetNumCols(4);
  bare.SetNumRows(1);
  EXPECT_EQ(bare.GetCellRect(1), (TRect{20, 0, 40, 20}));
  bare.SetBounds(0, 0, 40, 20);
  EXPECT_EQ(bare.GetCellRect(1), (TRect{20, 0, 40, 20}));
  // 39 / 20 is still cell 1 by the old layout, although the control now ends at 40.
  EXPECT_EQ(bare.CellAtPoint({39, 5}), 1);
  // The same count again, but setting it is enough to lay the grid out: 40 / 4 = 10.
  bare.SetNumCols(4);
  EXPECT_EQ(bare.GetCellRect(1), (TRect{10, 0, 20, 20}));

  // A painted one follows every resize.
  MakeGrid(4, 1);
  cells.SetBounds(cells.Left(), cells.Top(), 40, 20);
  EXPECT_EQ(cells.GetCellRect(1), (TRect{10, 0, 20, 20}));
}

TEST_F(CellSelector, HoveringShowsTheCellsHint) {
  MakeGrid(2, 2);
  cells.Hint = L"|Feedback mode";
  // Three hints for four cells: the second move below lands on cell 3, which has none, and adds
  // nothing to the text.
  cells.Hints = {L"off", L"normal", L"inverted"};
  std::wstring shown;
  const ScopedValue listen(Application().OnHint,
                           [&](TComponent&) { shown += Application().Hint() + L';'; });
  Send(WM_MOUSEMOVE, {60, 5});
  Send(WM_MOUSEMOVE, {60, 15});
  // Without a hint of the control's own, the cell's hint is shown with no prefix.
  cells.Hint.clear();
  Send(WM_MOUSEMOVE, {5, 15});
  EXPECT_EQ(shown, L"Feedback mode: normal;inverted;");
}

TEST_F(CellSelector, TheSelectionFadesOrChangesAtOnce) {
  MakeGrid(8, 1, seAnimate);
  cells.SetValue(2);
  // One step is taken at once. The new cell comes in over 150 and reaches about 0.39, while the
  // old one goes out over 450 and is still at about 0.85.
  EXPECT_NEAR(cells.GetCell(2).Level, 1 - std::pow(0.01, 16.0 / 150), 1e-6);
  EXPECT_NEAR(cells.GetCell(0).Level, std::pow(0.01, 16.0 / 450), 1e-6);
  EXPECT_LT(FinishAnimations(), 50);
  EXPECT_EQ(cells.GetCell(2).Level, 1);
  EXPECT_EQ(cells.GetCell(0).Level, 0);

  const ScopedValue still(FancyAnimations, 0);
  // Paints what is pending, so that the area read below comes from the next change alone: cells 2
  // and 3, 10 wide each, from 150 + 20.
  stage.Update();
  cells.SetValue(3);
  EXPECT_FALSE(IsAnimating());
  EXPECT_EQ(cells.GetCell(3).Level, 1);
  EXPECT_EQ(cells.GetCell(2).Level, 0);
  EXPECT_EQ(stage.PendingArea(), TRect::Sized(170, 150, 20, 20));

  // The change is told between the old cell going out and the new one coming in.
  std::vector<float> levels;
  cells.OnChange = [&](TComponent&) { levels = {cells.GetCell(3).Level, cells.GetCell(4).Level}; };
  cells.SetValue(4, true);
  EXPECT_EQ(levels, (std::vector<float>{0, 0}));
  EXPECT_EQ(cells.GetCell(4).Level, 1);

  // A fading cell repaints only itself, even where one cell repaints the whole control.
  FancyAnimations = 2;
  cells.OnChange = nullptr;
  MakeGrid(8, 1, {seAnimate, seMultiImage});
  cells.SetValue(2);
  // Takes away the repaint asked for by the change itself, leaving only what the next step asks
  // for.
  stage.Update();
  StepAnimations();
  EXPECT_EQ(stage.PendingArea(), TRect::Sized(170, 150, 30, 20));  // cells 2 and 4
  FinishAnimations();
}

TEST_F(CellSelector, OneFreedWhileItFadesLeavesNoTickBehind) {
  auto& fading = stage.Place<TPaintBoxSelector>(TRect::Sized(0, 0, 80, 20));
  fading.SetOptions(seAnimate);
  fading.SetNumCols(8);
  fading.SetValue(2);
  // Without a fade under way, the check after the release would prove nothing.
  ASSERT_TRUE(IsAnimating());
  fading.Free();
  EXPECT_FALSE(IsAnimating());
}

TEST_F(CellSelector, PaintsTheSelectedCellLast) {
  MakeGrid(4, 1);
  cells.SetValue(1);
  std::string painted;
  cells.OnPaint = [&](TComponent&) { painted += "back"; };
  // Logs the cell, a star when it is fully selected, and its left edge, so that the text shows the
  // order as well as the place.
  cells.OnPaintCell = [&](TComponent&, int cell, float level, TRect rect) {
    painted += ' ' + std::to_string(cell) + (level == 1 ? "*" : "@") + std::to_string(rect.Left);
  };
  stage.Render();
  // Cell 1 is passed over in its turn and painted after 3, so that its neighbours can't cover it.
  EXPECT_EQ(painted, "back 0@0 2@40 3@60 1*20");
}

}  // namespace
}  // namespace tidewell
