#pragma once

#include <cstddef>
#include <cstring>
#include <memory>

namespace tidewell {

// The primitives library's zero fill, lent to this layer, which stands below the library's binding.
// It answers false when it filled nothing. The binding sets it once at start-up, before anything
// fills, and clears it before the library goes.
using TZeroFillHook = bool (*)(void* memory, std::size_t size);
inline constinit TZeroFillHook ZeroFillHook = nullptr;

// Through the primitives library; where that is missing, with the standard fill, so that clearing
// memory never fails for want of it.
inline void FillZero(void* memory, std::size_t size) {
  if (size == 0) return;
  if (!ZeroFillHook || !ZeroFillHook(memory, size)) std::memset(memory, 0, size);
}

// A block of working memory whose holder replaces it when it needs a larger one.
struct TGrowBuffer {
  std::unique_ptr<std::byte[]> Memory;
  int Size = 0;
};

inline void FreeGrowBuffer(TGrowBuffer& buffer) { buffer = {}; }

}  // namespace tidewell
