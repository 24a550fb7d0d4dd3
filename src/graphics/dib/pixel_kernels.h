#pragma once

// The innermost loops of the bitmap engine. Each works on rows of pixels at any alignment, treats
// the bytes of a pixel alike, clamps its results to 0..255 and keeps no state. `dst` may be `src`.
// Counts and widths are in pixels, strides in bytes, and opacities and factors in 256ths; every
// division rounds down.

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/base/color.h"

namespace tidewell {

// Four pixels that repeat along a row, starting at its first pixel.
using TPixelPattern = std::array<TPixelColor, 4>;
using TDitherPattern = std::array<TColorWords, 4>;

// Premultiplied source over destination: dst = src + (dst + 1) × (255 - source alpha) / 256.
void BlendPremulRows(const void* src, void* dst, int width, int height, std::ptrdiff_t srcStride,
                     std::ptrdiff_t dstStride);
// The same with the source first scaled by `opacity`, 1..255.
void BlendPremulRowsOpacity(const void* src, void* dst, int width, int height,
                            std::ptrdiff_t srcStride, std::ptrdiff_t dstStride, int opacity);
// dst += (src - dst) × opacity / 256, with an opacity of 0..256.
void LerpRows(const void* src, void* dst, int width, int height, std::ptrdiff_t srcStride,
              std::ptrdiff_t dstStride, int opacity);

// dst = src × factor / 256, for any factor.
void ScalePixels32(const void* src, void* dst, int count, int factor);

// dst = (src × mul + add) / 256, the sum wrapping at 16 bits.
void BlendConstRow32(const void* src, void* dst, int count, TColorWords add, TColorWords mul);
// dst = src × mul / 256 + add, on pixels of three bytes.
void BlendConstRow24(const void* src, void* dst, int count, TColorWords add, TColorWords mul);

void Fill32SSE(void* dst, TPixelColor value, int count);
void Fill32IPP(void* dst, TPixelColor value, int count);
void FillColumn32(void* dst, TPixelColor value, int count, std::ptrdiff_t stride);

// The better of the two row fills for this processor, once SelectFill32 has run at start-up.
using TFill32 = decltype(&Fill32SSE);
inline constinit TFill32 Fill32 = Fill32SSE;
void SelectFill32();

void AddPatternRow32(const void* src, void* dst, int count, const TPixelPattern& pattern);
void SubPatternRow32(const void* src, void* dst, int count, const TPixelPattern& pattern);
void FillPatternRow32(const TPixelPattern& pattern, void* dst, int count);

// Adds one level per pixel, limited to 0..255, to all of its bytes.
void AddLevelsRow32(const void* src, void* dst, int count, const std::int32_t* levels);

// A colour at one alpha per pixel, limited to 0..256: mixed into the row, added or subtracted.
void BlendColorRow32(void* dst, int count, TPixelColor color, const std::int32_t* alphas);
void AddColorRow32(void* dst, int count, TPixelColor color, const std::int32_t* alphas);
void SubColorRow32(void* dst, int count, TPixelColor color, const std::int32_t* alphas);

// Scales each pixel by its coverage, where 16384 is one. `dither`, in 64ths of a level, is added
// before rounding down.
void ModulateRow32Dithered(const void* src, void* dst, int count, const float* coverage,
                           const TDitherPattern& dither);

}  // namespace tidewell
