#include <exception>
#include <vector>

#include "platform/primitives/arguments.h"

namespace tidewell {
namespace {

// For each of `count` bytes, the sum of its channel over `maskWidth` pixels from there on.
void SumAlongRow(const Ipp8u* row, int count, int channels, int maskWidth, std::uint32_t* sums) {
  for (int c = 0; c < channels; ++c) {
    sums[c] = 0;
    for (int x = 0; x < maskWidth; ++x) sums[c] += row[x * channels + c];
  }
  const int reach = maskWidth * channels;
  for (int i = 0; i < count - channels; ++i) sums[i + channels] = sums[i] - row[i] + row[i + reach];
}

// Running sums in both directions, so the cost does not grow with the mask. The sums of the rows
// under the mask are kept in a ring, which is also what lets the filter work in place.
void Filter(TargetRows image, IppiSize size, IppiSize mask, IppiPoint anchor, int channels) {
  const int count = size.Width * channels;
  const std::uint32_t area = mask.Width * mask.Height;
  std::vector<std::uint32_t> ring(static_cast<std::size_t>(count) * mask.Height);
  std::vector<std::uint32_t> totals(count, area / 2);

  for (int read = 0; read < size.Height + mask.Height - 1; ++read) {
    std::uint32_t* sums = &ring[static_cast<std::size_t>(read % mask.Height) * count];
    for (int i = 0; i < count; ++i) totals[i] -= sums[i];
    SumAlongRow(image[read - anchor.Y] - anchor.X * channels, count, channels, mask.Width, sums);
    for (int i = 0; i < count; ++i) totals[i] += sums[i];

    if (const int y = read - (mask.Height - 1); y >= 0) {
      Ipp8u* row = image[y];
      for (int i = 0; i < count; ++i) row[i] = totals[i] / area;
    }
  }
}

IppStatus FilterBox(TargetRows image, IppiSize size, IppiSize mask, IppiPoint anchor,
                    int channels) {
  constexpr std::int64_t kLargestArea = 1 << 24;  // keeps the sums within 32 bits
  if (const IppStatus error = Check(size, image.First)) return error;
  if (mask.Width < 1 || mask.Height < 1 || std::int64_t{mask.Width} * mask.Height > kLargestArea) {
    return ippStsMaskSizeErr;
  }
  if (anchor.X < 0 || anchor.X >= mask.Width || anchor.Y < 0 || anchor.Y >= mask.Height) {
    return ippStsAnchorErr;
  }
  try {
    Filter(image, size, mask, anchor, channels);
  } catch (const std::exception&) {
    return ippStsMemAllocErr;
  }
  return ippStsNoErr;
}

}  // namespace

IppStatus ippiFilterBox_8u_C3IR(Ipp8u* srcDst, int step, IppiSize size, IppiSize mask,
                                IppiPoint anchor) {
  return FilterBox({srcDst, step}, size, mask, anchor, 3);
}

IppStatus ippiFilterBox_8u_C4IR(Ipp8u* srcDst, int step, IppiSize size, IppiSize mask,
                                IppiPoint anchor) {
  return FilterBox({srcDst, step}, size, mask, anchor, 4);
}

}  // namespace tidewell
