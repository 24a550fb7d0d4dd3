/*
 * Turns GDI region calls into an area type that is built from a rectangle, a window or a device
 * context, then combined and read back. GDI keeps clip regions in device coordinates while callers
 * here use logical ones, so ClipOf() subtracts DeviceOrigin() on the way in and NarrowClip() adds
 * it on the way out. That is a plain offset, which fits a mapping that does not scale.
 */
#include "controls/base/region.h"

#include <cstddef>

#include "core/base/rect.h"

namespace tidewell {
namespace {

// Where the logical origin lies on the device.
TPoint DeviceOrigin(HDC dc) {
  POINT origin{};
  LPtoDP(dc, &origin, 1);
  return FromWin32(origin);
}

}  // namespace

// GDI would turn an inverted rectangle the right way round.
Region::Region(const TRect& rect)
    : handle_(RectIsEmpty(rect) ? CreateRectRgn(0, 0, 0, 0)
                                : CreateRectRgn(rect.Left, rect.Top, rect.Right, rect.Bottom)) {}

Region Region::UpdateAreaOf(HWND window) {
  Region area;
  GetUpdateRgn(window, area.Handle(), FALSE);
  return area;
}

Region Region::ClipOf(HDC dc) {
  Region area(ClipBoxOf(dc));
  // GetClipRgn answers 1 only if a clip region is selected. Otherwise the clip box alone is the
  // answer.
  if (Region selected; GetClipRgn(dc, selected.Handle()) == 1) {
    selected.Move(TPoint{} - DeviceOrigin(dc));
    area.Intersect(selected);
  }
  return area;
}

Region Region::Copy() const {
  Region copy;
  CombineRgn(copy.Handle(), Handle(), nullptr, RGN_COPY);
  return copy;
}

TRect Region::Box() const {
  RECT box{};
  GetRgnBox(Handle(), &box);
  return FromWin32(box);
}

bool Region::Empty() const { return RectIsEmpty(Box()); }

bool Region::IsRect() const {
  RECT box{};
  // An empty area is a NULLREGION, so it does not count as a rectangle.
  return GetRgnBox(Handle(), &box) == SIMPLEREGION;
}

bool Region::Touches(const TRect& rect) const {
  const RECT area = ToWin32(rect);
  return !RectIsEmpty(rect) && RectInRegion(Handle(), &area);
}

std::vector<TRect> Region::Rects() const {
  // The rectangles follow a header that is as large as a whole number of them.
  constexpr std::size_t kHeaderRects = sizeof(RGNDATAHEADER) / sizeof(TRect);
  // Without a buffer, GetRegionData answers the bytes needed. With rectangles of 16 bytes, 80
  // bytes make five elements: two are the header, three the result.
  const DWORD size = GetRegionData(Handle(), 0, nullptr);
  std::vector<TRect> rects(size / sizeof(TRect));
  if (size == 0 || !GetRegionData(Handle(), size, reinterpret_cast<RGNDATA*>(rects.data()))) {
    return {};
  }
  rects.erase(rects.begin(), rects.begin() + kHeaderRects);
  return rects;
}

void Region::NarrowClip(HDC dc) const {
  // Works on a copy, as the move would otherwise shift this area for its owner.
  Region onDevice = Copy();
  onDevice.Move(DeviceOrigin(dc));
  ExtSelectClipRgn(dc, onDevice.Handle(), RGN_AND);
}

TRect ClipBoxOf(HDC dc) {
  RECT box{};
  GetClipBox(dc, &box);
  return FromWin32(box);
}

}  // namespace tidewell
