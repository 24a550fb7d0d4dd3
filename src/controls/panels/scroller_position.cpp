// A scroll bar's range and position, and how that position glides, coasts and springs back.

#include <cmath>
#include <utility>

#include "core/base/win32.h"
#include <mmsystem.h>

#include "controls/base/animation.h"
#include "controls/panels/scroller.h"
#include "graphics/env/gui_settings.h"

namespace tidewell {
namespace {

constexpr float kElasticRoom = 300;
constexpr int kElasticBrakeMs = 250;          // the inertia's time against the rubber band
constexpr double kFullSmoothingFactor = 256;  // at which smoothing takes its nominal time
constexpr double kFineThreshold = 0x1p-20;

// Moved cancels the inertia unless a move carries KeepInertia, so without it InertiaTick would end
// itself with its own first move.
constexpr ScrollMoves kCoast{ScrollMove::Smooth, ScrollMove::KeepInertia};

}  // namespace

// Against the range as given: with nbAutoElastic, the kept bound read back from Min or Max would
// widen by the rubber band's room at every set.
void TQuickScroller::SetMin(double min) {
  if (min != GivenRange().Low) SetRange(min, GivenRange().High);
}

void TQuickScroller::SetMax(double max) {
  if (max != GivenRange().High) SetRange(GivenRange().Low, max);
}

// Keeps two spans: reach_ is the range as given, while with nbAutoElastic range_ is wider by the
// rubber band's room at both ends. With a scaled room of 300, a range of 0 to 100 gives a reach_
// of 0 to 100 and a range_ of -300 to 400. SetReach has to come first, while range_ has no room
// added yet.
void TQuickScroller::SetRange(double min, double max) {
  if (!options_.Has(nbCanSelect)) selMin_ = 0;
  range_ = {min, std::max(max, min + selMin_)};
  elasticRoom_ = 0;
  const Weak alive(this);
  SetReach(range_);
  if (!alive) return;

  if (options_.Has(nbAutoElastic) && range_.Length() > 0 && FancyAnimations > 0) {
    elasticRoom_ = Metrics().ScaleRound(kElasticRoom);
    range_ = {range_.Low - elasticRoom_, range_.High + elasticRoom_};
  }
  if (shownPosition_ && !range_.Contains(shownPosition_->Value())) {
    shownPosition_.emplace(range_.Limit(shownPosition_->Value()));
  }
  if (shownLength_ && shownLength_->Value() > range_.Length()) {
    shownLength_.emplace(range_.Length());
  }
  SetEnabled(range_.Length() > 0);
}

void TQuickScroller::SetReach(ScrollSpan reach) {
  reach_ = reach;
  const Weak alive(this);
  SetSelLength(selLength_);
  if (alive) SizeKnob();
}

void TQuickScroller::SetSelMin(double length) {
  selMin_ = options_.Has(nbCanSelect) || IsLoading() ? std::min(length, range_.Length()) : 0;
  SetSelLength(selLength_);
}

// A drag stops at the ends even of an endless bar.
double TQuickScroller::Clamped(double position, double length) const {
  if (options_.Has(nbInteger)) position = std::nearbyint(position);
  const ScrollSpan valid{Min(), Max() - length};
  // With nbEndless, a range of 0 to 100 and a length of 20, valid is 0 to 80: 85 wraps to 0, and
  // -5 to 80. Without nbEndless they stop at 80 and 0.
  if (!options_.Has(nbEndless) || Dragging() || valid.Contains(position)) {
    return valid.Limit(position);
  }
  return position < valid.Low ? valid.Limit(valid.High) : valid.Low;
}

void TQuickScroller::SetPosition(double position) {
  position_ = Clamped(position, selLength_);
  PlaceKnob();
}

void TQuickScroller::ChangePosition(double position, bool notify, ScrollMoves how) {
  ApplyPosition(position, selLength_, notify, how);
}

void TQuickScroller::SetSelection(double from, double to, bool notify, ScrollMoves how) {
  const auto [start, end] = std::minmax({Clamped(from, 0), Clamped(to, 0)});
  if (end - start >= selMin_) return ApplyPosition(start, end - start, notify, how);
  // Too short a selection grows to selMin_ around its middle: 42 to 46 with a selMin_ of 10 starts
  // at (42 + 46 - 10) / 2 = 39 and ends at 49.
  ApplyPosition(range_.Limit((start + end - selMin_) / 2), selMin_, notify, how);
}

void TQuickScroller::ApplyPosition(double position, double length, bool notify, ScrollMoves how) {
  if (how.Has(ScrollMove::WithinReach)) {
    // Both ends are cut to the reach: with a reach_ of 0 to 100, position -10 and length 30 become
    // position 0 and length 20. The length comes first, for it needs the uncut position.
    length = reach_.Limit(position + length) - reach_.Limit(position);
    position = reach_.Limit(position);
  }
  const double oldPosition = position_;
  // selLength_ must be new before SetPosition runs, which takes it off the upper bound of the
  // position.
  const double oldLength =
      std::exchange(selLength_, options_.Has(nbCanSelect) ? std::max(length, selMin_) : 0);
  SetPosition(position);

  const Weak alive(this);
  if (position_ != oldPosition || selLength_ != oldLength) {
    Moved(oldPosition, oldLength, notify, how);
  }
  if (alive && how.Has(ScrollMove::Release)) Release();
}

// Chooses between a jump and a glide. position_ is at its target already; a glide only lets
// shownPosition_ lag behind it. A further move during a glide registers nothing new, since
// SmoothingTick steps towards whatever position_ holds by then. As long as shownPosition_ is set,
// OnChange is left to SmoothingTick.
void TQuickScroller::Moved(double oldPosition, double oldLength, bool notify, ScrollMoves how) {
  if (!how.Has(ScrollMove::KeepInertia)) CancelInertia();
  if (how.Has(ScrollMove::Sample) && inertiaTime_ != 0) flick_.Record(position_, Now());

  const Weak alive(this);
  // A negative smoothingTime_ makes the length glide too, and its absolute value is still the
  // time. Otherwise a change of length ends any glide.
  const bool smoothsLength = smoothingTime_ < 0;
  if (!how.Has(ScrollMove::Smooth) || (selLength_ != oldLength && !smoothsLength)) {
    FinishSmoothing(false);
  } else if (!shownPosition_ && smoothingTime_ != 0 && SmoothingFactor > 0 &&
             AcquireAnimService()) {
    // Without the animation timer no tick would come, and the shown position would stay stuck.
    const double milliseconds = std::abs(smoothingTime_) * (SmoothingFactor / kFullSmoothingFactor);
    // With a smoothingTime_ of 200, a SmoothingFactor of 128 and a timer period of 10 ms, this is
    // 200 * 0.5 / 10 = 10 ticks.
    SetupSmoother(smoothing_, SmootherMode::TwoStage,
                  milliseconds / std::max(1, AnimTimerPeriod()));
    shownPosition_.emplace(oldPosition);
    if (smoothsLength) shownLength_.emplace(oldLength);
    notify = false;
    RegisterAnimCallback(MethodOf<&TQuickScroller::SmoothingTick>(this), true);
  }
  if (alive && options_.Has(nbUpdateOnChange)) Update();
  if (alive && notify && !shownPosition_) Fire(OnChange, *this);
}

double TQuickScroller::RestThreshold() const {
  // With nbInteger, a speed under 0.5 would round back to the position it came from.
  return options_.Has(nbInteger) ? 0.5 : kFineThreshold;
}

double TQuickScroller::GetShownPosition() const {
  const double shown = shownPosition_ ? range_.Limit(shownPosition_->Value()) : position_;
  return options_.Has(nbElastic) ? StretchedPosition(shown, reach_, range_) : shown;
}

void TQuickScroller::SetSmoothingTime(int milliseconds) {
  if (std::exchange(smoothingTime_, milliseconds) != milliseconds) FinishSmoothing(true);
}

void TQuickScroller::SmoothingTick() {
  const std::pair before{GetShownPosition(), GetShownSelLength()};
  for (int frame = 0; frame < std::max(1, AnimElapsedFrames()); ++frame) {
    shownPosition_->Step(smoothing_, position_);
    if (shownLength_) shownLength_->Step(smoothing_, selLength_);
  }
  // Measured on the smoother's raw value, since the stretched one that is shown may not come near
  // position_.
  if (std::abs(shownPosition_->Value() - position_) <= RestThreshold() &&
      std::abs(GetShownSelLength() - selLength_) <= RestThreshold()) {
    FinishSmoothing(false);
  }
  if (before != std::pair{GetShownPosition(), GetShownSelLength()}) Fire(OnChange, *this);
}

void TQuickScroller::FinishSmoothing(bool notify) {
  if (!shownPosition_) return;
  UnregisterAnimCallback(MethodOf<&TQuickScroller::SmoothingTick>(this));
  shownPosition_.reset();
  shownLength_.reset();
  if (notify) Fire(OnChange, *this);
}

std::uint32_t TQuickScroller::Now() const { return timeGetTime(); }

bool TQuickScroller::Release() {
  const Weak alive(this);
  Fire(OnRelease, *this);
  if (!alive) return false;

  // Emptying flick_ keeps this drag's samples out of the next one. The product is the distance per
  // tick, which InertiaTick adds to the position.
  const double speed = std::exchange(flick_, {}).Speed(position_, Now()) * AnimTimerPeriod();
  CancelInertia();
  // Without the animation timer no tick would come, and the glide would be stuck on its way.
  if (inertiaTime_ != 0 && FancyAnimations > 0 && std::abs(speed) > RestThreshold() &&
      AcquireAnimService()) {
    speed_ = speed;
    RegisterAnimCallback(MethodOf<&TQuickScroller::InertiaTick>(this), true);
  } else {
    ElasticReturn();
  }
  return alive && SnapToPage();
}

void TQuickScroller::SetInertiaTime(int milliseconds) {
  if (std::exchange(inertiaTime_, milliseconds) != milliseconds) StopInertia();
}

void TQuickScroller::InertiaTick() {
  const bool stretched = options_.Has(nbElastic) && !reach_.Contains(position_);
  // Outside the reach, a long inertia is cut to the brake time: 1000 ms becomes 250, while 100
  // stays 100.
  speed_ *= AnimDecayFactor(stretched ? std::min(inertiaTime_, kElasticBrakeMs) : inertiaTime_);
  const Weak alive(this);
  ChangePosition(position_ + speed_, true, kCoast);
  if (!alive || std::abs(speed_) >= RestThreshold()) return;
  StopInertia();
  if (alive) SnapToPage();
}

// Answers whether it was running.
bool TQuickScroller::CancelInertia() {
  return UnregisterAnimCallback(MethodOf<&TQuickScroller::InertiaTick>(this));
}

// Unlike CancelInertia, this also lets a stretched bar spring back, but only if it was coasting.
void TQuickScroller::StopInertia() {
  if (CancelInertia()) ElasticReturn();
}

void TQuickScroller::StopMotion() {
  const Weak alive(this);
  StopInertia();
  if (alive) FinishSmoothing(true);
}

void TQuickScroller::ElasticReturn() {
  if (options_.Has(nbElastic)) ChangePosition(reach_.Limit(position_));
}

bool TQuickScroller::SnapToPage() {
  // A page size of 0 would give a NaN position.
  if (!options_.HasAny({nbPages, nbSnapToPage}) || pageSize_ == 0) return false;
  // With a page of 100, position 260 rounds to 300; if the range ends at 270 and nothing is
  // selected, it rests there.
  const double page = std::nearbyint(position_ / pageSize_) * pageSize_;
  // Kept to the range: past a short last page, an endless bar would wrap round to its start and an
  // elastic one would stay stretched on its rubber band.
  const ScrollSpan rest = options_.Has(nbElastic) ? reach_ : ScrollSpan{Min(), Max() - selLength_};
  ChangePosition(rest.Limit(page), true, kCoast);
  return true;
}

}  // namespace tidewell
