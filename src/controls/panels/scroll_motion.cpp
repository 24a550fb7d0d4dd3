#include "controls/panels/scroll_motion.h"

#include <cmath>

namespace tidewell {
namespace {

constexpr std::uint32_t kSampleGapMs = 24;  // over less, a speed is mostly jitter
constexpr double kPromptReleaseMs = 50;
constexpr double kPausePenalty = 0.1;  // per millisecond, before it is squared

}  // namespace

double StretchedPosition(double position, ScrollSpan reach, ScrollSpan range) {
  const double end = reach.Limit(position);
  const double room = position < end ? reach.Low - range.Low : range.High - reach.High;
  return room > 0 ? end + room / 8 * std::atan(4 * (position - end) / room) : position;
}

void FlickMeter::Record(double position, std::uint32_t now) {
  if (latest_ && now - latest_->Time < kSampleGapMs) return;
  const Sample sample{position, now};
  previous_ = latest_.value_or(sample);
  latest_ = sample;
}

double FlickMeter::Speed(double position, std::uint32_t now) const {
  if (!previous_ || now - previous_->Time < kSampleGapMs) return 0;
  double duration = now - previous_->Time;
  if (const double pause = duration - kPromptReleaseMs; pause > 0) {
    duration = kPromptReleaseMs + (std::pow(pause * kPausePenalty + 1, 2) - 1) / kPausePenalty;
  }
  return (position - previous_->Position) / duration;
}

}  // namespace tidewell
