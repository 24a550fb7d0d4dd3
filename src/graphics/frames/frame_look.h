#pragma once

// The colours and sizes that a vector frame is painted with. From the outside in, a frame is a
// border, a rim and a face; the outline is the edge of the face, and the other two are bands
// outside it.

#include <optional>

#include "graphics/frames/frame_geometry.h"

namespace tidewell {

// A ramp over one colour, in steps lighter than it.
struct ShadeRamp {
  float From = 0;
  float To = 0;
  float Curve = 0;
};

struct BorderLook {
  TRendererColor Color;
  std::optional<TRendererColor> TopColor;  // makes it a vertical gradient
  TRendererColor Base;                     // the colour that it is a shade of
  float Thickness = 0;                     // with its shadow or outer line
  float ShadowDrop = 0;
};

struct FrameLook {
  bool Visible = true;
  TRendererColor Color;
  float Step = 0;  // in levels; grows with the luminance, so that all colours look equally raised
  ShadeRamp Face;
  ShadeRamp Rim;  // a rim of one colour has that of its end
  float RimWidth = 0;
  int BorderRoom = 0;
  std::optional<BorderLook> Border;
};

FrameLook LookOf(const TBtnFrameParams& params);

float ShadeStepOf(TRendererColor color);

}  // namespace tidewell
