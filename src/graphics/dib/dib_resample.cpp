// Resampling an image, or a strip frame by frame, to another size.

#include <algorithm>
#include <vector>

#include "core/base/rounding.h"
#include "graphics/dib/dib.h"
#include "graphics/dib/frame_span.h"
#include "graphics/dib/ipp_area.h"

namespace tidewell {
namespace {

static_assert(static_cast<int>(ResizeFlag::Nearest) == IPPI_INTER_NN &&
              static_cast<int>(ResizeFlag::SuperSample) == IPPI_INTER_SUPER &&
              static_cast<int>(ResizeFlag::Lanczos) == IPPI_INTER_LANCZOS &&
              static_cast<int>(ResizeFlag::SubpixelEdge) == IPPI_SUBPIXEL_EDGE);

constexpr int kFilterReach = 3;  // pixels that the widest filter looks beyond an edge
constexpr Flags<ResizeFlag> kBorderFlags{ResizeFlag::BlackBorder, ResizeFlag::RepeatedBorder};

// `rect` in the coordinates of the image itself.
IppiRect RegionOf(const TDIB& bitmap, const TRect& rect) {
  const TPoint corner = rect.TopLeft() + bitmap.Origin();
  return {corner.X, corner.Y, rect.Width(), rect.Height()};
}

// The same mapping, measured from a point (dx, dy) source pixels further on.
ResizeMapping FromSourcePoint(ResizeMapping mapping, int dx, int dy) {
  mapping.XShift += dx * mapping.XFactor;
  mapping.YShift += dy * mapping.YFactor;
  return mapping;
}

Flags<ResizeFlag> FilterFor(double xFactor, double yFactor, Flags<RescaleFlag> flags) {
  if (flags.Has(RescaleFlag::Nearest)) return ResizeFlag::Nearest;
  const bool averages = !flags.Has(RescaleFlag::NoSuperSampling) && std::min(xFactor, yFactor) < 1;
  return Flags(averages ? ResizeFlag::SuperSample : ResizeFlag::Lanczos)
      .With(ResizeFlag::BlackBorder, flags.Has(RescaleFlag::BlackBorder))
      .With(ResizeFlag::RepeatedBorder, flags.Has(RescaleFlag::RepeatedBorder));
}

}  // namespace

void TDIB::ResizeTo(TDIB& dest, const TRect& source, const TRect& target, ResizeMapping mapping,
                    Flags<ResizeFlag> flags) const {
  // Other depths are refused, not sent to the 4-channel resize: these would run past rows of
  // smaller pixels.
  if (dest.bitCount_ != bitCount_ || (bitCount_ != 8 && bitCount_ < 24)) return;
  // Cut to both images: a caller's rectangle beyond an image would otherwise be read or written
  // outside its pixels.
  const TRect from = Intersection(source, PixelBounds());
  const TRect to = Intersection(target, dest.PixelBounds());
  if (RectIsEmpty(from) || RectIsEmpty(to)) return;
  mapping = FromSourcePoint(mapping, from.Left - source.Left, from.Top - source.Top);

  // 8-bit borders are ignored, not sent to the 4-channel copy: these would run past rows of
  // smaller pixels.
  if (flags.HasAny(kBorderFlags) && bitCount_ >= 24) {
    TDIB bordered(from.Width() + 2 * kFilterReach, from.Height() + 2 * kFilterReach, bitCount_,
                  Storage::MemoryOnly);
    CopyWithBorderTo(bordered, 0, 0, from, {kFilterReach, kFilterReach, kFilterReach, kFilterReach},
                     !flags.Has(ResizeFlag::BlackBorder));
    return bordered.ResizeTo(dest, bordered.GetBounds(), target,
                             FromSourcePoint(mapping, -kFilterReach, -kFilterReach),
                             flags.Without(kBorderFlags));
  }

  const TIppFunctionTable& ipp = IppFunctionTable;
  const IppiRect fromRegion = RegionOf(*this, from);
  const IppiRect toRegion = RegionOf(dest, to);
  const auto filter = static_cast<int>(flags.Without(kBorderFlags).Bits());
  int workSize = 0;
  if (ipp.ippiResizeGetBufSize(fromRegion, toRegion, BytesPerPixel(), filter, &workSize)) return;
  std::vector<Ipp8u> work(workSize);

  mapping = FromSourcePoint(mapping, -fromRegion.X, -fromRegion.Y);
  const TPoint corner = target.TopLeft() + dest.origin_;
  const auto& resize = bitCount_ == 8    ? ipp.ippiResizeSqrPixel_8u_C1R
                       : bitCount_ == 24 ? ipp.ippiResizeSqrPixel_8u_C3R
                                         : ipp.ippiResizeSqrPixel_8u_C4R;
  resize(FirstPixel(), {width_, height_}, static_cast<int>(stride_), fromRegion, dest.FirstPixel(),
         static_cast<int>(dest.stride_), toRegion, mapping.XFactor, mapping.YFactor,
         mapping.XShift + corner.X, mapping.YShift + corner.Y, filter, work.data());
}

TDIB::FrameLayout TDIB::RescaleFrames(double xFactor) {
  return {1, std::max(Round(width_ * xFactor), 1)};
}

void TDIB::Rescale(double xFactor, double yFactor, Flags<RescaleFlag> flags) {
  if (GetEmpty()) return;
  const bool nearest = flags.Has(RescaleFlag::Nearest);
  // 16 bits too: a 16-bit image would go through the 4-channel resize and run past its rows.
  if (bitCount_ < 24 && !(nearest && bitCount_ == 8)) SetBitCount(24);
  const Flags<ResizeFlag> filter = FilterFor(xFactor, yFactor, flags);

  TDIB old;  // shares the pixels, which stay as they are while they are resampled
  old.SetImage(PlainImage());
  const FrameLayout frames = RescaleFrames(xFactor);
  // A resampling need not reach every pixel.
  SetImage(TDIBSharedImage::NewBlankImage(
      LayoutFor(frames.Count * frames.Width, std::max(Round(height_ * yFactor), 1), bitCount_),
      image_->Kind()));
  PaletteModified = true;

  const ResizeMapping mapping = flags.Has(RescaleFlag::ExactFactors)
                                    ? ResizeMapping{xFactor, yFactor}
                                    : ResizeMapping{static_cast<double>(width_) / old.width_,
                                                    static_cast<double>(height_) / old.height_};
  if (nearest || frames.Count == 1) {
    old.ResizeTo(*this, old.GetBounds(), ImageRect(), mapping, filter);
  } else {
    // Frame by frame, so that none bleeds into its neighbour.
    for (int index = 0; index < frames.Count; ++index) {
      const TRect frame =
          TRect::Sized(index * frames.Width - origin_.X, -origin_.Y, frames.Width, height_);
      const FrameSpan from = FrameSpanOf(old.width_, frames.Count, index);
      old.ResizeTo(*this, TRect::Sized(from.Left, 0, from.Width, old.height_), frame, mapping,
                   filter.With(ResizeFlag::SubpixelEdge));
    }
  }
  Changed();
}

void TDIB::RescaleUniform(double factor, Flags<RescaleFlag> flags) {
  Rescale(factor, factor, flags);
}

void TDIB::SetDPI(int dpi, Flags<RescaleFlag> flags) {
  if (dpi == dpi_) return;
  dpi = std::max(dpi, kBaseDPI);
  const double factor = static_cast<double>(dpi) / std::max(dpi_, kBaseDPI);
  dpi_ = dpi;
  RescaleUniform(factor, flags);
}

}  // namespace tidewell
