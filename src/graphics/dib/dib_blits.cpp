#include <algorithm>
#include <cstdlib>

#include "graphics/dib/dib_scopes.h"
#include "graphics/dib/ipp_area.h"
#include "graphics/dib/pixel_grid.h"
#include "graphics/dib/pixel_kernels.h"

namespace tidewell {
namespace {

constexpr int kMaxByteAlpha = 255;

// Where `source` lands when its corner goes to (x, y).
TRect Placed(const TRect& source, int x, int y) {
  return TRect::Sized(x, y, source.Width(), source.Height());
}

// One axis of ClipBlit, in 64 bits because callers may pass any coordinates.
bool ClipSpan(int& at, int& from, int& to, int sourceLow, int sourceHigh, int destLow,
              int destHigh) {
  const std::int64_t shift = std::int64_t{at} - from;
  const auto low = std::max<std::int64_t>({from, sourceLow, destLow - shift});
  const auto high = std::min<std::int64_t>({to, sourceHigh, destHigh - shift});
  if (low >= high) return false;
  at = static_cast<int>(low + shift);
  from = static_cast<int>(low);
  to = static_cast<int>(high);
  return true;
}

bool ShareTrueColorDepth(const TDIB& a, const TDIB& b) {
  return a.BitCount() == b.BitCount() && a.BitCount() >= 24;
}

void Compose(int bitCount, const IppArea& first, int firstAlpha, const IppArea& second,
             int secondAlpha, const IppArea& dest, IppiAlphaType type) {
  const auto& compose = bitCount == 24 ? IppFunctionTable.ippiAlphaCompC_8u_C3R
                                       : IppFunctionTable.ippiAlphaCompC_8u_C4R;
  compose(first.First, first.Step, static_cast<Ipp8u>(firstAlpha), second.First, second.Step,
          static_cast<Ipp8u>(secondAlpha), dest.First, dest.Step, dest.Size, type);
}

}  // namespace

bool TDIB::ClipBlit(const TDIB& dest, int& x, int& y, TRect& source) const {
  // Also cut to both images: a caller's rectangle or clip beyond an image would otherwise have the
  // blit read or write outside its pixels.
  const TRect from = PixelBounds();
  const TRect to = dest.DrawableRect();
  return ClipSpan(x, source.Left, source.Right, from.Left, from.Right, to.Left, to.Right) &&
         ClipSpan(y, source.Top, source.Bottom, from.Top, from.Bottom, to.Top, to.Bottom);
}

void TDIB::CopyRectTo(TDIB& dest, int x, int y, TRect source) const {
  // A compressed image holds runs, not pixels: copied as they stand they would come out as noise.
  if (image_->Compressed()) {
    TDIB expanded;
    expanded.SetImage(PlainImage());
    expanded.OffsetOrigin(origin_.X, origin_.Y);
    return expanded.CopyRectTo(dest, x, y, source);
  }
  // The system converts a palette or 16-bit source through its colours, straight to the
  // destination's device context and so past its clip. The destination is a DIB section.
  if (bitCount_ < 24 && dest.bitCount_ >= 24) {
    // The device context knows nothing of the origin: without it the copy would land off by it.
    const TPoint at = LogicalPoint(dest.GetDC(), TPoint{x, y} + dest.origin_);
    CopyRectToDC(dest.GetDC(), at.X, at.Y, source);
    GdiFlush();
    return;
  }
  if (!ClipBlit(dest, x, y, source)) return;
  if (dest.bitCount_ == bitCount_ && (bitCount_ == 8 || bitCount_ == 16)) {
    return CopyBytesTo(dest, x, y, source, IPP_NONTEMPORAL_STORE);
  }
  // Converted here into depths below 24 bits: a byte copy into another depth would run past the
  // destination's rows, and one below 8 bits would split its pixels.
  if (dest.bitCount_ < 24) return CopyConvertedTo(dest, x, y, source);

  const TIppFunctionTable& ipp = IppFunctionTable;
  const auto& copy = dest.bitCount_ == 32
                         ? (bitCount_ == 32 ? ipp.ippiCopy_8u_C4R : ipp.ippiCopy_8u_C3AC4R)
                         : (bitCount_ == 32 ? ipp.ippiCopy_8u_AC4C3R : ipp.ippiCopy_8u_C3R);
  const TRect target = Placed(source, x, y);
  const IppArea from(*this, source);
  const IppArea to(dest, target);
  copy(from.First, from.Step, to.First, to.Step, to.Size);
  if (dest.bitCount_ > bitCount_) dest.SetAlphaOpaque(target);
}

void TDIB::CopyConvertedTo(TDIB& dest, int x, int y, const TRect& source) const {
  const PixelGrid from = Grid();
  const PixelGrid to = dest.Grid();
  const TPoint fromCorner = source.TopLeft() + origin_;
  const TPoint toCorner = TPoint{x, y} + dest.origin_;
  for (int row = 0; row < source.Height(); ++row) {
    for (int column = 0; column < source.Width(); ++column) {
      std::uint32_t value = from.Value(fromCorner.X + column, fromCorner.Y + row);
      if (dest.bitCount_ != bitCount_) value = to.ValueOf(from.ColorOf(value));
      to.SetValue(toCorner.X + column, toCorner.Y + row, value);
    }
  }
}

void TDIB::CopyBoundsTo(TDIB& dest, int x, int y, const TBounds& source) const {
  CopyRectTo(dest, x, y, source.Rect());
}

void TDIB::CopyBytesTo(TDIB& dest, int x, int y, TRect source, int copyFlags) const {
  // Refused across depths and below 8 bits: the bytes of a row would not be the other's pixels.
  if (dest.bitCount_ != bitCount_ || bitCount_ < 8 || !ClipBlit(dest, x, y, source)) return;
  const IppArea from(*this, source);
  const IppArea to(dest, Placed(source, x, y));
  IppFunctionTable.ippiCopyManaged_8u_C1R(from.First, from.Step, to.First, to.Step,
                                          {source.Width() * BytesPerPixel(), source.Height()},
                                          copyFlags);
}

void TDIB::CopyWithBorderTo(TDIB& dest, int x, int y, const TRect& source, const Margins& border,
                            bool replicate) const {
  // Refused unless both share a depth, and a caller's rectangles or borders beyond the images,
  // which would otherwise be read or written outside their pixels.
  if (!ShareTrueColorDepth(*this, dest) || RectIsEmpty(source) ||
      !RectContainsRect(PixelBounds(), source) ||
      std::min({border.Left, border.Top, border.Right, border.Bottom}) < 0) {
    return;
  }
  const TRect target = TRect::Sized(x, y, border.Left + source.Width() + border.Right,
                                    border.Top + source.Height() + border.Bottom);
  if (RectIsEmpty(target) || !RectContainsRect(dest.PixelBounds(), target)) return;

  const TIppFunctionTable& ipp = IppFunctionTable;
  const IppArea from(*this, source);
  const IppArea to(dest, target);
  if (replicate) {
    const auto& copy =
        bitCount_ == 24 ? ipp.ippiCopyReplicateBorder_8u_C3R : ipp.ippiCopyReplicateBorder_8u_C4R;
    copy(from.First, from.Step, from.Size, to.First, to.Step, to.Size, border.Top, border.Left);
  } else {
    const auto& copy =
        bitCount_ == 24 ? ipp.ippiCopyConstBorder_8u_C3R : ipp.ippiCopyConstBorder_8u_C4R;
    copy(from.First, from.Step, from.Size, to.First, to.Step, to.Size, border.Top, border.Left,
         BytesOf({}).data());
  }
}

void TDIB::BlendRectTo(TDIB& dest, int x, int y, TRect source, int alpha) {
  // Nothing below 0 either: a negative alpha would wrap round to a strong byte alpha.
  if (alpha <= 0) return;
  if (ShareTrueColorDepth(*this, dest)) {
    if (!ClipBlit(dest, x, y, source)) return;
    const IppArea to(dest, Placed(source, x, y));
    return Compose(bitCount_, {*this, source}, std::min(alpha, kMaxByteAlpha), to, kMaxByteAlpha,
                   to, ippAlphaOver);
  }
  // The system converts between depths, on both canvases' device contexts. Drawing on the DC does
  // not make the destination's pixels private: the blend shows in every bitmap that shares them.
  // The clips are kept: a new image for the canvas would reset the clip the caller narrowed.
  {
    const ScopedClip ownClip(*this);
    const ScopedClip destClip(dest);
    GetCanvas();
    dest.GetCanvas();
  }
  if (!ClipBlit(dest, x, y, source)) return;
  BlendOnDC(dest, x, y, source, alpha);
}

void TDIB::BlendOnDC(TDIB& dest, int x, int y, const TRect& source, int alpha) {
  // The device context knows nothing of the origin: without it the blend would land off by it.
  const TPoint at = LogicalPoint(dest.GetDC(), TPoint{x, y} + dest.origin_);
  AlphaBlendToDC(dest.GetDC(), at.X, at.Y, source, alpha);
  GdiFlush();
}

void TDIB::DrawAlphaTo(TDIB& dest, int x, int y, TRect source, int opacity) const {
  if (bitCount_ != 32 || dest.bitCount_ != 32 || opacity == 0) return;
  if (!ClipBlit(dest, x, y, source)) return;
  const std::uint8_t* from = GetPixelAddr(source.Left, source.Top);
  std::uint8_t* to = dest.GetPixelAddr(x, y);
  const int width = source.Width();
  const int height = source.Height();
  if (opacity >= kFullAlpha) {
    BlendPremulRows(from, to, width, height, stride_, dest.stride_);
  } else if (opacity > 0) {
    BlendPremulRowsOpacity(from, to, width, height, stride_, dest.stride_, opacity);
  } else {
    // At most a full mix: beyond it the result would overshoot the source, away from the dest.
    LerpRows(from, to, width, height, stride_, dest.stride_, -std::max(opacity, -kFullAlpha));
  }
}

void TDIB::AlphaComposeTo(const TDIB& second, int secondX, int secondY, TDIB& dest, int x, int y,
                          TRect source, Composition operation, int alpha, int secondAlpha) const {
  // Refused across depths, and also cut to the second source: a caller's rectangle beyond its image
  // would otherwise be read outside its pixels.
  if (!ShareTrueColorDepth(*this, second) || !ShareTrueColorDepth(*this, dest)) return;
  const TPoint wanted{x, y};
  if (!ClipBlit(dest, x, y, source)) return;
  const TPoint clipped{x, y};
  TRect secondSource = Placed(source, secondX + x - wanted.X, secondY + y - wanted.Y);
  if (!second.ClipBlit(dest, x, y, secondSource)) return;
  source = Placed(secondSource, source.Left + x - clipped.X, source.Top + y - clipped.Y);

  const int type =
      static_cast<int>(operation) + (Premultiplied ? ippAlphaOver : ippAlphaOverPremul);
  Compose(bitCount_, {*this, source}, alpha, {second, secondSource}, secondAlpha,
          {dest, Placed(source, x, y)}, static_cast<IppiAlphaType>(type));
}

void TDIB::CopyRectToDC(HDC dc, int x, int y, TRect source) const {
  if (GetEmpty()) return;  // of no width or height
  PlainImage()->CopyToDC(dc, x, y, source.Offset(origin_.X, origin_.Y));
}

void TDIB::AlphaBlendToDC(HDC dc, int x, int y, TRect source, int alpha) {
  if (alpha == 0 || RectIsEmpty(source)) return;
  // Kept: a new image for the canvas would reset the clip the caller narrowed.
  const ScopedClip keepClip(*this);
  MakeDIBSection();
  const BLENDFUNCTION blend{
      .BlendOp = AC_SRC_OVER,
      .SourceConstantAlpha =
          static_cast<BYTE>(std::abs(std::clamp(alpha, -kMaxByteAlpha, kMaxByteAlpha))),
      .AlphaFormat = static_cast<BYTE>(bitCount_ == 32 && alpha > 0 ? AC_SRC_ALPHA : 0)};
  const TPoint from = LogicalPoint(GetDC(), source.TopLeft() + origin_);
  GdiAlphaBlend(dc, x, y, source.Width(), source.Height(), GetDC(), from.X, from.Y, source.Width(),
                source.Height(), blend);
}

}  // namespace tidewell
