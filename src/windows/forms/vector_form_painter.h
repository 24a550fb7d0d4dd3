#pragma once

#include "abi/color.h"
#include "windows/forms/sizing_edge.h"

namespace tidewell {

class TDIB;

// The two lights of a vector form, in the hue of its colour. The highlight is kept in the bitmap's
// order and the sweep in the platform's; each is mixed as it is kept.
struct VectorFormLights {
  TPixelColor ActiveFrameColor;
  TColor SweepColor;
};

VectorFormLights LightsOf(TColor color);

// One moment of a vector form. Lengths are in pixels, and 0 leaves the part out.
struct VectorFormPose {
  TRect Rect;
  VectorFormLights Lights;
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
