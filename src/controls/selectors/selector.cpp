#include "controls/selectors/selector.h"

#include "core/base/arithmetic.h"

namespace tidewell {

void TCustomSelector::SetMinMax(int min, int max) {
  min_ = min;
  max_ = max;
  inverseRange_ = Range() > 0 ? 1 / static_cast<double>(Range()) : 0;
}

void TCustomSelector::ResetToDefault() {
  if (!HasDefault()) return;
  const Weak alive(this);
  SetValue(defaultValue_, true);
  if (alive) Fire(OnRelease, *this);
}

void TCustomSelector::ResetByPress(const TMouseEvent& press) {
  const Weak alive(this);
  ResetToDefault();
  if (alive) MouseUp(press);
  if (alive) SetMouseCapture(false);
}

int TCustomSelector::ClampToRange(std::int64_t value) const {
  return static_cast<int>(ClampInt64(value, min_, max_));
}

int TCustomSelector::WrapToRange(std::int64_t value) const {
  const std::int64_t count = Range() + 1;
  // With Max below Min no number of steps would bring the value inside: counting would never end.
  if (count < 1) return ClampToRange(value);
  return static_cast<int>(min_ + ((value - min_) % count + count) % count);
}

}  // namespace tidewell
