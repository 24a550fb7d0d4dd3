#include "platform/primitives/renderer/rasterizer.h"

#include <utility>

#include "core/base/rect.h"
#include "core/base/rounding.h"

namespace tidewell {
namespace {

constexpr int kFullPixel = 1 << 16;  // the unit of heights and areas
constexpr int kCellsPerStrip = 1 << 14;

// Points further out are pulled in to here, where a double still resolves a fraction of a pixel.
constexpr double kFarthest = 1e12;

// An edge that moves less than this across a row counts as vertical.
constexpr double kNarrowest = 1e-6;

int FloorInto(double value, int low, int high) {
  const double inside = std::clamp<double>(value, low, high);
  const int whole = Trunc(inside);
  return whole - (inside < whole);
}

int CeilInto(double value, int low, int high) { return -FloorInto(-value, -high, -low); }

// The integral of clamp(x, 0, 1) up to `x`.
double RampIntegral(double x) {
  const double inside = std::clamp(x, 0.0, 1.0);
  return inside * (x - inside / 2);
}

template <class T>
void GrowTo(std::vector<T>& buffer, std::size_t size) {
  if (buffer.size() < size) buffer.resize(size);
}

}  // namespace

void Rasterizer::Reset(const TRect& clip) {
  clip_ = clip;
  edges_.clear();
  lowest_ = {kFarthest, kFarthest};
  highest_ = {-kFarthest, -kFarthest};
}

void Rasterizer::Add(const FlatPath& path, const Affine& transform) {
  const std::size_t edgesBefore = edges_.size();
  bool finite = true;
  const auto place = [&](Vec2 point) {
    const Vec2 mapped = transform.Map(point);
    finite = finite && std::isfinite(mapped.X) && std::isfinite(mapped.Y);
    return Vec2{std::clamp(mapped.X, -kFarthest, kFarthest),
                std::clamp(mapped.Y, -kFarthest, kFarthest)};
  };
  for (std::size_t i = 0; i < path.Count(); ++i) {
    const std::span<const Vec2> points = path[i].Points;
    Vec2 from = place(points.back());
    for (const Vec2 point : points) {
      const Vec2 to = place(point);
      if (!finite) return edges_.resize(edgesBefore);
      AddEdge(from, to);
      from = to;
    }
  }
}

void Rasterizer::AddEdge(Vec2 from, Vec2 to) {
  lowest_ = {std::min(lowest_.X, to.X), std::min(lowest_.Y, to.Y)};
  highest_ = {std::max(highest_.X, to.X), std::max(highest_.Y, to.Y)};
  if (from.Y < to.Y) edges_.push_back({from, to, 1});
  if (to.Y < from.Y) edges_.push_back({to, from, -1});
}

TRect Rasterizer::Bounds() const {
  if (edges_.empty() || RectIsEmpty(clip_)) return {};
  const TRect bounds{
      FloorInto(lowest_.X, clip_.Left, clip_.Right), FloorInto(lowest_.Y, clip_.Top, clip_.Bottom),
      CeilInto(highest_.X, clip_.Left, clip_.Right), CeilInto(highest_.Y, clip_.Top, clip_.Bottom)};
  return RectIsEmpty(bounds) ? TRect{} : bounds;
}

void Rasterizer::BeginStrip(const TRect& bounds, int top) {
  const int pitch = bounds.Width() + 1;
  const int rows = std::clamp(kCellsPerStrip / pitch, 1, bounds.Bottom - top);
  strip_ = {bounds.Left, top, bounds.Right, top + rows};
  GrowTo(cells_, static_cast<std::size_t>(pitch) * rows);
  GrowTo(coverage_, pitch);
  touched_.assign(rows, {pitch, -1});
}

void Rasterizer::Accumulate() {
  for (const Edge& edge : edges_) {
    if (edge.Top.Y < strip_.Bottom && edge.Bottom.Y > strip_.Top) AccumulateEdge(edge);
  }
}

void Rasterizer::AccumulateEdge(const Edge& edge) {
  const Vec2 extent = edge.Bottom - edge.Top;
  const double slope = extent.X / std::max(extent.Y, 1 / kFarthest);
  const int end = CeilInto(edge.Bottom.Y, strip_.Top, strip_.Bottom);
  for (int y = FloorInto(edge.Top.Y, strip_.Top, strip_.Bottom); y < end; ++y) {
    const double entry = std::max<double>(edge.Top.Y, y);
    const double exit = std::min<double>(edge.Bottom.Y, y + 1);
    // Rounding the two ends, not their distance, makes the heights of a row cancel exactly.
    const int height = Round((exit - y) * kFullPixel) - Round((entry - y) * kFullPixel);
    const double entryX = edge.Top.X + (entry - edge.Top.Y) * slope;
    const double exitX = edge.Top.X + (exit - edge.Top.Y) * slope;
    Deposit(y, std::min(entryX, exitX), std::max(entryX, exitX), height * edge.Sign);
  }
}

// Notes a piece of an edge that spans `left`..`right` within row `y`. Whatever lies left of the
// strip falls into its first cell, and whatever lies right of it into the spare one.
void Rasterizer::Deposit(int y, double left, double right, int height) {
  const int first = FloorInto(left, strip_.Left, strip_.Right);
  const int last = std::max(first, CeilInto(right, strip_.Left, strip_.Right));
  const int row = y - strip_.Top;
  std::uint32_t* cell = &cells_[row * (strip_.Width() + 1) + first - strip_.Left];

  const double width = right - left;
  int before = 0;
  for (int x = first; x < last; ++x) {
    const double side = x + 1.0;
    const double share = (left >= x && right <= side) || width < kNarrowest
                             ? side - (left + right) / 2
                             : (RampIntegral(side - left) - RampIntegral(side - right)) / width;
    const int area = Round(std::clamp(share, 0.0, 1.0) * height);
    *cell++ += area - before;
    before = area;
  }
  *cell += height - before;

  Touched& touched = touched_[row];
  touched.First = std::min(touched.First, first - strip_.Left);
  touched.Last = std::max(touched.Last, last - strip_.Left);
}

// Sums a row up and leaves its cells zero. From its last touched cell on, the sum is zero.
Rasterizer::Run Rasterizer::Integrate(int y) {
  const int row = y - strip_.Top;
  const auto [first, last] = touched_[row];
  if (first > last) return {};
  std::uint32_t* cells = &cells_[row * (strip_.Width() + 1) + first];
  const std::span coverage(coverage_.data(), last - first);
  std::uint32_t sum = 0;
  for (float& share : coverage) {
    sum += std::exchange(*cells++, 0);
    const std::uint32_t magnitude = std::min(sum, 0 - sum);
    share = std::min<std::uint32_t>(magnitude, kFullPixel) * (1.0f / kFullPixel);
  }
  *cells = 0;
  return {strip_.Left + first, coverage};
}

void Rasterizer::Run::LimitTo(const Run& mask) {
  for (int at = X - mask.X; float& share : Coverage) {
    share = at >= 0 && at < std::ssize(mask.Coverage) ? std::min(share, mask.Coverage[at]) : 0;
    ++at;
  }
}

}  // namespace tidewell
