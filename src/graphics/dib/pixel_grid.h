#pragma once

#include <cstddef>
#include <cstdint>

#include "graphics/dib/palette.h"
#include "graphics/dib/pixel_format.h"

namespace tidewell {

// A view of pixels of any depth, for conversions, where being general matters more than being
// quick. A pixel's value is its bits as stored: an index into the colour table up to 8 bits per
// pixel, a packed colour above. Nothing is clipped.
class PixelGrid {
 public:
  PixelGrid(std::uint8_t* first, std::ptrdiff_t stride, int bitCount, const TDIBPixelFormat& format,
            const TColorTable& colors)
      : first_(first), stride_(stride), bitCount_(bitCount), format_(format), colors_(colors) {}

  std::uint32_t Value(int x, int y) const;
  void SetValue(int x, int y, std::uint32_t value) const;

  TPixelColor ColorOf(std::uint32_t value) const;
  // The nearest colour of the table, or the packed colour, which at 32 bits is opaque.
  std::uint32_t ValueOf(TPixelColor color) const;

 private:
  std::uint8_t* Address(int x, int y) const;
  int PackedShift(int x) const;

  std::uint8_t* first_;
  std::ptrdiff_t stride_;
  int bitCount_;
  TDIBPixelFormat format_;
  const TColorTable& colors_;
};

}  // namespace tidewell
