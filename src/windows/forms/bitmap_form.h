#pragma once

#include "windows/forms/unpainted_form.h"
#include "windows/forms/wallpaper.h"

namespace tidewell {

// A form whose frame is tiled from a bitmap, and its client area too unless it has
// wpPlainBackground. Without a bitmap the frame is an outline around a bevel.
class TWPForm : public TUnpaintedWPForm {
 public:
  // The form only borrows the bitmap. Neither setter repaints.
  TDIBmp* Bmp() const { return tiling_.WallPaper; }
  void SetBmp(TDIBmp* bitmap) { tiling_.WallPaper = bitmap; }
  const TMargins& Border() const { return tiling_.Border; }
  void SetBorder(const TMargins& border) { tiling_.Border = border; }

  void SetWindowBorder(const TMargins& border) override;
  void Paint() override;

 protected:
  void WndProc(TMessage& message) override;

 private:
  TWallPaperTiling tiling_{.Owner = this};
};

}  // namespace tidewell
