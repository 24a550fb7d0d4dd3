#include "graphics/dib/scratch_pool.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "core/base/scope_guard.h"

namespace tidewell {
namespace {

// The left edge of the clip of a bitmap that is not on loan. It leaves the clip empty, so a late
// user draws nothing.
constexpr int kFreeMark = INT_MAX;

constinit std::vector<std::unique_ptr<TDIB>> pool;

bool IsFree(const std::unique_ptr<TDIB>& bitmap) { return bitmap->GetClipRect().Left == kFreeMark; }

void Reallocate(TDIB& bitmap, int width, int height) {
  const ScopeExit refresh([&] { bitmap.RefreshFromImage(); });
  bitmap.Image()->AllocBits(width, height);
}

}  // namespace

ScratchDIB GetScratchDIB(int width, int height, Storage storage) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  for (const auto& bitmap : pool) {
    if (!IsFree(bitmap) || (storage == Storage::Section && bitmap->Image()->MemoryOnly())) continue;
    if (!bitmap->Image()->Bits() || bitmap->GetWidth() < width || bitmap->GetHeight() < height) {
      Reallocate(*bitmap, width, height);
    }
    bitmap->SetClip({0, 0, width, height});
    return ScratchDIB(bitmap.get());
  }
  return ScratchDIB(pool.emplace_back(std::make_unique<TDIB>(width, height, 32, storage)).get());
}

void ReleaseScratchDIB(TDIB* bitmap) {
  if (!bitmap) return;
  // Freeing or reallocating pixels that another bitmap now shares would leave it pointing at freed
  // memory, and a bitmap of another depth would hand later users pixels of the wrong size; such a
  // bitmap leaves the pool instead.
  if (bitmap->Image().use_count() > 1 || bitmap->BitCount() != 32) {
    std::erase_if(pool, [bitmap](const auto& each) { return each.get() == bitmap; });
    return;
  }
  if (bitmap->Image()->MemoryOnly()) {
    bitmap->Image()->FreeBits();
    bitmap->RefreshFromImage();
  }
  bitmap->SetClipLeft(kFreeMark);
}

void ClearScratchDIBs() {
  while (!pool.empty()) pool.pop_back();
  pool.shrink_to_fit();
}

}  // namespace tidewell
