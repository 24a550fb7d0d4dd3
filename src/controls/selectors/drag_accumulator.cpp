/*
 * Turns drag distances into values on a line where each pause step takes up extra length. Start()
 * sets the place for a value; each Move() then shifts it, wraps it on an endless track, strips the
 * pauses and rounds to the nearest value.
 */
#include "controls/selectors/drag_accumulator.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tidewell {
namespace {

double Circumference(const DragTrack& track) {
  return track.PlaceOf(track.Max) + track.StepLength +
         static_cast<double>(track.PauseSteps.size()) * track.PauseLength;
}

// The same place on a track from which the pauses have been taken out.
double WithoutPauses(const DragTrack& track, double place) {
  for (const int step : track.PauseSteps) {
    const double pause = track.PlaceOf(step);
    // With StepLength 64, PauseLength 2560 and a pause at 320, places 320 to 2880 all give 320.
    if (place < pause + track.PauseLength) return std::min(place, pause);
    place -= track.PauseLength;
  }
  return place;
}

}  // namespace

void DragAccumulator::Start(const DragTrack& track, int value) {
  place_ = track.PlaceOf(value);
  onPauseEdge_ = false;
  for (const int step : track.PauseSteps) {
    if (value >= step) place_ += track.PauseLength;
    if (value == step) onPauseEdge_ = true;
  }
}

std::int64_t DragAccumulator::Move(const DragTrack& track, double distance) {
  place_ += distance;
  if (const double lap = Circumference(track); track.Endless && lap > 0) {
    place_ -= std::floor(place_ / lap) * lap;
  }
  // Start() chose the pause's upper end, so a first move downwards skips the pause.
  if (std::exchange(onPauseEdge_, false) && distance < 0) place_ -= track.PauseLength;
  return track.Min + std::llrint(WithoutPauses(track, place_) / track.StepLength);
}

}  // namespace tidewell
