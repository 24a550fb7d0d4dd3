#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/dib/dibmp.h"

namespace tidewell {

using Pixels = std::vector<std::uint32_t>;

inline constexpr TPixelColor kWhitePixel{0xFFFFFFFF};

// A 24- or 32-bit bitmap of these pixels, row after row.
inline std::unique_ptr<TDIBmp> BitmapOf(int width, const Pixels& pixels, int bitCount = 32,
                                        Storage storage = Storage::MemoryOnly) {
  auto bitmap = std::make_unique<TDIBmp>(width, pixels.size() / width, bitCount, storage);
  for (int i = 0; i < std::ssize(pixels); ++i) {
    bitmap->SetPixel(i % width, i / width, TPixelColor{pixels[i]});
  }
  return bitmap;
}

inline std::unique_ptr<TDIBmp> PlainBitmap(int width, int height, std::uint32_t pixel,
                                           int bitCount = 32,
                                           Storage storage = Storage::MemoryOnly) {
  return BitmapOf(width, Pixels(width * height, pixel), bitCount, storage);
}

// The whole image, whatever the origin.
inline Pixels PixelsOf(const TDIB& bitmap) {
  GdiFlush();
  Pixels pixels;
  const TRect all = bitmap.ImageRect();
  for (int y = all.Top; y < all.Bottom; ++y) {
    for (int x = all.Left; x < all.Right; ++x) pixels.push_back(bitmap.GetPixel(x, y).Bits);
  }
  return pixels;
}

// The same for any depth, without alpha. Read through a DIB section, whose device context
// converts palette and 16-bit pixels.
inline Pixels ColorsOf(const TDIB& bitmap) {
  TDIB copy(bitmap.GetWidth(), bitmap.GetHeight(), 24, Storage::Section);
  bitmap.CopyRectTo(copy, 0, 0, bitmap.ImageRect());
  return PixelsOf(copy);
}

}  // namespace tidewell
