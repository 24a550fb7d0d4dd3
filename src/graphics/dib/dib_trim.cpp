// Finding and cutting away the empty rows and columns around a 32-bit image.

#include <algorithm>

#include "graphics/dib/dib.h"

namespace tidewell {
namespace {

const std::int32_t* Words(const TDIB& bitmap, int x, int y) {
  return reinterpret_cast<const std::int32_t*>(bitmap.GetPixelAddr(x, y));
}

// What lies outside the image counts as empty.
bool IsAreaEmpty(const TDIB& bitmap, TRect area) {
  if (bitmap.BitCount() != 32) return false;
  IntersectRectInPlace(area, bitmap.PixelBounds());
  for (int y = area.Top; y < area.Bottom; ++y) {
    const std::int32_t* row = Words(bitmap, area.Left, y);
    if (std::any_of(row, row + area.Width(), [](auto pixel) { return pixel != 0; })) return false;
  }
  return true;
}

}  // namespace

bool TDIB::IsRowEmpty(int y) const {
  return IsAreaEmpty(*this, TRect::Sized(-origin_.X, y, width_, 1));
}

bool TDIB::IsColumnEmpty(int x) const {
  return IsAreaEmpty(*this, TRect::Sized(x, -origin_.Y, 1, height_));
}

void TDIB::TrimEmptyBorders() {
  if (bitCount_ != 32 || GetEmpty()) return;
  const TRect whole = ImageRect();
  TRect used = whole;
  while (used.Top < used.Bottom && IsRowEmpty(used.Top)) ++used.Top;
  while (used.Top < used.Bottom && IsRowEmpty(used.Bottom - 1)) --used.Bottom;
  while (used.Left < used.Right && IsColumnEmpty(used.Left)) ++used.Left;
  while (used.Left < used.Right && IsColumnEmpty(used.Right - 1)) --used.Right;
  AddMargins({whole.Left - used.Left, whole.Top - used.Top, used.Right - whole.Right,
              used.Bottom - whole.Bottom},
             MarginFill::None);
  TrimLeft += used.Left - whole.Left;
  TrimTop += used.Top - whole.Top;
}

}  // namespace tidewell
