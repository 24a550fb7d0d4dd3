#pragma once

#include <cstdint>
#include <optional>

#include "abi/color.h"
#include "abi/rect.h"
#include "controls/base/vector_pen.h"

namespace tidewell {

class TDIB;

enum TVectorCheckBoxCheckStyle : std::uint8_t {
  VCS_RoundLed,
  VCS_RoundLed2,  // flatter, with a sickle of light
  VCS_Flat,       // a rounded square that turns on its corner and gains a dot
  VCS_FlatRound,
  VCS_RectangleLed,
  VCS_RectangleLedVert,
  VCS_Glimra,     // swells as it lights up, around a dark bar
  VCS_RoundLed3,  // in a dark socket
};

struct CheckMark {
  TVectorCheckBoxCheckStyle Style = VCS_RoundLed;
  TRect Rect;  // a square; the rim of a round light reaches a little beyond it
  float LineWidth = 1;
  float Amount = 0;  // from 0, off, to 1, on
  TColor OffColor;
  TColor OnColor;
  TColor GlossColor;
  TColor RingColor = clNone;
  // Where a round light's centre lies when it is not the middle of Rect, say between two pixels.
  std::optional<TPointF> Center;
};

void PaintCheckMark(TDIB& bitmap, const CheckMark& mark);

}  // namespace tidewell
