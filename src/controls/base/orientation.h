#pragma once

#include <cstdint>

#include "abi/rect.h"

namespace tidewell {

enum TTrackBarOrientation : std::uint8_t { trHorizontal, trVertical };

// For working a control out as if it were horizontal: x runs along its track and y across it. These
// take a point or a rectangle to those terms, and back.
constexpr TPoint Oriented(TPoint point, TTrackBarOrientation orientation) {
  return orientation == trHorizontal ? point : TPoint{point.Y, point.X};
}
template <class Rect>
constexpr Rect Oriented(const Rect& rect, TTrackBarOrientation orientation) {
  return orientation == trHorizontal ? rect : Rect{rect.Top, rect.Left, rect.Bottom, rect.Right};
}

}  // namespace tidewell
