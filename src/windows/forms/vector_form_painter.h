#pragma once

#include "abi/color.h"
#include "windows/forms/sizing_edge.h"

namespace tidewell {

class TDIB;

// One moment of a vector form. Lengths are in pixels, and 0 leaves the part out.
struct VectorFormPose {
  TRect Rect;
  TColor Color;  // whose hue the highlight and the sweep take
  TColor BackColor;
  int Opacity = 0;  // of the background, in 256ths
  int Outline = 0;
  int ShineDepth = 0;
  int Grip = 0;         // from the bottom right corner, along each side
  float Highlight = 0;  // 0..1, strongest at HighlightEdge
  SizingEdge HighlightEdge = SizingEdge::None;
  float Sweep = 1;  // 0..1: how far the light has crossed
};

void PaintVectorForm(TDIB& bitmap, const VectorFormPose& pose);

}  // namespace tidewell
