// Each shape is a coverage formula over the pixels' offsets from its centre, and the runs of pixels
// in which that formula can be above zero.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/base/rounding.h"
#include "core/dsp/curves.h"
#include "graphics/dib/dib.h"
#include "graphics/dib/pixel_kernels.h"
#include "graphics/dib/shape_plotter.h"

namespace tidewell {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kLevel = 0x1p-16f;  // a smaller difference in height counts as none

// The nearest whole number in low..high, for any position whatever.
int RoundWithin(double position, int low, int high) {
  // Limits the position before rounding, so a huge value can't overflow an int. A NaN fails the
  // comparison and gives `low`.
  return position > low ? Round(std::min<double>(position, high)) : low;
}

// The drawable pixels that lie inside the bounds.
TRect PixelsInside(const TDIB& bitmap, double left, double top, double right, double bottom) {
  // Pixel centres lie on whole numbers. Bounds of 2.3 and 5.7 give Round(1.8) + 1 = 3 and
  // Round(6.2) = 6, the end being exclusive: pixels 3, 4 and 5. The lower limit of area.Left - 1
  // allows for the 1 added afterwards.
  const TRect area = bitmap.DrawableRect();
  return Intersection(area, {RoundWithin(left - 0.5, area.Left - 1, area.Right) + 1,
                             RoundWithin(top - 0.5, area.Top - 1, area.Bottom) + 1,
                             RoundWithin(right + 0.5, area.Left, area.Right),
                             RoundWithin(bottom + 0.5, area.Top, area.Bottom)});
}

TRect PixelsAround(const TDIB& bitmap, double x, double y, double reachX, double reachY) {
  return PixelsInside(bitmap, x - reachX, y - reachY, x + reachX, y + reachY);
}

// The part of a shape between two circles, where its coverage has to be computed.
struct Annulus {
  double X;
  double Y;
  // Radius of the circle in which no coverage is computed; at 0 or below there is no such circle.
  double Hole;
  double Radius;
};

// Adds the annulus to the plotter, and hands each row's stretch inside the hole to `inHole`.
void AddAnnulus(ShapePlotter& plotter, const TDIB& bitmap, const Annulus& ring, auto inHole) {
  const TRect box = PixelsAround(bitmap, ring.X, ring.Y, ring.Radius, ring.Radius);
  const auto column = [&](double x) { return RoundWithin(x, box.Left, box.Right); };
  const int middle = column(ring.X);
  for (int y = box.Top; y < box.Bottom; ++y) {
    // Half the width of a circle on this row, or 0 where the row misses it.
    const auto halfChord = [&](double radius) {
      return radius > std::abs(y - ring.Y)
                 ? std::sqrt(radius * radius - (y - ring.Y) * (y - ring.Y))
                 : 0;
    };
    // The outer run is widened by half a pixel and the hole narrowed by as much, so rounding never
    // leaves out a pixel that needs its coverage computed. On the centre row with X = 10, Radius =
    // 5.2 and Hole = 3.2, the runs are 4 to 8 and 13 to 17, with the hole from 8 to 13, ends
    // exclusive.
    const double outer = halfChord(ring.Radius) + 0.5;
    const double inner = halfChord(ring.Hole) - 0.5;
    // Each segment ends at a rounded position plus one: rounding after adding the one would move
    // halves to the other even neighbour.
    const auto pastColumn = [&](double x) {
      return RoundWithin(x, box.Left - 1, box.Right - 1) + 1;
    };
    // Where the row misses the hole, `inner` is -0.5 and the two ends would cross. Holding them to
    // either side of the middle makes them equal instead, and the row becomes a single run.
    const int holeLeft = std::min(middle, pastColumn(ring.X - inner));
    const int holeRight = std::max(middle, column(ring.X + inner));
    const int left = column(ring.X - outer);
    const int right = pastColumn(ring.X + outer);
    if (holeLeft == holeRight) {
      plotter.AddRun(y, left, right);
    } else {
      plotter.AddRun(y, left, holeLeft);
      plotter.AddRun(y, holeRight, right);
      inHole(TRect{holeLeft, y, holeRight, y + 1});
    }
  }
}

// Leaves the pixels inside the hole untouched, for shapes that have no coverage there.
void AddAnnulus(ShapePlotter& plotter, const TDIB& bitmap, const Annulus& ring) {
  AddAnnulus(plotter, bitmap, ring, [](const TRect&) {});
}

// The coverage of a plain ring. Near an edge (R² - d²) / 2R is R - d, so it needs no root.
struct PlainRing {
  float Inner;
  float Outer;

