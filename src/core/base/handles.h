#pragma once

// Owners of Windows handles. Each is a std::unique_ptr: get() lends, release() hands over.

#include <memory>
#include <type_traits>

#include "core/base/win32.h"

namespace tidewell {

template <auto Close>
struct HandleCloser {
  void operator()(auto handle) const { Close(handle); }
};

template <class Handle, auto Close>
using Owned = std::unique_ptr<std::remove_pointer_t<Handle>, HandleCloser<Close>>;

using OwnedHandle = Owned<HANDLE, CloseHandle>;
using OwnedModule = Owned<HMODULE, FreeLibrary>;
using OwnedWindow = Owned<HWND, DestroyWindow>;
using OwnedMemoryDC = Owned<HDC, DeleteDC>;
using OwnedBitmap = Owned<HBITMAP, DeleteObject>;
using OwnedBrush = Owned<HBRUSH, DeleteObject>;
using OwnedPalette = Owned<HPALETTE, DeleteObject>;
using OwnedRegion = Owned<HRGN, DeleteObject>;

// A window's device context, or the screen's, borrowed for a scope.
class BorrowedDC {
 public:
  explicit BorrowedDC(HWND window = nullptr) : window_(window), dc_(GetDC(window)) {}
  BorrowedDC(const BorrowedDC&) = delete;
  BorrowedDC& operator=(const BorrowedDC&) = delete;
  ~BorrowedDC() { ReleaseDC(window_, dc_); }

  HDC get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

}  // namespace tidewell
