#pragma once

// Hinting without the font's own instructions. An outline is stretched along one axis, piece by
// piece, until the edges that run across that axis lie between pixels. All lengths are in pixels.

#include <cmath>
#include <span>

#include "platform/fontcache/outline.h"

namespace tidewell {

// Halves always go the same way, so that moving a text by whole pixels never changes its look.
inline double NearestPixel(double position) { return std::floor(position + 0.5); }

// A coordinate and where it goes.
struct GridAnchor {
  double From = 0;
  double To = 0;
};

struct GridFit {
  double Vec2::*Axis = &Vec2::Y;
  double Em = 0;
  // Lines that all glyphs share, such as the baseline. Edges near one go where it goes.
  std::span<const GridAnchor> Zones;
  bool FitStrokes = true;  // otherwise the outline only follows the zones
  double StrokeGain = 0;   // added to the thickness of each stroke
  // How much a stroke may be changed to make it whole pixels thick. One that is further off keeps
  // its thickness and gets one sharp side. None stays thinner than a pixel.
  double StrokeSlack = 0.5;

  void Apply(Outline& outline) const;
};

}  // namespace tidewell
