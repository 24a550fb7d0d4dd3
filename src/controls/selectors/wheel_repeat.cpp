// Stepping a wheel while an increment zone or an extra mouse button is held.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "controls/base/relative_drag.h"
#include "controls/selectors/wheel.h"
#include "core/base/arithmetic.h"
#include "core/base/scope_guard.h"
#include "graphics/env/auto_repeat.h"
#include "graphics/env/quick_cursors.h"

namespace tidewell {
namespace {

constexpr int kFastRepeatMs = 30;
constexpr double kShortestIntervalMs = 6;  // beyond this the steps grow instead
constexpr double kDoublingDistance = 32;   // of the repeat amount, in unscaled pixels
constexpr int kSmallestZone = 4;

bool IsExtraButton(TMouseButton button) { return button == mbX1 || button == mbX2; }

}  // namespace

TCustomWheel::RepeatTiming TCustomWheel::GetRepeatInterval() const {
  return IsSmallRange() ? kSlowRepeat : RepeatTiming{kFastRepeatMs, kFastRepeatMs};
}

int TCustomWheel::GetIncZone(int coord) {
  SetRepeatTarget(kNoRepeatTarget);
  if (!options_.Has(wwIncMode) || !DragsVertically()) return 0;
  return IncZoneWithin(coord, HotRect.Top, HotRect.Bottom, Metrics());
}

// A press must land in an outer eighth; once held, it goes on stepping anywhere in that third.
int TCustomWheel::IncZoneWithin(int y, int top, int bottom, const TDispMetrics& metrics) const {
  const int smallest = metrics.ScaleRound(kSmallestZone);
  const int third = std::max((bottom - top) / 3, smallest);
  const int eighth = std::max((bottom - top) / 8, smallest);
  const auto amountAt = [&](int depth) {
    return std::max(Round(metrics.UnscaleFloat(static_cast<float>(depth))), IsDragActive() ? 1 : 0);
  };
  if (y < top + third) return amountAt(top + eighth - y);
  if (y >= bottom - third) return -amountAt(y + 1 - (bottom - eighth));
  return 0;
}

void TCustomWheel::FindZone(TPoint pos) {
  repeatAmount_ = GetIncZone(DragsVertically() ? pos.Y : pos.X);
  UpdateZoneCursor();
}

void TCustomWheel::UpdateZoneCursor() {
  const ScopedValue keep(ownCursor_, ownCursor_);
  const bool vertical = Orientation == trVertical;
  const TCursor more = vertical ? crStepUp : crStepRight;
  const TCursor less = vertical ? crStepDown : crStepLeft;
  SetCursor(repeatAmount_ > 0 ? more : repeatAmount_ < 0 ? less : ownCursor_);
}

// Until a press, the amount is that of the zone under the pointer.
void TCustomWheel::ChooseRepeatAmount(const TMouseEvent& event) {
  const bool shifted = event.Shift.Has(ssShift);
  if (IsExtraButton(event.Button)) {
    const int speedUp = shifted ? Round(kDoublingDistance * Metrics().TrueScale) : 0;
    repeatAmount_ = (event.Button == mbX2 ? 1 : -1) * (1 + speedUp);
  } else if (shifted || (event.Shift.Has(ssTouch) && TabletOptions().Has(toPressAndHold))) {
    repeatAmount_ = 0;
  }
}

void TCustomWheel::BeginRepeat(const TMouseEvent& event) {
  if (IsExtraButton(event.Button)) {
    dragState_ = DragState::ButtonRepeat;
    BeginRelativeDrag(*this, ClientToScreen(event.Pos), event.Shift);  // to hide the pointer
  } else {
    dragState_ = DragState::ZoneRepeat;
    UpdateZoneCursor();
  }
  Repeat(GetRepeatInterval().FirstDelay);
}

bool TCustomWheel::IsRepeating() const {
  return dragState_ == DragState::ZoneRepeat || dragState_ == DragState::ButtonRepeat;
}

void TCustomWheel::RepeatTick() { Repeat(GetRepeatInterval().Period); }

void TCustomWheel::Repeat(int interval) {
  const Weak alive(this);
  interval = RepeatStep(interval);
  // After a handler ended the press, the timer would step on with no release to stop it.
  if (alive && IsRepeating()) StartAutoRepeat(interval, MethodOf<&TCustomWheel::RepeatTick>(this));
}

int TCustomWheel::RepeatStep(int interval) {
  if (repeatAmount_ == 0) return interval;
  int steps = Sign(repeatAmount_);
  if (const int excess = std::abs(repeatAmount_) - 1; excess > 0) {
    const double doublings = excess / (kDoublingDistance * Metrics().TrueScale);
    double time = std::max(interval * std::exp2(-doublings), 1.0);
    for (; time < kShortestIntervalMs; time *= 2) steps *= 2;
    interval = Round(time);
  }

  std::int64_t value = Value() + Stride(steps);
  if (repeatTarget_ != kNoRepeatTarget && IsStrictlyBetween(repeatTarget_, Value(), value)) {
    value = repeatTarget_;
  }

  const Weak alive(this);
  const bool smooth = options_.Has(wwTweakSmoothing);
  SetValueEx(value, true, smooth);
  if (alive && !smooth) StopSmoothing();
  return interval;
}

}  // namespace tidewell
