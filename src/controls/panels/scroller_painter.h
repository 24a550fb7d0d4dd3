#pragma once

// The pictures of a scroll bar's parts. Every rectangle here is oriented: x runs along the bar.

#include "controls/panels/scroller_options.h"
#include "core/base/color.h"
#include "graphics/env/disp_metrics.h"
#include "graphics/frames/frame_styles.h"

namespace tidewell {

class TDIB;

struct ScrollerLook {
  TQuickScrollerStyle Style;
  TBtnFrameStyle BtnStyle;
  TNumBarOptions Options;
  TTrackBarOrientation Orientation;
  bool BlackBorder;
  TShadedColor Shades;
  TColor Highlight;  // what hovering turns an arrow or a frameless knob into
  int PageCell;
  int PageCount;
  const TDispMetrics& Metrics;
};

struct ScrollerTrackPose {
  TRect Client;
  TRect Track;
  TRect Knob;  // empty while it is hidden
  bool Focused;
};

struct ScrollerButtonPose {
  TRect Rect;
  TColor Face;
  float Hover;  // 0..1
  bool Down;
  TPoint PressedOffset;  // not oriented
};

void PaintScrollerTrack(TDIB& bitmap, const ScrollerLook& look, const ScrollerTrackPose& pose);

// These go over the button's frame. `direction` is -1 at the start of the bar and +1 at its end.
void PaintScrollerArrow(TDIB& bitmap, const ScrollerLook& look, const ScrollerButtonPose& pose,
                        int direction);
void PaintScrollerGrip(TDIB& bitmap, const ScrollerLook& look, const ScrollerButtonPose& pose);

// A knob that has no frame: a thin drop, or among page marks a dot.
void PaintFramelessKnob(TDIB& bitmap, const ScrollerLook& look, const ScrollerButtonPose& pose);

}  // namespace tidewell
