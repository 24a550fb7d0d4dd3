// Separable resampling. For each destination row the source rows under the filter are mixed into
// one row of floats, and each destination pixel is then mixed from that row.

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <memory>
#include <numbers>
#include <span>

#include "core/base/rounding.h"
#include "platform/primitives/arguments.h"

namespace tidewell {
namespace {

constexpr int kLobes = 3;

double Lanczos(double distance) {
  if (distance == 0) return 1;
  const double angle = std::numbers::pi * distance;
  return kLobes * std::sin(angle) * std::sin(angle / kLobes) / (angle * angle);
}

// The pixels from Begin up to End along one axis.
struct Range {
  int Begin;
  int End;

  int Size() const { return End - Begin; }
};

// The run of source pixels that make one destination pixel. The weights add up to 1.
struct Taps {
  int First;
  std::span<float> Weights;
};

// The factors are ratios of rounded sizes, so an edge meant to lie on a pixel boundary can miss it
// by a few units in the last place and would take in a whole pixel more. A millionth of a pixel is
// far above that error, and far below 1/256, the least share of a pixel that 8 bits can show.
constexpr double kEdgeSlack = 1e-6;

// How one direction of the source maps onto the destination.
struct Axis {
  Range Source;
  double Factor;
  double Shift;
  int Filter;

  // The part of `target` that the source covers: the pixels whose centres it covers, or with
  // `alsoInPart` every pixel that it reaches into.
  Range Covered(Range target, bool alsoInPart) const {
    const auto limit = [=](double position) {
      return static_cast<int>(std::clamp<double>(position, target.Begin, target.End));
    };
    const double begin = Source.Begin * Factor + Shift;
    const double end = Source.End * Factor + Shift;
    // Pixel p has its centre at p + 0.5.
    if (!alsoInPart) return {limit(std::ceil(begin - 0.5)), limit(std::ceil(end - 0.5))};
    return {limit(std::floor(begin + kEdgeSlack)), limit(std::ceil(end - kEdgeSlack))};
  }

  // The weights go to the front of `room`: at most 2 × kLobes of them, or for supersampling one
  // for each source pixel that the target overlaps.
  Taps TapsOf(int target, std::span<float> room) const {
    const double centre = ToSource(target + 0.5);
    if (Filter == IPPI_INTER_LANCZOS) return LanczosTaps(centre, room);
    const double begin = ToSource(target);
    const double end = ToSource(target + 1.0);
    if (Filter == IPPI_INTER_SUPER && begin < end) return AreaTaps(begin, end, room);
    room[0] = 1;
    return {Nearest(Floor(centre)), room.first(1)};
  }

 private:
  static int Floor(double position) { return static_cast<int>(std::floor(position)); }
  int Nearest(int pixel) const { return std::clamp(pixel, Source.Begin, Source.End - 1); }

  double ToSource(double position) const {
    return std::clamp<double>((position - Shift) / Factor, Source.Begin, Source.End);
  }

  Taps AreaTaps(double begin, double end, std::span<float> room) const {
    const int first = Floor(begin);
    std::size_t count = 0;
    for (double edge = first; edge < end; ++edge) {
      room[count++] = (std::min(edge + 1, end) - std::max(edge, begin)) / (end - begin);
    }
    return {first, room.first(count)};
  }

  Taps LanczosTaps(double centre, std::span<float> room) const {
    const int low = Floor(centre - 0.5) - kLobes + 1;
    const int high = low + 2 * kLobes - 1;
    const Taps taps{Nearest(low), room.first(Nearest(high) - Nearest(low) + 1)};
    std::fill(taps.Weights.begin(), taps.Weights.end(), 0.f);
    double total = 0;
    for (int pixel = low; pixel <= high; ++pixel) {
      const double weight = Lanczos(pixel + 0.5 - centre);
      taps.Weights[Nearest(pixel) - taps.First] += weight;
      total += weight;
    }
    for (float& weight : taps.Weights) weight /= total;
    return taps;
  }
};

// The pieces of the caller's buffer, in elements. Every destination column gets its taps, and all
// columns' weights lie end to end: at most 2 × kLobes per column for Lanczos, and for
// supersampling the source pixels under a column plus the two that it may share with its
// neighbours. A row needs one set of weights and one row of the source mixed into floats.
struct Layout {
  std::size_t Columns;
  std::size_t ColumnWeights;
  std::size_t RowWeights;
  std::size_t MixedRow;