  // The inner edge fades over the pixel from Inner - 1 to Inner, so at 1 or below no hole remains.
  bool IsDisc() const { return Inner <= 1; }

  Samples operator()(const PixelOffsets& offsets) const {
    const Samples squared = offsets.SquaredDistance();
    // With Outer = 10, a distance of 10 gives 0, 9.5 gives 0.4875 and 9 gives 0.95, close to the
    // straight ramp of 0, 0.5 and 1.
    Samples coverage = Clamp((Outer * Outer - squared) / (2 * Outer), 0, 1);
    if (!IsDisc()) {
      constexpr float kSmallestHole = 0x1p-10f;
      // The floor keeps the division below within bounds when Inner is barely above 1.
      const float hole = std::max(Inner - 1, kSmallestHole);
      coverage *= AtMost((squared - hole * hole) / (2 * hole), 1);
    }
    return coverage;
  }
};

// From 1 where `nearness` is 1 down to 0 where it is 0, sagging with the falloff.
Samples Glow(const Samples& nearness, float falloff) {
  // This is ((1 + falloff)^nearness - 1) / falloff, which needs a falloff above -1. A falloff of 3
  // turns a nearness of 0.5 into (2 - 1) / 3, about 0.33. Zero would divide by zero and is the
  // straight line anyway.
  Samples glow = falloff == 0 ? nearness : (Exp(nearness * std::log1p(falloff)) - 1) / falloff;
  // Nearness exceeds 1 inside a shape's inner radius.
  glow.LimitTo(1);
  return glow;
}

// 1 in the middle of a segment, 0 between two.
Samples AngularWave(const PixelOffsets& offsets, const RingSegments& segments) {
  // Rows level with the centre get a tiny positive height, so the inverse stays finite and has a
  // definite sign.
  const Samples inverseY =
      offsets.Y.Mapped([](float y) { return 1 / (std::abs(y) < kLevel ? kLevel : y); });
  const Samples tangent = offsets.X * inverseY;
  // Strength from the direction alone: 0 straight above and below the centre, 0.5 on the diagonals
  // and close to 1 at the sides. Count and StartAngle play no part.
  if (segments.Style.Has(SegmentFlag::Sideways)) return Atan(Squared(tangent)) * (2 / kPi);

  // Whole turns keep the phase positive: below 0 the triangle would climb above 1, too bright.
  float start = segments.StartAngle + 1.5f * kPi;
  if (start < 0) start = std::fmod(start, 2 * kPi) + 2 * kPi;
  Samples wave = Atan(tangent);
  // The arctangent covers only half a turn and can't tell opposite directions apart. Adding a
  // quarter turn for positive y and taking one off for negative y separates them: (1, 1) gives 3/4
  // pi and (-1, -1) gives -1/4 pi. The pi added next lifts the lowest angle to zero or more.
  wave -= inverseY.Mapped([](float inverse) { return std::copysign(kPi / 2, -inverse); });
  wave += start + kPi;
  // The scale makes a full turn worth Count units of phase.
  TriangleFromPhases(wave.Values(), wave.Values(), static_cast<float>(segments.Count) / (2 * kPi),
                     1);
  if (!segments.Style.Has(SegmentFlag::Linear)) wave.Square();
  return wave;
}

Samples SegmentStrength(const PixelOffsets& offsets, const Samples& distance, float radius,
                        const RingSegments& segments) {
  Samples strength = AngularWave(offsets, segments);
  // A negative bias narrows the segments and keeps their peak at 1. With -0.5, a wave of 0.75
  // becomes 0.25 and then 0.5, while 0.5 and less become 0. The bias has to stay above -1, where
  // the scale would divide by zero.
  if (segments.Bias < 0) {
    strength += segments.Bias;
    strength.RaiseTo(0);
    strength *= 1 / (1 + segments.Bias);
  }
  if (segments.Style.Has(SegmentFlag::Squared)) strength.Square();
  if (segments.Style.Has(SegmentFlag::Eased))
    SquaredBumpCurve(strength.Values(), strength.Values());
  // Added after the shaping, so it lifts the gaps and peaks alike: 0.2 turns a range of 0 to 1
  // into 0.2 to 1.2.
  if (segments.Bias > 0) strength += segments.Bias;
  // The factor is 1 at the radius, 0.75 halfway in and 0 at the centre.
  if (segments.Style.Has(SegmentFlag::FadeInward)) strength *= 1 - Squared(1 - distance / radius);
  if (segments.Style.Has(SegmentFlag::Grooved)) {
    // A copy, because the triangle wave overwrites its input and the caller still owns the
    // distances.
    Samples depth = distance;
    TriangleFromPhases(depth.Values(), depth.Values(), segments.WaveFrequency / 2,
                       segments.WaveAmount);
    strength *= 1 - depth;
  }
  return strength;
}

// A stretch of a line: its start, a unit direction and a length.
struct Stroke {
  double X;
  double Y;
  double AlongX = 1;
  double AlongY = 0;
  double Length;

