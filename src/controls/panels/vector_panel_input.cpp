// What the mouse does on a vector panel: collapse it, size its form, and pan its content.

#include "controls/base/quick_input.h"
#include "controls/panels/panel_host.h"
#include "controls/panels/vector_panel.h"
#include "core/base/rect.h"
#include "core/base/scope_guard.h"
#include "graphics/env/quick_cursors.h"
#include "graphics/env/windows_helpers.h"

namespace tidewell {
namespace {

constexpr float kSizerReach = 16;

}  // namespace

// The arrow's zone is a square at the right end, as wide as the caption is high: with a Width of
// 300 and a caption bottom of 24, X runs from 276 to 300. A collapsed panel answers along the
// whole caption row, unless sbCollapseArrowOnly is set.
bool TCustomVectorPanel::OverCollapseArrow(TPoint pos) const {
  if (!options_.Has(sbCollapsible)) return false;
  const bool anywhere = collapsed_ && !options_.Has(sbCollapseArrowOnly);
  const int left = anywhere ? 0 : Width() - captionRect_.Bottom;
  return RectContainsPoint({left, 0, Width(), captionRect_.Bottom}, pos);
}

bool TCustomVectorPanel::OverFormSizer(TPoint pos) const {
  const int reach = Metrics().TrueScaleRound(kSizerReach);
  return options_.Has(sbFormSizer) && pos.X >= Width() - reach && pos.Y >= Height() - reach;
}

void TCustomVectorPanel::ShowCursorOf(TCursor cursor) {
  // ScopedValue puts ownCursor_ back on return, so a cursor shown for a passing state doesn't
  // replace the one that MouseMove and MouseUp go back to.
  const ScopedValue keep(ownCursor_, ownCursor_);
  SetCursor(cursor);
}

void TCustomVectorPanel::MouseDown(const TMouseEvent& event) {
  const Weak alive(this);
  if (!ForEachScroller([](Axis& axis) { axis.Bar->StopInertia(); })) return;
  if (event.Button == mbLeft && !panOrigin_) {
    // The arrow is tested before the sizer, and a press that either one takes ends here, without
    // the inherited handler or panning.
    if (OverCollapseArrow(event.Pos)) return SetCollapsed(!collapsed_);
    auto* host = dynamic_cast<TPanelHost*>(FindPaintRoot(*this).Window);
    if (host && OverFormSizer(event.Pos)) return host->BeginCornerSizing(*this, event);
  }
  TExtraQuickCustomControl::MouseDown(event);
  if (alive && options_.Has(sbPan)) HandlePanMouse(*this, event);
}

void TCustomVectorPanel::HandlePanMouse(const TControl& source, TMouseEvent event) {
  const bool across = horizontal_.CanMove();
  const bool down = vertical_.CanMove();
  if (panOrigin_ || (!across && !down)) return;
  // Another control may pass on its own events, so the position is first brought into this panel's
  // coordinates.
  event.Pos = ScreenToClient(source.ClientToScreen(event.Pos));

  if (event.Button == mbX1 || event.Button == mbX2) {
    // Alt turns a side button to the horizontal scroller; if that one can't move, the press does
    // nothing, even where the vertical one could.
    const bool vertical = down && !event.Shift.Has(ssAlt);
    if (vertical || across) HandOverMouseButton(*this, vertical ? VScroller() : HScroller(), event);
  } else if (event.Button == mbMiddle) {
    if (!ForEachScroller([](Axis& axis) { axis.Bar->StopInertia(); })) return;
    // The origin is the content point under the mouse, and MouseMove subtracts the mouse from it.
    // Pressed at X 100 with HPos 40 it is 140; at X 90 the target becomes 50, so the content
    // follows the mouse by 10.
    panOrigin_ = event.Pos + TPoint{HPos(), VPos()};
    const TCursor cursor = across && down ? crSizeAll : across ? crSizeWE : crSizeNS;
    ShowCursorOf(cursor);
    SetQuickCapture(*this);
  }
}

void TCustomVectorPanel::MouseMove(const TMouseEvent& event) {
  const Weak alive(this);
  TExtraQuickCustomControl::MouseMove(event);
  if (!alive) return;
  if (panOrigin_) {
    ForEachScroller([target = *panOrigin_ - event.Pos](Axis& axis) {
      if (!axis.CanMove()) return;
      axis.Bar->ChangePosition(Oriented(target, axis.Orientation).X, true, kDragMove);
    });
  } else if (OverCollapseArrow(event.Pos)) {
    ShowCursorOf(crCollapse);
  } else {
    ShowCursorOf(OverFormSizer(event.Pos) ? TCursor{crSizeNWSE} : ownCursor_);
  }
}

void TCustomVectorPanel::MouseUp(const TMouseEvent& event) {
  const Weak alive(this);
  TExtraQuickCustomControl::MouseUp(event);
  if (!alive || !panOrigin_) return;
  panOrigin_.reset();
  ShowCursorOf(ownCursor_);
  ReleaseQuickCapture(*this);
  ForEachScroller([](Axis& axis) {
    if (axis.CanMove()) axis.Bar->Release();
  });
}

bool TCustomVectorPanel::MouseWheel(const TWheelEvent& event) {
  const Weak alive(this);
  if (TExtraQuickCustomControl::MouseWheel(event) || !alive) return true;
  if (vertical_.CanMove() && !event.Shift.HasAny({ssAlt, ssDouble})) {
    vertical_.Bar->MouseWheel(event);
  } else if (horizontal_.CanMove()) {
    horizontal_.Bar->MouseWheel(event);
  }
  // A Max of 0 or more on either axis takes the wheel, even if nothing moved.
  return HMax() >= 0 || VMax() >= 0;
}

// Unless both flags are set, only the caption row is a target, up to the panel's right edge; an
// empty caption offers nothing.
void TCustomVectorPanel::OfferTouchTarget(TouchHitTest& test) const {
  if (QuickFlags().Has({qfSolid, qfTouchTarget})) {
    TExtraQuickCustomControl::OfferTouchTarget(test);
  } else if (!RectIsEmpty(captionRect_)) {
    test.Consider(*this, {captionRect_.Left, captionRect_.Top, Width(), captionRect_.Bottom});
  }
}

}  // namespace tidewell
