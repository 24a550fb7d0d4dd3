#pragma once

// The words that a bitmap's drawing operations take.

#include <cstdint>

#include "abi/flags.h"
#include "abi/rect.h"

namespace tidewell {

// Alpha and opacity arguments count in 256ths; this or more covers completely.
inline constexpr int kFullAlpha = 256;

// How fills and plots combine with the pixels already there. Add and Subtract saturate. Area plots
// like Normal, but fills draw nothing in it.
enum class TDIBPixelMode : std::uint8_t { Normal = 0, Add = 1, Subtract = 2, Area = 4 };

// Whether the bitmap's renderer follows a change of clip or origin.
enum class RendererSync : bool { No, Yes };

struct Margins {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
};

struct TBounds {
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;

  constexpr TRect Rect() const { return TRect::Sized(X, Y, Width, Height); }
};

enum class MarginFill { Color, RepeatEdge, None };

// The Porter-Duff operators.
enum class Composition { Over, In, Out, Atop, Xor, Plus };

enum class ResizeFlag : std::uint32_t {
  Nearest = 0x1,
  SuperSample = 0x8,
  Lanczos = 0x10,
  BlackBorder = 0x10000,     // the filter sees zeros beyond the source rectangle
  RepeatedBorder = 0x20000,  // the filter sees the edge pixels there
  SubpixelEdge = 0x40000000,
};

enum class RescaleFlag : std::uint32_t {
  Nearest = 0x1,
  NoSuperSampling = 0x2,
  ExactFactors = 0x4,  // not adjusted to the rounded size
  BlackBorder = 0x10000,
  RepeatedBorder = 0x20000,
};

// Destination = source × factor + shift, measured from the corners of the two rectangles.
struct ResizeMapping {
  double XFactor = 1;
  double YFactor = 1;
  double XShift = 0;
  double YShift = 0;
};

enum class GradientFlag : std::uint8_t {
  EndsOutside = 1,  // the two colours lie one row beyond the rectangle
  Quadratic = 2,
  KeepDitherOrigin = 4,
};

enum class FillPattern : std::uint8_t { Checkerboard, Stripes, Mesh, Dots, Studs };

// How much of an edge pixel's coverage becomes alpha; later curves make edges look heavier.
enum class CoverageCurve : std::uint8_t { Linear, Firm, Heavy, Heaviest };

enum class RoundCorner : std::uint8_t {
  TopLeft = 1,
  TopRight = 2,
  BottomLeft = 4,
  BottomRight = 8
};
inline constexpr Flags<RoundCorner> kTopCorners{RoundCorner::TopLeft, RoundCorner::TopRight};
inline constexpr Flags<RoundCorner> kBottomCorners{RoundCorner::BottomLeft,
                                                   RoundCorner::BottomRight};
inline constexpr Flags<RoundCorner> kAllCorners = kTopCorners | kBottomCorners;

// How far each end of a line is drawn back, in 255ths of its half width. A full trim makes the
// round cap end on the point given.
struct LineTrims {
  std::uint8_t Start = 0;
  std::uint8_t End = 0;
};

// What shapes a segmented ring's opacity, which starts as a triangle wave round the circle.
enum class SegmentFlag : std::uint8_t {
  Linear = 0x1,      // otherwise the wave is squared
  Squared = 0x2,     // once more, after a negative bias
  Eased = 0x4,       // then rounded at both ends
  FadeInward = 0x8,  // to nothing at the centre
  Grooved = 0x10,    // concentric grooves, as in turned metal
  Sideways = 0x20,   // no wave, but a rise from the vertical axis to the horizontal one
};

struct RingSegments {
  int Count = 1;
  Flags<SegmentFlag> Style;
  float StartAngle = 0;     // radians
  float WaveFrequency = 1;  // grooves in two pixels of radius
  float WaveAmount = 0;     // their depth, 0..1
  float Bias = 0;           // above 0 lifts the gaps; between -1 and 0 widens them
};

}  // namespace tidewell
