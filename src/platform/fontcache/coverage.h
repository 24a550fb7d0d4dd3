#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "abi/rect.h"

namespace tidewell {

// How much of each pixel of a rectangle is inked, 0..255.
class Coverage {
 public:
  // Clears it, and keeps the memory.
  void Reset(const TRect& area) {
    area_ = area;
    Levels.assign(static_cast<std::size_t>(area.Width()) * area.Height(), 0);
  }

  const TRect& Area() const { return area_; }
  std::uint8_t* At(int x, int y) { return Levels.data() + IndexOf(x, y); }
  const std::uint8_t* At(int x, int y) const { return Levels.data() + IndexOf(x, y); }

  // Adds `other`, moved by `offset`. Shapes that meet inside a pixel then leave no seam.
  void Add(const Coverage& other, TPoint offset);
  // Each pass spreads the ink by one pixel.
  void Blur(int passes);

  std::vector<std::uint8_t> Levels;

 private:
  std::ptrdiff_t IndexOf(int x, int y) const {
    return std::ptrdiff_t{y - area_.Top} * area_.Width() + (x - area_.Left);
  }

  TRect area_;
};

}  // namespace tidewell
