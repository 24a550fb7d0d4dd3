#pragma once

#include <array>
#include <cstdint>

#include "abi/color.h"

namespace tidewell {

// The renderer holds two paints, each a colour or a gradient with its own table.
enum class PaintSlot : std::int32_t { Line = 0, Fill = 1 };

enum class RenderMode : std::int32_t {
  Fill = 0,
  Stroke = 1,
  FillThenStroke = 2,
  FillWithLinePaint = 3,
  StrokeThenFill = 5,
};

// Square ends reach half the line's width beyond its end points.
enum class LineCap : std::int32_t { Square = 1, Round = 2 };

// A mitre is cut off where it would be longer than ten line widths, so that a corner that nearly
// turns back stays near its point; a limited one at four.
enum class Join : std::int32_t { Miter = 0, LimitedMiter = 1, Round = 2 };

enum class BlendMode : std::int32_t {
  Screen = 15,
  Overlay = 16,
  HardLight = 21,
  Normal = 28,
  Replace = 129,  // stores the paint's four bytes as they are: the caller has premultiplied them
};

// As seen on the screen, where y grows downward. Positive angles turn clockwise too.
enum class Winding : std::int32_t { CounterClockwise = 0, Clockwise = 1 };
enum class ArcSize : std::int32_t { Small = 0, Large = 1 };

// Red, green, blue and alpha, not premultiplied, in 128ths of a level.
using TGradientEntry = std::array<std::int16_t, 4>;
inline constexpr int kGradientSize = 256;
inline constexpr int kGradientUnit = 128;

// Half a pixel's diagonal. Two shapes that overlap by this much show no seam between them.
inline constexpr double kSeamOverlap = 0.70710678118;

// Leaves `count` positions of a table of virtual operations unused.
#define TIDEWELL_GAP(count) TIDEWELL_GAP_AT(count, __LINE__)
#define TIDEWELL_GAP_AT(count, line) TIDEWELL_GAP_##count(line)
#define TIDEWELL_GAP_1(id) \
  virtual void Unused##id() {}
#define TIDEWELL_GAP_2(id) TIDEWELL_GAP_1(id##a) TIDEWELL_GAP_1(id##b)
#define TIDEWELL_GAP_3(id) TIDEWELL_GAP_2(id##a) TIDEWELL_GAP_1(id##b)
#define TIDEWELL_GAP_5(id) TIDEWELL_GAP_3(id##a) TIDEWELL_GAP_2(id##b)
#define TIDEWELL_GAP_10(id) TIDEWELL_GAP_5(id##a) TIDEWELL_GAP_5(id##b)
#define TIDEWELL_GAP_13(id) TIDEWELL_GAP_10(id##a) TIDEWELL_GAP_3(id##b)
#define TIDEWELL_GAP_16(id) TIDEWELL_GAP_13(id##a) TIDEWELL_GAP_3(id##b)

// Draws anti-aliased paths with the non-zero rule into premultiplied 32-bit pixels. Pixel (0, 0)
// is the square from (0, 0) to (1, 1). Every setting holds until it is changed, and the transform
// in force when a path is rendered applies to the path, its line width and its gradients.
//
// The number before each operation is its position in the table, which is fixed. This class itself
// draws nothing, so it stands in for the real renderer when the library is missing.
class TVectorRenderer {
 public:
  // clang-format off
  /*   0 */ virtual void Release() {}
  // Also opens the clip box to the whole buffer. `stride` is in bytes.
  /*   1 */ virtual void Attach(void* /*pixels*/, int /*width*/, int /*height*/, int /*stride*/) {}
            TIDEWELL_GAP(13)

  // At first: normal blending, both paints black, lines one pixel wide with round caps and joins.
  /*  15 */ virtual void SetBlendMode(BlendMode) {}
            TIDEWELL_GAP(10)
  /*  26 */ virtual void SetFillColor(TRendererColor) {}
            TIDEWELL_GAP(1)
  /*  28 */ virtual void ClearFillPaint() {}
  /*  29 */ virtual void SetLineColor(TRendererColor) {}
            TIDEWELL_GAP(1)
  /*  31 */ virtual void ClearLinePaint() {}
            TIDEWELL_GAP(10)
  /*  42 */ virtual void SetLineWidth(double) {}
            TIDEWELL_GAP(1)
  /*  44 */ virtual void SetLineCap(LineCap) {}
            TIDEWELL_GAP(1)
  /*  46 */ virtual void SetLineJoin(Join) {}
            TIDEWELL_GAP(5)

  // Each transform applies after those before it.
  /*  52 */ virtual void ResetTransform() {}
            TIDEWELL_GAP(2)
  /*  55 */ virtual void Rotate(double /*angle*/) {}
  /*  56 */ virtual void Scale(double /*x*/, double /*y*/) {}
            TIDEWELL_GAP(1)
  /*  58 */ virtual void Translate(double /*dx*/, double /*dy*/) {}
            TIDEWELL_GAP(2)

