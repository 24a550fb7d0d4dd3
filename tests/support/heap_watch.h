#pragma once

#include <cstddef>
#include <limits>

namespace tidewell {

// The heap of a program that links this library, which replaces operator new. For one thread only.
struct HeapWatch {
  std::size_t Allocations = 0;
  std::size_t LiveBytes = 0;
  std::size_t LargestGranted = std::numeric_limits<std::size_t>::max();  // larger requests fail
};

extern constinit HeapWatch heapWatch;

}  // namespace tidewell
