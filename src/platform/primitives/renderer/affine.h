#pragma once

#include <algorithm>
#include <cmath>

namespace tidewell {

// A point or a direction. y grows downward, so positive angles turn clockwise.
struct Vec2 {
  double X = 0;
  double Y = 0;

  static Vec2 AtAngle(double angle) { return {std::cos(angle), std::sin(angle)}; }

  friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.X + b.X, a.Y + b.Y}; }
  friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.X - b.X, a.Y - b.Y}; }
  friend constexpr Vec2 operator*(Vec2 a, double factor) { return {a.X * factor, a.Y * factor}; }
  friend constexpr bool operator==(Vec2, Vec2) = default;
};

constexpr double Dot(Vec2 a, Vec2 b) { return a.X * b.X + a.Y * b.Y; }

// Positive when `b` lies clockwise of `a`.
constexpr double Cross(Vec2 a, Vec2 b) { return a.X * b.Y - a.Y * b.X; }

inline double Length(Vec2 a) { return std::sqrt(Dot(a, a)); }

// `a` turned by the angle of the unit vector `turn`.
constexpr Vec2 Turned(Vec2 a, Vec2 turn) {
  return {a.X * turn.X - a.Y * turn.Y, a.X * turn.Y + a.Y * turn.X};
}

// A transform, held as the places that the two axes and the origin go to.
struct Affine {
  Vec2 XAxis{1, 0};
  Vec2 YAxis{0, 1};
  Vec2 Origin;

  static constexpr Affine Translation(Vec2 by) { return {.Origin = by}; }
  static constexpr Affine Scaling(double x, double y) { return {{x, 0}, {0, y}}; }
  static Affine Rotation(double angle) {
    const Vec2 turn = Vec2::AtAngle(angle);
    return {turn, {-turn.Y, turn.X}};
  }

  constexpr Vec2 MapDirection(Vec2 a) const { return XAxis * a.X + YAxis * a.Y; }
  constexpr Vec2 Map(Vec2 point) const { return MapDirection(point) + Origin; }

  constexpr Affine Then(const Affine& next) const {
    return {next.MapDirection(XAxis), next.MapDirection(YAxis), next.Map(Origin)};
  }

  // Not finite for a transform that flattens the plane.
  Affine Inverse() const {
    const double scale = 1 / Cross(XAxis, YAxis);
    Affine inverse{Vec2{YAxis.Y, -XAxis.Y} * scale, Vec2{-YAxis.X, XAxis.X} * scale};
    inverse.Origin = inverse.MapDirection(Origin) * -1;
    return inverse;
  }

  // About the most that it stretches a length.
  double Magnification() const { return std::max(Length(XAxis), Length(YAxis)); }
};

}  // namespace tidewell
