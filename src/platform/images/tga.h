#pragma once

#include "platform/images/image.h"

namespace tidewell {

// An uncompressed true-colour TGA file of 8, 15, 16, 24 or 32 bits per pixel.
Image DecodeTga(ByteView file);

}  // namespace tidewell
