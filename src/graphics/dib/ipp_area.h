#pragma once

#include <array>
#include <bit>

#include "core/ipp/ipp_table.h"
#include "graphics/dib/dib.h"

namespace tidewell {

// A rectangle of a bitmap in the terms of the image primitives.
struct IppArea {
  IppArea(const TDIB& bitmap, const TRect& rect)
      : First(bitmap.GetPixelAddr(rect.Left, rect.Top)),
        Step(static_cast<int>(bitmap.Stride())),
        Size{rect.Width(), rect.Height()} {}

  Ipp8u* First;
  int Step;
  IppiSize Size;
};

// Blue, green, red, alpha.
constexpr std::array<Ipp8u, 4> BytesOf(TPixelColor color) {
  return std::bit_cast<std::array<Ipp8u, 4>>(color);
}

}  // namespace tidewell
