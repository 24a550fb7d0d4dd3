#pragma once

#include "platform/images/image.h"

namespace tidewell {

enum class PngColorType : std::uint8_t { Grey = 0, Rgb = 2, Indexed = 3, GreyAlpha = 4, Rgba = 6 };

// Always 32 bits per pixel with straight alpha; the other fields tell how the file stored it.
struct DecodedPng : Image {
  PngColorType ColorType = PngColorType::Rgb;
  int BitDepth = 8;
  std::uint32_t PixelsPerUnit = 0;  // horizontally; 0 when the file does not say
};

// Reads every colour type and bit depth, interlaced or not, and checks every chunk's CRC.
DecodedPng DecodePng(ByteView file);

struct PngOptions {
  std::uint32_t PixelsPerMeter = 3780;  // 96 to the inch
  bool Compress = true;
};

// Rows of blue, green, red bytes, with or without a fourth byte that is left out.
struct BgrRows {
  const std::uint8_t* Top = nullptr;
  std::ptrdiff_t Stride = 0;  // negative when the bottom row comes first in memory
  int Width = 0;
  int Height = 0;
  int BytesPerPixel = 3;
};

// An 8-bit RGB file.
Bytes EncodePng(const BgrRows& rows, const PngOptions& options = {});

}  // namespace tidewell
