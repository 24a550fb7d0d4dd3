#include "platform/primitives/renderer/stroker.h"

#include <numbers>

namespace tidewell {
namespace {

// Shorter segments have no direction to speak of: callers compute in single precision.
constexpr double kShortestSegment = 1e-4;

// The sine of a turn too small to have a side.
constexpr double kStraight = 1e-9;

// In line widths, from the inner corner to the tip.
constexpr double kLongestMiter = 10;
constexpr double kLongestLimitedMiter = 4;

constexpr int kMaxLinesPerHalfTurn = 128;
constexpr int kMaxDropRounds = 4;

// Where two lines meet that run at distance 1 from a corner, along the normals `from` and `to`.
Vec2 MiterOffset(Vec2 from, Vec2 to) { return (from + to) * (1 / (1 + Dot(from, to))); }

}  // namespace

const FlatPath& Stroker::Stroke(const FlatPath& path, double width, double tolerance) {
  tolerance_ = tolerance;
  outline_.Clear();
  if (!(width > 0)) return outline_;
  for (std::size_t i = 0; i < path.Count(); ++i) {
    const auto [points, closed] = path[i];
    if (points.size() < 2) continue;
    for (const bool reversed : {false, true}) {
      if (closed) {
        FollowLoop(points, reversed, width / 2);
        continue;
      }
      LoadSegments(points, false, reversed);
      // A line of no length is a dot: its two caps.
      if (segments_.empty()) segments_.push_back({points[0], {reversed ? -1.0 : 1.0, 0}, 0});
      FollowLine(width / 2);
    }
    outline_.EndContour(true);
  }
  return outline_;
}

const FlatPath& Stroker::Band(const FlatPath& path, double offset, double width, double tolerance) {
  tolerance_ = tolerance;
  outline_.Clear();
  // The outside of a clockwise shape is on its left, and so is that of the holes in it.
  const bool counterClockwise = path.SignedArea() < 0;
  for (std::size_t i = 0; i < path.Count(); ++i) {
    FollowLoop(path[i].Points, counterClockwise, offset);
    if (width >= 0) FollowLoop(path[i].Points, !counterClockwise, width - offset);
  }
  return outline_;
}

void Stroker::LoadSegments(std::span<const Vec2> points, bool closed, bool reversed) {
  segments_.clear();
  const auto at = [&](std::size_t i) { return points[reversed ? points.size() - 1 - i : i]; };
  Vec2 from = at(0);
  const auto lineTo = [&](Vec2 to) {
    const double length = Length(to - from);
    if (length < kShortestSegment) return;
    segments_.push_back({from, (to - from) * (1 / length), length});
    from = to;
  };
  for (std::size_t i = 1; i < points.size(); ++i) lineTo(at(i));
  if (closed) lineTo(at(0));
}

// How much of each segment a corner cuts away at `distance` to the left; 0 when it opens there.
double Stroker::Setback(const Segment& from, const Segment& to, double distance) {
  const double closing = -Cross(from.Direction, to.Direction) * distance;
  return closing > 0 ? closing / std::max(1 + Dot(from.Direction, to.Direction), 0.0) : 0;
}

// What its two corners leave of a segment; negative when they swallow it.
double Stroker::Slack(const Segment& before, const Segment& segment, const Segment& after,
                      double distance) {
  return segment.Length - Setback(before, segment, distance) - Setback(segment, after, distance);
}

double Stroker::LoopSlack(std::size_t index, double distance) const {
  const Segment& before = index > 0 ? segments_[index - 1] : segments_.back();
  const Segment& after = index + 1 < segments_.size() ? segments_[index + 1] : segments_.front();
  return Slack(before, segments_[index], after, distance);
}

// Inside a bend that is tighter than the distance, the outline would run backward and tie a knot.
// This takes such segments out of the loop and lets their neighbours meet in a sharp corner. False
// when it changed nothing.
bool Stroker::DropSwallowedSegments(double distance) {
  const std::size_t count = segments_.size();
  std::size_t anchor = 0;  // the segment most likely to stay
  double most = 0;
  double least = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const double slack = LoopSlack(i, distance);
    least = std::min(least, slack);
    if (slack > most) anchor = i, most = slack;
  }
  if (least == 0) return false;

  kept_.clear();
  for (std::size_t i = 0; i <= count; ++i) {
    Segment next = segments_[(anchor + i) % count];
    while (kept_.size() >= 2) {
      Segment& before = kept_[kept_.size() - 2];
      const Segment& middle = kept_.back();
      const double turn = Cross(before.Direction, next.Direction);
      const bool closes = Setback(before, middle, distance) > 0 &&
                          Setback(middle, next, distance) > 0 && std::abs(turn) > kStraight &&
                          turn * distance < 0;
      if (!closes || Slack(before, middle, next, distance) >= 0) break;
      before.Length = Cross(next.Start - before.Start, next.Direction) / turn;
      next = {before.End(), next.Direction, Dot(next.End() - before.End(), next.Direction)};
      kept_.pop_back();
    }
    kept_.push_back(next);
  }
  // The anchor went in at both ends, and each copy may have grown.
  kept_.back().Length = Dot(kept_.front().End() - kept_.back().Start, kept_.back().Direction);
  segments_.assign(kept_.begin() + 1, kept_.end());
  return segments_.size() < count;
}

