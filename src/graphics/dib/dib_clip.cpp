#include "graphics/dib/dib.h"

namespace tidewell {

void TDIB::SetClip(const TRect& rect, RendererSync sync) {
  clip_ = rect;
  if (sync == RendererSync::Yes) SyncRendererClip();
}

bool TDIB::SetClipIntersection(const TRect& a, const TRect& b, RendererSync sync) {
  const TRect common = Intersection(a, b);
  SetClip(RectIsEmpty(common) ? TRect{} : common, sync);
  return !IsClipEmpty();
}

bool TDIB::IntersectClip(const TRect& rect, RendererSync sync) {
  return SetClipIntersection(rect, clip_, sync);
}

void TDIB::ResetClip() { SetClip(ImageRect()); }

bool TDIB::RectCoversClip(const TRect& rect) const { return RectContainsRect(rect, clip_); }

// Within the image as well: a caller's rectangle or clip beyond it would otherwise be read or
// written outside the pixels.
bool TDIB::IntersectWithClip(TRect& rect) const {
  IntersectRectInPlace(rect, DrawableRect());
  return !RectIsEmpty(rect);
}

void TDIB::OffsetOrigin(int dx, int dy, RendererSync sync) {
  origin_ = origin_ + TPoint{dx, dy};
  UpdateBitsPointer();
  OffsetRectBy(clip_, -dx, -dy);
  if (sync == RendererSync::Yes) SyncRendererOrigin();
}

}  // namespace tidewell
