#pragma once

#include <random>
#include <vector>

#include "abi/primitives.h"

namespace tidewell {

using Bytes = std::vector<Ipp8u>;

// Bytes that look random but are the same for the same size, so a failure can be replayed.
inline Bytes Noise(int size) {
  std::minstd_rand random(size);
  Bytes bytes(size);
  for (Ipp8u& byte : bytes) byte = random() >> 8;
  return bytes;
}

}  // namespace tidewell
