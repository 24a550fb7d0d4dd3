#pragma once

#include <span>
#include <vector>

#include "abi/vector_renderer.h"
#include "platform/primitives/renderer/flat_path.h"

namespace tidewell {

// Turns a path into the outline of a line along it, ready to be filled with the non-zero rule.
//
// Everything is built from one operation: following a contour at a distance to its left. Where a
// corner opens up on that side, a join bridges the gap; where it closes, the two sides are cut back
// to their crossing, so that no area is counted twice and corners stay as light as straight edges.
class Stroker {
 public:
  LineCap Cap = LineCap::Round;
  Join LineJoin = Join::Round;

  // A line centred on the path. The result holds until the next call. `tolerance` is how far round
  // caps and joins may stray, in the path's units.
  const FlatPath& Stroke(const FlatPath& path, double width, double tolerance);

  // A band along the edge of the filled path, from `offset` outside it to `width` further in; with
  // a negative width, the whole shape grown by `offset`.
  const FlatPath& Band(const FlatPath& path, double offset, double width, double tolerance);

 private:
  struct Segment {
    Vec2 Start;
    Vec2 Direction;
    double Length;

    Vec2 End() const { return Start + Direction * Length; }
    Vec2 Left() const { return {Direction.Y, -Direction.X}; }
  };

  static double Setback(const Segment& from, const Segment& to, double distance);
  static double Slack(const Segment& before, const Segment& segment, const Segment& after,
                      double distance);
  double LoopSlack(std::size_t index, double distance) const;

  void LoadSegments(std::span<const Vec2> points, bool closed, bool reversed);
  bool DropSwallowedSegments(double distance);
  bool HasSwallowedSegment(double distance) const;
  bool ClosesAtEveryCorner(double distance) const;

  void FollowLoop(std::span<const Vec2> points, bool reversed, double distance);
  void FollowLine(double distance);
  void AddCorner(const Segment& from, const Segment& to, double distance, bool roomToCut);
  void AddJoin(const Segment& from, const Segment& to, double distance);
  void AddCap(const Segment& last, double distance);
  void AddRound(Vec2 center, Vec2 from, double sweep);

  double tolerance_ = 0;
  std::vector<Segment> segments_;
  std::vector<Segment> kept_;
  FlatPath outline_;
};

}  // namespace tidewell
