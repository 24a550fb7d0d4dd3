#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "controls/selectors/selector.h"

namespace tidewell {

enum TSelectorOption : std::uint8_t {
  seCanSlide = 1 << 0,       // a left drag selects too, and a pair of cells does not toggle
  seNoAutoMax = 1 << 1,      // Max does not follow the grid
  seAnimate = 1 << 2,        // the selection fades from cell to cell
  seEndless = 1 << 3,        // values beyond the range wrap round
  seAltOrder = 1 << 4,       // cells count down the columns first
  seMustFit = 1 << 5,        // cells differ by a pixel so as to fill the control
  seCacheCellRect = 1 << 6,  // cells are remembered even without animation
  seMultiImage = 1 << 7,     // a change in one cell repaints all
};
using TSelectorOptions = Flags<TSelectorOption>;

using TNumCols = int;  // a count of columns or rows, 1 or more

// Draws a cell: its index, its selection level (1 when selected) and its rectangle.
using TOnPaintCell_PaintBoxSelector =
    std::function<void(TComponent& sender, int cell, float level, TRect rect)>;

struct TCellInfo {
  TRect Rect;
  float Level = 0;  // 1 when selected; in between while it fades
};

// A grid of cells, of which cell n stands for the value n. It draws nothing.
class TNoPaintSelector : public TCustomSelector {
 public:
  TNoPaintSelector();

  TNumCols NumCols() const { return numCols_; }
  TNumCols NumRows() const { return numRows_; }
  void SetNumCols(TNumCols count);
  void SetNumRows(TNumCols count);

  // The layout follows at the next change of grid or size, or at the end of loading.
  TSelectorOptions Options() const { return options_; }
  virtual void SetOptions(TSelectorOptions options) { options_ = options; }

  void SetValue(int value, bool notify = false) override;

  // A point outside the control counts as the nearest one inside.
  std::optional<int> CellAtPoint(TPoint pos) const;
  TCellInfo GetCell(int index) const;
  TRect GetCellRect(int index) const { return GetCell(index).Rect; }
  void InvalidateCell(int index);

  void MouseDown(const TMouseEvent& event) override;
  void MouseMove(const TMouseEvent& event) override;
  void MouseUp(const TMouseEvent& event) override;
  bool MouseWheel(const TWheelEvent& event) override;

  std::vector<std::wstring> Hints;  // of each cell, shown after the control's own

 protected:
  virtual void UpdateCells();

 private:
  struct GridAxis;
  GridAxis Columns() const;
  GridAxis Rows() const;
  TRect ComputeCellRect(int index) const;
  bool IsCached(int index) const { return index >= 0 && index < std::ssize(cache_); }
  void BuildCellCache();
  void SetCellLevel(int index, float level);
  void AnimateCells();
  void PointToValue(TPoint pos, bool select);
  void ShowCellHint(int index);

  TNumCols numCols_ = 3;
  TNumCols numRows_ = 3;
  TSelectorOptions options_;
  int cellWidth_ = 1;  // as of the last UpdateCells()
  int cellHeight_ = 1;
  std::vector<TCellInfo> cache_;  // cells 0..Max, with seAnimate or seCacheCellRect
};

// A cell selector that its owner draws.
class TPaintBoxSelector : public TNoPaintSelector {
 public:
  TPaintBoxSelector();

  void Paint() override;

  TNotifyEvent OnPaint;  // the background
  // The selected cell comes last, so it may overlap its neighbours.
  TOnPaintCell_PaintBoxSelector OnPaintCell;

 protected:
  // The cells follow the new size.
  void Resize() override;
};

}  // namespace tidewell
