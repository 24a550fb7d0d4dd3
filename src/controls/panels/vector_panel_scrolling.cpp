// A vector panel's two scrollers: making and placing them, and following them.

#include <algorithm>
#include <utility>

#include "controls/base/invalidation.h"
#include "controls/base/scrolling.h"
#include "controls/panels/vector_panel.h"
#include "core/base/rect.h"
#include "graphics/env/windows_helpers.h"
#include "platform/gui/system_colors.h"

namespace tidewell {
namespace {

constexpr int kThinnestScroller = 4;
constexpr int kSmoothingMs = 350;
constexpr int kInertiaMs = 1500;
constexpr float kMoveSpeed = 2;
constexpr int kLineSize = 32;
constexpr int kPageSize = 128;
constexpr int kPixelFrameLift = 192;  // FS_BrelFlat2 paints its track darker than its colour

}  // namespace

const TCustomVectorPanel::Axis& TCustomVectorPanel::Other(const Axis& axis) const {
  return axis.Orientation == trHorizontal ? vertical_ : horizontal_;
}

void TCustomVectorPanel::SetScrollerSize(int size) {
  vertical_.Size = size;
  SetHScrollerSize(size);
}

void TCustomVectorPanel::SetExtent(Axis& axis, int max) {
  if (std::exchange(axis.Max, max) == max) return;
  const Weak alive(this);
  if (max >= 0 && !axis.Bar) {
    CreateScroller(axis);
  } else if (max < 0 && axis.Bar) {
    SetScrollerPos(axis, 0);
    if (alive && axis.Bar) axis.Bar->Free();
    if (alive) UpdatePadding();
  }
  if (alive) UpdateScrollers();
}

// Without a scroller the position only waits for one; no child moves.
void TCustomVectorPanel::SetScrollerPos(Axis& axis, int pos) {
  const Weak<TNumBar> bar = axis.Bar;
  if (!bar) axis.Pos = pos;
  if (bar) bar->StopMotion();
  if (bar) bar->ChangePosition(pos, true, ScrollMove::WithinReach);
}

void TCustomVectorPanel::CreateScroller(Axis& axis) {
  TNumBar& bar = Add<TQuickScrollBoxScroller>();
  axis.Bar = &bar;
  bar.SetNoScroll(true);
  bar.SetOptions(bar.Options().Without(nbHideArrows).With(nb1To1KnobWidth));
  bar.SetSmoothingTime(kSmoothingMs);
  bar.MoveSpeed = kMoveSpeed;
  bar.SetOrientation(axis.Orientation);
  bar.SetRange(0, axis.Max);
  bar.SetPosition(axis.Pos);
  bar.OnChange = [this, &bar](TComponent&) { ScrollerChanged(bar); };
  if (Transparent()) bar.SetSolidTransparent(true);
  ConfigureScroller(axis);
  bar.SetParent(this);
}

void TCustomVectorPanel::ConfigureScroller(Axis& axis) {
  TNumBar& bar = *axis.Bar;
  const TColor color = ColorToRGB(scrollerColor_);
  bar.SetBtnStyle(scrollerBtnStyle_);
  bar.SetStyle(scrollerStyle_);
  bar.SetOptions(bar.Options().With(nbNotPressed, scrollerStyle_ == ssSoberOpaque));
  bar.SetColor(scrollerBtnStyle_ == FS_BrelFlat2 ? ColorShiftByLuminance(color, kPixelFrameLift)
                                                 : color);
  // In page mode they stay so; otherwise the layout fits them to the bar.
  const int other = Other(axis).Size;
  bar.SetArrowsWidth(other > 0 ? std::max(kThinnestScroller, other) : axis.Size);
}

void TCustomVectorPanel::RaiseScrollers() {
  ForEachScroller([](Axis& axis) { axis.Bar->BringToFront(); });
}

// Framed buttons share their outer line with the panel's border, and with each other.
int TCustomVectorPanel::ScrollerOverlap() const {
  const bool framed =
      scrollerBtnStyle_ != FS_VectorTransparent && scrollerBtnStyle_ != FS_Transparent;
  return framed ? Metrics().LineWidth : 0;
}

TRect TCustomVectorPanel::ScrollerArea() const {
  const int overlap = BorderLines() > 0 ? ScrollerOverlap() : 0;
  return ClientRect().Inflated(overlap, overlap);
}

// The horizontal scroller spans the panel and the vertical one takes the height that is left. The
// first pass gives the horizontal one the whole width; once the vertical range comes out positive,
// a second pass gives it the width left of the vertical one.
TCustomVectorPanel::Placement TCustomVectorPanel::PlacementOf(const Axis& axis) const {
  const TRect area = ScrollerArea();
  const int rowHeight =
      std::clamp(Height() - captionRect_.Bottom, 0, std::max(kThinnestScroller, horizontal_.Size));
  const int columnWidth = std::max(kThinnestScroller, vertical_.Size);

  TPoint view{area.Right, ClientHeight()};
  bool hasRow = false;
  const auto layOut = [&] {
    hasRow = horizontal_.Size > 0 && horizontal_.Max - view.X > 0;
    view.Y = hasRow ? area.Bottom - rowHeight : ClientHeight();
  };
  layOut();
  if (vertical_.Max - view.Y > 0) {
    view.X = area.Right - columnWidth;
    layOut();
  }

  const bool reversed = options_.Has(sbReversedPosition);
  const int rowTop = reversed ? captionRect_.Bottom : area.Bottom - rowHeight;
  if (axis.Orientation == trHorizontal) {
    return {TRect::Sized(area.Left, rowTop, area.Width(), rowHeight), axis.Max - view.X};
  }
  const int left = reversed ? area.Left : area.Right - columnWidth;
  int top = RectIsEmpty(captionRect_) ? area.Top : captionRect_.Bottom;
  // Reversed, the horizontal one's top is the caption bottom: ended there, the column would have
  // no length, so it runs from below the row to the bottom.
  if (reversed && hasRow) top = rowTop + rowHeight - ScrollerOverlap();
  const int bottom = (reversed ? ClientHeight() : view.Y) + ScrollerOverlap();
  return {{left, top, left + columnWidth, std::max(top, bottom)}, axis.Max - view.Y};
}

void TCustomVectorPanel::PlaceScroller(Axis& axis) {
  const auto [bounds, range] = PlacementOf(axis);
  const TRect oriented = Oriented(bounds, axis.Orientation);
  const bool pages = options_.Has(sbPages);
  const Weak<TNumBar> bar = axis.Bar;

  bar->SetLineSize(pages ? ScrollerArea().Width() : kLineSize);
  bar->SetPageSize(pages ? ScrollerArea().Width() : kPageSize);
  bar->SetOptions(bar->Options()
                      .With({nbElastic, nbAutoElastic}, options_.Has(sbElastic))
                      .With(nbPages, pages)
                      .With(nbEndless, false));
  bar->SetRange(0, std::max(0, range));
  // Only now, or a position that the new range has cut off would wrap around to the start.
  bar->SetOptions(bar->Options().With(nbEndless, options_.Has({sbPages, sbEndless})));
  bar->SetBoundsRect(bounds);
  if (!pages) {
    const int thickness = std::max(kThinnestScroller, oriented.Height());
    bar->SetArrowsWidth(std::min(thickness, oriented.Width() / 2));
  }
  bar->SetVisible(range > 0 && axis.Size > 0 && 2 * oriented.Width() > 3 * axis.Size);
  if (bar) bar->SetInertiaTime(options_.Has(sbInertia) ? kInertiaMs : 0);
  // A smaller range moves the position without a word, and the content has to follow.
  if (bar && bar->GetShownIntPosition() != axis.Pos) ScrollerChanged(*bar);
  if (bar) Fire(OnAdjustScroller, *this, *bar);
}

void TCustomVectorPanel::UpdateScrollers() {
  if (!HandleAllocated() || (!horizontal_.Bar && !vertical_.Bar)) return;
  const PaintListAndAlignLock lock(*this);
  if (!ForEachScroller([this](Axis& axis) { PlaceScroller(axis); })) return;
  ForEachScroller([this](Axis& axis) {
    axis.Bar->SetLinkedNumBar(Other(axis).Shown() ? Other(axis).Bar.get() : nullptr);
  });
  UpdatePadding();
}

// What the caption and the scrollers take from each side: those that show, or all there are.
TMargins TCustomVectorPanel::ScrollerMargins(bool hiddenToo) const {
  const auto counts = [hiddenToo](const Axis& axis) {
    return hiddenToo ? static_cast<bool>(axis.Bar) : axis.Shown();
  };
  TMargins margins{0, captionRect_.Bottom, 0, 0};
  if (options_.Has(sbReversedPosition)) {
    if (counts(horizontal_)) margins.Top = horizontal_.Bar->BoundsRect().Bottom;
    if (counts(vertical_)) margins.Left = vertical_.Bar->BoundsRect().Right;
  } else {
    if (counts(horizontal_)) margins.Bottom = Height() - horizontal_.Bar->Top();
    if (counts(vertical_)) margins.Right = Width() - vertical_.Bar->Left();
  }
  return margins;
}

// Bottom and Right follow the scrollers, shown or not; the caption sets Top. Without a scroller the
// side is 0, or a freed one would leave its room behind. While the panel collapses, a negative
// padding lets the aligned children keep their size.
void TCustomVectorPanel::UpdatePadding() {
  if (!options_.Has(sbAutoPadding)) return;
  TMargins padding = ScrollerMargins(true);
  // Reversed, the scrollers pad Top and Left: Bottom as far as the row's top, the caption bottom,
  // would pad over the whole panel.
  if (!options_.Has(sbReversedPosition)) {
    padding.Left = Padding().Left;
    padding.Top = Padding().Top;
  }
  if (collapseLevel_ > 0) {
    padding.Bottom = Height() - expandedHeight_ - CollapseShift(collapseLevel_);
  }
  SetPadding(padding);
}

TRect TCustomVectorPanel::GetScrollRect() const {
  return IsOpaqueStyle(scrollerStyle_) ? GetVisibleScrollRect()
                                       : TRect{0, captionRect_.Bottom, Width(), Height()};
}

TRect TCustomVectorPanel::GetVisibleScrollRect() const {
  return ShrunkBy(GetSizeRect(), ScrollerMargins(false));
}

// Moving pixels would drag along children that are to stay where they are.
bool TCustomVectorPanel::MustRepaintToScroll() const {
  const auto isContent = [this](const TControl* child) {
    return child != HScroller() && child != VScroller();
  };
  return options_.Has(sbInvalidate) ||
         (!options_.Has(sbScrollChildren) && std::ranges::any_of(Controls(), isContent));
}

void TCustomVectorPanel::ScrollerChanged(TNumBar& scroller) {
  Axis& axis = scroller.Orientation() == trHorizontal ? horizontal_ : vertical_;
  const int pos = scroller.GetShownIntPosition();
  const TPoint by = Oriented(TPoint{std::exchange(axis.Pos, pos) - pos, 0}, axis.Orientation);

  if (MustRepaintToScroll()) {
    ScrollQuickWindow(*this, GetScrollRect(), by.X, by.Y, ScrollFlag::Repaint);
  } else if (IsOpaqueStyle(scrollerStyle_)) {
    ScrollQuickWindow(*this, GetScrollRect(), by.X, by.Y, ScrollFlag::KeepPending);
  } else {
    ScrollQuickWindow(*this, GetVisibleScrollRect(), by.X, by.Y, ScrollFlag::KeepPending);
    ForEachScroller([](Axis& seeThrough) { seeThrough.Bar->Invalidate(); });
  }

  const bool showing = Showing();
  if (options_.Has(sbScrollChildren)) {
    // Children that pass under the caption show beside its tab.
    InvalidateQuickWinRect(*this, {0, 0, Width(), captionRect_.Bottom});
    ScrollChildControls(*this, by.X, by.Y, kMoveOnly);
  }
  if (showing) ResetCursorPos();  // so that the hover follows the content
}

void TCustomVectorPanel::AlignControls() {
  const Weak alive(this);
  TExtraQuickCustomControl::AlignControls();
  if (!alive || !options_.HasAny({sbAutoHMax, sbAutoVMax})) return;
  const std::optional<TPoint> end = ChildrenEnd();
  if (options_.Has(sbAutoHMax)) SetHMax(end ? end->X + HPos() + Padding().Right : kNoScroller);
  if (!alive) return;
  if (options_.Has(sbAutoVMax)) SetVMax(end ? end->Y + VPos() + Padding().Bottom : kNoScroller);
}

}  // namespace tidewell
