// A wheel under fingers: one drags it, two pinch, twist or tap it.

#include <utility>

#include "controls/selectors/wheel.h"
#include "graphics/env/touch_engine.h"
#include "graphics/env/windows_helpers.h"

namespace tidewell {
namespace {

// In pixels of a mouse drag.
constexpr double kPerTouchPixel = 2;
constexpr double kPerZoomPixel = 0.5;
constexpr double kPerClockwiseRadian = 64;

constexpr double kHalvingDistance = 200;

// Notes where the finger is, and answers where it was at the previous call.
TouchVector ExchangePosition(TTouchPoint& point) {
  return {std::exchange(point.ControlWords[0], point.Position.X),
          std::exchange(point.ControlWords[1], point.Position.Y)};
}

}  // namespace

void TCustomWheel::DoTouch() {
  const Weak alive(this);
  TCustomSelector::DoTouch();
  TTouchPoint* finger = alive ? TouchEngine().LeadingPoint() : nullptr;
  if (!finger) return;

  if (finger->IsDown()) return TouchDown(*finger);
  if (dragState_ != DragState::Touch) return;
  if (finger->IsUp()) return EndTouch();
  TouchMove(*finger);
}

void TCustomWheel::TouchDown(TTouchPoint& point) {
  if (IsDragActive()) return;
  if (IsKeyDown(VK_MENU) && HasDefault()) return ResetToDefault();
  point.ResetOriginOnDown();
  ExchangePosition(point);
  SetPressed(true);
  dragState_ = DragState::Touch;
  StartLinkedDrag();
  if (FXWhen == FX_OnOver) SetFX(true);
}

void TCustomWheel::TouchMove(TTouchPoint& point) {
  const TouchVector previous = ExchangePosition(point);
  const double gain = kPerTouchPixel / Metrics().TrueScale;
  Movement movement =
      AlongDragAxis((point.Position.X - previous.X) * gain, (previous.Y - point.Position.Y) * gain);
  // The slow-down follows how far the finger has strayed left or right of where it came down,
  // whichever way the wheel turns.
  if (const auto offset = point.GetDelta()) {
    movement.Main *= SidewaysSlowDown(offset->X, kHalvingDistance);
  }
  ApplyMovement(movement, ssTouch);
}

// Like a release of the mouse, it notifies while the wheel is still held.
void TCustomWheel::EndTouch() {
  const bool notifies = OwesRelease();
  dragState_ = DragState::Idle;
  if (notifies && !NotifyRelease()) return;
  LetGo(false);
}

bool TCustomWheel::Gesture(const TGestureEvent& event) {
  const Weak alive(this);
  if (TCustomSelector::Gesture(event) || !alive) return true;
  switch (event.Gesture) {
    case igZoom: FollowGesture(event, event.Distance * kPerZoomPixel); return true;
    case igRotate:
      FollowGesture(event, event.Begins ? 0 : -event.Angle * kPerClockwiseRadian);
      return true;
    case igTwoFingerTap: ResetToDefault(); return true;
    default: return false;
  }
}

void TCustomWheel::FollowGesture(const TGestureEvent& event, double travel) {
  const double previous = std::exchange(gestureTravel_, travel);
  if (event.Begins) {
    SetPressed(true);
    StartValueDrag();
  }
  const Weak alive(this);
  if (!event.Begins) ApplyDelta(travel - previous, {});
  if (!alive || !event.Ends) return;
  if (OwesRelease() && !NotifyRelease()) return;
  SetPressed(false);
}

}  // namespace tidewell
