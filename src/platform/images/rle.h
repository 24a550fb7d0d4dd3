#pragma once

#include "platform/images/image.h"

namespace tidewell {

// Expands the run-length data of a 4- or 8-bit BMP, bottom row first, into top-down rows with the
// layout of `shape`. Any data is safe: pixels outside the image are dropped, decoding stops where
// the data does, and pixels that it never reaches get index 0.
void ExpandRle(ByteView data, const Image& shape, std::span<std::uint8_t> pixels);

}  // namespace tidewell
