#include "platform/primitives/renderer/vector_path.h"

#include <numbers>

namespace tidewell {
namespace {

constexpr double kFullTurn = 2 * std::numbers::pi;

// A cubic follows an eighth of a circle to four millionths of the radius.
constexpr double kArcPerCubic = kFullTurn / 8;

// Bounds the work that a huge curve can cause.
constexpr int kMaxLinesPerCubic = 256;

// `curve` holds the start, the two control points and the end.
void FlattenCubic(const Vec2* curve, double tolerance, FlatPath& flat) {
  const Vec2 firstBend = curve[0] - curve[1] * 2 + curve[2];
  const Vec2 secondBend = curve[1] - curve[2] * 2 + curve[3];
  // Over a step h a curve leaves its chord by at most h² / 8 times its second derivative.
  const double secondDerivative = 6 * std::max(Length(firstBend), Length(secondBend));
  const int count = PieceCount(std::sqrt(secondDerivative / (8 * tolerance)), kMaxLinesPerCubic);

  const Vec2 linear = (curve[1] - curve[0]) * 3;
  const Vec2 square = firstBend * 3;
  const Vec2 cube = secondBend - firstBend;
  const double step = 1.0 / count;
  for (int i = 1; i < count; ++i) {
    const double along = i * step;
    flat.Add(((cube * along + square) * along + linear) * along + curve[0]);
  }
  flat.Add(curve[3]);
}

Affine EllipseAt(Vec2 center, Vec2 radii) { return {{radii.X, 0}, {0, radii.Y}, center}; }

}  // namespace

void VectorPath::Clear() {
  verbs_.clear();
  points_.clear();
  start_ = current_ = {};
}

void VectorPath::MoveTo(Vec2 point) {
  points_.push_back(point);
  verbs_.push_back(Verb::Move);
  start_ = current_ = point;
}

// Makes sure of an open contour. False when there was no point to go on from.
bool VectorPath::Continue(Vec2 end) {
  if (Empty()) {
    MoveTo(end);
    return false;
  }
  if (verbs_.back() == Verb::Close) MoveTo(start_);
  return true;
}

void VectorPath::LineTo(Vec2 point) {
  if (!Continue(point)) return;
  points_.push_back(point);
  verbs_.push_back(Verb::Line);
  current_ = point;
}

void VectorPath::QuadraticTo(Vec2 control, Vec2 point) {
  CubicTo(current_ + (control - current_) * (2.0 / 3), point + (control - point) * (2.0 / 3),
          point);
}

void VectorPath::CubicTo(Vec2 control1, Vec2 control2, Vec2 point) {
  if (!Continue(point)) return;
  points_.insert(points_.end(), {control1, control2, point});
  verbs_.push_back(Verb::Cubic);
  current_ = point;
}

void VectorPath::Close() {
  if (Empty() || verbs_.back() == Verb::Close) return;
  verbs_.push_back(Verb::Close);
  current_ = start_;
}

// Goes on from the current point, which is the image of the unit vector `start`.
void VectorPath::AppendArc(const Affine& fromUnitCircle, Vec2 start, double sweep) {
  constexpr double kRoundingSlack = 1e-6;
  const int count = PieceCount(std::abs(sweep) / kArcPerCubic - kRoundingSlack, 8);
  const Vec2 turn = Vec2::AtAngle(sweep / count);
  const double handle = 4.0 / 3 * std::tan(sweep / count / 4);
  for (int i = 0; i < count; ++i) {
    const Vec2 end = Turned(start, turn);
    CubicTo(fromUnitCircle.Map(Turned(start, {1, handle})),
            fromUnitCircle.Map(Turned(end, {1, -handle})), fromUnitCircle.Map(end));
    start = end;
  }
}

// Worked out in the space where the ellipse is the unit circle and the chord's middle the origin.
void VectorPath::ArcTo(Vec2 radii, double rotation, ArcSize size, Winding winding, Vec2 point) {
  if (!Continue(point) || point == current_) return;
  Affine ellipse =
      Affine::Scaling(std::abs(radii.X), std::abs(radii.Y)).Then(Affine::Rotation(rotation));
  Vec2 halfChord = ellipse.Inverse().MapDirection((point - current_) * 0.5);
  double halfLength = Length(halfChord);
  if (!std::isnormal(halfLength)) return LineTo(point);
  if (halfLength > 1) {
    ellipse = ellipse.Then(Affine::Scaling(halfLength, halfLength));
    halfChord = halfChord * (1 / halfLength);
    halfLength = 1;
  }

  const bool large = size != ArcSize::Small;
  const bool clockwise = winding != Winding::CounterClockwise;
  const double toCenter = std::sqrt(1 - halfLength * halfLength) / halfLength;
  const Vec2 center = Turned(halfChord, {0, large == clockwise ? -toCenter : toCenter});
  ellipse.Origin = (point + current_) * 0.5 + ellipse.MapDirection(center);

  const double smallSweep = 2 * std::asin(halfLength);
  const double sweep = large ? kFullTurn - smallSweep : smallSweep;
  AppendArc(ellipse, (halfChord + center) * -1, clockwise ? sweep : -sweep);
  points_.back() = current_ = point;
}

void VectorPath::AddArc(Vec2 center, Vec2 radii, double startAngle, double sweep) {
  const Affine ellipse = EllipseAt(center, radii);
  const Vec2 start = Vec2::AtAngle(startAngle);
  MoveTo(ellipse.Map(start));
  AppendArc(ellipse, start, std::clamp(sweep, -kFullTurn, kFullTurn));
}

void VectorPath::AddEllipse(Vec2 center, Vec2 radii, Winding winding) {
  AddArc(center, {std::abs(radii.X), std::abs(radii.Y)}, 0,
         winding == Winding::CounterClockwise ? -kFullTurn : kFullTurn);
  points_.back() = start_;
  Close();
}

void VectorPath::AddRectangle(Vec2 corner, Vec2 opposite, double cornerRadius) {
  const Vec2 center = (corner + opposite) * 0.5;
  const Vec2 half{std::abs(opposite.X - center.X), std::abs(opposite.Y - center.Y)};
  const double radius = std::max(0.0, std::min({cornerRadius, half.X, half.Y}));
  const Vec2 straight = half - Vec2{radius, radius};

  Vec2 outward{-1, 0};  // of the side that leads into the corner
  MoveTo(center + Vec2{-half.X, straight.Y});
  for (const Vec2 side : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{1, 1}, Vec2{-1, 1}}) {
    const Vec2 pivot = center + Vec2{straight.X * side.X, straight.Y * side.Y};
    LineTo(pivot + outward * radius);
    if (radius > 0) AppendArc(EllipseAt(pivot, {radius, radius}), outward, kFullTurn / 4);
    outward = Turned(outward, {0, 1});
  }
  Close();
}

void VectorPath::Flatten(double tolerance, FlatPath& flat) const {
  flat.Clear();
  const Vec2* next = points_.data();
  for (const Verb verb : verbs_) {
    switch (verb) {
      case Verb::Move: flat.EndContour(false); [[fallthrough]];
      case Verb::Line: flat.Add(*next++); break;
      case Verb::Cubic:
        FlattenCubic(next - 1, tolerance, flat);
        next += 3;
        break;
      case Verb::Close: flat.EndContour(true); break;
    }
  }
  flat.EndContour(false);
}

}  // namespace tidewell
