#include "controls/selectors/cell_selector.h"

#include <algorithm>
#include <cmath>

#include "controls/base/animation.h"
#include "controls/base/invalidation.h"
#include "controls/base/quick_input.h"
#include "core/base/arithmetic.h"
#include "core/base/rect.h"
#include "graphics/env/gui_settings.h"
#include "platform/gui/application.h"

namespace tidewell {
namespace {

constexpr int kSelectMs = 150;
constexpr int kDeselectMs = 450;
constexpr double kLevelArrived = 1.0 / 2048;

}  // namespace

// One direction of the grid: the control's length now, and the cell length of the last layout.
struct TNoPaintSelector::GridAxis {
  int Length;
  int Count;
  int CellLength;
  bool MustFit;

  int StartOf(int cell) const {
    return MustFit ? Round(cell * (static_cast<double>(Length) / Count)) : cell * CellLength;
  }

  // An exact floor: rounding the quotient less a half to even would put the first pixel of cells
  // 3, 5, 7 and on into the cell before. A zero length would divide by zero.
  int CellAt(int coord) const {
    const int cell = MustFit ? MulDivInt(coord, Count, std::max(Length, 1)) : coord / CellLength;
    return std::clamp(cell, 0, Count - 1);
  }
};

TNoPaintSelector::TNoPaintSelector() { TNoPaintSelector::UpdateCells(); }

// A count of 0 would divide by zero in every cell size.
void TNoPaintSelector::SetNumCols(TNumCols count) {
  numCols_ = std::max(count, 1);
  UpdateCells();
}

void TNoPaintSelector::SetNumRows(TNumCols count) {
  numRows_ = std::max(count, 1);
  UpdateCells();
}

void TNoPaintSelector::UpdateCells() {
  if (!options_.Has(seNoAutoMax)) {
    // A grid of more cells than an int counts would overflow into a negative Max.
    StoreMax(static_cast<int>(MinInt64(std::int64_t{numCols_} * numRows_ - 1, INT_MAX)));
  }
  cellWidth_ = std::max(Width() / numCols_, 1);
  cellHeight_ = std::max(Height() / numRows_, 1);
  // A cache left from options since cleared would keep its cells where the old size put them.
  cache_.clear();
  if (options_.HasAny({seAnimate, seCacheCellRect})) BuildCellCache();
}

TNoPaintSelector::GridAxis TNoPaintSelector::Columns() const {
  return {Width(), numCols_, cellWidth_, options_.Has(seMustFit)};
}

TNoPaintSelector::GridAxis TNoPaintSelector::Rows() const {
  return {Height(), numRows_, cellHeight_, options_.Has(seMustFit)};
}

void TNoPaintSelector::BuildCellCache() {
  for (int index = 0; index <= Max(); ++index) cache_.push_back(GetCell(index));
}

TRect TNoPaintSelector::ComputeCellRect(int index) const {
  const int inRowOrder =
      options_.Has(seAltOrder) ? index / numRows_ + index % numRows_ * numCols_ : index;
  const int column = inRowOrder % numCols_;
  const int row = inRowOrder / numCols_;
  const GridAxis columns = Columns();
  const GridAxis rows = Rows();
  return {columns.StartOf(column), rows.StartOf(row), columns.StartOf(column + 1),
          rows.StartOf(row + 1)};
}

TCellInfo TNoPaintSelector::GetCell(int index) const {
  if (IsCached(index)) return cache_[index];
  return {ComputeCellRect(index), index == Value() ? 1.0f : 0.0f};
}

std::optional<int> TNoPaintSelector::CellAtPoint(TPoint pos) const {
  if (cache_.empty()) {
    const int column = Columns().CellAt(pos.X);
    const int row = Rows().CellAt(pos.Y);
    return options_.Has(seAltOrder) ? row + column * numRows_ : column + row * numCols_;
  }
  const TPoint inside{std::min(std::max(pos.X, 0), Width() - 1),
                      std::min(std::max(pos.Y, 0), Height() - 1)};
  const auto hit = std::ranges::find_if(
      cache_, [=](const TCellInfo& cell) { return RectContainsPoint(cell.Rect, inside); });
  if (hit == cache_.end()) return std::nullopt;
  return static_cast<int>(hit - cache_.begin());
}

void TNoPaintSelector::InvalidateCell(int index) {
  InvalidateGraphicRect(*this, options_.Has(seMultiImage) ? kEverywhere : GetCellRect(index));
}

// The change is reported between the old cell going out and the new one coming in.
void TNoPaintSelector::SetValue(int value, bool notify) {
  const int before = Value();
  const int after = options_.Has(seEndless) ? WrapToRange(value) : ClampToRange(value);
  if (after == before) return;

  const bool animated =
      options_.Has(seAnimate) && !cache_.empty() && FancyAnimations > 0 && !CannotAnimate(*this);
  if (!animated) SetCellLevel(before, 0);
  StoreValue(after);
  const Weak alive(this);
  if (notify) Fire(OnChange, *this);
  if (!alive) return;
  if (animated) {
    RegisterAnimCallback(MethodOf<&TNoPaintSelector::AnimateCells>(this), true);
  } else {
    SetCellLevel(after, 1);
  }
}

void TNoPaintSelector::SetCellLevel(int index, float level) {
  if (IsCached(index)) cache_[index].Level = level;
  InvalidateCell(index);
}

// The selected cell rises, every other one falls, each until it arrives within 1/2048.
void TNoPaintSelector::AnimateCells() {
  bool moved = false;
  for (int index = 0; IsCached(index); ++index) {
    TCellInfo& cell = cache_[index];
    const bool selected = index == Value();
    if (cell.Level == static_cast<float>(selected)) continue;
    cell.Level =
        ApproachLevel(cell.Level, selected, selected ? kSelectMs : kDeselectMs, kLevelArrived);
    InvalidateGraphicRect(*this, cell.Rect);
    moved = true;
  }
  if (!moved) UnregisterAnimCallback(MethodOf<&TNoPaintSelector::AnimateCells>(this));
}

void TNoPaintSelector::PointToValue(TPoint pos, bool select) {
  const std::optional<int> cell = CellAtPoint(pos);
  if (!cell) return;
  const Weak alive(this);
  ShowCellHint(*cell);
  if (!alive || !select) return;

  const bool toggles = Range() == 1 && !options_.Has(seCanSlide);
  const int value = !toggles ? *cell : Value() == Min() ? Max() : Min();
  if (value == ClampToRange(value)) SetValue(value, true);
}

void TNoPaintSelector::ShowCellHint(int index) {
  const int line = ClampToRange(index);
  // A range reaching past the hints would read a line that is not there.
  if (line < 0 || std::max(index, line) >= std::ssize(Hints)) return;
  const std::wstring text = Hint.empty() ? Hints[line] : Hint + L": " + Hints[line];
  Application().DirectHint(this, GetLongHint(text));
}

void TNoPaintSelector::MouseDown(const TMouseEvent& event) {
  const Weak alive(this);
  TCustomSelector::MouseDown(event);
  if (!alive || (event.Button == mbRight && PopupMenu())) return;
  if (HasDefault() && (event.Button == mbMiddle || event.Shift.Has(ssAlt))) {
    return ResetByPress(event);
  }
  PointToValue(event.Pos, true);
  if (alive && event.Button != mbLeft) SetQuickCapture(*this);
}

void TNoPaintSelector::MouseMove(const TMouseEvent& event) {
  const Weak alive(this);
  const bool slides = options_.Has(seCanSlide);
  if (Range() > 1 || slides) {
    PointToValue(event.Pos, MouseCapture() && (slides || event.Shift.Has(ssRight)));
  }
  if (alive) TCustomSelector::MouseMove(event);
}

void TNoPaintSelector::MouseUp(const TMouseEvent& event) {
  ReleaseQuickCapture(*this);
  TCustomSelector::MouseUp(event);
}

// Away from the user is up a list, so it goes to the previous cell. The wheel is always taken.
bool TNoPaintSelector::MouseWheel(const TWheelEvent& event) {
  if (GetCapture()) return true;
  const Weak alive(this);
  const int cells = event.Shift.Has(ssShift) ? 2 : 1;
  SetValue(Value() + (event.Delta < 0 ? cells : -cells), true);
  if (alive) Fire(OnRelease, *this);
  return true;
}

TPaintBoxSelector::TPaintBoxSelector() {
  ChangeQuickFlags({qfNoFlicker, qfPerClipRect, qfNoCanvasDC});
  NeedQuickFont();
}

void TPaintBoxSelector::Resize() {
  const Weak alive(this);
  TNoPaintSelector::Resize();
  if (alive) UpdateCells();
}

void TPaintBoxSelector::Paint() {
  if (!Canvas().Bitmap()) return;
  const Weak alive(this);
  const auto paintCell = [this](int index) {
    const TCellInfo cell = GetCell(index);
    Fire(OnPaintCell, *this, index, cell.Level, cell.Rect);
  };

  Fire(OnPaint, *this);
  if (!alive || !OnPaintCell) return;
  for (int index = Min(); alive && index <= Max(); ++index) {
    if (index != Value()) paintCell(index);
  }
  if (alive) paintCell(Value());
}

}  // namespace tidewell