  Stroke(double x1, double y1, double x2, double y2)
      : X(x1), Y(y1), Length(std::hypot(x2 - x1, y2 - y1)) {
    // A line without length keeps the default direction, which avoids dividing by zero and still
    // gives a dot.
    if (Length == 0) return;
    AlongX = (x2 - x1) / Length;
    AlongY = (y2 - y1) / Length;
  }

  // Neither end passes the middle.
  void Trim(double atStart, double atEnd) {
    // Both limits use the untrimmed length. With a length of 10, trims of 8 and 3 become 5 and 3:
    // the start moves 5 along and a length of 2 remains.
    atStart = std::min(atStart, Length / 2);
    X += AlongX * atStart;
    Y += AlongY * atStart;
    Length -= atStart + std::min(atEnd, Length / 2);
  }

  // The box is centred on the stroke's middle and widened by `halfWidth` on all sides, which makes
  // room for the round ends.
  TRect Pixels(const TDIB& bitmap, double halfWidth) const {
    const double halfX = AlongX * Length / 2;
    const double halfY = AlongY * Length / 2;
    return PixelsAround(bitmap, X + halfX, Y + halfY, std::abs(halfX) + halfWidth,
                        std::abs(halfY) + halfWidth);
  }

  Samples SquaredDistance(const PixelOffsets& fromStart) const {
    const Samples along = fromStart.X * AlongX + fromStart.Y * AlongY;
    const Samples across = fromStart.X * AlongY - fromStart.Y * AlongX;
    // Between the ends only the distance across counts; beyond them the overshoot is added, which
    // rounds the ends. With a length of 10, a point 13 along and 4 across gives 16 + 9 = 25.
    return Squared(across) + Squared(along - Clamp(along, 0, Length));
  }
};

// The ordered dither of four pixels from (x, y) on, measured from the dither origin.
TDitherPattern HighlightDither(int x, int y) {
  static constexpr std::uint16_t kOffsets[16] = {32, 36, 40, 44, 0,  4,  8,  12,
                                                 48, 52, 56, 60, 16, 20, 24, 28};
  TDitherPattern pattern;
  // Each step in x moves on by the four entries that one pixel uses, so blocks starting at
  // different columns continue the same pattern. The mask wraps negative positions as well.
  int entry = x * 4 + y * 7;
  for (TColorWords& pixel : pattern) {
    for (std::uint16_t& channel : pixel) channel = kOffsets[entry++ & 15];
  }
  return pattern;
}

}  // namespace

