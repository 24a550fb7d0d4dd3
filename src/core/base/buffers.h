#pragma once

#include <cstddef>
#include <cstring>
#include <memory>

namespace tidewell {

// The standard fill rather than the outside library's: this layer stands below its binding, and the
// audio thread must be able to clear memory even when that library is missing.
inline void FillZero(void* memory, std::size_t size) {
  if (size > 0) std::memset(memory, 0, size);
}

// A block of working memory whose holder replaces it when it needs a larger one.
struct TGrowBuffer {
  std::unique_ptr<std::byte[]> Memory;
  int Size = 0;
};

inline void FreeGrowBuffer(TGrowBuffer& buffer) { buffer = {}; }

}  // namespace tidewell
