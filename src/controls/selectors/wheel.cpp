// A wheel's life, its value, and how movement from any source changes that value.

#include "controls/selectors/wheel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "core/base/arithmetic.h"
#include "graphics/env/auto_repeat.h"

namespace tidewell {
namespace {

constexpr int kInitialSize = 29;
constexpr int kInitialMax = 65536;
constexpr int kLargestSmallRange = 32;
constexpr int kUnitSpeed = 16;  // the MoveSpeed at which a pixel is a value
constexpr int kPausePixels = 20;
constexpr int kDelayedChangeMs = 60;

}  // namespace

TCustomWheel::TCustomWheel() {
  SetNoFlicker(true);
  SetBounds(0, 0, kInitialSize, kInitialSize);
  SetMax(kInitialMax);
  Touch.InteractiveGestures = {igZoom, igRotate, igTwoFingerTap};
  Touch.InteractiveGestureOptions = igoParentPassthrough;
  SetTabletOptions(toPressAndHold);
}

// A press that is still held is released as by the left button, at the origin; a finger's drag
// has no mouse release of its own, so it only sees the mouse-up event.
TCustomWheel::~TCustomWheel() {
  Destroying();
  if (pressed_) MouseUp({.Button = mbLeft});
  StopAutoRepeatFor(this);
}

void TCustomWheel::WndProc(TMessage& message) {
  switch (message.Msg) {
    case CM_CURSORCHANGED: ownCursor_ = Cursor(); break;
    case CM_MOUSEENTER: MouseEntered(); break;
    case CM_MOUSELEAVE: MouseLeft(); break;
  }
  TCustomSelector::WndProc(message);
}

void TCustomWheel::Loaded() {
  TCustomSelector::Loaded();
  if (!IsSmallRange()) options_.Set(wwSmoothing);
  UpdateShownPosition();
}

void TCustomWheel::ChangeScale(int multiplier, int divisor) {
  hotSideX_ = MulDivInt(hotSideX_, multiplier, divisor);
  hotSideY_ = MulDivInt(hotSideY_, multiplier, divisor);
  TCustomSelector::ChangeScale(multiplier, divisor);
}

void TCustomWheel::SetOptions(TWheelOptions options) {
  const TWheelOptions before = std::exchange(options_, options);
  if (options == before) return;
  if (options.Has(wwPause) != before.Has(wwPause)) SetDefaultValue(DefaultValue());
  Invalidate();
}

void TCustomWheel::SetValue(int value, bool notify) {
  value = ClampToRange(value);
  const bool changed = value != Value();
  StoreValue(value);
  UpdateShownPosition();
  if (changed && notify) Fire(OnChange, *this);
}

void TCustomWheel::SetValueEx(std::int64_t value, bool notify, bool smooth) {
  const Weak alive(this);
  const bool wasJumping = std::exchange(jumping_, !smooth);
  SetValue(options_.Has(wwEndless) ? WrapToRange(value) : ClampToRange(value), notify);
  if (alive) jumping_ = wasJumping;
}

void TCustomWheel::SetMouseButton(TMouseButton button) {
  mouseButton_ = button;
  fineMask_ = {ssCtrl, button == mbLeft ? ssRight : ssLeft};
}

void TCustomWheel::SetDefaultValue(int value) {
  TCustomSelector::SetDefaultValue(value);
  if (options_.Has(wwPause) && HasDefault()) SetPauseSteps({value});
}

bool TCustomWheel::IsSmallRange() const { return Range() <= kLargestSmallRange; }

int TCustomWheel::ValueAtShare(double share) const {
  if (!(share > 0)) return Min();
  return ClampToRange(Min() + std::llrint(std::min(share, 1.0) * static_cast<double>(Range())));
}

void TCustomWheel::SetPauseSteps(std::vector<int> steps) {
  pauseSteps_ = std::move(steps);
  Invalidate();
}

bool TCustomWheel::IsValueOnPauseStep() const {
  return std::ranges::find(pauseSteps_, Value()) != pauseSteps_.end();
}

PauseStepMode TCustomWheel::PauseMarksMode() const {
  if (pauseSteps_.empty()) return PauseStepMode::None;
  return pausesOff_ ? PauseStepMode::Inactive : PauseStepMode::Active;
}

void TCustomWheel::StepToPause(int direction) {
  const bool endless = options_.Has(wwEndless);
  if (endless && pauseSteps_.empty()) return;

  int target = 0;
  if (direction > 0) {
    const auto above = std::ranges::upper_bound(pauseSteps_, Value());
    target = above != pauseSteps_.end() ? *above : endless ? pauseSteps_.front() : Max();
  } else {
    const auto next = std::ranges::lower_bound(pauseSteps_, Value());
    target = next != pauseSteps_.begin() ? *(next - 1) : endless ? pauseSteps_.back() : Min();
  }
  SetValueEx(target, true, true);
}

// The values that a step of `amount` pixels covers: at least one.
std::int64_t TCustomWheel::Stride(int amount) const {
  const std::int64_t values = MulDiv64(MoveSpeed, std::abs(amount), kUnitSpeed);
  return Sign(amount) * std::max<std::int64_t>(values, 1);
}

void TCustomWheel::WheelStep(int amount) {
  std::int64_t target = Value() + Stride(amount);
  for (const int step : pauseSteps_) {
    if (IsStrictlyBetween(step, Value(), target)) target = step;
  }
  SetValueEx(target, true, true);
}

DragTrack TCustomWheel::Track() const {
  return {.Min = Min(),
          .Max = Max(),
          .PauseSteps = pausesOff_ ? std::span<const int>() : pauseSteps_,
          .StepLength = double{kUnitSpeed} * slowMotionDiv_,
          .PauseLength = double{kPausePixels} * MoveSpeed * slowMotionDiv_,
          .Endless = options_.Has(wwEndless)};
}

// The start of a drag is also where a later repeat stops on its way past, unless the control's
// increment zones choose another target (the base zones choose none).
void TCustomWheel::StartValueDrag() {
  dragStartValue_ = Value();
  repeatTarget_ = Value();
  accumulator_.Start(Track(), Value());
}

void TCustomWheel::ApplyDelta(double pixels, TShiftState shift) {
  if (pixels == 0) return;
  const bool fine = shift.HasAny(fineMask_);
  const double distance = pixels * MoveSpeed * (fine ? 1 : slowMotionDiv_);
  // Before the value: after it, an OnChange that frees the wheel would leave a timer on it.
  if (options_.Has(wwDelayedChange)) {
    const TMethod<> tick = MethodOf<&TCustomWheel::DelayedChangeTick>(this);
    StopAutoRepeat(tick);
    StartAutoRepeat(kDelayedChangeMs, tick);
  }
  SetValueEx(accumulator_.Move(Track(), distance), true,
             shift.Has(ssTouch) || options_.Has(wwTweakSmoothing));
}

void TCustomWheel::DelayedChangeTick() {
  StopAutoRepeatFor(this);
  Fire(OnRelease, *this);
}

bool TCustomWheel::NotifyRelease() {
  const bool destroying = IsDestroying();  // then the destructor still holds the wheel
  const Weak alive(this);
  Fire(OnRelease, *this);
  return destroying || alive;
}

bool TCustomWheel::OwesRelease() const {
  return options_.Has(wwNeedRelease) || Value() != dragStartValue_;
}

bool TCustomWheel::DragsVertically() const {
  return (Orientation == trVertical) != options_.Has(wwFlipOrientation);
}

void TCustomWheel::StartLinkedDrag() {
  StartValueDrag();
  if (LinkedWheel) LinkedWheel->StartValueDrag();
}

TCustomWheel::Movement TCustomWheel::AlongDragAxis(double right, double up) const {
  return DragsVertically() ? Movement{up, right} : Movement{right, up};
}

void TCustomWheel::ApplyMovement(Movement movement, TShiftState shift) {
  const Weak linked = LinkedWheel;
  ApplyDelta(movement.Main, shift);
  if (linked) linked->ApplyDelta(movement.Side, shift);
}

// Sideways distance from its start slows a finger down, which gives it a fine mode without keys.
double TCustomWheel::SidewaysSlowDown(double distance, double halvingDistance) const {
  constexpr double kFreePlay = 12;
  return LinkedWheel ? 1
                     : std::exp2(-std::max(std::abs(distance) - kFreePlay, 0.0) / halvingDistance);
}

}  // namespace tidewell
