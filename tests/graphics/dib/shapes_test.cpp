/*
 * Draws antialiased shapes on a small bitmap and compares every pixel with a formula for its
 * coverage. A Sheet supplies the paper, a moved origin and a clip, and its Shows reads the whole
 * bitmap, so that paint outside the clip is found as well. The table of shapes pairs each drawing
 * call with a formula that sees a pixel as a Spot, relative to the shape's centre. Further tests
 * cover wild arguments, missing primitives, the dithered highlight and round rectangles, whose
 * pieces must neither leave gaps nor overlap where they should not.
 */
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "core/base/scope_guard.h"
#include "core/ipp/ipp_table.h"
#include "graphics/dib/dib.h"

namespace tidewell {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr TPixelColor kPaper{0x80808080};
constexpr TPixelColor kInk{0xFFFFFFFF};

// Paper with a moved origin and a clip that cuts every shape below on two sides.
struct Sheet : TDIB {
  static constexpr TRect kAll{-24, -24, 276, 24};
  static constexpr TRect kClip{-22, -15, 270, 22};

  explicit Sheet(int bitCount = 32, TPixelColor paper = kPaper)
      : TDIB(kAll.Width(), kAll.Height(), bitCount, Storage::MemoryOnly) {
    // Filled before the origin moves and the clip is set, so that the margin outside the clip
    // holds paper too.
    FillRectAlpha(GetBounds(), paper);
    // Moves the point -24, -24 to the bitmap's first pixel, so the logical coordinates run over
    // kAll.
    OffsetOrigin(-kAll.Left, -kAll.Top);
    SetClip(kClip);
  }

  // The first pixel whose blue is not `expected(x, y)`, give or take the tolerance.
  testing::AssertionResult Shows(auto expected, double tolerance = 0) const {
    for (int y = kAll.Top; y < kAll.Bottom; ++y) {
      for (int x = kAll.Left; x < kAll.Right; ++x) {
        const double level = expected(x, y);
        // Written so that an expected level that is not a number fails, since every comparison
        // with it is false.
        if (std::abs(GetPixel(x, y).Blue() - level) <= tolerance) continue;
        return testing::AssertionFailure()
               << GetPixel(x, y).Blue() << " at " << x << ", " << y << " is not " << level;
      }
    }
    return testing::AssertionSuccess();
  }
};

// Shapes are centred off the grid; a Spot is a pixel as seen from there.
constexpr float kX = -3.3f;
constexpr float kY = 0.4f;

struct Spot {
  double X;
  double Y;
  // Worked out from the two members above, so it must follow them. Spots are made from X and Y
  // alone.
  double Distance = std::hypot(X, Y);

