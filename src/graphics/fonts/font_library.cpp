/*
 * Loads the font library at run time and forwards calls to its exports through one shared set of
 * function pointers. LoadViduvOrizEridu fills the set and UnloadViduvOrizEridu empties it, after
 * which the acquiring functions answer null. Fonts obtained here belong to the library's code, so
 * they should be released before it is unloaded.
 */
#include "graphics/fonts/font_library.h"

#include "core/base/paths.h"
#include "core/base/shared_library.h"

namespace tidewell {
namespace {

struct Binding {
  HMODULE Module = nullptr;  // owned; freed by UnloadViduvOrizEridu, never by a static destructor
  FontCache_AcquireFontFunction* AcquireFont = nullptr;
  FontCache_CleanUpFunction* CleanUp = nullptr;
  FontCache_GetStatsFunction* GetStats = nullptr;
  AcquireSharedThreadBankFunction* AcquireThreadBank = nullptr;
  AcquireSharedAnimTimerFunction* AcquireAnimTimer = nullptr;
};

constinit Binding library;

// The first call has no buffer and only returns the size needed; the second fills the string. The
// length is passed explicitly, so no terminating null is counted. Characters that the system code
// page lacks are replaced, and such a path no longer names its file.
std::string ToSystemCodePage(const std::wstring& text) {
  const auto convert = [&](char* buffer, int size) {
    return WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), buffer, size,
                               nullptr, nullptr);
  };
  std::string converted(convert(nullptr, 0), '\0');
  convert(converted.data(), static_cast<int>(converted.size()));
  return converted;
}

}  // namespace

void LoadViduvOrizEridu() {
  if (library.Module) return;
  // The handle is released from its owner here because the binding keeps it until the explicit
  // unload. After a failure it stays null, so another call tries again and shows the message
  // again.
  library.Module = LoadSharedLibrary(L"ViduvOrizEridu.dll", true).release();
  if (!library.Module) {
    MessageBoxW(nullptr, L"ViduvOrizEridu DLL not found!", L"Failed to load ViduvOrizEridu", MB_OK);
    return;
  }
  BindExport(library.AcquireFont, library.Module, "FontCache_AcquireFont");
  BindExport(library.CleanUp, library.Module, "FontCache_CleanUp");
  BindExport(library.GetStats, library.Module, "FontCache_GetStats");
  BindExport(library.AcquireThreadBank, library.Module, "AcquireSharedThreadBank");
  BindExport(library.AcquireAnimTimer, library.Module, "AcquireSharedAnimTimer");
}

void UnloadViduvOrizEridu() {
  if (library.Module) FreeLibrary(library.Module);
  // The pointers lead into code that is no longer mapped, so they are cleared together with the
  // handle.
  library = {};
}

TCacheFont* FontCache_AcquireFont(const std::wstring& path, const TQuickFontParams& params) {
  // Each wrapper tests its own pointer and not the module, since that pointer is what it calls.
  if (!library.AcquireFont) return nullptr;
  return library.AcquireFont(ToSystemCodePage(path).c_str(), &params);
}

std::wstring FontFileInUse(const std::wstring& path) {
  if (!library.Module || FileExistsQuiet(path)) return path;
  const std::wstring shipped = ModuleFolder(library.Module) + L"fonts\\" + FileNameOf(path);
  return FileExistsQuiet(shipped) ? shipped : path;
}

void ReleaseCacheFont(TCacheFont* font) {
  // Once the library is gone, the code behind Release is gone too, so the object is left alone.
  if (library.Module) font->Release();
}

TSharedThreadBank* AcquireSharedThreadBank(std::int32_t version) {
  return library.AcquireThreadBank ? library.AcquireThreadBank(version) : nullptr;
}

TSharedAnimTimer* AcquireSharedAnimTimer() {
  return library.AcquireAnimTimer ? library.AcquireAnimTimer() : nullptr;
}

}  // namespace tidewell
