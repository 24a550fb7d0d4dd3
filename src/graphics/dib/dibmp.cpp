#include "graphics/dib/dibmp.h"

#include <algorithm>

#include "core/base/rounding.h"

namespace tidewell {

constexpr int kOpaqueByte = 255;

void TDIBmp::CreateSized(int width, int height, int bitCount, Storage storage) {
  TDIB::CreateSized(width, height, bitCount, storage);
  qvCount_ = 1;
}

void TDIBmp::Assign(TPersistent* source) {
  if (const auto* strip = dynamic_cast<TDIBmp*>(source)) {
    SetQVCount(strip->qvCount_);
    DrawMode = strip->DrawMode;
  }
  TDIB::Assign(source);
}

void TDIBmp::SetQVCount(int value) {
  qvCount_ = value;
  Changed();
}

// A count of 0 is taken as it stands: as a frame width it would divide by zero.
int TDIBmp::GetFrameCount() const { return qvCount_ >= 0 ? qvCount_ : -(GetWidth() / qvCount_); }

TDIBmp::FrameSpan TDIBmp::GetFrameSpan(int index) const {
  return FrameSpanOf(GetWidth(), qvCount_, index);
}

TRect TDIBmp::GetFrameRect(int index) const {
  const FrameSpan span = GetFrameSpan(index);
  return TRect::Sized(span.Left, 0, span.Width, GetHeight());
}

void TDIBmp::DrawTo(TDIB& dest, int x, int y, TRect source) {
  if (!UsesAlpha()) {
    CopyRectTo(dest, x, y, source);
  } else if (dest.BitCount() == 32) {
    DrawAlphaTo(dest, x, y, source, kFullAlpha);
  } else {
    BlendRectTo(dest, x, y, source, kOpaqueByte);  // across depths, on the device contexts
  }
}

void TDIBmp::DrawToDC(HDC dc, int x, int y, const TBounds& source) {
  if (UsesAlpha()) {
    AlphaBlendToDC(dc, x, y, source.Rect(), kFullAlpha);
  } else {
    CopyRectToDC(dc, x, y, source.Rect());
  }
}

TDIB::FrameLayout TDIBmp::RescaleFrames(double xFactor) {
  const int count = GetFrameCount();
  // At least 1: a frame width of 0 would ask for a strip of no width, which cannot be made.
  const int width = std::max(Round(GetFrameWidth() * xFactor), 1);
  if (qvCount_ < 0) qvCount_ = -width;
  return count > 0 ? FrameLayout{count, width} : TDIB::RescaleFrames(xFactor);
}

}  // namespace tidewell
