/*
 * Paints solid and translucent rectangles, on whole or fractional pixel edges, and frames built
 * from them. Rectangles go through FillRectAlpha, which clips them and then picks a helper by
 * pixel mode and alpha. The helpers write to pixel addresses without checks, so they depend on
 * that clipping and on its refusal of depths below 24 bits. FillRectF splits its area into an
 * interior, edge strips and corner pixels; the corners alone bypass FillRectAlpha and need their
 * own bounds test.
 */
#include <algorithm>
#include <array>

#include "core/base/color.h"
#include "core/base/rounding.h"
#include "graphics/dib/coverage_curves.h"
#include "graphics/dib/ipp_area.h"
#include "graphics/dib/pixel_kernels.h"

namespace tidewell {
namespace {

// Beyond this, every byte but 0 saturates anyway.
constexpr int kMaxUsefulAlpha = 255 * kFullAlpha;

void StoreColor(TDIB& bitmap, const TRect& rect, TPixelColor color) {
  const IppArea area(bitmap, rect);
  if (bitmap.BitCount() == 24) {
    IppFunctionTable.ippiSet_8u_C3R(BytesOf(color).data(), area.First, area.Step, area.Size);
  } else if (rect.Width() == 1) {
    FillColumn32(area.First, color, rect.Height(), area.Step);
  } else {
    for (int y = rect.Top; y < rect.Bottom; ++y) {
      Fill32(bitmap.GetPixelAddr(rect.Left, y), color, rect.Width());
    }
  }
}

// Each pixel becomes colour × alpha plus old value × (kFullAlpha − alpha), with the first term
// worked out once for the whole rectangle. Alpha must not exceed kFullAlpha, or the unsigned keep
// factor would wrap.
void BlendColor(TDIB& bitmap, const TRect& rect, TPixelColor color, int alpha) {
  const bool wide = bitmap.BitCount() == 32;
  const auto blendRow = wide ? BlendConstRow32 : BlendConstRow24;
  const TColorWords add = wide ? ColorMulToWords(color, alpha) : ColorScaleToWords(color, alpha);
  TColorWords keep;
  keep.fill(static_cast<std::uint16_t>(kFullAlpha - alpha));
  for (int y = rect.Top; y < rect.Bottom; ++y) {
    std::uint8_t* row = bitmap.GetPixelAddr(rect.Left, y);
    blendRow(row, row, rect.Width(), add, keep);
  }
}

void AddOrSubtractColor(TDIB& bitmap, const TRect& rect, TPixelColor color) {
  const TIppFunctionTable& ipp = IppFunctionTable;
  const bool wide = bitmap.BitCount() == 32;
  const auto& apply = bitmap.PixelMode() == TDIBPixelMode::Add
                          ? (wide ? ipp.ippiAddC_8u_C4IRSfs : ipp.ippiAddC_8u_C3IRSfs)
                          : (wide ? ipp.ippiSubC_8u_C4IRSfs : ipp.ippiSubC_8u_C3IRSfs);
  const IppArea area(bitmap, rect);
  // The last argument is the scale factor: 0 leaves the results unshifted, and they saturate, so
  // 200 + 100 gives 255 and 40 − 100 gives 0. At 32 bits the alpha byte is changed too.
  apply(BytesOf(color).data(), area.First, area.Step, area.Size, 0);
}

// A column or row of pixels that an edge cuts through.
struct EdgePixel {
  int At;
  int Coverage;
};

// The two edge pixels of one axis, from positions in 256ths of a pixel.
std::array<EdgePixel, 2> EdgePixels(int low, int high) {
  // From 2.25 to 5.5, that is 576 to 1408, the first pixel is 2 with coverage 255 − 64 = 191 and
  // the last is 5 with 128. A high edge on a pixel boundary gives the pixel after it, with
  // coverage 0.
  EdgePixel first{low >> 8, 255 - (low & 255)};
  EdgePixel last{high >> 8, high & 255};
  if (first.At == last.At) {
    // Both edges cut one pixel, so only the part between them counts: 2.25 to 2.75 gives (191 +
    // 192) & 255 = 127, about half.
    first.Coverage = (first.Coverage + last.Coverage) & 255;
    last.Coverage = 0;
  }
  return {first, last};
}

}  // namespace

// Within the image as well: a caller's clip beyond it would otherwise be written outside the
// pixels.
void TDIB::PlotPixelClipped(int x, int y, TPixelColor color) {
  if (RectContainsPoint(DrawableRect(), {x, y})) SetPixel(x, y, color);
}

void TDIB::FillRectAlpha(TRect rect, TPixelColor color, int alpha) {
  // The rectangle is a copy because the clipping narrows it in place.
  if (alpha <= 0 || bitCount_ < 24 || !IntersectWithClip(rect)) return;
  switch (pixelMode_) {
    case TDIBPixelMode::Normal:
      return alpha >= kFullAlpha ? StoreColor(*this, rect, color)
                                 : BlendColor(*this, rect, color, alpha);
    case TDIBPixelMode::Add:
    case TDIBPixelMode::Subtract:
      return AddOrSubtractColor(*this, rect,
                                ColorScaleRGBA(color, std::min(alpha, kMaxUsefulAlpha)));
    case TDIBPixelMode::Area: return;
  }
}

void TDIB::FillRectF(const TRectF& rect, TPixelColor color, int alpha, CoverageCurve curve) {
  const auto fixed = [](float edge) { return RoundDown(edge * 256.0); };
  const TRect fine{fixed(rect.Left), fixed(rect.Top), fixed(rect.Right), fixed(rect.Bottom)};
  // Nothing when empty or inverted: at zero width the edge coverages would wrap to a full column.
  if (alpha <= 0 || RectIsEmpty(fine)) return;
  const auto columns = EdgePixels(fine.Left, fine.Right);
  const auto rows = EdgePixels(fine.Top, fine.Bottom);
  const auto edgeAlpha = [&](int coverage) {
    return CoverageCurveTable(curve)[coverage] * alpha >> 8;
  };

  // The whole pixels between the edge pixels. When both edges fall in one pixel this is inverted
  // (3 to 2 for pixel 2), and the fills that use it have nothing to paint.
  const TRect inner{columns[0].At + 1, rows[0].At + 1, columns[1].At, rows[1].At};
  FillRectAlpha(inner, color, alpha);
  for (const auto [x, coverage] : columns) {
    FillRectAlpha({x, inner.Top, x + 1, inner.Bottom}, color, edgeAlpha(coverage));
  }
  const TRect drawable = DrawableRect();
  for (const auto [y, coverage] : rows) {
    FillRectAlpha({inner.Left, y, inner.Right, y + 1}, color, edgeAlpha(coverage));
    for (const EdgePixel column : columns) {
      if (!RectContainsPoint(drawable, {column.At, y})) continue;
      // A corner is cut on both axes, so its coverages multiply: 191 and 128 give 95.
      BlendPixel(column.At, y, color, edgeAlpha(column.Coverage * coverage >> 8));
    }
  }
}

void TDIB::FrameRect(const TRect& rect, TPixelColor color, int alpha, int thickness) {
  const auto [left, top, right, bottom] = rect;
  const TRect inner = rect.Inflated(-thickness, -thickness);
  // The top and bottom bands take the full width and the sides only the rows between, so corners
  // are not blended twice while the thickness fits twice into the height. The min and max keep a
  // larger thickness inside the rectangle.
  FillRectAlpha({left, top, right, std::min(bottom, inner.Top)}, color, alpha);
  FillRectAlpha({left, std::max(top, inner.Bottom), right, bottom}, color, alpha);
  FillRectAlpha({left, inner.Top, std::min(right, inner.Left), inner.Bottom}, color, alpha);
  FillRectAlpha({std::max(left, inner.Right), inner.Top, right, inner.Bottom}, color, alpha);
}

void TDIB::FrameRect3D(const TRect& rect, TPixelColor light, TPixelColor dark, int alpha) {
  const auto [left, top, right, bottom] = rect;
  // The strips share no pixel, and the top right and bottom left corners go to the dark colour.
  FillRectAlpha({left, top, right - 1, top + 1}, light, alpha);
  FillRectAlpha({left, top + 1, left + 1, bottom - 1}, light, alpha);
  FillRectAlpha({left, bottom - 1, right, bottom}, dark, alpha);
  FillRectAlpha({right - 1, top, right, bottom - 1}, dark, alpha);
}

void TDIB::FillFramedRect(const TRect& rect, TPixelColor frame, TPixelColor fill, int alpha,
                          int thickness) {
  FrameRect(rect, frame, alpha, thickness);
  FillRectAlpha(rect.Inflated(-thickness, -thickness), fill, alpha);
}

}  // namespace tidewell
