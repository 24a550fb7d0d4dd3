// The two things about a wheel that take time: the glide to its value, and the press effect.

#include <algorithm>
#include <cmath>
#include <utility>

#include "controls/base/animation.h"
#include "controls/base/quick_input.h"
#include "controls/selectors/wheel.h"
#include "graphics/env/gui_settings.h"

namespace tidewell {
namespace {

constexpr double kPositionArrived = 0.0005;

constexpr int kFXRiseMs = 300;
constexpr int kFXFallMs = 900;
// Distances from the effect's target.
constexpr double kFXTurnsBack = 1.0 / 64;
constexpr double kFXArrived = 1.0 / 2048;

}  // namespace

// On an endless wheel the step from Max round to Min takes room too.
double TCustomWheel::PositionScale() const {
  const std::int64_t steps = Range() + options_.Has(wwEndless);
  return steps > 0 ? 1 / static_cast<double>(steps) : 0;
}

double TCustomWheel::PositionOf(int value) const {
  return (static_cast<double>(value) - Min()) * PositionScale();
}

void TCustomWheel::SetShownPosition(double position) {
  shownPosition_ = position;
  RepaintValue();
}

void TCustomWheel::UpdateShownPosition() {
  if (shownPosition_ == TargetPosition()) return;
  if (options_.Has(wwSmoothing) && !jumping_ && SmoothingFactor > 0 && !CannotAnimate(*this)) {
    RegisterAnimCallback(MethodOf<&TCustomWheel::SmoothingTick>(this), false);
  } else {
    SetShownPosition(TargetPosition());
  }
}

void TCustomWheel::SmoothingTick() {
  const bool endless = options_.Has(wwEndless);
  // A value left outside the range by a change of range must not be chased for ever.
  const double target = endless ? TargetPosition() : std::clamp(TargetPosition(), 0.0, 1.0);
  for (int frames = AnimElapsedFrames(); frames > 0; --frames) {
    double distance = target - shownPosition_;
    if (endless) distance -= std::nearbyint(distance);  // the shorter way round
    if (std::abs(distance) < kPositionArrived) return StopSmoothing();
    const double next = shownPosition_ + distance * SmoothingCoefficient();
    SetShownPosition(endless ? next - std::floor(next) : std::clamp(next, 0.0, 1.0));
  }
}

void TCustomWheel::StopSmoothing() {
  if (UnregisterAnimCallback(MethodOf<&TCustomWheel::SmoothingTick>(this))) {
    SetShownPosition(TargetPosition());
  }
}

void TCustomWheel::SetPressed(bool pressed) {
  if (std::exchange(pressed_, pressed) == pressed || FXWhen == FX_OnDemand) return;
  if (FXWhen == FX_OnPress || FXBlink != FX_NoBlink) SetFX(pressed);
}

void TCustomWheel::SetFX(bool on) {
  if (on == fxOn_ || (on && options_.Has(wwShowDisabled))) return;
  fxOn_ = on;
  // Without the timer no tick would come, and the fade would stall where it stands.
  if (FancyAnimations <= 0 || !AcquireAnimService()) fxLevel_ = on;
  RegisterAnimCallback(MethodOf<&TCustomWheel::FXTick>(this), true);
}

// Whether the effect, having all but arrived, turns round.
bool TCustomWheel::FXBlinks() const {
  const bool held = pressed_ && FXWhen != FX_OnDemand;
  if (fxOn_) return FXBlink != FX_NoBlink && !held;
  return !options_.Has(wwShowDisabled) && (held || (FXBlink == FX_BlinkOnOver && mouseOver_));
}

void TCustomWheel::FXTick() {
  fxLevel_ = ApproachLevel(fxLevel_, fxOn_, fxOn_ ? kFXRiseMs : kFXFallMs, kFXArrived);
  const float distance = fxOn_ ? 1 - fxLevel_ : fxLevel_;
  if (distance <= kFXTurnsBack && FXBlinks()) {
    fxOn_ = !fxOn_;
  } else if (distance == 0) {
    UnregisterAnimCallback(MethodOf<&TCustomWheel::FXTick>(this));
  }
  RepaintValue();
}

void TCustomWheel::MouseEntered() {
  mouseOver_ = Enabled();
  if (FXWhen == FX_OnOver && MayShowHover(*this)) SetFX(mouseOver_);
}

void TCustomWheel::MouseLeft() {
  mouseOver_ = false;
  repeatAmount_ = 0;
  if (FXWhen != FX_OnOver) return;
  Invalidate();
  SetFX(pressed_);
}

}  // namespace tidewell
