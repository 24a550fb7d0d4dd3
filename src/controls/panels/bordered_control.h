#pragma once

#include "controls/base/quick_custom_control.h"
#include "core/base/color.h"
#include "graphics/frames/pixel_frames.h"

namespace tidewell {

// A window with a border around its client area, in shades of the colour behind it. One that is
// painted by a paint root has no such border, whatever the style.
class TQuickBorderedControl : public TExtraQuickCustomControl {
 public:
  TQuickBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TQuickBorderStyle style);
  int BevelDepth() const { return bevelDepth_; }  // how far the shades lie from that colour
  void SetBevelDepth(int depth);

  virtual TRect GetContentRect() const { return ClientRect(); }

 protected:
  void WndProc(TMessage& message) override;

 private:
  int BorderWidth() const;
  void UpdateShades();
  void PaintBorder(HRGN update);

  TShadedColor shades_;
  int bevelDepth_ = kBevelShade;
  TQuickBorderStyle borderStyle_ = bsNone;
};

}  // namespace tidewell
