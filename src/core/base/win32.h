#pragma once

// The Windows API, without the macros that would rename operations of ours. Code here always
// calls the wide functions by their full names.

#include <bit>

#include <windows.h>

#include "abi/rect.h"

#undef DrawText
#undef GetClassName
#undef GetObject
#undef LoadImage
#undef TextOut

extern "C" IMAGE_DOS_HEADER __ImageBase;  // placed by the linker at the start of each module

namespace tidewell {

constexpr RECT ToWin32(const TRect& rect) { return std::bit_cast<RECT>(rect); }
constexpr POINT ToWin32(TPoint point) { return std::bit_cast<POINT>(point); }
constexpr TRect FromWin32(const RECT& rect) { return std::bit_cast<TRect>(rect); }
constexpr TPoint FromWin32(POINT point) { return std::bit_cast<TPoint>(point); }

// Points `entry` at a module's export, or at nothing when either is missing.
template <class Function>
bool BindExport(Function*& entry, HMODULE module, const char* name) {
  entry = module ? std::bit_cast<Function*>(GetProcAddress(module, name)) : nullptr;
  return entry != nullptr;
}

// The module that holds this code: the plug-in's library, not the host's executable.
inline HINSTANCE ThisModule() { return reinterpret_cast<HINSTANCE>(&__ImageBase); }

}  // namespace tidewell
