// Growing and cropping an image by its four margins.

#include <algorithm>

#include "graphics/dib/dib.h"
#include "graphics/dib/ipp_area.h"

namespace tidewell {
namespace {

std::int32_t* Words(const TDIB& bitmap, int x, int y) {
  return reinterpret_cast<std::int32_t*>(bitmap.GetPixelAddr(x, y));
}

TRect Inside(const TRect& rect, const Margins& margins) {
  return {rect.Left + margins.Left, rect.Top + margins.Top, rect.Right - margins.Right,
          rect.Bottom - margins.Bottom};
}

Margins WithoutCrops(const Margins& margins) {
  return {std::max(margins.Left, 0), std::max(margins.Top, 0), std::max(margins.Right, 0),
          std::max(margins.Bottom, 0)};
}

void RepeatEdges(TDIB& bitmap, const TRect& outer, const TRect& inner) {
  const TIppFunctionTable& ipp = IppFunctionTable;
  for (int y = inner.Top; y < inner.Bottom; ++y) {
    ipp.ippsSet_32s(*Words(bitmap, inner.Left, y), Words(bitmap, outer.Left, y),
                    inner.Left - outer.Left);
    ipp.ippsSet_32s(*Words(bitmap, inner.Right - 1, y), Words(bitmap, inner.Right, y),
                    outer.Right - inner.Right);
  }
  for (int y = outer.Top; y < outer.Bottom; ++y) {
    const int nearest = std::clamp(y, inner.Top, inner.Bottom - 1);
    if (nearest == y) continue;
    ipp.ippsCopy_32s(Words(bitmap, outer.Left, nearest), Words(bitmap, outer.Left, y),
                     outer.Width());
  }
}

}  // namespace

void TDIB::AddMargins(Margins margins, MarginFill fill, TPixelColor color) {
  if (GetEmpty()) return;  // an empty bitmap has no depth, and an image of 0 bits cannot be made
  const ImageLayout layout = LayoutFor(margins.Left + width_ + margins.Right,
                                       margins.Top + height_ + margins.Bottom, bitCount_);
  if (layout.Width < 1 || layout.Height < 1) return Clear();
  TDIB result;
  // The copy need not reach every pixel.
  result.SetImage(TDIBSharedImage::NewBlankImage(layout, image_->Kind()));
  // The whole image, wherever the origin stands: measured from the origin, the content would shift
  // by it.
  CopyRectTo(result, margins.Left, margins.Top, ImageRect());
  result.FillMargins(margins, fill, color);
  SetImage(result.image_);
  PaletteModified = true;
}

void TDIB::FillMargins(const Margins& margins, MarginFill fill, TPixelColor color) {
  const TRect outer = PixelBounds();  // the image's own edges: from the origin they would shift
  const TRect inner = Inside(outer, WithoutCrops(margins));
  if (fill == MarginFill::Color) {
    FillRectAlpha({outer.Left, inner.Top, inner.Left, inner.Bottom}, color);
    FillRectAlpha({inner.Right, inner.Top, outer.Right, inner.Bottom}, color);
    FillRectAlpha({outer.Left, outer.Top, outer.Right, inner.Top}, color);
    FillRectAlpha({outer.Left, inner.Bottom, outer.Right, outer.Bottom}, color);
  } else if (fill == MarginFill::RepeatEdge && bitCount_ == 32 && !RectIsEmpty(inner)) {
    RepeatEdges(*this, outer, inner);
  }
}

}  // namespace tidewell
