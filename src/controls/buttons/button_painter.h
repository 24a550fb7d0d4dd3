#pragma once

#include "controls/buttons/quick_btn.h"
#include "core/base/color.h"
#include "graphics/frames/frame_geometry.h"

namespace tidewell {

constexpr bool IsFrameless(TBtnFrameStyle style) {
  return style == FS_Transparent || style == FS_VectorTransparent;
}

// The shape of a button's frame, without its colours.
TBtnFrameParams ButtonOutline(const TCustomQuickBtn& button);
int ButtonBorderWidth(const TCustomQuickBtn& button);
// How a caption is laid out in what the frame, the glyph and the arrow leave of the button.
TTextFlags ButtonCaptionFlags(TTransBtnOptions options, TTextAlign align);

// The layers of a button, lowest first; its glyph goes between the frame and the arrow. Those that
// take up room answer what they leave for the rest.
class ButtonPainter {
 public:
  ButtonPainter(TDIB& bitmap, TCustomQuickBtn& button);

  void Backdrop();
  TRectF Frame();
  TRectF Arrow(TRectF content);
  void Caption(const TRectF& content, const TRect& glyph);

 private:
  TRectF PixelFrame();
  TRectF VectorFrame();
  float ArrowSize(const TRectF& content) const;
  float ArrowAngle() const;
  TColor TextColor() const;
  TColor CaptionColor() const;
  TRectD CaptionBox(const TRectF& content, const TRect& glyph) const;

  TDIB& bitmap_;
  const TCustomQuickBtn& button_;
  const TButtonLook& look_;
  const TDispMetrics& metrics_;
  const TQuickFont& font_;
  TTransBtnOptions options_;
  TColor color_;
  TColor fontColor_;
  float amount_;  // of the effect
};

}  // namespace tidewell