  Layout(const IppiRect& src, const IppiRect& dst, int channels)
      : Columns(dst.Width),
        ColumnWeights(src.Width + 2 * kLobes * Columns),
        RowWeights(src.Height + std::size_t{2 * kLobes}),
        MixedRow(static_cast<std::size_t>(src.Width) * channels) {}

  // Each piece may need padding to its alignment.
  std::size_t Bytes() const {
    return alignof(Taps) - 1 + Columns * sizeof(Taps) + alignof(float) - 1 +
           (ColumnWeights + RowWeights + MixedRow) * sizeof(float);
  }
};

// Takes pieces from the front of a buffer, each aligned for its type. The buffer must have room
// for every piece and its padding, as Layout::Bytes counts them.
class Carver {
 public:
  Carver(void* buffer, std::size_t bytes) : free_(buffer), left_(bytes) {}

  template <class T>
  std::span<T> Take(std::size_t count) {
    std::align(alignof(T), count * sizeof(T), free_, left_);
    T* first = static_cast<T*>(free_);
    free_ = first + count;
    left_ -= count * sizeof(T);
    return {first, count};
  }

 private:
  void* free_;
  std::size_t left_;
};

struct Workspace {
  std::span<Taps> Columns;  // raw room, filled by Resample
  std::span<float> ColumnWeights;
  std::span<float> RowWeights;
  std::span<float> MixedRow;

