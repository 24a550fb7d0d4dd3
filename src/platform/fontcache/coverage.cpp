/*
 * Keeps ink levels for a rectangle of pixels, row by row, and combines or softens them in place.
 * Adding is clipped to the area that both images share, and blurring runs over the rows and then
 * the columns.
 */
#include "platform/fontcache/coverage.h"

#include <algorithm>

#include "core/base/rect.h"

namespace tidewell {
namespace {

// With the weights 1, 2, 1.
void BlurLine(std::uint8_t* level, int count, std::ptrdiff_t step) {
  int previous = 0;
  for (int i = 0; i < count; ++i) {
    const int current = level[i * step];
    const int next = i + 1 < count ? level[(i + 1) * step] : 0;
    // Adding 2 rounds to nearest, and the largest sum, 1022, still gives 255. Pixels past the ends
    // count as empty, and ink spread there is lost.
    level[i * step] = static_cast<std::uint8_t>((previous + 2 * current + next + 2) / 4);
    // The level before blurring is kept, as the array already holds the new one.
    previous = current;
  }
}

}  // namespace

void Coverage::Add(const Coverage& other, TPoint offset) {
  const TRect common = Intersection(area_, other.area_.Offset(offset.X, offset.Y));
  for (int y = common.Top; y < common.Bottom; ++y) {
    const std::uint8_t* from = other.At(common.Left - offset.X, y - offset.Y);
    std::uint8_t* to = At(common.Left, y);
    for (int i = 0; i < common.Width(); ++i) {
      // Overlapping ink saturates: 200 and 100 give 255 instead of wrapping round to 44.
      to[i] = static_cast<std::uint8_t>(std::min(to[i] + from[i], 255));
    }
  }
}

void Coverage::Blur(int passes) {
  for (int pass = 0; pass < passes; ++pass) {
    for (int y = area_.Top; y < area_.Bottom; ++y) BlurLine(At(area_.Left, y), area_.Width(), 1);
    for (int x = area_.Left; x < area_.Right; ++x) {
      BlurLine(At(x, area_.Top), area_.Height(), area_.Width());
    }
  }
}

}  // namespace tidewell
