#pragma once

// A knob is drawn in five layers, from the outside in: pause marks, a rail, a gear, a cap and a
// pointer. Each has its styles.

#include <cstdint>
#include <numbers>

#include "abi/color.h"

namespace tidewell {

enum TVectorWheelPauseStepStyle : std::uint8_t {
  VWPS_InRuler,
  VWPS_None,
  VWPS_Dot,
  VWPS_Arc,
  VWPS_Arrow,
  VWPS_Ruler,
};

enum TVectorWheelRailStyle : std::uint8_t {
  VWR_None,
  VWR_RulerIn,
  VWR_RulerOut,
  VWR_InterFillIn,
  VWR_InterFill,
  VWR_SolidRulerIn,
  VWR_SolidRulerOut,
  VWR_Gauge,
  VWR_FlatGauge,
  VWR_Line,
  VWR_RulerInVesko,
};

enum TVectorWheelGearStyle : std::uint8_t { VWG_None, VWG_Smooth, VWG_Cog, VWG_Dented };

enum TVectorWheelGearTexture : std::uint8_t {
  VWGT_Glossy,
  VWGT_AltGlossy,
  VWGT_BrightGlossy,
  VWGT_HardGlossy,
  VWGT_SmoothGlossy,
  VWGT_MidGlossy,
  VWGT_LinearGlossy,
  VWGT_UnderColor,
  VWGT_Glass,
  VWGT_Glow,
  VWGT_Plain,
  VWGT_BevelledGlossy,
};

enum TVectorWheelCapStyle : std::uint8_t {
  VWC_None,
  VWC_Nothing,
  VWC_SoftBump,
  VWC_SoftBump2,
  VWC_GearBumpIn,
  VWC_GearBumpOut,
  VWC_GearHole,
  VWC_GearChrome,
  VWC_SofterBump,
  VWC_Bevelled,
  VWC_GearGlow,
  VWC_GearGlass,
  VWC_GearOutline,
  VWC_Chrome,
  VWC_Chrome2,
  VWC_Chrome3,
  VWC_Chrome4,
  VWC_Chrome5,
  VWC_Chrome6,
  VWC_ColorRing,
  VWC_LEDRing,
  VWC_BevelledVesko,
  VWC_Flat,
};

enum TVectorWheelPointerStyle : std::uint8_t {
  VWP_None,
  VWP_Dot,
  VWP_GlowDot,
  VWP_ShortLine,
  VWP_LongLine,
  VWP_LongestLine,
  VWP_BevelledLine,
  VWP_Hole,
  VWP_LongLineVesko,
};

// All about a knob that only changes its picture.
//
// Angles are in radians and grow anticlockwise from the right, so 1.5π points straight down. The
// value sweeps clockwise from StartAngle round to EndAngle; equal angles make that a full circle.
// The number of a gear's dents: 1..28.
using TVectorWheelDentCount = std::uint8_t;

struct TKnobLook {
  static constexpr float kPi = std::numbers::pi_v<float>;
  static constexpr TColor kSlate{0x4D483F};
  static constexpr TColor kOrange{0x30A8FF};

  // Leaves `gap` × π unswept on each side of straight down.
  constexpr void SetAngleGap(float gap) {
    StartAngle = (1.5f - gap) * kPi;
    EndAngle = (1.5f + gap) * kPi;
  }
  constexpr bool HasGauge() const { return RailStyle == VWR_Gauge || RailStyle == VWR_FlatGauge; }
  constexpr bool IsFullCircle() const { return StartAngle == EndAngle; }
  constexpr float Sweep() const { return 2 * kPi - (EndAngle - StartAngle); }
  constexpr float AngleAt(float position) const { return StartAngle - position * Sweep(); }

  friend bool operator==(const TKnobLook&, const TKnobLook&) = default;

  TVectorWheelPauseStepStyle PauseStepStyle = VWPS_Dot;
  TVectorWheelRailStyle RailStyle = VWR_Gauge;
  TVectorWheelGearStyle GearStyle = VWG_None;
  TVectorWheelGearTexture GearTexture = VWGT_Glossy;
  TVectorWheelCapStyle CapStyle = VWC_SoftBump;
  TVectorWheelPointerStyle PointerStyle = VWP_Dot;

  TColor FillColor = kOrange;  // of whatever shows the value
  TColor FillPressedColor = kOrange;
  TColor GearColor = kSlate.Opaque();  // a knob always keeps it opaque
  TColor CapColor = kSlate;
  TColor CapPressedColor = clNone;  // none: it stays as it is

  float GearSize = 0.9f;      // of the room inside the rail
  float CapSize = 1;          // of the gear's radius
  float DentSize = 0.1f;      // likewise; without a gear, how far a press shrinks the cap
  float PointerDentSize = 0;  // what the dent at the pointer adds to that
  float DentGap = 0;          // the balance of dents and gaps, -1..1
  float GearShadowSize = 0.1f;
  float CapShadowSize = 0.2f;
  TVectorWheelDentCount DentCount = 7;

  float StartAngle = (1.5f - 1.0f / 7) * kPi;
  float EndAngle = (1.5f + 1.0f / 7) * kPi;
};

}  // namespace tidewell