  // A shape replaces the path and is drawn at once: filled with the fill paint, or stroked with
  // the line paint.
  /*  61 */ virtual void StrokeLine(double /*x1*/, double /*y1*/, double /*x2*/, double /*y2*/) {}
            TIDEWELL_GAP(1)
  /*  63 */ virtual void FillRectangle(double /*left*/, double /*top*/, double /*right*/,
                                       double /*bottom*/) {}
  /*  64 */ virtual void FillRoundedRectangle(double /*left*/, double /*top*/, double /*right*/,
                                              double /*bottom*/, double /*radius*/) {}
            TIDEWELL_GAP(2)
  /*  67 */ virtual void FillEllipse(double /*centerX*/, double /*centerY*/, double /*radiusX*/,
                                     double /*radiusY*/) {}
  /*  68 */ virtual void StrokeArc(double /*centerX*/, double /*centerY*/, double /*radiusX*/,
                                   double /*radiusY*/, double /*startAngle*/, double /*sweep*/) {}
            TIDEWELL_GAP(13)

  // The path stays after it is rendered. Filling closes its open contours.
  /*  82 */ virtual void BeginPath() {}
  /*  83 */ virtual void MoveTo(double /*x*/, double /*y*/) {}
            TIDEWELL_GAP(1)
  /*  85 */ virtual void LineTo(double /*x*/, double /*y*/) {}
            TIDEWELL_GAP(1)
  /*  87 */ virtual void HorizontalLineTo(double /*x*/) {}
            TIDEWELL_GAP(3)
  // An elliptical arc as in SVG, but its rotation is in radians like every angle here. Radii too
  // small to span the two points grow until they do.
  /*  91 */ virtual void ArcTo(double /*radiusX*/, double /*radiusY*/, double /*rotation*/, ArcSize,
                               Winding, double /*x*/, double /*y*/) {}
            TIDEWELL_GAP(1)
  /*  93 */ virtual void QuadraticTo(double /*controlX*/, double /*controlY*/, double /*x*/,
                                     double /*y*/) {}
            TIDEWELL_GAP(3)
  /*  97 */ virtual void CubicTo(double /*control1X*/, double /*control1Y*/, double /*control2X*/,
                                 double /*control2Y*/, double /*x*/, double /*y*/) {}
            TIDEWELL_GAP(3)
  /* 101 */ virtual void AddEllipse(double /*centerX*/, double /*centerY*/, double /*radiusX*/,
                                    double /*radiusY*/, Winding) {}
  /* 102 */ virtual void ClosePath() {}
  /* 103 */ virtual void Render(RenderMode) {}
            TIDEWELL_GAP(16)

  // kGradientSize entries for the caller to fill, before or after it sets the gradient's geometry.
  // A gradient holds until a colour replaces it; beyond its ends the end colours continue.
  /* 120 */ virtual TGradientEntry* GradientTable(PaintSlot) { return nullptr; }
  /* 121 */ virtual void SetLinearGradient(double /*x1*/, double /*y1*/, double /*x2*/,
                                           double /*y2*/, PaintSlot) {}
  /* 122 */ virtual void SetRadialGradient(double /*centerX*/, double /*centerY*/,
                                           double /*radius*/, PaintSlot) {}
  // The ramp starts at the fraction `rampStart` of the radius; `aspect` is width over height.
  /* 123 */ virtual void SetEllipticGradient(double /*centerX*/, double /*centerY*/,
                                             double /*radiusY*/, double /*rampStart*/,
                                             double /*aspect*/, PaintSlot) {}

  // In the buffer's pixels, whatever the transform. Right and bottom lie just outside.
  /* 124 */ virtual void SetClipBox(int /*left*/, int /*top*/, int /*right*/, int /*bottom*/) {}
            TIDEWELL_GAP(1)
  // Whether that pixel's centre lies in the path, in the path's own coordinates.
  /* 126 */ virtual bool PathContains(int /*x*/, int /*y*/, void* /*reserved*/ = nullptr) {
              return false;
            }
  // A hint for how finely curves are flattened; 1 at first.
  /* 127 */ virtual void SetCurveDetail(double) {}
            TIDEWELL_GAP(1)
  // Makes the next stroke a band whose outer edge lies `offset` outside the path and which reaches
  // `width` inward; a negative width fills everything inside that edge.
  /* 129 */ virtual void SetEdgeBand(double /*offset*/, double /*width*/) {}
  // clang-format on
};

// The library's factory. It answers null when memory runs out.
using TRendererFactory = TVectorRenderer*();
inline constexpr char kRendererFactoryName[] = "AggCreateInstance";

}  // namespace tidewell
