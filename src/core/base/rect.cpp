/*
 * Snaps a rectangle with edge logic written once and run for each axis, shifting the caller's
 * rectangle and shortening the caller's reaches as it goes.
 */
#include "core/base/rect.h"

#include <cstdlib>

namespace tidewell {
namespace {

using Edge = std::int32_t TRect::*;

// One direction of a snap.
struct Axis {
  Edge Low;
  Edge High;
  int& Reach;
};

}  // namespace

void SnapRect(TRect& rect, const TRect& reference, const TRect& target, int& reachX, int& reachY) {
  const TRect from = reference;  // callers may pass `rect` itself
  if (!RectsIntersect(from, target.Inflated(reachX, reachY))) return;

  const auto snap = [&](const Axis& axis, Edge own, Edge other) {
    const int distance = std::abs(from.*own - target.*other);
    // With a reach of 10, an edge 7 away snaps and leaves 7, so a later edge equally far away
    // changes nothing.
    if (distance >= axis.Reach) return false;
    // Measured from `rect` as it stands now, so a nearer snap replaces an earlier shift instead of
    // adding to it.
    const int shift = target.*other - rect.*own;
    rect.*axis.Low += shift;
    rect.*axis.High += shift;
    axis.Reach = distance;
    return true;
  };
  const auto abut = [&](const Axis& across, const Axis& along) {
    const bool after = snap(across, across.Low, across.High);
    const bool before = snap(across, across.High, across.Low);
    if (!after && !before) return;
    snap(along, along.Low, along.Low);
    snap(along, along.High, along.High);
  };

  const Axis horizontal{&TRect::Left, &TRect::Right, reachX};
  const Axis vertical{&TRect::Top, &TRect::Bottom, reachY};
  abut(horizontal, vertical);
  abut(vertical, horizontal);
}

}  // namespace tidewell
