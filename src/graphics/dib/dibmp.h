#pragma once

#include "graphics/dib/dib.h"
#include "graphics/dib/frame_span.h"

namespace tidewell {

// Only dmAlphaBlend differs from a plain copy.
enum TDIBmpDrawMode : std::uint8_t { dmNormal, dmTransparent, dmBlend, dmAlphaBlend };

// A bitmap that is also a row of equally wide frames: a button's states, a set of glyphs.
class TDIBmp : public TDIB {
 public:
  using FrameSpan = tidewell::FrameSpan;

  // As a plain bitmap's, with one frame.
  using TDIB::TDIB;
  void CreateSized(int width, int height, int bitCount, Storage storage) override;

  void Assign(TPersistent* source) override;

  // Above 0 the number of frames, otherwise the negated width of one.
  int QVCount() const { return qvCount_; }
  void SetQVCount(int value);

  int GetFrameCount() const;
  int GetFrameWidth() const { return GetFrameSpan(0).Width; }
  // A negative index is the frame's negated offset in pixels.
  FrameSpan GetFrameSpan(int index) const;
  TRect GetFrameRect(int index) const;

  void DrawTo(TDIB& dest, int x, int y, TRect source);
  void DrawToDC(HDC dc, int x, int y, const TBounds& source);

  TDIBmpDrawMode DrawMode = dmNormal;

 protected:
  FrameLayout RescaleFrames(double xFactor) override;

 private:
  bool UsesAlpha() const { return DrawMode == dmAlphaBlend && BitCount() == 32; }

  int qvCount_ = 1;
};

}  // namespace tidewell
