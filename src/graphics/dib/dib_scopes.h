#pragma once

// Guards that change a bitmap's drawing state until the scope ends.

#include "graphics/dib/dib.h"

namespace tidewell {

// Restores the clip. The origin must be back where it was by then.
//
//   if (const ScopedClip clip(bitmap, cell); clip) PaintCell();
class [[nodiscard]] ScopedClip {
 public:
  explicit ScopedClip(TDIB& bitmap) : bitmap_(bitmap), saved_(bitmap.GetClipRect()) {}
  // Narrows the clip to `rect`.
  ScopedClip(TDIB& bitmap, const TRect& rect) : ScopedClip(bitmap) { bitmap.IntersectClip(rect); }
  ScopedClip(const ScopedClip&) = delete;
  ScopedClip& operator=(const ScopedClip&) = delete;
  ~ScopedClip() { bitmap_.SetClip(saved_); }

  explicit operator bool() const { return !bitmap_.IsClipEmpty(); }

 private:
  TDIB& bitmap_;
  TRect saved_;
};

// Makes the pixel at `offset` the new (0, 0).
class [[nodiscard]] ScopedOrigin {
 public:
  ScopedOrigin(TDIB& bitmap, TPoint offset) : bitmap_(bitmap), offset_(offset) {
    bitmap.OffsetOrigin(offset.X, offset.Y);
  }
  ScopedOrigin(const ScopedOrigin&) = delete;
  ScopedOrigin& operator=(const ScopedOrigin&) = delete;
  ~ScopedOrigin() { bitmap_.OffsetOrigin(-offset_.X, -offset_.Y); }

 private:
  TDIB& bitmap_;
  TPoint offset_;
};

class [[nodiscard]] ScopedPixelMode {
 public:
  ScopedPixelMode(TDIB& bitmap, TDIBPixelMode mode) : bitmap_(bitmap), saved_(bitmap.PixelMode()) {
    bitmap.SetPixelMode(mode);
  }
  ScopedPixelMode(const ScopedPixelMode&) = delete;
  ScopedPixelMode& operator=(const ScopedPixelMode&) = delete;
  ~ScopedPixelMode() { bitmap_.SetPixelMode(saved_); }

 private:
  TDIB& bitmap_;
  TDIBPixelMode saved_;
};

}  // namespace tidewell
