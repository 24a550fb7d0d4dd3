/*
 * Keeps glyph shapes as closed polygons with ink and holes running in opposite directions, and
 * moves, thickens and measures them. Add settles the direction once, and Embolden depends on it,
 * because it takes the left of every edge to be the outside. Repeated points are dropped before
 * the pen is swept, since that divides by the length of each edge.
 */
#include "platform/fontcache/outline.h"

#include <algorithm>
#include <cmath>

namespace tidewell {
namespace {

// The point of the pen's rim that lies furthest to the left of `direction`.
Vec2 PenReach(Vec2 radii, Vec2 direction) {
  // For radii of 3 and an edge to the right, this is (0, -3) and the result is 3 up. With radii of
  // -3 the copied signs keep the side while the factor turns it round, so the result is 3 down,
  // into the ink.
  const Vec2 scaled{radii.X * direction.Y, -radii.Y * direction.X};
  const double length = Length(scaled);
  if (length < 1e-9) return {};
  return {radii.X * std::copysign(scaled.X, direction.Y) / length,
          radii.Y * std::copysign(scaled.Y, -direction.X) / length};
}

// Each edge moves by the pen's reach, and at a corner the pen's rim leads from one to the next.
std::vector<Vec2> SweepPen(const std::vector<Vec2>& contour, Vec2 radii) {
  constexpr double kLargestTurn = 0.4;  // radians
  std::vector<Vec2> swept;
  const std::size_t count = contour.size();
  for (std::size_t i = 0; i < count; ++i) {
    const Vec2 corner = contour[i];
    const Vec2 in = corner - contour[(i + count - 1) % count];
    const Vec2 out = contour[(i + 1) % count] - corner;
    const double turn = std::atan2(Cross(in, out), Dot(in, out));
    const int steps = PieceCount(std::abs(turn) / kLargestTurn, 8);
    for (int step = 0; step <= steps; ++step) {
      // Step 0 faces along the incoming edge and the last step along the outgoing one, so both
      // edges keep their direction.
      const Vec2 direction = Turned(in * (1 / Length(in)), Vec2::AtAngle(turn * step / steps));
      swept.push_back(corner + PenReach(radii, direction));
    }
  }
  return swept;
}

// Edges of no length have no direction.
void DropRepeatedPoints(std::vector<Vec2>& contour) {
  const auto same = [](Vec2 a, Vec2 b) { return Length(a - b) < 1e-7; };
  contour.erase(std::unique(contour.begin(), contour.end(), same), contour.end());
  while (contour.size() > 1 && same(contour.front(), contour.back())) contour.pop_back();
}

}  // namespace

void Outline::Add(const FlatPath& shape, bool hole) {
  // Decided once for the whole shape, so that holes within it stay holes: areas of -10 and 3 add
  // up to -7, and both contours are turned.
  const bool reverse = (shape.SignedArea() < 0) != hole;
  for (std::size_t i = 0; i < shape.Count(); ++i) {
    std::vector<Vec2> contour(shape[i].Points.begin(), shape[i].Points.end());
    DropRepeatedPoints(contour);
    if (reverse) std::reverse(contour.begin(), contour.end());
    if (contour.size() >= 3) Contours.push_back(std::move(contour));
  }
}

void Outline::Transform(const Affine& transform) {
  for (auto& contour : Contours) {
    for (Vec2& point : contour) point = transform.Map(point);
  }
}

void Outline::Embolden(Vec2 radii) {
  if (radii == Vec2{}) return;
  for (auto& contour : Contours) {
    // A transform may have brought points together since Add.
    DropRepeatedPoints(contour);
    if (contour.size() > 1) contour = SweepPen(contour, radii);
  }
}

TRectD Outline::Bounds() const {
  if (Contours.empty()) return {};
  const auto around = [](Vec2 point) { return TRectD{point.X, point.Y, point.X, point.Y}; };
  // Starting from an empty rectangle would draw the origin into the result.
  TRectD bounds = around(Contours.front().front());
  for (const auto& contour : Contours) {
    for (const Vec2 point : contour) bounds = Union(bounds, around(point));
  }
  return bounds;
}

FlatPath Outline::ToPath() const {
  FlatPath path;
  for (const auto& contour : Contours) {
    for (const Vec2 point : contour) path.Add(point);
    path.EndContour(true);
  }
  return path;
}

TRectD Union(const TRectD& a, const TRectD& b) {
  return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
          std::max(a.Bottom, b.Bottom)};
}

}  // namespace tidewell