void TDIB::DrawLineAA(float x1, float y1, float x2, float y2, float halfWidth, TPixelColor color,
                      LineTrims trims, float sharpness) {
  Stroke stroke(x1, y1, x2, y2);
  // The round end reaches halfWidth beyond the stroke's end. A trim of 255 pulls the stroke back
  // by exactly that much, so the cap stops at the given point; 0 lets it stick out in full.
  stroke.Trim(halfWidth * trims.Start / 255.0, halfWidth * trims.End / 255.0);
  FormulaPlotter plotter(
      *this, stroke.X, stroke.Y, color, sharpness, [&](const PixelOffsets& offsets) {
        // Coverage fades over the outermost pixel: for a half width of 3, a distance of 2.5 gives
        // 0.5 and 3 gives 0.
        return AtMost(halfWidth - Sqrt(stroke.SquaredDistance(offsets), halfWidth), 1);
      });

  const TRect box = stroke.Pixels(*this, halfWidth);
  // A level line has no usable slope, as the divisions below would be by almost zero, so its whole
  // box is plotted.
  if (std::abs(stroke.AlongY * stroke.Length) <= kLevel) return plotter.AddRect(box);
  const double slope = stroke.AlongX / stroke.AlongY;
  // The slanted band is wider along a row than across the line: at 45 degrees a half width of 3
  // becomes about 4.24. The round ends lie within the same band, and the box cuts it off beyond
  // them.
  const double halfRun = halfWidth / std::abs(stroke.AlongY);
  for (int y = box.Top; y < box.Bottom; ++y) {
    const double middle = stroke.X + (y - stroke.Y) * slope;
    plotter.AddRun(y, RoundWithin(middle - halfRun + 0.5, box.Left, box.Right),
                   RoundWithin(middle + halfRun + 0.5, box.Left, box.Right));
  }
}

void TDIB::DrawRingAA(float centerX, float centerY, float innerRadius, float outerRadius,
                      TPixelColor color, float opacity) {
  constexpr float kThinRatio = 1.25f;  // of the two radii
  // Only a disc or a thin ring has enough pixels with no formula to compute to be split row by
  // row. Radii of 90 and 100 go that way, as 112.5 exceeds 100; radii of 50 and 100 are plotted as
  // one box.
  if (innerRadius == 0 || innerRadius * kThinRatio > outerRadius) {
    return DrawLargeRingAA(centerX, centerY, innerRadius, outerRadius, color, opacity);
  }
  FormulaPlotter plotter(*this, centerX, centerY, color, opacity,
                         PlainRing{innerRadius, outerRadius});
  plotter.AddRect(PixelsAround(*this, centerX, centerY, outerRadius, outerRadius));
}

void TDIB::DrawLargeRingAA(float centerX, float centerY, float innerRadius, float outerRadius,
                           TPixelColor color, float opacity) {
  const PlainRing ring{innerRadius, outerRadius};
  FormulaPlotter plotter(*this, centerX, centerY, color, opacity, ring);
  if (!ring.IsDisc())
    return AddAnnulus(plotter, *this, {centerX, centerY, innerRadius - 1, outerRadius});
  // For a disc the hole is the solid inside: only the outermost pixel or so goes through the
  // formula, and the rest is a plain fill in the same colour and opacity.
  AddAnnulus(
      plotter, *this, {centerX, centerY, outerRadius - 1, outerRadius},
      [&](const TRect& inside) { FillRectAlpha(inside, color, Round(opacity * kFullAlpha)); });
}

void TDIB::DrawSegmentedRingAA(float centerX, float centerY, float innerRadius, float outerRadius,
                               TPixelColor color, float opacity, const RingSegments& segments) {
  FormulaPlotter plotter(*this, centerX, centerY, color, opacity, [&](const PixelOffsets& offsets) {
    const Samples distance = offsets.Distance(outerRadius);
    Samples coverage = Clamp(outerRadius - distance, 0, 1);
    // The inner edge rises over one pixel: with an inner radius of 6, a distance of 5 gives 0, 5.5
    // gives 0.5 and 6 gives 1.
    if (innerRadius > 0) coverage *= Clamp(distance - (innerRadius - 1), 0, 1);
    coverage *= SegmentStrength(offsets, distance, outerRadius, segments);
    return coverage;
  });
  AddAnnulus(plotter, *this, {centerX, centerY, innerRadius - 1, outerRadius});
}

