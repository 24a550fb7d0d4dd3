#pragma once

// A slider is drawn in five layers, from the back to the front: a rail, pause marks, a ruler, a
// handle and the pointer on it. Each has its styles.

#include <cstdint>

#include "abi/color.h"

namespace tidewell {

enum TVectorSliderPauseStepStyle : std::uint8_t {
  VSPS_InRuler,
  VSPS_None,
  VSPS_Dot,
  VSPS_Bar,
  VSPS_Ruler,
  VSPS_HorseShoe,
};

enum TVectorSliderRulerStyle : std::uint8_t {
  VSRU_None,
  VSRU_Transparent,
  VSRU_RulerIn,
  VSRU_RulerOut,
  VSRU_InterFillIn,
  VSRU_InterFill,
};

enum TVectorSliderRailStyle : std::uint8_t {
  VSR_None,
  VSR_Line,
  VSR_Gauge,
  VSR_AltGauge,
  VSR_Carved,
  VSR_GaugeDarkCenter,
  VSR_GaugeDarkCenterAlt,
};

enum TVectorSliderHandleStyle : std::uint8_t {
  VSH_None,
  VSH_Classic,
  VSH_ClassicAlt,
  VSH_ClassicChromed,
  VSH_Mixer,
  VSH_Flat,
  VSH_SoftBumpKnob,
  VSH_ChromeKnob,
  VSH_ChromeKnob2,
  VSH_SimpleEqKnob,
  VSH_PointUp,
};

enum TVectorSliderPointerStyle : std::uint8_t {
  VSP_None,
  VSP_CarvedLine,
  VSP_FullCarvedLine,
  VSP_CarvedLine2,
  VSP_Band,
  VSP_FullBand,
  VSP_Opening,
  VSP_Opening2,
  VSP_SideDots,
  VSP_Grid,
  VSP_Holes,
  VSP_ColorLine,
  VSP_ColorDots,
};

// All about a slider that only changes its picture and the room that its parts take.
struct TSliderLook {
  constexpr bool HasPauseMarks() const { return PauseStepStyle > VSPS_None; }

  friend bool operator==(const TSliderLook&, const TSliderLook&) = default;

  TVectorSliderPauseStepStyle PauseStepStyle = VSPS_Dot;
  TVectorSliderRulerStyle RulerStyle = VSRU_RulerOut;
  TVectorSliderRailStyle RailStyle = VSR_Line;
  TVectorSliderHandleStyle HandleStyle = VSH_Classic;
  TVectorSliderPointerStyle PointerStyle = VSP_CarvedLine;

  TColor FillColor = clWhite;  // of whatever shows the value
  TColor FillPressedColor = clWhite;
  TColor HandleColor{0x978E8B};
  TColor HandlePressedColor = clNone;  // none: it stays as it is

  int RailSize = 2;  // pixels
  int RailPressedSize = 2;
  float RailOutline = 1;  // around a gauge, in line widths
  // Moves the rail to the left (-1) or the right (1), which leaves the ruler only the other side.
  float RulerPan = 0;

  // Pixels along the travel. A slider makes it odd or even as its thin lines are, so that one of
  // them fits in the very middle.
  int HandleSize = 30;
  float HandleSizeAspect = 0.6f;  // a fader cap's width over its length
  float HandlePinch = 0;          // of its width: how much narrower its middle band is on each side
  float HandleMiddle = 0.7f;      // of its length: what the two ends take together
  float HandleBorder = 0;         // of its width: the inset of the ends
  float HandleCornerSize = 0;     // of its shorter side: the corners' height
  float HandleCornerAspect = 1;   // their width over that
  float ShadowSize = 0.2f;        // of the handle's longer side
};

}  // namespace tidewell
