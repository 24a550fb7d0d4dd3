#include <algorithm>

#include "core/base/rounding.h"
#include "graphics/dib/ipp_area.h"
#include "graphics/dib/pixel_kernels.h"

namespace tidewell {
namespace {

// Cuts `rect` down to the image, whatever the clip; false when nothing is left. A caller's
// rectangle beyond the image would otherwise be read or written outside the pixels.
bool IntersectWithImage(const TDIB& bitmap, TRect& rect) {
  IntersectRectInPlace(rect, bitmap.PixelBounds());
  return !RectIsEmpty(rect);
}

void ScaleRectPixels32(TDIB& bitmap, const TRect& rect, int factor) {
  for (int y = rect.Top; y < rect.Bottom; ++y) {
    std::uint8_t* row = bitmap.GetPixelAddr(rect.Left, y);
    ScalePixels32(row, row, rect.Width(), factor);
  }
}

// The primitive multiplies by a byte and then shifts, so a large factor gives up its low bits.
void ScaleRectPixels24(TDIB& bitmap, const TRect& rect, int factor) {
  int shift = 8;
  for (; factor > 255; factor /= 2) --shift;
  const auto byte = static_cast<Ipp8u>(factor);
  const Ipp8u factors[] = {byte, byte, byte};
  const IppArea area(bitmap, rect);
  IppFunctionTable.ippiMulC_8u_C3IRSfs(factors, area.First, area.Step, area.Size, shift);
}

}  // namespace

void TDIB::SetAlphaOpaque(TRect rect) {
  if (bitCount_ != 32 || !IntersectWithClip(rect)) return;
  for (int y = rect.Top; y < rect.Bottom; ++y) {
    IppFunctionTable.ippsOrC_32u_I(TPixelColor{}.Opaque().Bits,
                                   reinterpret_cast<std::uint32_t*>(GetPixelAddr(rect.Left, y)),
                                   rect.Width());
  }
}

void TDIB::MultiplyOpacity(TRect rect, float factor) {
  if (bitCount_ < 24 || !IntersectWithClip(rect)) return;
  const auto scale = bitCount_ == 32 ? ScaleRectPixels32 : ScaleRectPixels24;
  // Not below 0: a negative factor would turn the bytes into garbage.
  scale(*this, rect, std::max(Round(factor * kFullAlpha), 0));
}

void TDIB::PremultiplyAlpha(TRect rect) {
  if (bitCount_ != 32 || !IntersectWithImage(*this, rect)) return;
  const IppArea area(*this, rect);
  IppFunctionTable.ippiAlphaPremul_8u_AC4IR(area.First, area.Step, area.Size);
}

void TDIB::UnpremultiplyAlpha(TRect rect) {
  if (bitCount_ != 32 || !IntersectWithImage(*this, rect)) return;
  for (int y = rect.Top; y < rect.Bottom; ++y) {
    for (int x = rect.Left; x < rect.Right; ++x) {
      const std::span<std::uint8_t, 4> pixel(GetPixelAddr(x, y), 4);
      const int alpha = pixel.back();
      if (alpha == 0 || alpha == 255) continue;
      for (std::uint8_t& channel : pixel.first<3>()) {
        channel = static_cast<std::uint8_t>(std::min(channel * 255 / alpha, 255));
      }
    }
  }
}

void TDIB::BoxBlur(TRect rect, TPoint maskSize, TPoint anchor) {
  if (bitCount_ < 24 || !IntersectWithImage(*this, rect)) return;
  // Cut to the image above, and an anchor outside the mask refused: a caller's rectangle or anchor
  // beyond the image would otherwise have the filter read or write outside the pixels.
  if (!RectContainsPoint({0, 0, maskSize.X, maskSize.Y}, anchor)) return;
  const TRect image = ImageRect();
  if (image.Right < rect.Left + 2 * anchor.X + maskSize.X ||
      image.Bottom < rect.Top + 2 * anchor.Y + maskSize.Y) {
    return;
  }
  const TRect blurred = TRect::Sized(rect.Left + anchor.X, rect.Top + anchor.Y,
                                     rect.Width() - maskSize.X + 1, rect.Height() - maskSize.Y + 1);
  if (RectIsEmpty(blurred)) return;
  const auto& blur = bitCount_ == 24 ? IppFunctionTable.ippiFilterBox_8u_C3IR
                                     : IppFunctionTable.ippiFilterBox_8u_C4IR;
  const IppArea area(*this, blurred);
  blur(area.First, area.Step, area.Size, {maskSize.X, maskSize.Y}, {anchor.X, anchor.Y});
}

}  // namespace tidewell
