#pragma once

#include "controls/panels/scroller.h"
#include "core/base/rounding.h"

namespace tidewell {

// A scroll bar in whole numbers, without a selection.
class TNumBar : public TQuickScroller {
 public:
  // The scroller's constructor cannot reach the override; here it takes the first options.
  TNumBar() { SetOptions(Options()); }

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

  // LinkedScroller under another name: whatever bar it holds.
  TQuickScroller* LinkedNumBar() const { return LinkedScroller.get(); }
  void SetLinkedNumBar(TQuickScroller* bar) { LinkedScroller = bar; }
};

}  // namespace tidewell