  Workspace(void* buffer, const Layout& layout) {
    Carver carver(buffer, layout.Bytes());
    Columns = carver.Take<Taps>(layout.Columns);
    ColumnWeights = carver.Take<float>(layout.ColumnWeights);
    RowWeights = carver.Take<float>(layout.RowWeights);
    MixedRow = carver.Take<float>(layout.MixedRow);
  }
};

void MixRows(SourceRows src, const Taps& taps, std::span<float> mixed) {
  std::fill(mixed.begin(), mixed.end(), 0.f);
  for (int y = taps.First; const float weight : taps.Weights) {
    const Ipp8u* row = src[y++];
    for (std::size_t i = 0; i < mixed.size(); ++i) mixed[i] += weight * row[i];
  }
}

template <int Channels>
void MixPixel(const float* from, std::span<const float> weights, Ipp8u* pixel) {
  std::array<float, Channels> sums{};
  for (const float weight : weights) {
    for (float& sum : sums) sum += weight * *from++;
  }
  for (const float sum : sums) *pixel++ = std::clamp(Round(sum), 0, 255);
}

template <int Channels>
void Resample(SourceRows src, TargetRows dst, const Axis& across, Range columns, const Axis& down,
              Range rows, const Workspace& work) {
  std::span<float> unusedWeights = work.ColumnWeights;
  for (int i = 0; i < columns.Size(); ++i) {
    const Taps& taps =
        *std::construct_at(&work.Columns[i], across.TapsOf(columns.Begin + i, unusedWeights));
    unusedWeights = unusedWeights.subspan(taps.Weights.size());
  }
  const SourceRows sourceColumns{src.First + across.Source.Begin * Channels, src.Step};
  const std::span<float> mixed = work.MixedRow.first(across.Source.Size() * Channels);
  for (int y = rows.Begin; y < rows.End; ++y) {
    MixRows(sourceColumns, down.TapsOf(y, work.RowWeights), mixed);
    for (int i = 0; i < columns.Size(); ++i) {
      const Taps& taps = work.Columns[i];
      MixPixel<Channels>(&mixed[(taps.First - across.Source.Begin) * Channels], taps.Weights,
                         dst[y] + (columns.Begin + i) * Channels);
    }
  }
}

// What lies in 0..limit of `size` pixels from `first` on.
Range Within(int first, int size, int limit = INT_MAX) {
  const int begin = std::max(first, 0);
  return {begin, static_cast<int>(std::max<std::int64_t>(
                     begin, std::min<std::int64_t>(std::int64_t{first} + size, limit)))};
}

template <int Channels>
IppStatus Resize(SourceRows src, IppiSize srcSize, IppiRect srcRect, TargetRows dst,
                 IppiRect dstRect, double xFactor, double yFactor, double xShift, double yShift,
                 int interpolation, Ipp8u* buffer) {
  if (const IppStatus error = Check(srcSize, src.First, dst.First, buffer)) return error;
  int bytes = 0;
  if (const IppStatus error =
          ippiResizeGetBufSize(srcRect, dstRect, Channels, interpolation, &bytes)) {
    return error;
  }
  if (!(xFactor > 0 && yFactor > 0 && std::isfinite(xFactor + yFactor + xShift + yShift))) {
    return ippStsResizeFactorErr;
  }
  const int filter = interpolation & ~IPPI_SUBPIXEL_EDGE;
  const Axis across{Within(srcRect.X, srcRect.Width, srcSize.Width), xFactor, xShift, filter};
  const Axis down{Within(srcRect.Y, srcRect.Height, srcSize.Height), yFactor, yShift, filter};
  if (across.Source.Size() == 0 || down.Source.Size() == 0) return ippStsSizeErr;

  const bool alsoInPart = interpolation & IPPI_SUBPIXEL_EDGE;
  Resample<Channels>(src, dst, across, across.Covered(Within(dstRect.X, dstRect.Width), alsoInPart),
                     down, down.Covered(Within(dstRect.Y, dstRect.Height), alsoInPart),
                     Workspace(buffer, Layout(srcRect, dstRect, Channels)));
  return ippStsNoErr;
}

}  // namespace

IppStatus ippiResizeGetBufSize(IppiRect srcRect, IppiRect dstRect, int channels, int interpolation,
                               int* bytes) {
  const int shortestSide = std::min({srcRect.Width, srcRect.Height, dstRect.Width, dstRect.Height});
  if (const IppStatus error = Check(shortestSide, bytes)) return error;
  if (channels != 1 && channels != 3 && channels != 4) return ippStsNumChannelsErr;
  const int filter = interpolation & ~IPPI_SUBPIXEL_EDGE;
  if (filter != IPPI_INTER_NN && filter != IPPI_INTER_SUPER && filter != IPPI_INTER_LANCZOS) {
    return ippStsInterpolationErr;
  }
  const std::size_t needed = Layout(srcRect, dstRect, channels).Bytes();
  if (needed > INT_MAX) return ippStsSizeErr;
  *bytes = static_cast<int>(needed);
  return ippStsNoErr;
}

IppStatus ippiResizeSqrPixel_8u_C1R(const Ipp8u* src, IppiSize srcSize, int srcStep,
                                    IppiRect srcRect, Ipp8u* dst, int dstStep, IppiRect dstRect,
                                    double xFactor, double yFactor, double xShift, double yShift,
                                    int interpolation, Ipp8u* buffer) {
  return Resize<1>({src, srcStep}, srcSize, srcRect, {dst, dstStep}, dstRect, xFactor, yFactor,
                   xShift, yShift, interpolation, buffer);
}

IppStatus ippiResizeSqrPixel_8u_C3R(const Ipp8u* src, IppiSize srcSize, int srcStep,
                                    IppiRect srcRect, Ipp8u* dst, int dstStep, IppiRect dstRect,
                                    double xFactor, double yFactor, double xShift, double yShift,
                                    int interpolation, Ipp8u* buffer) {
  return Resize<3>({src, srcStep}, srcSize, srcRect, {dst, dstStep}, dstRect, xFactor, yFactor,
                   xShift, yShift, interpolation, buffer);
}

IppStatus ippiResizeSqrPixel_8u_C4R(const Ipp8u* src, IppiSize srcSize, int srcStep,
                                    IppiRect srcRect, Ipp8u* dst, int dstStep, IppiRect dstRect,
                                    double xFactor, double yFactor, double xShift, double yShift,
                                    int interpolation, Ipp8u* buffer) {
  return Resize<4>({src, srcStep}, srcSize, srcRect, {dst, dstStep}, dstRect, xFactor, yFactor,
                   xShift, yShift, interpolation, buffer);
}

}  // namespace tidewell
