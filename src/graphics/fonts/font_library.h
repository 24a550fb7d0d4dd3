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

// The file that the library draws a font of this path from: the path, or when nothing is there, the
// file of that name among the fonts shipped with the library, if there is one.
std::wstring FontFileInUse(const std::wstring& path);

// Harmless for a font that has outlived the library.
void ReleaseCacheFont(TCacheFont* font);

}  // namespace tidewell