void TDIB::DrawSoftDiscAA(float centerX, float centerY, float innerRadius, float outerRadius,
                          TPixelColor color, float opacity, float falloff) {
  // Equal radii would divide by zero below, and swapped ones would turn the glow inside out.
  if (outerRadius <= innerRadius) return;
  FormulaPlotter plotter(*this, centerX, centerY, color, opacity, [&](const PixelOffsets& offsets) {
    const Samples distance = offsets.Distance(outerRadius);
    // The glow is full at the inner radius and gone at the outer one; the second factor smooths
    // the inner edge. With radii of 4 and 10, a distance of 7 has a nearness of 0.5.
    return Glow((outerRadius - distance) / (outerRadius - innerRadius), falloff) *
           AtMost(distance - (innerRadius - 1), 1);
  });
  AddAnnulus(plotter, *this, {centerX, centerY, innerRadius - 1, outerRadius});
}

void TDIB::DrawSoftSpot(float centerX, float centerY, float radius, float aspect, TPixelColor color,
                        float opacity, float falloff) {
  if (radius <= 0 || aspect <= 0) return;
  FormulaPlotter plotter(*this, centerX, centerY, color, opacity, [&](const PixelOffsets& offsets) {
    // Dividing y by the aspect measures the ellipse as a circle: with a radius of 10 and an aspect
    // of 0.5, a point 5 below the centre is already at the rim.
    const Samples distance = Sqrt(Squared(offsets.X) + Squared(offsets.Y / aspect), radius);
    return Glow(1 - distance / radius, falloff);
  });
  plotter.AddGreyDirectly();
  plotter.AddRect(PixelsAround(*this, centerX, centerY, radius, radius * aspect));
}

void TDIB::DrawRadialShade(float centerX, float centerY, float innerRadius, float outerRadius,
                           TPixelColor color, float opacity, bool steep) {
  if (outerRadius <= innerRadius) return;
  FormulaPlotter plotter(*this, centerX, centerY, color, opacity, [&](const PixelOffsets& offsets) {
    const Samples distance = offsets.Distance(outerRadius);
    Samples depth = (distance - innerRadius) / (outerRadius - innerRadius);
    depth.RaiseTo(0);  // or the even power would shade the inside too
    // Squaring twice gives the fourth power, which keeps the shade near the rim: 0.5 becomes
    // 0.0625.
    if (steep) {
      depth.Square();
      depth.Square();
    }
    // Deepest just inside the rim, then down to 0 over the last pixel for a smooth edge.
    return depth * AtMost(outerRadius - distance, 1);
  });
  // The hole reaches right up to innerRadius, with no pixel to spare for a fade, because the depth
  // starts from 0 there.
  AddAnnulus(plotter, *this, {centerX, centerY, innerRadius, outerRadius});
}

void TDIB::FillEllipseHighlight(TRect rect, float centerX, float centerY, float radius,
                                float aspect, TPixelColor color, float opacity) {
  if (bitCount_ != 32 || radius == 0 || aspect == 0) return;
  // Cut to the image: a caller's rectangle beyond it would otherwise be read and written outside
  // the pixels.
  rect = Intersection(rect, PixelBounds());
  constexpr float kUnit = 64;  // the row kernel's factors count in 64ths of 256ths
  const float rise = opacity * kFullAlpha * kUnit;
  // The factor at the centre. It falls evenly with distance, so halfway to the radius half the
  // rise is left, and at the radius just the colour's alpha.
  const float peak = static_cast<float>(color.Alpha()) * kUnit + rise;

  // Works in column blocks because a Samples holds no more than kCapacity values. The squared x
  // offsets are computed once per block and serve all its rows.
  for (int left = rect.Left; left < rect.Right; left += Samples::kCapacity) {
    const int count = std::min(rect.Right - left, Samples::kCapacity);
    const Samples acrossSquared = Squared(Samples::Ramp(count, static_cast<float>(left) - centerX));
    for (int y = rect.Top; y < rect.Bottom; ++y) {
      const float down = (static_cast<float>(y) - centerY) / aspect;
      const Samples factors = peak - Sqrt(acrossSquared + down * down, radius) * (rise / radius);
      std::uint8_t* pixels = GetPixelAddr(left, y);
      // Source and destination are the same pixels, so the image is modulated in place.
      ModulateRow32Dithered(pixels, pixels, count, factors.Data(),
                            HighlightDither(left - dither_.X, y - dither_.Y));
    }
  }
}

}  // namespace tidewell
