#pragma once

#include "controls/base/quick_custom_control.h"
#include "graphics/dib/dibmp.h"
#include "windows/forms/wallpaper.h"
#include "windows/forms/wp_options.h"

namespace tidewell {

// A container that is papered with a bitmap, or filled with its colour at FillAlpha. It may have a
// frame of the same paper, and may keep child forms attached to its edges.
class TWPControl : public TExtraQuickCustomControl {
 public:
  TWPControl();

  TDIBmp& WallPaper() { return wallPaper_; }
  void SetWallPaper(TDIBmp* source) { wallPaper_.Assign(source); }

  // The widths of the wallpaper's outer slices.
  const TMargins& Border() const { return tiling_.Border; }
  void SetBorder(const TMargins& border) { tiling_.Border = border; }

  // The frame around the client area. It takes effect when the window is next made or sized.
  const TMargins& WindowBorder() const { return windowBorder_; }
  void SetWindowBorder(const TMargins& border);

  void Paint() override;

  TWPControlOptions Options;
  TNotifyEvent OnMove;
  TNotifyEvent OnPaint;  // in place of the wallpaper

 protected:
  void WndProc(TMessage& message) override;
  void CreateParams(TCreateParams& params) override;
  void ChangeScale(int multiplier, int divisor) override;

 private:
  void CarryChildForms(TPoint oldSize);

  TDIBmp wallPaper_;
  TWallPaperTiling tiling_{.WallPaper = &wallPaper_, .Owner = this};
  TMargins windowBorder_;
};

}  // namespace tidewell
