#pragma once

// The arithmetic that makes scrolling feel physical.

#include <algorithm>
#include <cstdint>
#include <optional>

#include "core/dsp/smoother.h"

namespace tidewell {

// An interval whose ends may cross; Low then wins.
struct ScrollSpan {
  double Low = 0;
  double High = 0;

  double Length() const { return High - Low; }
  double Limit(double value) const { return std::max(Low, std::min(value, High)); }
  bool Contains(double value) const { return Limit(value) == value; }
};

// Where a position is shown when a rubber band holds it back beyond `reach`. It never gets further
// than a fifth of the way to the end of `range`.
double StretchedPosition(double position, ScrollSpan reach, ScrollSpan range);

// A value that is shown on its way to a target.
class GlidingValue {
 public:
  explicit GlidingValue(double value) : value_(value) { InitSmootherState(state_, value); }

  double Value() const { return value_; }
  void Step(const TSmootherCoefs& coefs, double target) {
    value_ = SmootherStep(coefs, state_, target);
  }

 private:
  double value_;
  TSmootherState state_;
};

// Measures the speed at which a drag is let go. Times are in milliseconds, and may wrap.
class FlickMeter {
 public:
  void Record(double position, std::uint32_t now);

  // In units per millisecond. It dies away quickly when the hand has paused before letting go.
  double Speed(double position, std::uint32_t now) const;

 private:
  struct Sample {
    double Position;
    std::uint32_t Time;
  };

  std::optional<Sample> previous_;
  std::optional<Sample> latest_;
};

}  // namespace tidewell
