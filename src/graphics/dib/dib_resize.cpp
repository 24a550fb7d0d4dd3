/*
 * Changes a bitmap's size in two ways: adding or cropping margins pixel for pixel, and resampling
 * to new dimensions through the IPP resize functions. Both kinds of change build a new image, fill
 * it from the old one and only then are finished with the source, so reading and writing never
 * share pixels. Trimming measures the empty borders and hands them to the margin code as negative
 * margins. A change of resolution becomes a uniform rescale, which picks a filter, works out the
 * mapping and passes the whole image or one frame at a time to ResizeTo. Rectangles are relative
 * to the bitmap's origin and are shifted to image coordinates just before IPP is called.
 */
#include <algorithm>
#include <vector>

#include "core/base/rounding.h"
#include "graphics/dib/dibmp.h"
#include "graphics/dib/ipp_area.h"

namespace tidewell {
namespace {

static_assert(static_cast<int>(ResizeFlag::Nearest) == IPPI_INTER_NN &&
              static_cast<int>(ResizeFlag::SuperSample) == IPPI_INTER_SUPER &&
              static_cast<int>(ResizeFlag::Lanczos) == IPPI_INTER_LANCZOS &&
              static_cast<int>(ResizeFlag::SubpixelEdge) == IPPI_SUBPIXEL_EDGE);

constexpr int kFilterReach = 3;  // pixels that the widest filter looks beyond an edge
constexpr Flags<ResizeFlag> kBorderFlags{ResizeFlag::BlackBorder, ResizeFlag::RepeatedBorder};

// Views pixels as whole 32-bit words, so it suits only 32-bit bitmaps; the callers check the depth
// first.
std::int32_t* Words(const TDIB& bitmap, int x, int y) {
  return reinterpret_cast<std::int32_t*>(bitmap.GetPixelAddr(x, y));
}

TRect Inside(const TRect& rect, const Margins& margins) {
  return {rect.Left + margins.Left, rect.Top + margins.Top, rect.Right - margins.Right,
          rect.Bottom - margins.Bottom};
}

// A negative margin crops and leaves nothing to fill, so it counts as 0 here; otherwise the inner
// rectangle would reach beyond the image.
Margins WithoutCrops(const Margins& margins) {
  return {std::max(margins.Left, 0), std::max(margins.Top, 0), std::max(margins.Right, 0),
          std::max(margins.Bottom, 0)};
}

// Needs a 32-bit bitmap and an inner rectangle that is not empty, since its edge pixels are the
// source of every copy.
void RepeatEdges(TDIB& bitmap, const TRect& outer, const TRect& inner) {
  const TIppFunctionTable& ipp = IppFunctionTable;
  for (int y = inner.Top; y < inner.Bottom; ++y) {
    ipp.ippsSet_32s(*Words(bitmap, inner.Left, y), Words(bitmap, outer.Left, y),
                    inner.Left - outer.Left);
    ipp.ippsSet_32s(*Words(bitmap, inner.Right - 1, y), Words(bitmap, inner.Right, y),
                    outer.Right - inner.Right);
  }
  // Runs after the sides are filled, because whole rows are copied and the corners come along with
  // them. With inner rows 2 to 7 in a bitmap of 10 rows, rows 0 and 1 copy row 2, and rows 8 and 9
  // copy row 7.
  for (int y = outer.Top; y < outer.Bottom; ++y) {
    const int nearest = std::clamp(y, inner.Top, inner.Bottom - 1);
    if (nearest == y) continue;
    ipp.ippsCopy_32s(Words(bitmap, outer.Left, nearest), Words(bitmap, outer.Left, y),
                     outer.Width());
  }
}

// What lies outside the image counts as empty.
bool IsAreaEmpty(const TDIB& bitmap, TRect area) {
  if (bitmap.BitCount() != 32) return false;
  IntersectRectInPlace(area, bitmap.PixelBounds());
  for (int y = area.Top; y < area.Bottom; ++y) {
    const std::int32_t* row = Words(bitmap, area.Left, y);
    // Empty means that all 32 bits are zero: a pixel with zero alpha but some colour left still
    // counts as used.
    if (std::any_of(row, row + area.Width(), [](auto pixel) { return pixel != 0; })) return false;
  }
  return true;
}

// `rect` in the coordinates of the image itself.
IppiRect RegionOf(const TDIB& bitmap, const TRect& rect) {
  // With the origin at (5, 0), a rectangle starting at x = -5 begins at column 0 of the image.
  const TPoint corner = rect.TopLeft() + bitmap.Origin();
  return {corner.X, corner.Y, rect.Width(), rect.Height()};
}

// The same mapping, measured from a point (dx, dy) source pixels further on.
ResizeMapping FromSourcePoint(ResizeMapping mapping, int dx, int dy) {
  // A point dx source pixels on lands dx * factor further along the target. At factor 2, moving
  // the reference by 4 adds 8 to the shift.
  mapping.XShift += dx * mapping.XFactor;
  mapping.YShift += dy * mapping.YFactor;
  return mapping;
}

// Nearest returns at once and so drops the border flags. For a uniform factor, 0.5 selects
// SuperSample and 1 or more selects Lanczos.
Flags<ResizeFlag> FilterFor(double xFactor, double yFactor, Flags<RescaleFlag> flags) {
  if (flags.Has(RescaleFlag::Nearest)) return ResizeFlag::Nearest;
  const bool averages = !flags.Has(RescaleFlag::NoSuperSampling) && std::min(xFactor, yFactor) < 1;
  return Flags(averages ? ResizeFlag::SuperSample : ResizeFlag::Lanczos)
      .With(ResizeFlag::BlackBorder, flags.Has(RescaleFlag::BlackBorder))
      .With(ResizeFlag::RepeatedBorder, flags.Has(RescaleFlag::RepeatedBorder));
}

// A resampling need not reach every pixel, and new memory is undefined.
TDIBSharedImage::Ptr NewBlankImage(const ImageLayout& layout, Storage storage) {
  TDIBSharedImage::Ptr image = TDIBSharedImage::NewImage(layout, storage);
  if (image->MemoryOnly()) std::fill_n(image->Bits(), image->ImageSize(), 0);
  return image;
}

}  // namespace

// Positive margins add pixels and negative ones crop. A width of 10 with margins of -2 on the left
// and 3 on the right becomes 11, and the old image is placed at x = -2, so its first two columns
// fall outside. If no row or column is left, the bitmap is cleared.
void TDIB::AddMargins(Margins margins, MarginFill fill, TPixelColor color) {
  if (GetEmpty()) return;
  const ImageLayout layout = LayoutFor(margins.Left + width_ + margins.Right,
                                       margins.Top + height_ + margins.Bottom, bitCount_);
  if (layout.Width < 1 || layout.Height < 1) return Clear();
  TDIB result;
  result.SetImage(NewBlankImage(layout, image_->Kind()));
  CopyRectTo(result, margins.Left, margins.Top, ImageRect());
  result.FillMargins(margins, fill, color);
  SetImage(result.image_);
  PaletteModified = true;
}

void TDIB::FillMargins(const Margins& margins, MarginFill fill, TPixelColor color) {
  const TRect outer = PixelBounds();
  const TRect inner = Inside(outer, WithoutCrops(margins));
  if (fill == MarginFill::Color) {
    // The side strips span only the inner rows, and the top and bottom strips take the corners. No
    // pixel is covered twice, which would show with a translucent colour.
    FillRectAlpha({outer.Left, inner.Top, inner.Left, inner.Bottom}, color);
    FillRectAlpha({inner.Right, inner.Top, outer.Right, inner.Bottom}, color);
    FillRectAlpha({outer.Left, outer.Top, outer.Right, inner.Top}, color);
    FillRectAlpha({outer.Left, inner.Bottom, outer.Right, outer.Bottom}, color);
  } else if (fill == MarginFill::RepeatEdge && bitCount_ == 32 && !RectIsEmpty(inner)) {
    RepeatEdges(*this, outer, inner);
  }
}

bool TDIB::IsRowEmpty(int y) const {
  return IsAreaEmpty(*this, TRect::Sized(-origin_.X, y, width_, 1));
}

bool TDIB::IsColumnEmpty(int x) const {
  return IsAreaEmpty(*this, TRect::Sized(x, -origin_.Y, 1, height_));
}

// In a 4 by 4 image whose only used pixel is (1, 2), the margins become -1, -2, -2 and -1, leaving
// 1 by 1. In a wholly empty image the first loop uses up every row, the height comes to 0 and
// AddMargins clears the bitmap.
void TDIB::TrimEmptyBorders() {
  if (bitCount_ != 32 || GetEmpty()) return;
  const TRect whole = ImageRect();
  TRect used = whole;
  while (used.Top < used.Bottom && IsRowEmpty(used.Top)) ++used.Top;
  while (used.Top < used.Bottom && IsRowEmpty(used.Bottom - 1)) --used.Bottom;
  while (used.Left < used.Right && IsColumnEmpty(used.Left)) ++used.Left;
  while (used.Left < used.Right && IsColumnEmpty(used.Right - 1)) --used.Right;
  AddMargins({whole.Left - used.Left, whole.Top - used.Top, used.Right - whole.Right,
              used.Bottom - whole.Bottom},
             MarginFill::None);
  TrimLeft += used.Left - whole.Left;
  TrimTop += used.Top - whole.Top;
}

// A source pixel s columns from the left of `source` lands at s * XFactor + XShift from the left
// of `target`; rows work alike.
void TDIB::ResizeTo(TDIB& dest, const TRect& source, const TRect& target, ResizeMapping mapping,
                    Flags<ResizeFlag> flags) const {
  if (dest.bitCount_ != bitCount_ || (bitCount_ != 8 && bitCount_ < 24)) return;
  const TRect from = Intersection(source, PixelBounds());
  const TRect to = Intersection(target, dest.PixelBounds());
  if (RectIsEmpty(from) || RectIsEmpty(to)) return;
  // Cutting the source moves its corner, so the shift has to follow. If `source` starts 4 pixels
  // before the image and the factor is 2, the first real pixel lands 8 pixels into the target.
  mapping = FromSourcePoint(mapping, from.Left - source.Left, from.Top - source.Top);

  if (flags.HasAny(kBorderFlags) && bitCount_ >= 24) {
    TDIB bordered(from.Width() + 2 * kFilterReach, from.Height() + 2 * kFilterReach, bitCount_,
                  Storage::MemoryOnly);
    // The last argument is true only without BlackBorder, so that flag wins when both are set.
    CopyWithBorderTo(bordered, 0, 0, from, {kFilterReach, kFilterReach, kFilterReach, kFilterReach},
                     !flags.Has(ResizeFlag::BlackBorder));
    // The copy's first real pixel sits at column 3, so the shift drops by 3 * factor to bring it
    // back to the start. The border flags are removed, which ends the recursion after one step.
    return bordered.ResizeTo(dest, bordered.GetBounds(), target,
                             FromSourcePoint(mapping, -kFilterReach, -kFilterReach),
                             flags.Without(kBorderFlags));
  }

  const TIppFunctionTable& ipp = IppFunctionTable;
  const IppiRect fromRegion = RegionOf(*this, from);
  const IppiRect toRegion = RegionOf(dest, to);
  const auto filter = static_cast<int>(flags.Without(kBorderFlags).Bits());
  int workSize = 0;
  // Any status other than zero, a warning included, leaves the destination as it was.
  if (ipp.ippiResizeGetBufSize(fromRegion, toRegion, BytesPerPixel(), filter, &workSize)) return;
  std::vector<Ipp8u> work(workSize);

  // IPP counts from the first pixel of each whole image, not from the regions. With a region
  // starting at column 100, a factor of 0.5 and a target at column 50, the shift is -50 + 50 = 0,
  // and column 100 lands on column 50.
  mapping = FromSourcePoint(mapping, -fromRegion.X, -fromRegion.Y);
  // Taken from the uncut target: cutting it hides pixels but must not move the others.
  const TPoint corner = target.TopLeft() + dest.origin_;
  const auto& resize = bitCount_ == 8    ? ipp.ippiResizeSqrPixel_8u_C1R
                       : bitCount_ == 24 ? ipp.ippiResizeSqrPixel_8u_C3R
                                         : ipp.ippiResizeSqrPixel_8u_C4R;
  resize(FirstPixel(), {width_, height_}, static_cast<int>(stride_), fromRegion, dest.FirstPixel(),
         static_cast<int>(dest.stride_), toRegion, mapping.XFactor, mapping.YFactor,
         mapping.XShift + corner.X, mapping.YShift + corner.Y, filter, work.data());
}

// One frame, at least 1 pixel wide: 3 pixels at a factor of 0.1 round to 0 and are raised to 1.
TDIB::FrameLayout TDIB::RescaleFrames(double xFactor) {
  return {1, std::max(Round(width_ * xFactor), 1)};
}

void TDIB::Rescale(double xFactor, double yFactor, Flags<RescaleFlag> flags) {
  if (GetEmpty()) return;
  const bool nearest = flags.Has(RescaleFlag::Nearest);
  // Filters mix neighbouring values, and a mix of palette indexes is no mix of their colours.
  // Nearest only picks pixels, so 8 bits can stay. This comes before the old image is taken,
  // because ResizeTo refuses two different depths.
  if (bitCount_ < 24 && !(nearest && bitCount_ == 8)) SetBitCount(24);
  const Flags<ResizeFlag> filter = FilterFor(xFactor, yFactor, flags);

  // Holds the source image, since SetImage below replaces this bitmap's own.
  TDIBmp old;
  old.SetImage(PlainImage());
  const FrameLayout frames = RescaleFrames(xFactor);
  old.SetQVCount(frames.Count);
  SetImage(NewBlankImage(
      LayoutFor(frames.Count * frames.Width, std::max(Round(height_ * yFactor), 1), bitCount_),
      image_->Kind()));
  PaletteModified = true;

  // Rounded sizes change the true factor: 10 pixels at 0.33 become 3, and mapping with 3 / 10
  // makes the image fill them exactly. ExactFactors keeps 0.33 instead.
  const ResizeMapping mapping = flags.Has(RescaleFlag::ExactFactors)
                                    ? ResizeMapping{xFactor, yFactor}
                                    : ResizeMapping{static_cast<double>(width_) / old.width_,
                                                    static_cast<double>(height_) / old.height_};
  // Nearest takes each pixel from a single source pixel and blends no frames, so the strip can go
  // through in one call.
  if (nearest || frames.Count == 1) {
    old.ResizeTo(*this, old.GetBounds(), ImageRect(), mapping, filter);
  } else {
    // Frame by frame, so that none bleeds into its neighbour.
    for (int index = 0; index < frames.Count; ++index) {
      const TRect frame =
          TRect::Sized(index * frames.Width - origin_.X, -origin_.Y, frames.Width, height_);
      old.ResizeTo(*this, old.GetFrameRect(index), frame, mapping,
                   filter.With(ResizeFlag::SubpixelEdge));
    }
  }
  Changed();
}

void TDIB::RescaleUniform(double factor, Flags<RescaleFlag> flags) {
  Rescale(factor, factor, flags);
}

void TDIB::SetDPI(int dpi, Flags<RescaleFlag> flags) {
  // Raised first, so that asking for less than the least resolution leaves the pixels alone.
  dpi = std::max(dpi, kBaseDPI);
  if (dpi == dpi_) return;
  // Worked out before dpi_ is overwritten. Going from 200 to 300 gives a factor of 1.5.
  const double factor = static_cast<double>(dpi) / dpi_;
  dpi_ = dpi;
  RescaleUniform(factor, flags);
}

}  // namespace tidewell
