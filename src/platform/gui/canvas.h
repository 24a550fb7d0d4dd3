#pragma once

#include <functional>

#include "core/base/win32.h"

#include "abi/color.h"

namespace tidewell {

class TGraphic;

// A surface that GDI can draw on: a borrowed device context, and a way for its owner to get ready
// before anything is drawn. Without a device context, drawing does nothing.
class TCanvas {
 public:
  TCanvas() = default;
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;
  virtual ~TCanvas() = default;

  // The device context to draw on. Fires OnChanging first, which may bind another.
  HDC Handle();
  // The device context as it stands, for those who will not draw.
  HDC BoundHandle() const { return handle_; }
  void SetHandle(HDC handle) { handle_ = handle; }

  void Draw(int x, int y, TGraphic& graphic);
  void FillRect(const TRect& rect, TColor color);
  void SetPixel(int x, int y, TColor color);

  DWORD CopyMode = SRCCOPY;  // the raster operation with which graphics draw themselves
  std::function<void()> OnChanging;

 private:
  HDC handle_ = nullptr;
};

}  // namespace tidewell
