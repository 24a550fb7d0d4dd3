#pragma once

#include <vector>

#include "core/base/handles.h"

namespace tidewell {

// An area of any shape, as a GDI region that is freed with it.
class Region {
 public:
  explicit Region(const TRect& rect = {});
  explicit Region(OwnedRegion handle) : handle_(std::move(handle)) {}

  // What a window is waiting to have painted, in client coordinates.
  static Region UpdateAreaOf(HWND window);
  // Where a device context can be drawn on, in its logical coordinates. Of the system's own limits,
  // such as a window's update area, it knows only the box.
  static Region ClipOf(HDC dc);

  HRGN Handle() const { return handle_.get(); }
  Region Copy() const;

  TRect Box() const;
  bool Empty() const;
  bool IsRect() const;
  bool Touches(const TRect& rect) const;
  std::vector<TRect> Rects() const;

  void Move(TPoint by) { OffsetRgn(Handle(), by.X, by.Y); }
  void Intersect(const Region& other) { Combine(other, RGN_AND); }
  void Unite(const Region& other) { Combine(other, RGN_OR); }
  void Subtract(const Region& other) { Combine(other, RGN_DIFF); }

  // Narrows a device context's clip to this area, taken in its logical coordinates.
  void NarrowClip(HDC dc) const;

 private:
  void Combine(const Region& other, int mode) {
    CombineRgn(Handle(), Handle(), other.Handle(), mode);
  }

  OwnedRegion handle_;
};

// The box around everything that a device context can be drawn on, in its logical coordinates.
TRect ClipBoxOf(HDC dc);

}  // namespace tidewell
