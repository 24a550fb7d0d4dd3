#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "abi/rect.h"
#include "platform/primitives/renderer/affine.h"
#include "platform/primitives/renderer/flat_path.h"

namespace tidewell {

// Turns outlines into the share of each pixel that they cover.
//
// Each edge notes, in the cells it crosses, how the signed area to its right changes from one pixel
// to the next; a running sum along the row is then the exact covered area. Its magnitude, capped at
// one pixel, gives the non-zero rule. The sums are integers, so nothing drifts along a row and a
// pixel comes out the same whatever the clip. Once warm it allocates nothing.
//
//   rasterizer.Reset(clip);
//   rasterizer.Add(flat, transform);
//   rasterizer.Sweep([&](int x, int y, std::span<const float> coverage) { ... });
class Rasterizer {
 public:
  void Reset(const TRect& clip);

  // Every contour counts as closed. A path with a point that is not finite adds nothing.
  void Add(const FlatPath& path, const Affine& transform = {});

  // The pixels inside the clip that the outlines may touch.
  TRect Bounds() const;

  // Calls `row(x, y, coverage)` from the top down, at most once for a row and only inside Bounds,
  // with the coverage (0..1) of the pixels from x on. The pixels left out are not covered. With a
  // `mask`, no pixel is covered more than it is there.
  void Sweep(auto&& row, Rasterizer* mask = nullptr) {
    const TRect bounds = Bounds();
    for (int top = bounds.Top; top < bounds.Bottom; top = strip_.Bottom) {
      BeginStrip(bounds, top);
      if (mask) mask->BeginStrip(bounds, top);
      Accumulate();
      if (mask) mask->Accumulate();
      for (int y = top; y < strip_.Bottom; ++y) {
        Run run = Integrate(y);
        if (mask) run.LimitTo(mask->Integrate(y));
        if (!run.Coverage.empty()) row(run.X, y, std::span<const float>(run.Coverage));
      }
    }
  }

 private:
  struct Edge {
    Vec2 Top;
    Vec2 Bottom;
    int Sign;  // 1 when the outline runs downward here
  };
  struct Touched {
    int First;
    int Last;
  };
  struct Run {
    int X;
    std::span<float> Coverage;

    void LimitTo(const Run& mask);
  };

  void AddEdge(Vec2 from, Vec2 to);
  // Takes all the memory that the strip needs, so that running out of it leaves the cells zero.
  void BeginStrip(const TRect& bounds, int top);
  void Accumulate();
  void AccumulateEdge(const Edge& edge);
  void Deposit(int y, double left, double right, int height);
  Run Integrate(int y);

  TRect clip_;
  std::vector<Edge> edges_;
  Vec2 lowest_;
  Vec2 highest_;

  // A large shape is worked through in strips of rows that fit the cache.
  TRect strip_;
  std::vector<std::uint32_t> cells_;  // zero between sweeps; a row has one spare cell at its end
  std::vector<Touched> touched_;
  std::vector<float> coverage_;
};

}  // namespace tidewell
