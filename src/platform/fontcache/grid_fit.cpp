#include "platform/fontcache/grid_fit.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace tidewell {
namespace {

constexpr double kFlatSlope = 0.2;  // takes in the crest of a curve
// In ems.
constexpr double kShortestEdge = 0.03;
constexpr double kThickestStroke = 0.2;
constexpr double kZoneReach = 0.025;  // more than round letters overshoot by

// A rising curve through anchors. Beyond them it only shifts.
class Stretch {
 public:
  // Anchors that are there already win over one that would fold the curve back or tear it.
  bool Accepts(GridAnchor anchor) const {
    constexpr double kSteepest = 4;
    return std::all_of(anchors_.begin(), anchors_.end(), [&](GridAnchor other) {
      if (anchor.To == other.To) return std::abs(anchor.From - other.From) < 0.5;
      const double slope = (anchor.To - other.To) / (anchor.From - other.From);
      return slope > 0 && slope < kSteepest;
    });
  }

  void Add(GridAnchor anchor) {
    if (Accepts(anchor)) anchors_.insert(After(anchor.From), anchor);
  }

  double operator()(double position) const {
    if (anchors_.empty()) return position;
    const auto next = After(position);
    if (next == anchors_.begin()) return position + next->To - next->From;
    const GridAnchor last = next[-1];
    if (next == anchors_.end()) return position + last.To - last.From;
    return std::lerp(last.To, next->To, (position - last.From) / (next->From - last.From));
  }

 private:
  std::vector<GridAnchor>::const_iterator After(double position) const {
    return std::partition_point(anchors_.begin(), anchors_.end(),
                                [=](GridAnchor anchor) { return anchor.From <= position; });
  }

  std::vector<GridAnchor> anchors_;
};

// A stretch of the outline that runs across the axis.
struct Edge {
  double Position;  // of its outermost point
  double Start;     // its extent across the axis
  double End;
  bool OpensInk;  // the ink lies at greater positions

  double Length() const { return End - Start; }

  void Extend(double position, double across) {
    Position = OpensInk ? std::min(Position, position) : std::max(Position, position);
    Start = std::min(Start, across);
    End = std::max(End, across);
  }
};

// The ink between two facing edges.
struct Stroke {
  double Low;
  double High;
};

std::vector<Edge> FindEdges(const Outline& outline, const GridFit& fit) {
  const bool vertical = fit.Axis == &Vec2::Y;
  const auto across = vertical ? &Vec2::X : &Vec2::Y;
  std::vector<Edge> edges;
  for (const auto& contour : outline.Contours) {
    bool inRun = false;
    Vec2 from = contour.back();
    for (const Vec2 to : contour) {
      const Vec2 step = to - from;
      const bool opensInk = (step.*across > 0) == vertical;
      const bool flat = std::abs(step.*fit.Axis) < kFlatSlope * std::abs(step.*across);
      if (flat) {
        if (!inRun || edges.back().OpensInk != opensInk) {
          edges.push_back({from.*fit.Axis, from.*across, from.*across, opensInk});
        }
        edges.back().Extend(to.*fit.Axis, to.*across);
      }
      inRun = flat;
      from = to;
    }
  }
  std::erase_if(edges, [&](const Edge& edge) { return edge.Length() < kShortestEdge * fit.Em; });
  // The longest edges matter most, so they are served first.
  std::stable_sort(edges.begin(), edges.end(),
                   [](const Edge& a, const Edge& b) { return a.Length() > b.Length(); });
  return edges;
}

// Pairs each edge that opens ink with the nearest one that closes it.
std::vector<Stroke> FindStrokes(const std::vector<Edge>& edges, double em) {
  std::vector<Stroke> strokes;
  for (const Edge& low : edges) {
    if (!low.OpensInk) continue;
    const double limit = low.Position + kThickestStroke * em;
    double nearest = limit;
    for (const Edge& high : edges) {
      const bool faces = !high.OpensInk && high.Start < low.End && low.Start < high.End;
      if (faces && high.Position > low.Position) nearest = std::min(nearest, high.Position);
    }
    if (nearest < limit) strokes.push_back({low.Position, nearest});
  }
  return strokes;
}

std::optional<double> ZoneTarget(const GridFit& fit, double position) {
  for (const GridAnchor zone : fit.Zones) {
    if (std::abs(position - zone.From) <= kZoneReach * fit.Em) return zone.To;
  }
  return {};
}

double FittedThickness(const GridFit& fit, Stroke stroke) {
  const double thickness = std::max(1.0, stroke.High - stroke.Low + fit.StrokeGain);
  const double whole = NearestPixel(thickness);
  return std::abs(whole - thickness) <= fit.StrokeSlack ? whole : thickness;
}

// Whatever touches a zone is placed first, and the rest finds room in between.
Stretch FitEdges(const Outline& outline, const GridFit& fit, const Stretch& byZones) {
  const std::vector<Edge> edges = FindEdges(outline, fit);
  const std::vector<Stroke> strokes = FindStrokes(edges, fit.Em);
  Stretch stretch;
  for (const bool inZones : {true, false}) {
    for (const Stroke stroke : strokes) {
      const auto low = ZoneTarget(fit, stroke.Low);
      const auto high = ZoneTarget(fit, stroke.High);
      if ((low || high) != inZones) continue;
      const double width = FittedThickness(fit, stroke);
      const double centered = NearestPixel(byZones((stroke.Low + stroke.High) / 2) - width / 2);
      const double start = low ? *low : high ? *high - width : centered;
      const GridAnchor sides[] = {{stroke.Low, start}, {stroke.High, start + width}};
      if (!stretch.Accepts(sides[0]) || !stretch.Accepts(sides[1])) continue;
      for (const GridAnchor side : sides) stretch.Add(side);
    }
    for (const Edge& edge : edges) {
      const auto zone = ZoneTarget(fit, edge.Position);
      if (zone.has_value() != inZones) continue;
      stretch.Add({edge.Position, zone.value_or(NearestPixel(byZones(edge.Position)))});
    }
  }
  return stretch;
}

}  // namespace

void GridFit::Apply(Outline& outline) const {
  Stretch byZones;
  for (const GridAnchor zone : Zones) byZones.Add(zone);
  const Stretch stretch = FitStrokes ? FitEdges(outline, *this, byZones) : byZones;
  for (auto& contour : outline.Contours) {
    for (Vec2& point : contour) point.*Axis = stretch(point.*Axis);
  }
}

}  // namespace tidewell
