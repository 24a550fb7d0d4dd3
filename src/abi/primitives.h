#pragma once

// The signal and image primitives that dsp_ippv2_x64.dll exports. The plug-in does not link against
// them: it calls through IppFunctionTable (core/ipp/ipp_table.h).
//
// A name ends in its element type (8u, 32s, 32f) and its variant: I works in place, Sfs divides the
// result by 2^scale, rounds halves to even and saturates, and A11 and A21 give the number of
// correct bits. C1, C3 and C4 are bytes per pixel; AC4 is four bytes of which the last is left
// alone. A step is the distance from one row to the next in bytes, negative in a bottom-up image.

#include <cstdint>

namespace tidewell {

// A function that reports an error has written nothing.
enum IppStatus : std::int32_t {
  ippStsNoErr = 0,
  ippStsErr = -2,
  ippStsBadArgErr = -5,
  ippStsSizeErr = -6,
  ippStsNullPtrErr = -8,
  ippStsMemAllocErr = -9,
  ippStsInterpolationErr = -22,
  ippStsResizeFactorErr = -23,
  ippStsMaskSizeErr = -33,
  ippStsAnchorErr = -34,
  ippStsNumChannelsErr = -53,
};

enum IppRoundMode : std::int32_t {
  ippRndZero,
  ippRndNear,       // halves to the even neighbour
  ippRndFinancial,  // halves away from zero
};

// With colours A and B and alphas a and b in 0..1. The Premul forms take A and B as already
// multiplied by their alphas.
enum IppiAlphaType : std::int32_t {
  ippAlphaOver,  // aA + (1 - a) bB
  ippAlphaIn,    // aA b
  ippAlphaOut,   // aA (1 - b)
  ippAlphaATop,  // aA b + (1 - a) bB
  ippAlphaXor,   // aA (1 - b) + (1 - a) bB
  ippAlphaPlus,  // aA + bB
  ippAlphaOverPremul,
  ippAlphaInPremul,
  ippAlphaOutPremul,
  ippAlphaATopPremul,
  ippAlphaXorPremul,
  ippAlphaPlusPremul,
};

// An interpolation word is one of the three filters, with or without the edge flag.
inline constexpr int IPPI_INTER_NN = 1;
inline constexpr int IPPI_INTER_SUPER = 8;     // the mean of the area that a pixel covers
inline constexpr int IPPI_INTER_LANCZOS = 16;  // three lobes
// Also draws the pixels that the source covers only in part.
inline constexpr int IPPI_SUBPIXEL_EDGE = 0x40000000;

// Cache hints of a managed copy; the result is the same.
inline constexpr int IPP_TEMPORAL_COPY = 0;
inline constexpr int IPP_NONTEMPORAL_STORE = 1;

struct IppiSize {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
};

struct IppiPoint {
  std::int32_t X = 0;
  std::int32_t Y = 0;
};

struct IppiRect {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
};

using Ipp8u = std::uint8_t;

extern "C" {

// The calling thread's floating-point modes. `oldMask`, unless null, receives the underflow mask.
IppStatus ippSetFlushToZero(int on, unsigned* oldMask);
IppStatus ippSetDenormAreZeros(int on);

// Fills and copies. Only a move may overlap.
IppStatus ippsZero_8u(Ipp8u* dst, int count);
IppStatus ippsMove_8u(const Ipp8u* src, Ipp8u* dst, int count);
IppStatus ippsCopy_32f(const float* src, float* dst, int count);
IppStatus ippsCopy_32s(const std::int32_t* src, std::int32_t* dst, int count);
IppStatus ippsSet_32s(std::int32_t value, std::int32_t* dst, int count);
IppStatus ippsSet_64s(std::int64_t value, std::int64_t* dst, int count);
IppStatus ippsVectorSlope_32f(float* dst, int count, float offset, float slope);

// Element by element; `dst` may be `src`. SubCRev is value - element, and Sub is srcDst - src.
IppStatus ippsAddC_32f(const float* src, float value, float* dst, int count);
IppStatus ippsAddC_32f_I(float value, float* srcDst, int count);
IppStatus ippsSub_32f_I(const float* src, float* srcDst, int count);
IppStatus ippsSubCRev_32f(const float* src, float value, float* dst, int count);
IppStatus ippsSubCRev_32f_I(float value, float* srcDst, int count);
IppStatus ippsMul_32f(const float* src1, const float* src2, float* dst, int count);
IppStatus ippsMul_32f_I(const float* src, float* srcDst, int count);
IppStatus ippsMulC_32f(const float* src, float value, float* dst, int count);
IppStatus ippsMulC_32f_I(float value, float* srcDst, int count);
IppStatus ippsSqr_32f(const float* src, float* dst, int count);
IppStatus ippsSqr_32f_I(float* srcDst, int count);
IppStatus ippsSqrt_32f_A11(const float* src, float* dst, int count);
IppStatus ippsSqrt_32f_A21(const float* src, float* dst, int count);
IppStatus ippsExp_32f_A11(const float* src, float* dst, int count);
IppStatus ippsAtan_32f_A11(const float* src, float* dst, int count);
IppStatus ippsOrC_32u_I(std::uint32_t value, std::uint32_t* srcDst, int count);
IppStatus ippsConvert_32f32s_Sfs(const float* src, std::int32_t* dst, int count, IppRoundMode mode,
                                 int scale);

// Elements less than (LT) or greater than (GT) the level become the level.
IppStatus ippsThreshold_LT_32f_I(float* srcDst, int count, float level);
IppStatus ippsThreshold_GT_32f(const float* src, float* dst, int count, float level);
IppStatus ippsThreshold_GT_32f_I(float* srcDst, int count, float level);
IppStatus ippsThreshold_GT_32s_I(std::int32_t* srcDst, int count, std::int32_t level);

// Image fills and copies. C1C4 writes only the channel that `dst` points at.
IppStatus ippiSet_8u_C3R(const Ipp8u value[3], Ipp8u* dst, int dstStep, IppiSize size);
IppStatus ippiCopy_8u_C3R(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, IppiSize size);
IppStatus ippiCopy_8u_C4R(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, IppiSize size);
IppStatus ippiCopy_8u_C1C4R(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, IppiSize size);
IppStatus ippiCopy_8u_C3AC4R(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, IppiSize size);
IppStatus ippiCopy_8u_AC4C3R(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, IppiSize size);
IppStatus ippiCopyManaged_8u_C1R(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep,
                                 IppiSize size, int hints);

// Copies the source to (left, top) of the destination and fills the rest of that with a colour or
// with the nearest source pixel.
IppStatus ippiCopyConstBorder_8u_C3R(const Ipp8u* src, int srcStep, IppiSize srcSize, Ipp8u* dst,
                                     int dstStep, IppiSize dstSize, int top, int left,
                                     const Ipp8u value[3]);
IppStatus ippiCopyConstBorder_8u_C4R(const Ipp8u* src, int srcStep, IppiSize srcSize, Ipp8u* dst,
                                     int dstStep, IppiSize dstSize, int top, int left,
                                     const Ipp8u value[4]);
IppStatus ippiCopyReplicateBorder_8u_C3R(const Ipp8u* src, int srcStep, IppiSize srcSize,
                                         Ipp8u* dst, int dstStep, IppiSize dstSize, int top,
                                         int left);
IppStatus ippiCopyReplicateBorder_8u_C4R(const Ipp8u* src, int srcStep, IppiSize srcSize,
                                         Ipp8u* dst, int dstStep, IppiSize dstSize, int top,
                                         int left);

// Saturating arithmetic with one constant for each channel.
IppStatus ippiAddC_8u_C3IRSfs(const Ipp8u value[3], Ipp8u* srcDst, int step, IppiSize size,
                              int scale);
IppStatus ippiAddC_8u_C4IRSfs(const Ipp8u value[4], Ipp8u* srcDst, int step, IppiSize size,
                              int scale);
IppStatus ippiSubC_8u_C3IRSfs(const Ipp8u value[3], Ipp8u* srcDst, int step, IppiSize size,
                              int scale);
IppStatus ippiSubC_8u_C4IRSfs(const Ipp8u value[4], Ipp8u* srcDst, int step, IppiSize size,
                              int scale);
IppStatus ippiMulC_8u_C3IRSfs(const Ipp8u value[3], Ipp8u* srcDst, int step, IppiSize size,
                              int scale);

// Alphas count in 255ths and results are rounded to nearest. A composition treats all channels
// alike, and `dst` may be either source.
IppStatus ippiAlphaPremul_8u_AC4IR(Ipp8u* srcDst, int step, IppiSize size);
IppStatus ippiAlphaCompC_8u_C3R(const Ipp8u* src1, int src1Step, Ipp8u alpha1, const Ipp8u* src2,
                                int src2Step, Ipp8u alpha2, Ipp8u* dst, int dstStep, IppiSize size,
                                IppiAlphaType type);
IppStatus ippiAlphaCompC_8u_C4R(const Ipp8u* src1, int src1Step, Ipp8u alpha1, const Ipp8u* src2,
                                int src2Step, Ipp8u alpha2, Ipp8u* dst, int dstStep, IppiSize size,
                                IppiAlphaType type);

// Each pixel becomes the mean of the mask whose `anchor` cell lies on it, rounded to nearest with
// halves up. The function so reads `anchor` pixels before the area and mask - anchor - 1 after it.
IppStatus ippiFilterBox_8u_C3IR(Ipp8u* srcDst, int step, IppiSize size, IppiSize mask,
                                IppiPoint anchor);
IppStatus ippiFilterBox_8u_C4IR(Ipp8u* srcDst, int step, IppiSize size, IppiSize mask,
                                IppiPoint anchor);

// Pixels are unit squares, and the source position x lands on x × xFactor + xShift. `src` and `dst`
// are the images' first pixels. Only `srcRect` is read: nearest and Lanczos let its edge pixels
// stand in for what lies beyond, and supersampling takes the mean of the part of a pixel's area
// that lies inside. Only the pixels of `dstRect` whose centres it covers are written, rounded to
// nearest with halves to even. `buffer` is working memory of the size that ippiResizeGetBufSize
// gives.
IppStatus ippiResizeGetBufSize(IppiRect srcRect, IppiRect dstRect, int channels, int interpolation,
                               int* bytes);
IppStatus ippiResizeSqrPixel_8u_C1R(const Ipp8u* src, IppiSize srcSize, int srcStep,
                                    IppiRect srcRect, Ipp8u* dst, int dstStep, IppiRect dstRect,
                                    double xFactor, double yFactor, double xShift, double yShift,
                                    int interpolation, Ipp8u* buffer);
IppStatus ippiResizeSqrPixel_8u_C3R(const Ipp8u* src, IppiSize srcSize, int srcStep,
                                    IppiRect srcRect, Ipp8u* dst, int dstStep, IppiRect dstRect,
                                    double xFactor, double yFactor, double xShift, double yShift,
                                    int interpolation, Ipp8u* buffer);
IppStatus ippiResizeSqrPixel_8u_C4R(const Ipp8u* src, IppiSize srcSize, int srcStep,
                                    IppiRect srcRect, Ipp8u* dst, int dstStep, IppiRect dstRect,
                                    double xFactor, double yFactor, double xShift, double yShift,
                                    int interpolation, Ipp8u* buffer);

}  // extern "C"

// Applies a macro to the name of every primitive.
// clang-format off
#define TIDEWELL_FOR_EACH_PRIMITIVE(apply) \
  apply(ippSetFlushToZero) \
  apply(ippSetDenormAreZeros) \
  apply(ippsZero_8u) \
  apply(ippsMove_8u) \
  apply(ippsCopy_32f) \
  apply(ippsCopy_32s) \
  apply(ippsSet_32s) \
  apply(ippsSet_64s) \
  apply(ippsVectorSlope_32f) \
  apply(ippsAddC_32f) \
  apply(ippsAddC_32f_I) \
  apply(ippsSub_32f_I) \
  apply(ippsSubCRev_32f) \
  apply(ippsSubCRev_32f_I) \
  apply(ippsMul_32f) \
  apply(ippsMul_32f_I) \
  apply(ippsMulC_32f) \
  apply(ippsMulC_32f_I) \
  apply(ippsSqr_32f) \
  apply(ippsSqr_32f_I) \
  apply(ippsSqrt_32f_A11) \
  apply(ippsSqrt_32f_A21) \
  apply(ippsExp_32f_A11) \
  apply(ippsAtan_32f_A11) \
  apply(ippsOrC_32u_I) \
  apply(ippsConvert_32f32s_Sfs) \
  apply(ippsThreshold_LT_32f_I) \
  apply(ippsThreshold_GT_32f) \
  apply(ippsThreshold_GT_32f_I) \
  apply(ippsThreshold_GT_32s_I) \
  apply(ippiSet_8u_C3R) \
  apply(ippiCopy_8u_C3R) \
  apply(ippiCopy_8u_C4R) \
  apply(ippiCopy_8u_C1C4R) \
  apply(ippiCopy_8u_C3AC4R) \
  apply(ippiCopy_8u_AC4C3R) \
  apply(ippiCopyManaged_8u_C1R) \
  apply(ippiCopyConstBorder_8u_C3R) \
  apply(ippiCopyConstBorder_8u_C4R) \
  apply(ippiCopyReplicateBorder_8u_C3R) \
  apply(ippiCopyReplicateBorder_8u_C4R) \
  apply(ippiAddC_8u_C3IRSfs) \
  apply(ippiAddC_8u_C4IRSfs) \
  apply(ippiSubC_8u_C3IRSfs) \
  apply(ippiSubC_8u_C4IRSfs) \
  apply(ippiMulC_8u_C3IRSfs) \
  apply(ippiAlphaPremul_8u_AC4IR) \
  apply(ippiAlphaCompC_8u_C3R) \
  apply(ippiAlphaCompC_8u_C4R) \
  apply(ippiFilterBox_8u_C3IR) \
  apply(ippiFilterBox_8u_C4IR) \
  apply(ippiResizeGetBufSize) \
  apply(ippiResizeSqrPixel_8u_C1R) \
  apply(ippiResizeSqrPixel_8u_C3R) \
  apply(ippiResizeSqrPixel_8u_C4R)

// clang-format on

}  // namespace tidewell
