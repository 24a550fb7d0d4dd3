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

struct RingSegments;

}  // namespace tidewell
