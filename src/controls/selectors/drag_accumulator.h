#pragma once

#include <cstdint>
#include <span>

namespace tidewell {

// The line that a drag travels along, measured in drag units: the values in a row, with a stretch
// of nothing let in at each pause step.
struct DragTrack {
  int Min = 0;
  int Max = 0;
  std::span<const int> PauseSteps;  // ascending
  double StepLength = 1;            // from one value to the next
  double PauseLength = 0;
  bool Endless = false;

  double PlaceOf(int value) const { return (static_cast<double>(value) - Min) * StepLength; }
};

// Where a drag is on its track. It keeps the fractions, so slow movement adds up, and it runs on
// beyond the ends, so an overshoot has to be taken back before the value moves again.
class DragAccumulator {
 public:
  // A drag that starts on a pause step leaves it at once, in either direction.
  void Start(const DragTrack& track, int value);

  // Answers the value that it has come to, which may lie outside the range.
  std::int64_t Move(const DragTrack& track, double distance);

 private:
  double place_ = 0;
  bool onPauseEdge_ = false;  // at the upper end of a pause
};

}  // namespace tidewell
