/*
 * Plain value types for integer points, pixel rectangles and fractional rectangles: every
 * operation returns a new value and none checks or reorders edges, so a rectangle with Right below
 * Left passes through unchanged.
 */
#pragma once

#include <cstdint>

namespace tidewell {

struct TPoint {
  std::int32_t X = 0;
  std::int32_t Y = 0;

  friend constexpr TPoint operator+(TPoint a, TPoint b) { return {a.X + b.X, a.Y + b.Y}; }
  friend constexpr TPoint operator-(TPoint a, TPoint b) { return {a.X - b.X, a.Y - b.Y}; }
  friend constexpr bool operator==(TPoint, TPoint) = default;
};

// A rectangle of whole pixels. Right and Bottom lie just outside it.
struct TRect {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Right = 0;
  std::int32_t Bottom = 0;

  // The far edges are sums, so Sized(2, 3, 4, 5) gives right 6 and bottom 8; both must fit in 32
  // bits.
  static constexpr TRect Sized(int left, int top, int width, int height) {
    return {left, top, left + width, top + height};
  }

  // Negative when the edges are crossed, so test for <= 0 to find an empty rectangle.
  constexpr int Width() const { return Right - Left; }
  constexpr int Height() const { return Bottom - Top; }
  constexpr TPoint TopLeft() const { return {Left, Top}; }

  constexpr TRect Offset(int dx, int dy) const {
    return {Left + dx, Top + dy, Right + dx, Bottom + dy};
  }
  // Each side moves, so the width grows by 2 * dx. A negative dx shrinks: -3 on a width of 4
  // leaves -2, not 0.
  constexpr TRect Inflated(int dx, int dy) const {
    return {Left - dx, Top - dy, Right + dx, Bottom + dy};
  }

  friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

// A rectangle whose edges may cut through pixels.
template <class Real>
struct RealRect {
  Real Left = 0;
  Real Top = 0;
  Real Right = 0;
  Real Bottom = 0;

  // The explicit conversions are needed because braces reject narrowing from int. A float holds
  // whole numbers exactly only up to 2^24.
  static constexpr RealRect From(const TRect& rect) {
    return {Real(rect.Left), Real(rect.Top), Real(rect.Right), Real(rect.Bottom)};
  }

  constexpr Real Width() const { return Right - Left; }
  constexpr Real Height() const { return Bottom - Top; }

  constexpr RealRect Offset(Real dx, Real dy) const {
    return {Left + dx, Top + dy, Right + dx, Bottom + dy};
  }
  constexpr RealRect Inflated(Real dx, Real dy) const {
    return {Left - dx, Top - dy, Right + dx, Bottom + dy};
  }

  // Compares edges exactly, so rounding in earlier arithmetic can make nearly equal rectangles
  // differ.
  friend constexpr bool operator==(const RealRect&, const RealRect&) = default;
};

using TRectF = RealRect<float>;
using TRectD = RealRect<double>;

}  // namespace tidewell
