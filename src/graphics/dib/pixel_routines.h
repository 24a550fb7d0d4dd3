#pragma once

#include <cstdint>

#include "abi/color.h"
#include "graphics/dib/drawing_options.h"

namespace tidewell {

// Single-pixel access for one depth and pixel mode, chosen once so that loops test neither.
struct PixelRoutines {
  TPixelColor (*Get)(const std::uint8_t* pixel);
  void (*Set)(std::uint8_t* pixel, TPixelColor color);
  void (*Blend)(std::uint8_t* pixel, TPixelColor color, int alpha);
};

// Below 24 bits per pixel they read 0 and write nothing.
PixelRoutines SelectPixelRoutines(int bitCount, TDIBPixelMode mode);

}  // namespace tidewell
