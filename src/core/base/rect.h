#pragma once

#include <algorithm>

#include "abi/rect.h"
#include "core/base/rounding.h"

namespace tidewell {

constexpr bool RectIsEmpty(const TRect& rect) {
  return rect.Left >= rect.Right || rect.Top >= rect.Bottom;
}

// Touching edges do not count.
constexpr bool RectsIntersect(const TRect& a, const TRect& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

constexpr bool RectContainsPoint(const TRect& rect, TPoint point) {
  return rect.Left <= point.X && point.X < rect.Right && rect.Top <= point.Y &&
         point.Y < rect.Bottom;
}

constexpr bool RectContainsRect(const TRect& outer, const TRect& inner) {
  return outer.Left <= inner.Left && inner.Right <= outer.Right && outer.Top <= inner.Top &&
         inner.Bottom <= outer.Bottom;
}

// Disjoint rectangles give one of no size.
constexpr TRect Intersection(const TRect& a, const TRect& b) {
  const TRect common{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
                     std::min(a.Bottom, b.Bottom)};
  return RectIsEmpty(common) ? TRect::Sized(common.Left, common.Top, 0, 0) : common;
}

// The smallest rectangle around both.
constexpr TRect Enclosure(const TRect& a, const TRect& b) {
  return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
          std::max(a.Bottom, b.Bottom)};
}

// Each edge of a rectangle of real numbers, moved to the nearest pixel boundary.
TRect RoundedRect(const auto& rect) {
  return {Round(rect.Left), Round(rect.Top), Round(rect.Right), Round(rect.Bottom)};
}

constexpr void IntersectRectInPlace(TRect& rect, const TRect& clip) {
  rect = Intersection(rect, clip);
}
constexpr void OffsetRectBy(TRect& rect, int dx, int dy) { rect = rect.Offset(dx, dy); }
constexpr void InflateRectBy(TRect& rect, int dx, int dy) { rect = rect.Inflated(dx, dy); }
constexpr void InflateRectAll(TRect& rect, int by) { rect = rect.Inflated(by, by); }
constexpr void TransposeRect(TRect& rect) { rect = {rect.Top, rect.Left, rect.Bottom, rect.Right}; }

constexpr void ScaleRect(TRect& rect, int multiplier, int divisor) {
  for (auto* edge : {&rect.Left, &rect.Top, &rect.Right, &rect.Bottom}) {
    *edge = *edge * multiplier / divisor;
  }
}

constexpr void ClearPoint(TPoint& point) { point = {}; }
constexpr void ClearRect(TRect& rect) { rect = {}; }
constexpr void SetPointCoords(TPoint& point, int x, int y) { point = {x, y}; }
constexpr void SetRectCoords(TRect& rect, int left, int top, int right, int bottom) {
  rect = {left, top, right, bottom};
}

// Moves `rect` against the outside of `target` where an edge of `reference` is within reach of it,
// and then lines up their corners where those are within reach too. Each snap shortens the reach to
// its own distance, so that over several targets the nearest wins.
void SnapRect(TRect& rect, const TRect& reference, const TRect& target, int& reachX, int& reachY);

}  // namespace tidewell
