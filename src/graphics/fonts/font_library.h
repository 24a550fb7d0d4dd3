#pragma once

// The binding of ViduvOrizEridu_x64.dll: fonts, worker threads and the animation timer.

#include <cstdint>
#include <string>

#include "abi/anim_timer.h"
#include "abi/font_cache.h"
#include "abi/thread_bank.h"

namespace tidewell {

// Tells the user when the library is missing. Does nothing while it is loaded.
void LoadViduvOrizEridu();
void UnloadViduvOrizEridu();

// The library's exports. Each can be called at any time, and answers nil without the library.
TCacheFont* FontCache_AcquireFont(const std::wstring& path, const TQuickFontParams& params);
TSharedThreadBank* AcquireSharedThreadBank(std::int32_t version);
TSharedAnimTimer* AcquireSharedAnimTimer();

// Harmless for a font that has outlived the library.
void ReleaseCacheFont(TCacheFont* font);

}  // namespace tidewell
