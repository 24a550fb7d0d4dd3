#pragma once

#include "platform/gui/win_control.h"

namespace tidewell {

class TDIB;
class TDIBmp;

// Covers an area of any size with one bitmap cut into nine slices: the corners appear once, the
// sides and the centre repeat, and nothing is stretched.
struct TWallPaperTiling {
  TDIBmp* WallPaper = nullptr;  // without one, or with an empty one, the owner's colour is used
  TMargins Border;              // the widths of the outer slices
  TPoint Origin;                // where the bitmap's corner lies in the target; not positive
  const TControl* Owner = nullptr;
};

void DrawWallPaperDC(const TWallPaperTiling& tiling, HDC dc, int width, int height);
// `fillAlpha` is that of the plain colour.
void DrawWallPaperDIB(const TWallPaperTiling& tiling, TDIB& target, int width, int height,
                      int fillAlpha);

// Answers WM_NCPAINT, whose WParam is `updateRegion`. Without a wallpaper the frame is `outlines`
// black lines around a bevel.
void PaintWPFrame(TWinControl& control, WPARAM updateRegion, TWallPaperTiling tiling, int outlines);

// Answers WM_NCCALCSIZE for a window with a frame of these widths.
void ReserveFrame(TMessage& message, const TMargins& frame);

}  // namespace tidewell
