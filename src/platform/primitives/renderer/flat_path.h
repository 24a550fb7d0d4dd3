#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "platform/primitives/renderer/affine.h"

namespace tidewell {

// The number of pieces to cut a curve into: `wanted` rounded up into 1..most, whatever it is.
constexpr int PieceCount(double wanted, int most) {
  return wanted < most ? static_cast<int>(std::max(wanted, 0.0)) + 1 : most;
}

// Contours made of straight lines only. Clearing keeps the memory.
class FlatPath {
 public:
  struct Contour {
    std::span<const Vec2> Points;
    bool Closed;
  };

  void Clear() {
    points_.clear();
    ends_.clear();
  }

  // Points gather until EndContour makes a contour of them.
  void Add(Vec2 point) { points_.push_back(point); }
  void EndContour(bool closed) {
    if (points_.size() > StartOf(ends_.size())) ends_.push_back({points_.size(), closed});
  }

  std::size_t Count() const { return ends_.size(); }
  Contour operator[](std::size_t index) const {
    const std::size_t start = StartOf(index);
    return {std::span(points_).subspan(start, ends_[index].Index - start), ends_[index].Closed};
  }

  // These take every contour as closed. Clockwise ones count as positive area.
  double SignedArea() const;
  bool Contains(Vec2 point) const;

 private:
  struct End {
    std::size_t Index;
    bool Closed;
  };

  std::size_t StartOf(std::size_t contour) const { return contour ? ends_[contour - 1].Index : 0; }
  void ForEachLine(auto visit) const;

  std::vector<Vec2> points_;
  std::vector<End> ends_;
};

}  // namespace tidewell