  // An edge one pixel wide that ends at the radius: for 20, a distance of 19.25 gives 0.75 and one
  // of 19 or less gives 1.
  double Within(double radius) const { return std::clamp(radius - Distance, 0.0, 1.0); }
  // The mirror image for a hole: 0 up to one pixel inside the radius and 1 from the radius
  // outwards.
  double Beyond(double radius) const { return std::clamp(Distance - radius + 1, 0.0, 1.0); }
  double WithinBySquares(double radius) const {
    // Close to radius - Distance near the edge, but without a root: for 20 at 19.5, 19.75 / 40 =
    // 0.494 instead of 0.5.
    return std::clamp((radius * radius - Distance * Distance) / (2 * radius), 0.0, 1.0);
  }
  double BeyondBySquares(double radius) const {
    // Needs a radius above 1, since it divides by radius - 1. It is negative inside the hole, -2
    // for radius 5 at the centre, and its users bring that up to 0.
    return std::min((Distance * Distance - (radius - 1) * (radius - 1)) / (2 * (radius - 1)), 1.0);
  }
  double FromLine(double x1, double y1, double x2, double y2) const {
    const double dx = x2 - x1, dy = y2 - y1;
    // The nearest point of the segment, as a share of its length. Clamping it makes distances past
    // an end count from that end, which gives round caps. The two ends must differ, or this
    // divides by zero.
    const double share =
        std::clamp(((X - x1) * dx + (Y - y1) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(X - x1 - share * dx, Y - y1 - share * dy);
  }
  double Wave(int segments, double start) const;
};

// A wave with a period of 1: it is 1 at whole numbers, 0.5 at a quarter and 0 at a half. Taking
// the floor makes it work for negative turns too.
double Triangle(double turns) { return std::abs(2 * (turns - std::floor(turns)) - 1); }
double Spot::Wave(int segments, double start) const {
  // The angle is measured from the Y axis. Straight above the centre it is pi, so with a start of
  // 0 the product is twice the number of segments, a whole number, and the wave peaks there for
  // any number of segments.
  return Triangle((std::atan2(X, Y) + 3 * kPi + start) * segments / (2 * kPi));
}
double Glow(double nearness, double falloff) {
  // Runs from 0 at the rim to 1 at full nearness, bending more as the falloff grows: halfway it is
  // 0.195 for 16. A falloff of 0 would divide by zero, so the even spot has a linear formula of
  // its own.
  return std::min((std::pow(falloff + 1, nearness) - 1) / falloff, 1.0);
}

struct Shape {
  const char* Name;
  void (*Draw)(TDIB&);
  // May go below 0 or above 1; the test that uses it clamps the result. Both members are plain
  // function pointers, so the lambdas in the table can capture nothing.
  double (*Coverage)(Spot);
};

using enum SegmentFlag;

const Shape kShapes[] = {
    {"line", [](TDIB& b) { b.DrawLineAA(kX - 20, kY + 9, kX + 30, kY - 19, 2.3f, kInk); },
     [](Spot p) { return 2.3 - p.FromLine(-20, 9, 30, -19); }},
    {"long, nearly level, faint line",
     [](TDIB& b) { b.DrawLineAA(kX, kY, kX + 290, kY + 0.01f, 1.5f, kInk, {}, 0.5f); },
     [](Spot p) { return std::min(1.5 - p.FromLine(0, 0, 290, 0.01), 1.0) / 2; }},
    {"trimmed, sharp line",
     [](TDIB& b) {
       // The two trims are shares of 255 of the width 4: the start moves in by 51 / 255 * 4 = 0.8
       // and the end by 4, to 16. The last argument doubles the slope of the edge.
       b.DrawLineAA(kX, kY, kX + 20, kY, 4, kInk, {51, 255}, 2);
     },
     [](Spot p) { return (4 - p.FromLine(0.8, 0, 16, 0)) * 2; }},
    {"line trimmed to a dot",
     [](TDIB& b) {
       // The line is 4 long and each end is drawn in by 5, so the ends pass each other. What
       // remains is a disc around the middle.
       b.DrawLineAA(kX, kY - 2, kX, kY + 2, 5, kInk, {255, 255});
     },
     [](Spot p) { return p.Within(5); }},
    {"disc", [](TDIB& b) { b.DrawRingAA(kX, kY, 0, 20, kInk, 0.75f); },
     [](Spot p) { return 0.75 * p.WithinBySquares(20); }},
    {"dot", [](TDIB& b) { b.DrawRingAA(kX, kY, 0, 2.6f, kInk); },
     [](Spot p) { return p.WithinBySquares(2.6); }},
    {"thick ring", [](TDIB& b) { b.DrawRingAA(kX, kY, 5, 20, kInk); },
     [](Spot p) { return p.WithinBySquares(20) * p.BeyondBySquares(5); }},
    {"thin ring", [](TDIB& b) { b.DrawRingAA(kX, kY, 18.6f, 20, kInk); },
     [](Spot p) { return p.WithinBySquares(20) * p.BeyondBySquares(18.6); }},
    {"ring inside out", [](TDIB& b) { b.DrawRingAA(kX, kY, 14, 10, kInk); },
     [](Spot) { return 0.0; }},
    {"segments",
     [](TDIB& b) {
       // Without flags the wave is squared.
       b.DrawSegmentedRingAA(kX, kY, 12, 20, kInk, 0.8f, {5, {}, 0.3f});
     },
     [](Spot p) { return 0.8 * p.Within(20) * p.Beyond(12) * std::pow(p.Wave(5, 0.3), 2); }},
    {"lifted segments turned far back",
     [](TDIB& b) {
       b.DrawSegmentedRingAA(kX, kY, 0, 20, kInk, 1, {3, {Linear, Eased}, -9, 1, 0, 0.2f});
     },
     [](Spot p) {
       // Eased turns a wave of 0.5 into (-1.5 * 0.5) squared, 0.5625. The lift of 0.2 is added
       // afterwards, so the peaks exceed 1 and are cut off. The start of -9 makes some phases
       // negative.
       return p.Within(20) * (std::pow((p.Wave(3, -9) - 2) * p.Wave(3, -9), 2) + 0.2);
     }},
    {"turned metal",
     [](TDIB& b) {
       b.DrawSegmentedRingAA(kX, kY, 0, 20, kInk, 1,
                             {2, {Squared, FadeInward, Grooved}, 1, 0.8f, 0.3f, -0.2f});
     },
     [](Spot p) {
       // The negative lift cuts the squared wave off below 0.2 and stretches the rest back to
       // reach 1, after which it is squared again: 0.6 gives 0.5 and then 0.25. The fade rises
       // from 0 at the centre to 1 at the rim, and the grooves take away up to 0.3, repeating
       // every 2.5 pixels.
       return p.Within(20) * std::pow(std::max(std::pow(p.Wave(2, 1), 2) - 0.2, 0.0) / 0.8, 2) *
              (1 - std::pow(1 - p.Distance / 20, 2)) * (1 - 0.3 * Triangle(p.Distance * 0.4));
     }},
    {"sideways",
     [](TDIB& b) {
       // Coverage depends on direction alone: 0 straight above and below the centre, 1 to its
       // sides and 0.5 on the diagonals.
       b.DrawSegmentedRingAA(kX, kY, 0, 20, kInk, 1, {2, Sideways});
     },
     [](Spot p) { return p.Within(20) * std::atan2(p.X * p.X, p.Y * p.Y) * 2 / kPi; }},
    {"soft disc", [](TDIB& b) { b.DrawSoftDiscAA(kX, kY, 6, 20, kInk, 0.9f, 16); },
     [](Spot p) { return 0.9 * Glow((20 - p.Distance) / 14, 16) * p.Beyond(6); }},
    {"soft spot", [](TDIB& b) { b.DrawSoftSpot(kX, kY, 40, 0.5f, kInk, 1, 5); },
     [](Spot p) { return Glow(1 - std::hypot(p.X, 2 * p.Y) / 40, 5); }},
    {"even spot", [](TDIB& b) { b.DrawSoftSpot(kX, kY, 10, 2, kInk, 0.5f, 0); },
     [](Spot p) { return 0.5 * (1 - std::hypot(p.X, p.Y / 2) / 10); }},
    {"shade", [](TDIB& b) { b.DrawRadialShade(kX, kY, 4, 20, kInk, 1.5f, false); },
     [](Spot p) { return 1.5 * (p.Distance - 4) / 16 * p.Within(20); }},
    {"steep shade", [](TDIB& b) { b.DrawRadialShade(kX, kY, 17, 20, kInk, 1, true); },
     [](Spot p) { return std::pow(std::max(p.Distance - 17, 0.0) / 3, 4) * p.Within(20); }},
};

TEST(Shapes, FollowTheirFormulasInsideTheClipInEveryModeAndDepth) {
  using enum TDIBPixelMode;
  for (const Shape& shape : kShapes) {
    for (const int bitCount : {32, 24}) {
      for (const TDIBPixelMode mode : {Normal, Add, Subtract}) {
        // Each mode needs paper that lets the ink show: white to subtract from, black for plain
        // blending. Adding starts at 20, so that full ink passes 255 and has to saturate.
        const int paper = mode == Subtract ? 255 : mode == Add ? 20 : 0;
        Sheet sheet(bitCount, TPixelColor::FromChannels(paper, paper, paper));
        sheet.SetPixelMode(mode);
        shape.Draw(sheet);
        EXPECT_TRUE(sheet.Shows(
            [&](int x, int y) -> double {
              // Outside the clip the paper must be untouched, whatever the formula says there.
              if (!RectContainsPoint(Sheet::kClip, {x, y})) return paper;
              const double ink = 255 * std::clamp(shape.Coverage({x - kX, y - kY}), 0.0, 1.0);
              return mode == Subtract ? paper - ink : std::min(paper + ink, 255.0);
            },
            1.6))
            << shape.Name << ", " << bitCount << " bits, mode " << static_cast<int>(mode);
      }
    }
  }
}

TEST(Shapes, ALineOnTheGridIsCrisp) {
  Sheet sheet;
  sheet.DrawLineAA(2, 5, 20, 5, 1, kInk);
  // At a width of 1 the pixels on the line have distance 0 and full coverage, while their
  // neighbours at distance 1 get none. Both end columns, 2 and 20, are included.
  EXPECT_TRUE(sheet.Shows([](int x, int y) { return y == 5 && x >= 2 && x <= 20 ? 255 : 128; }));
}

TEST(Shapes, WildArgumentsStayInsideTheClipAndUnboundPrimitivesDrawNothing) {
  Sheet sheet;
  for (const float wild : {NAN, INFINITY, -INFINITY, 3e38f, -5e9f, 0.f, -1.f}) {
    for (const float other : {wild, 8.f}) {
      // Tries each wild value in either place, once beside an ordinary 8 and once beside itself.
      for (const auto& [a, b] : {std::pair(wild, other), std::pair(other, wild)}) {
        sheet.DrawLineAA(a, b, b, 3, a, kInk, {255, 9}, b);
        sheet.DrawRingAA(a, 0, 0, b, kInk);
        sheet.DrawRingAA(0, a, a, b, kInk, a);
        sheet.DrawSegmentedRingAA(0, 0, a, b, kInk, 1, {2, Grooved, a, a, a, a});
        sheet.DrawSoftDiscAA(0, 0, a, b, kInk, 1, a);
        sheet.DrawSoftSpot(0, a, b, a, kInk, 1, a);
        sheet.DrawRadialShade(a, 0, a, b, kInk, 1, true);
      }
    }
  }
  // Wipes out whatever was drawn inside the clip. Anything that got past the clip stays and fails
  // the check at the end of this test.
  sheet.FillRectAlpha(Sheet::kClip, kPaper);

  // Empties the table until the scope ends. The fill above comes earlier, while the primitives are
  // still bound.
  const ScopedValue unbound(IppFunctionTable, {});
  sheet.SetPixelMode(TDIBPixelMode::Add);  // in which the inside of a disc needs a primitive too
  for (const Shape& shape : kShapes) shape.Draw(sheet);
  EXPECT_TRUE(sheet.Shows([](int, int) { return 128; }));
}

TEST(Shapes, TheHighlightScalesAndDithersWhateverTheClip) {
  constexpr int kDither[] = {32, 36, 40, 44, 0, 4, 8, 12, 48, 52, 56, 60, 16, 20, 24, 28};
  const TRect area{-23, -24, 1000, 10};
  Sheet sheet;
  sheet.SetDitherOrigin(1, 2);
  sheet.FillEllipseHighlight(area, 100, -24, 128, 0.25f, TPixelColor{0xA0000000}, 0.5f);
  EXPECT_TRUE(sheet.Shows([&](int x, int y) -> double {
    // The area starts above and to the left of the clip and the formula holds there too; at the
    // right, only the bitmap's edge cuts it short.
    if (!RectContainsPoint(area, {x, y})) return 128;
    // A factor of 16384 keeps the paper's 128, which happens at a distance of 32 from the centre:
    // (288 - 32) * 64. Nearer pixels become lighter, up to 144 at the centre, and farther ones
    // darker. Rows count four times because of the 0.25.
    const int factor = std::nearbyint((160 + 128 - std::hypot(x - 100, (y + 24) * 4)) * 64);
    // The mask keeps the index within the 16 entries for coordinates left of or above the dither
    // origin as well.
    return (kDither[((x - 1) * 4 + (y - 2) * 7) & 15] + 128 * factor / 256) / 64;
  }));
}

// The share of a pixel that a frame of that thickness covers.
double RoundRectCoverage(const TRect& rect, int radius, Flags<RoundCorner> corners, int x, int y,
                         int thickness) {
  const int fromSide = std::min(x - rect.Left, rect.Right - 1 - x);
  const int fromEnd = std::min(y - rect.Top, rect.Bottom - 1 - y);
  if (fromSide < 0 || fromEnd < 0) return 0;
  // Picks the corner nearest to the pixel as a bit: 1 for top left, 2 for top right, 4 for bottom
  // left and 8 for bottom right.
  const auto corner =
      RoundCorner(1 << ((fromSide != x - rect.Left) + 2 * (fromEnd != y - rect.Top)));
  // Outside a rounded corner the edge is straight and a pixel is covered fully or not at all.
  if (fromSide >= radius || fromEnd >= radius || !corners.Has(corner))
    return std::min(fromSide, fromEnd) < thickness;
  const Spot spot{1.0 * radius - fromSide, 1.0 * radius - fromEnd};
  // Radius 6 and thickness 4 leave a hole of radius 3. From 1 downwards there is no hole in the
  // corner, and the formula for one would divide by zero or turn over.
  const int inner = radius + 1 - thickness;
  return spot.WithinBySquares(radius + 1) *
         (inner > 1 ? std::max(spot.BeyondBySquares(inner), 0.0) : 1);
}

TEST(Shapes, RoundRectanglesCoverEachPixelOnceSaveTheGradientsCentre) {
  const TRect rect{-10, -10, 21, 10};
  const Flags<RoundCorner> some{RoundCorner::TopRight, RoundCorner::BottomRight,
                                RoundCorner::BottomLeft};
  for (const int radius : {-1, 2, 6, 50}) {
    for (const Flags<RoundCorner> corners : {kAllCorners, some, kTopCorners}) {
      SCOPED_TRACE(testing::Message() << "radius " << radius << ", corners " << +corners.Bits());
      const auto halfInk = [&](int thickness) {
        return [=](int x, int y) {
          // 255 at an alpha of 128 out of 256. The radius is limited as the drawing must limit it:
          // -1 to 0, and 50 to half the height, 10.
          return 127.5 *
                 RoundRectCoverage(rect, std::clamp(radius, 0, 10), corners, x, y, thickness);
        };
      };
      Sheet filled(32, {}), gradient(32, {});
      filled.FillRoundRect(rect, radius, kInk, 128, corners);
      // A thickness of 99 exceeds the whole rectangle, so the frame formula describes a filled
      // one.
      EXPECT_TRUE(filled.Shows(halfInk(99), 1.5));
      // Filling must leave the clip as it found it.
      EXPECT_EQ(filled.GetClipRect(), Sheet::kClip);
      // The full-height column and the full-width band both cover the centre: 255 × (1 − ½²).
      gradient.FillRoundRectGradient(rect, radius, kInk, kInk, 128, corners);
      // With radius 0 this is the whole rectangle, so every pixel is covered twice; with radius 10
      // it has no height and none is.
      const TRect centre = rect.Inflated(-std::clamp(radius, 0, 10), -std::clamp(radius, 0, 10));
      EXPECT_TRUE(gradient.Shows(
          [&](int x, int y) {
            return RectContainsPoint(centre, {x, y}) ? 191.25 : halfInk(99)(x, y);
          },
          1.5));
      for (const int thickness : {1, 4}) {
        Sheet framed(32, {});
        framed.FrameRoundRect(rect, radius, thickness, kInk, 128, corners);
        EXPECT_TRUE(framed.Shows(halfInk(thickness), 1.5)) << "thickness " << thickness;
      }
    }
  }
}

TEST(Shapes, AFrameThickerThanItsRadiusFillsTheRowsBetweenTheCorners) {
  // 6 × 6, radius 2, thickness 5, square corners, counted in add mode. The rows from the top
  // (T + 2 to T + 5) and from the bottom (B − 5 to B − 2) run across the corner blocks and meet.
  TDIB bitmap(6, 6, 32, Storage::MemoryOnly);
  bitmap.FillRectAlpha(bitmap.GetBounds(), {});
  bitmap.SetPixelMode(TDIBPixelMode::Add);
  // Each covering adds 1 to blue, so a pixel's value counts how often it was drawn.
  bitmap.FrameRoundRect(bitmap.GetBounds(), 2, 5, TPixelColor{1}, kFullAlpha, {});
  // The two runs cover rows 2 to 4 and 1 to 3, which counts 1, 2, 2, 1 for rows 1 to 4. The two
  // rows at the top and the two at the bottom add one each.
  const int rows[] = {1, 2, 2, 2, 2, 1};
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 6; ++x) EXPECT_EQ(bitmap.GetPixel(x, y).Bits, rows[y]) << x << ", " << y;
  }
}

TEST(Shapes, ARoundRectanglesGradientRunsOnAcrossItsPieces) {
  const TRect rect{-10, -10, 20, 20};
  Sheet sheet(32, {});
  sheet.FillRoundRectGradient(rect, 5, TPixelColor{100}, TPixelColor{131}, kFullAlpha, {});
  EXPECT_TRUE(sheet.Shows(
      [&](int x, int y) {
        // The 31 levels spread over 30 rows, from about 101 at y = -10 to 130 at y = 19. A piece
        // that began its own gradient at 100 would miss this by more than 1.
        return RectContainsPoint(rect, {x, y}) ? 111 + y : 0;
      },
      1));
}

}  // namespace
}  // namespace tidewell
