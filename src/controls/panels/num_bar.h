#pragma once

#include "controls/panels/scroller.h"
#include "core/base/rounding.h"

namespace tidewell {

// A scroll bar in whole numbers, without a selection.
class TNumBar : public TQuickScroller {
 public:
  TNumBar() { TNumBar::SetOptions(Options()); }

  void SetOptions(TNumBarOptions options) override {
    TQuickScroller::SetOptions(options.With(nbInteger).Without(nbCanSelect));
  }

  int Min() const { return Round(TQuickScroller::Min()); }
  int Max() const { return Round(TQuickScroller::Max()); }
  int MoveMin() const { return Round(TQuickScroller::MoveMin()); }
  int MoveMax() const { return Round(TQuickScroller::MoveMax()); }
  int Position() const { return Round(TQuickScroller::Position()); }
  int LineSize() const { return Round(TQuickScroller::LineSize()); }
  int PageSize() const { return Round(TQuickScroller::PageSize()); }
  int GetShownIntPosition() const { return Round(GetShownPosition()); }

  TNumBar* LinkedNumBar() const { return dynamic_cast<TNumBar*>(LinkedScroller.get()); }
  void SetLinkedNumBar(TNumBar* bar) { LinkedScroller = bar; }
};

}  // namespace tidewell
