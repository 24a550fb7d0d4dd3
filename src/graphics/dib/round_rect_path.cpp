#include "graphics/dib/round_rect_path.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tidewell {
namespace {

constexpr float kSamePoint = 1.0f / 65536;

// How far from the corner, in radii, the control points of a quarter ellipse lie.
constexpr auto kRoundControl = static_cast<float>(1 - (std::numbers::sqrt2 - 1) * 4 / 3);

struct Point {
  float X;
  float Y;
};

// Where the control points of a softened cut lie, in units of the length that is rounded off.
struct CutProfile {
  Point Inner;   // next to the cut's middle: back from the two ends toward the corner
  Point Beyond;  // how far they all stand outside the two sides
  Point Outer;   // next to the two ends: back from them toward the corner
};

// By CornerKind, from ArrowOutH on.
constexpr CutProfile kCutProfiles[] = {
    {{1, 0.5f}, {0, 0}, {1, 0.5f}},  // ArrowOutH
    {{0.5f, 1}, {0, 0}, {0.5f, 1}},  // ArrowOutV
    {{0, 1}, {0, -1}, {0, 1}},       // ArrowInH
    {{1, 0}, {-1, 0}, {1, 0}},       // ArrowInV
    {{0, 0}, {1, -1}, {0, 0}},       // BulgeH
    {{0, 0}, {-1, 1}, {0, 0}},       // BulgeV
    {{1, 0.5f}, {0, 0}, {1, 0.5f}},  // SkewH
    {{0.5f, 1}, {0, 0}, {0.5f, 1}},  // SkewV
    {{1, 0}, {0, 0}, {1, 0}},        // AltSkewH
    {{0, 1}, {0, 0}, {0, 1}},        // AltSkewV
    {{1, 1}, {0, 0}, {1, 1}},        // SoftCut
    {{1, 1}, {0, 0}, {0, 0}},        // Pad
};

// A corner as the points of a line or of one or two cubics, the start included.
struct CornerOutline {
  std::array<Point, 7> Points;
  int Count;
};

// From the vertical side to the horizontal one, measured inward from the corner. The vertical
// side's end lies `verticalEnd` from the corner, which is RadiusY unless the outline must close on
// its start.
CornerOutline OutlineOf(const TCornerShape& corner, float verticalEnd) {
  const Point start{0, verticalEnd};
  const Point end{corner.RadiusX, 0};
  if (corner.Style == CornerKind::Cut) return {{start, end}, 2};
  if (corner.Style == CornerKind::Round) {
    const float control = corner.Factor * kRoundControl;
    return {{start, {0, corner.RadiusY * control}, {end.X * control, 0}, end}, 4};
  }
  const CutProfile& cut =
      kCutProfiles[static_cast<int>(corner.Style) - static_cast<int>(CornerKind::ArrowOutH)];
  const float rounded = std::min(std::abs(end.X), std::abs(corner.RadiusY)) * corner.Factor;
  const Point leaving{-rounded * cut.Beyond.X, start.Y - rounded * cut.Inner.Y};
  const Point arriving{end.X - rounded * cut.Inner.X, -rounded * cut.Beyond.Y};
  return {{start,
           {leaving.X, start.Y - rounded * cut.Outer.Y},
           leaving,
           {(leaving.X + arriving.X) / 2, (leaving.Y + arriving.Y) / 2},
           arriving,
           {end.X - rounded * cut.Outer.X, arriving.Y},
           end},
          7};
}

// The same in its place on the rectangle, running clockwise.
CornerOutline PlacedOutline(const TRoundRectPathShape& shape, CornerIndex index,
                            float verticalEnd) {
  const bool left = index == kTopLeft || index == kBottomLeft;
  const bool top = index == kTopLeft || index == kTopRight;
  CornerOutline outline = OutlineOf(shape.Corners[index], verticalEnd);
  for (Point& point : outline.Points) {
    point = {left ? shape.Rect.Left + point.X : shape.Rect.Right - point.X,
             top ? shape.Rect.Top + point.Y : shape.Rect.Bottom - point.Y};
  }
  if (left != top) std::reverse(outline.Points.begin(), outline.Points.begin() + outline.Count);
  return outline;
}

}  // namespace

void TraceRoundRect(TVectorRenderer& renderer, const TRoundRectPathShape& shape) {
  const Point start{shape.Rect.Left, shape.Rect.Top + shape.Corners[kTopLeft].RadiusY};
  Point last = start;
  const auto advance = [&](Point to) {
    const bool moves = std::abs(to.X - last.X) > kSamePoint || std::abs(to.Y - last.Y) > kSamePoint;
    if (moves) last = to;
    return moves;
  };

  renderer.BeginPath();
  renderer.MoveTo(start.X, start.Y);
  for (const CornerIndex index : {kTopLeft, kTopRight, kBottomRight, kBottomLeft}) {
    float verticalEnd = shape.Corners[index].RadiusY;
    // The last corner's vertical end moves to the start point when the two all but meet, so that
    // the outline closes exactly where it began; the control points beside it follow.
    const bool closes =
        index == kBottomLeft && std::abs(shape.Rect.Bottom - verticalEnd - start.Y) <= kSamePoint;
    if (closes) verticalEnd = shape.Rect.Bottom - start.Y;
    auto [points, count] = PlacedOutline(shape, index, verticalEnd);
    Point& end = points[count - 1];
    if (closes) end.Y = start.Y;  // exactly, whatever rounding the placing did
    if (advance(points[0])) renderer.LineTo(last.X, last.Y);
    if (count == 2 && advance(end)) renderer.LineTo(last.X, last.Y);
    for (int i = 3; i < count; i += 3) {
      if (!advance(points[i])) continue;
      renderer.CubicTo(points[i - 2].X, points[i - 2].Y, points[i - 1].X, points[i - 1].Y, last.X,
                       last.Y);
    }
  }
  renderer.ClosePath();
}

}  // namespace tidewell
