#include <algorithm>
#include <cstring>
#include <functional>

#include "platform/primitives/arguments.h"

namespace tidewell {
namespace {

template <int Channels>
void FillPixels(const Ipp8u* value, Ipp8u* dst, int count) {
  for (int x = 0; x < count; ++x) std::memcpy(dst + x * Channels, value, Channels);
}

// The rows go in the order that lets an image be scrolled onto itself.
IppStatus CopyRows(SourceRows src, TargetRows dst, IppiSize size, std::size_t channels) {
  if (const IppStatus error = Check(size, src.First, dst.First)) return error;
  const bool lastRowFirst = std::less<>()(src.First, dst.First) == (dst.Step > 0);
  for (int i = 0; i < size.Height; ++i) {
    const int y = lastRowFirst ? size.Height - 1 - i : i;
    std::memmove(dst[y], src[y], size.Width * channels);
  }
  return ippStsNoErr;
}

template <int SrcChannels, int DstChannels>
IppStatus ConvertRows(SourceRows src, TargetRows dst, IppiSize size) {
  if (const IppStatus error = Check(size, src.First, dst.First)) return error;
  for (int y = 0; y < size.Height; ++y) {
    const Ipp8u* from = src[y];
    Ipp8u* to = dst[y];
    for (int x = 0; x < size.Width; ++x, from += SrcChannels, to += DstChannels) {
      std::memcpy(to, from, std::min(SrcChannels, DstChannels));
    }
  }
  return ippStsNoErr;
}

// Without a `color` the border repeats the nearest source pixel.
template <int Channels>
IppStatus CopyWithBorder(SourceRows src, IppiSize srcSize, TargetRows dst, IppiSize dstSize,
                         int top, int left, const Ipp8u* color) {
  if (const IppStatus error = Check(srcSize, src.First, dst.First)) return error;
  if (top < 0 || left < 0 || std::int64_t{top} + srcSize.Height > dstSize.Height ||
      std::int64_t{left} + srcSize.Width > dstSize.Width) {
    return ippStsSizeErr;
  }
  const int right = left + srcSize.Width;
  for (int y = 0; y < dstSize.Height; ++y) {
    const int nearestRow = std::clamp(y - top, 0, srcSize.Height - 1);
    if (color && nearestRow != y - top) {
      FillPixels<Channels>(color, dst[y], dstSize.Width);
      continue;
    }
    const Ipp8u* first = src[nearestRow];
    const Ipp8u* last = first + (srcSize.Width - 1) * Channels;
    std::memmove(dst[y] + left * Channels, first, srcSize.Width * Channels);
    FillPixels<Channels>(color ? color : first, dst[y], left);
    FillPixels<Channels>(color ? color : last, dst[y] + right * Channels, dstSize.Width - right);
  }
  return ippStsNoErr;
}

}  // namespace

IppStatus ippiSet_8u_C3R(const Ipp8u value[3], Ipp8u* dst, int dstStep, IppiSize size) {
  if (const IppStatus error = Check(size, value, dst)) return error;
  FillPixels<3>(value, dst, size.Width);
  return CopyRows({dst, 0}, {dst, dstStep}, size, 3);
}

IppStatus ippiCopy_8u_C3R(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, IppiSize size) {
  return CopyRows({src, srcStep}, {dst, dstStep}, size, 3);
}

IppStatus ippiCopy_8u_C4R(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, IppiSize size) {
  return CopyRows({src, srcStep}, {dst, dstStep}, size, 4);
}

IppStatus ippiCopyManaged_8u_C1R(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep,
                                 IppiSize size, int /*hints*/) {
  return CopyRows({src, srcStep}, {dst, dstStep}, size, 1);
}

IppStatus ippiCopy_8u_C1C4R(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, IppiSize size) {
  return ConvertRows<1, 4>({src, srcStep}, {dst, dstStep}, size);
}

IppStatus ippiCopy_8u_C3AC4R(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep,
                             IppiSize size) {
  return ConvertRows<3, 4>({src, srcStep}, {dst, dstStep}, size);
}

IppStatus ippiCopy_8u_AC4C3R(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep,
                             IppiSize size) {
  return ConvertRows<4, 3>({src, srcStep}, {dst, dstStep}, size);
}

IppStatus ippiCopyConstBorder_8u_C3R(const Ipp8u* src, int srcStep, IppiSize srcSize, Ipp8u* dst,
                                     int dstStep, IppiSize dstSize, int top, int left,
                                     const Ipp8u value[3]) {
  if (!value) return ippStsNullPtrErr;
  return CopyWithBorder<3>({src, srcStep}, srcSize, {dst, dstStep}, dstSize, top, left, value);
}

IppStatus ippiCopyReplicateBorder_8u_C3R(const Ipp8u* src, int srcStep, IppiSize srcSize,
                                         Ipp8u* dst, int dstStep, IppiSize dstSize, int top,
                                         int left) {
  return CopyWithBorder<3>({src, srcStep}, srcSize, {dst, dstStep}, dstSize, top, left, nullptr);
}

IppStatus ippiCopyConstBorder_8u_C4R(const Ipp8u* src, int srcStep, IppiSize srcSize, Ipp8u* dst,
                                     int dstStep, IppiSize dstSize, int top, int left,
                                     const Ipp8u value[4]) {
  if (!value) return ippStsNullPtrErr;
  return CopyWithBorder<4>({src, srcStep}, srcSize, {dst, dstStep}, dstSize, top, left, value);
}

IppStatus ippiCopyReplicateBorder_8u_C4R(const Ipp8u* src, int srcStep, IppiSize srcSize,
                                         Ipp8u* dst, int dstStep, IppiSize dstSize, int top,
                                         int left) {
  return CopyWithBorder<4>({src, srcStep}, srcSize, {dst, dstStep}, dstSize, top, left, nullptr);
}

}  // namespace tidewell
