// The exports of ViduvOrizEridu_x64.dll.

#include <exception>
#include <memory>
#include <string>

#include "core/base/paths.h"
#include "platform/fontcache/anim_timer.h"
#include "platform/fontcache/font_cache.h"
#include "platform/fontcache/thread_bank.h"

namespace tidewell {
namespace {

constinit ThreadBank threadBank;
// Stays nil until a font is first asked for; cleaning up and reading the statistics do not create
// it.
constinit std::unique_ptr<FontCache> fontCache;

std::wstring FromSystemCodePage(const char* text) {
  const int size = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  std::wstring converted(size, L'\0');
  MultiByteToWideChar(CP_ACP, 0, text, -1, converted.data(), size);
  // With a length of -1 the size counts the terminating zero, which would become part of the
  // string. Going through c_str() cuts it off, and a failed conversion ends as an empty string.
  return converted.c_str();
}

}  // namespace

extern "C" {

__declspec(dllexport) TCacheFont* FontCache_AcquireFont(const char* path,
                                                        const TQuickFontParams* params) try {
  if (!fontCache) fontCache = std::make_unique<FontCache>(ModuleFolder(ThisModule()) + L"fonts");
  return &fontCache->Acquire(FromSystemCodePage(path), *params);
} catch (const std::exception&) {
  // A C++ exception must not cross the C interface, so a failure to build the cache or the font is
  // reported as nil.
  return nullptr;
}

__declspec(dllexport) void FontCache_CleanUp() {
  if (fontCache) fontCache->CleanUp();
}

__declspec(dllexport) void FontCache_GetStats(TFontCacheStats* stats) {
  *stats = fontCache ? fontCache->Stats() : TFontCacheStats{};
}

__declspec(dllexport) TSharedThreadBank* AcquireSharedThreadBank(std::int32_t version) {
  // Nil tells a caller built for another version of the interface that it cannot use this one.
  return version == kThreadBankVersion ? &threadBank : nullptr;
}

__declspec(dllexport) TSharedAnimTimer* AcquireSharedAnimTimer() { return AnimTimer::Acquire(); }

}  // extern "C"

}  // namespace tidewell
