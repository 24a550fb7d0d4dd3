#pragma once

#include <cstdint>

#include "abi/color.h"
#include "abi/flags.h"

namespace tidewell {

class TDIB;
class TVectorRenderer;

enum class ArrowFlag : std::uint8_t {
  Outline = 1,     // a stroked chevron, not a filled head
  Fractional = 2,  // not fitted to whole pixels
  KeepColor = 4,   // in the paint that the renderer already has
};

struct TArrowShape {
  float X = 0;  // the pixel at its middle
  float Y = 0;
  float Size = 0;   // twice its length
  float Width = 1;  // half its base, in lengths
  float Tip = 0;    // filled: how far the base is hollowed, in lengths; outlined: the line's width
  float Angle = 0;  // 0 points right and π/2 up
};

void DrawArrowDIB(TDIB& bitmap, const TArrowShape& arrow, TRendererColor color,
                  Flags<ArrowFlag> flags = {});
// The same on any renderer, which is left with round joins.
void DrawArrow(TVectorRenderer& renderer, const TArrowShape& arrow, TRendererColor color,
               Flags<ArrowFlag> flags = {});

}  // namespace tidewell
