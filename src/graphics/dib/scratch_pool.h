#pragma once

// 32-bit bitmaps lent for the length of a paint, so that painting makes no new ones. GUI thread
// only.

#include <memory>

#include "graphics/dib/dib.h"

namespace tidewell {

// Hands a bitmap back; ScratchDIB does it for you.
void ReleaseScratchDIB(TDIB* bitmap);

using ScratchDIB = std::unique_ptr<TDIB, HandleCloser<ReleaseScratchDIB>>;

// The bitmap may be larger than asked, and a section although memory would do; its clip is the
// size asked for. Its pixels are undefined. Whoever changes its origin or pixel mode restores them.
[[nodiscard]] ScratchDIB GetScratchDIB(int width, int height, Storage storage = Storage::Section);

// Frees every pooled bitmap, last to first. Runs at start-up and shut-down, while nothing is lent.
void ClearScratchDIBs();

}  // namespace tidewell