bool Stroker::HasSwallowedSegment(double distance) const {
  for (std::size_t i = 0; i < segments_.size(); ++i) {
    if (LoopSlack(i, distance) < 0) return true;
  }
  return false;
}

// Whether the loop is convex, and `distance` leads into it.
bool Stroker::ClosesAtEveryCorner(double distance) const {
  for (std::size_t i = 0; i < segments_.size(); ++i) {
    const Segment& next = i + 1 < segments_.size() ? segments_[i + 1] : segments_.front();
    const double turn = Cross(segments_[i].Direction, next.Direction);
    if ((distance > 0 ? turn : -turn) > kStraight) return false;
  }
  return true;
}

void Stroker::FollowLoop(std::span<const Vec2> points, bool reversed, double distance) {
  LoadSegments(points, true, reversed);
  if (segments_.size() < 2) return;
  for (int round = 0; round < kMaxDropRounds && DropSwallowedSegments(distance); ++round) {
  }
  if (HasSwallowedSegment(distance)) {
    if (ClosesAtEveryCorner(distance)) return;  // too small to hold anything that far inside
    // The outline has to go by way of some corners, and the new ones may lie far outside the shape.
    LoadSegments(points, true, reversed);
  }

  const Segment* from = &segments_.back();
  bool fromFits = LoopSlack(segments_.size() - 1, distance) >= 0;
  for (std::size_t i = 0; i < segments_.size(); ++i) {
    const bool fits = LoopSlack(i, distance) >= 0;
    AddCorner(*from, segments_[i], distance, fromFits && fits);
    from = &segments_[i];
    fromFits = fits;
  }
  outline_.EndContour(true);
}

// One side of an open line, and the cap at its end.
void Stroker::FollowLine(double distance) {
  const std::size_t last = segments_.size() - 1;
  const auto fits = [&](std::size_t i) {
    return Slack(segments_[i > 0 ? i - 1 : 0], segments_[i], segments_[std::min(i + 1, last)],
                 distance) >= 0;
  };
  outline_.Add(segments_[0].Start + segments_[0].Left() * distance);
  for (std::size_t i = 0; i < last; ++i) {
    AddCorner(segments_[i], segments_[i + 1], distance, fits(i) && fits(i + 1));
  }
  AddCap(segments_[last], distance);
}

void Stroker::AddCorner(const Segment& from, const Segment& to, double distance, bool roomToCut) {
  if (!(Setback(from, to, distance) > 0)) return AddJoin(from, to, distance);
  if (roomToCut) return outline_.Add(to.Start + MiterOffset(from.Left(), to.Left()) * distance);
  // Going by way of the corner itself keeps the winding right, however the two sides overlap.
  outline_.Add(to.Start + from.Left() * distance);
  outline_.Add(to.Start);
  outline_.Add(to.Start + to.Left() * distance);
}

void Stroker::AddJoin(const Segment& from, const Segment& to, double distance) {
  const double cosine = Dot(from.Direction, to.Direction);
  // A mitre that stays within the tolerance of a round join is one, with fewer points.
  const double longest = LineJoin == Join::Miter          ? kLongestMiter
                         : LineJoin == Join::LimitedMiter ? kLongestLimitedMiter
                                                          : 1 + tolerance_ / std::abs(distance);
  if ((1 + cosine) * longest * longest >= 2 && cosine > kStraight - 1) {
    return outline_.Add(to.Start + MiterOffset(from.Left(), to.Left()) * distance);
  }
  outline_.Add(to.Start + from.Left() * distance);
  if (LineJoin == Join::Round) {
    const double turn = std::acos(std::max(cosine, -1.0));
    AddRound(to.Start, from.Left() * distance, std::copysign(turn, distance));
  }
  outline_.Add(to.Start + to.Left() * distance);
}

// Ends just short of the point where the other side starts.
void Stroker::AddCap(const Segment& last, double distance) {
  const Vec2 side = last.Left() * distance;
  if (Cap == LineCap::Square) {
    const Vec2 beyond = last.End() + last.Direction * distance;
    outline_.Add(beyond + side);
    outline_.Add(beyond - side);
  } else {
    outline_.Add(last.End() + side);
    AddRound(last.End(), side, std::numbers::pi);
  }
}

// The points between the two ends of an arc that starts at `center + from`.
void Stroker::AddRound(Vec2 center, Vec2 from, double sweep) {
  const double wanted = std::abs(sweep) * std::sqrt(Length(from) / (8 * tolerance_));
  const int count = PieceCount(wanted, kMaxLinesPerHalfTurn);
  const Vec2 turn = Vec2::AtAngle(sweep / count);
  for (int i = 1; i < count; ++i) {
    from = Turned(from, turn);
    outline_.Add(center + from);
  }
}

}  // namespace tidewell
