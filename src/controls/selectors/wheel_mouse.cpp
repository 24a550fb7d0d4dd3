// A wheel under the mouse: presses, drags and the mouse wheel.

#include <algorithm>
#include <utility>

#include "controls/base/quick_input.h"
#include "controls/base/relative_drag.h"
#include "controls/selectors/wheel.h"
#include "core/base/arithmetic.h"
#include "graphics/env/auto_repeat.h"
#include "graphics/env/windows_helpers.h"

namespace tidewell {
namespace {

constexpr int kLargestSlowMotionDiv = 256;
constexpr double kHalvingDistance = 100;

}  // namespace

void TCustomWheel::SetHotSideX(int pixels) {
  hotSideX_ = pixels;
  UpdateHotRect();
}

void TCustomWheel::SetHotSideY(int pixels) {
  hotSideY_ = pixels;
  UpdateHotRect();
}

void TCustomWheel::UpdateHotRect() {
  TCustomSelector::UpdateHotRect();
  HotRect = HotRect.Inflated(hotSideX_, hotSideY_);
}

void TCustomWheel::SetSlowMotionDiv(int divisor) {
  slowMotionDiv_ = static_cast<TSlowMotionDiv>(std::clamp(divisor, 1, kLargestSlowMotionDiv));
}

void TCustomWheel::MouseDown(const TMouseEvent& event) {
  if (IsSystemTouchMouse(*this, event.Shift)) return;
  if (event.Button == mbRight) rightPressInDrag_ = IsDragActive();
  const Weak alive(this);
  TCustomSelector::MouseDown(event);
  if (!alive || IsDragActive() || (event.Button == mbRight && PopupMenu())) return;

  if (PressResets(event)) return ResetByPress(event);
  FindZone(event.Pos);  // a second click in the same place comes without a move
  if (JumpToClick(event)) BeginPress(event);
}

bool TCustomWheel::PressResets(const TMouseEvent& event) const {
  const bool doubleTap = event.Button == mbLeft && event.Shift.Has({ssDouble, ssTouch});
  return event.Button == mbMiddle || (HasDefault() && (event.Shift.Has(ssAlt) || doubleTap));
}

// Takes the value from the point, where the press asks for that. True when the press goes on.
bool TCustomWheel::JumpToClick(const TMouseEvent& event) {
  const bool asked = event.Button == mbRight ||
                     (event.Shift.Has(ssCtrl) && (repeatAmount_ != 0 || IsKeyDown(VK_RCONTROL)));
  const std::optional<ClickedValue> clicked = asked ? ClickToValue(event.Pos) : std::nullopt;
  if (!clicked) return true;

  const Weak alive(this);
  SetValue(clicked->Value, true);
  if (alive) MouseMove({.Pos = event.Pos});
  if (alive) Fire(OnRelease, *this);
  if (!alive || !clicked->StartsDrag) return false;
  jumpedToClick_ = true;
  fineMask_ = {};  // until the release
  repeatAmount_ = 0;
  return true;
}

void TCustomWheel::BeginPress(const TMouseEvent& event) {
  ChooseRepeatAmount(event);
  // A handler may have hidden the control or taken the mouse from it, and then no release follows.
  const bool reachable = Visible() && Enabled() && Parent();
  const bool drags = repeatAmount_ == 0;
  // The drag is begun before the capture and the press: after a failed drag the wheel would stay
  // pressed and captured.
  if (!reachable || (drags && !BeginRelativeDrag(*this, ClientToScreen(event.Pos), event.Shift))) {
    // No release comes to restore the fine mask, and the next drag would have no fine mode.
    SetMouseButton(mouseButton_);
    jumpedToClick_ = false;
    return;
  }

  if (!MouseCapture()) SetQuickCapture(*this);
  pausesOff_ = !drags || (!jumpedToClick_ && event.Shift.HasAny({ssShift, ssCtrl}));
  if (GetPauseStepMode() == PauseStepMode::Inactive) RepaintValue();
  SetPressed(true);
  if (FXWhen == FX_OnOver) SetFX(true);
  ControlStyle.Set(csDoubleClicks, drags);  // quick clicks on a zone are so many steps
  if (!drags) return BeginRepeat(event);

  dragState_ = DragState::Mouse;
  sideways_ = 0;
  StartLinkedDrag();
}

void TCustomWheel::MouseMove(const TMouseEvent& event) {
  if (IsSystemTouchMouse(*this, event.Shift)) return;
  const Weak alive(this);
  if (dragState_ == DragState::Mouse) {
    FollowMouseDrag(event.Shift);
  } else if (dragState_ == DragState::Idle || dragState_ == DragState::ZoneRepeat) {
    FindZone(event.Pos);
  }
  if (alive) TCustomSelector::MouseMove(event);
}

void TCustomWheel::FollowMouseDrag(TShiftState shift) {
  const TPoint delta = ReadRelativeDragDelta();
  const double factor = RelativeDragFactor();
  const double gain = options_.Has(wwFixedMoveSpeed) ? 1 : factor;
  const double unit = factor * Metrics().TrueScale;
  const Movement travel = AlongDragAxis(-delta.X / unit, delta.Y / unit);

  if (RelativeDragShift().HasAny({ssTouch, ssPen})) sideways_ += travel.Side;
  const double slowDown = SidewaysSlowDown(sideways_, kHalvingDistance);
  ApplyMovement({travel.Main * gain * slowDown, travel.Side * gain}, shift);
}

void TCustomWheel::MouseUp(const TMouseEvent& event) {
  if (IsSystemTouchMouse(*this, event.Shift)) return;
  const bool destroying = IsDestroying();  // then the destructor still holds the wheel
  const Weak alive(this);
  EndPress(event.Shift);
  if (destroying || alive) TCustomSelector::MouseUp(event);
}

void TCustomWheel::EndPress(TShiftState shift) {
  if (dragState_ == DragState::Idle || dragState_ == DragState::Touch) return;
  const bool notifies = IsRepeating() || OwesRelease();
  EndRelativeDragOf(*this);
  StopAutoRepeatFor(this);
  if (IsRepeating()) {
    // An extra button's arrow would otherwise stay on where there is no zone, until a move.
    if (dragState_ == DragState::ButtonRepeat) repeatAmount_ = 0;
    UpdateZoneCursor();  // the pointer is still over the zone that it held, which keeps its arrow
    repeatAmount_ = 0;
  }

  // The release notice comes while the wheel is still held. The drag is over before it, though:
  // a handler that frees the wheel would otherwise have the destructor end the press a second time.
  const bool pausesWereOff = GetPauseStepMode() == PauseStepMode::Inactive;
  dragState_ = DragState::Idle;
  if (notifies && !NotifyRelease()) return;

  LetGo(mouseOver_ && !shift.Has(ssTouch));
  if (pausesWereOff) RepaintValue();
  pausesOff_ = false;
  jumpedToClick_ = false;
  SetMouseButton(mouseButton_);  // restores the fine mask
  ReleaseQuickCapture(*this);
}

void TCustomWheel::LetGo(bool keepsHover) {
  SetPressed(false);
  dragState_ = DragState::Idle;
  if (FXWhen == FX_OnOver && !keepsHover) SetFX(false);
}

bool TCustomWheel::ContextPopup(TPoint pos) {
  return std::exchange(rightPressInDrag_, false) || TCustomSelector::ContextPopup(pos);
}

bool TCustomWheel::MouseWheel(const TWheelEvent& event) {
  if (IsDragActive() || GetCapture() || event.Delta == 0) return true;
  const Weak alive(this);
  if (TCustomSelector::MouseWheel(event) || !alive) return true;

  const int direction = Orientation == trHorizontal ? -Sign(event.Delta) : Sign(event.Delta);
  if (event.Shift.Has(ssAlt)) {
    StepToPause(direction);
  } else if (event.Shift.Has(ssCtrl)) {
    WheelStep(direction * kWheelNotch / 2);
  } else {
    WheelStep(direction * kWheelNotch * (event.Shift.Has(ssShift) ? ShiftSpeedMultiplier : 1));
  }
  if (alive) Fire(OnRelease, *this);
  return true;
}

}  // namespace tidewell
