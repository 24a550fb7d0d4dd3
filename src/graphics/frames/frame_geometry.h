#pragma once

#include "abi/color.h"
#include "core/base/rect.h"
#include "graphics/dib/round_rect_path.h"
#include "graphics/env/disp_metrics.h"
#include "graphics/frames/frame_styles.h"

namespace tidewell {

class TDIB;

// Everything about one vector frame. Its geometry depends on Rect, Corners and Metrics only.
struct TBtnFrameParams {
  TColor Color;       // the face
  TColor BackColor;   // what the border has to stand out against
  TColor ExtraColor;  // the second colour of the pad styles
  float Amount = 0;   // from 0, up, to 1, down
  float Glow = 0;     // of FS_DigiWheel, 0..1; the other styles have none
  float Flash = 0;    // of FS_Pad
  TRectF Rect;
  TBtnCorners Corners{};
  TBtnFrameStyle Style = FS_Sober;
  TQuickBorderStyleEx Border;
  const TDispMetrics* Metrics = &DefaultDispMetrics;
};

TRoundRectPathShape CalcCornerGeometry(const TBtnFrameParams& params);

// Both replace the path of the bitmap's renderer with the frame's outline.
void AddFramePath(const TBtnFrameParams& params, TDIB& bitmap);
bool FrameContainsPoint(const TBtnFrameParams& params, TDIB& bitmap, int x, int y);

// Shrinks Rect to the part that the corners leave free.
void CalcFrameInnerRect(TBtnFrameParams& params);

struct TFrameSpan {
  float Start;
  float Stop;
};

// The straight stretch of the bottom side, or of the right one, where a menu can join on.
TFrameSpan GetFrameTextSpan(const TBtnFrameParams& params, bool vertical);

}  // namespace tidewell
