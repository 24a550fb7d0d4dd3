/*
 * Measures how much of each pixel the renderer covers, mostly by drawing opaque white on a
 * transparent Surface and comparing the summed alpha with an area known from geometry. The cases
 * of one table each get a new Surface, so no paint, band or transform passes from one to the next.
 * The other tests look mainly at single pixels, where a sum would hide an error: joins, seams, hit
 * tests and bands around random polygons.
 */
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "platform/primitives/renderer/flat_path.h"
#include "surface.h"

namespace tidewell {
namespace {

constexpr double kPi = std::numbers::pi;
using Renderer = TVectorRenderer;

// The path of a 60 × 40 box that lies off the pixel grid, and leaves the line paint alone.
void TraceBox(Renderer& r, double cornerRadius = 0) {
  // Without a fill paint the next call colours nothing but still leaves its outline as the current
  // path, which StrokeBand then renders.
  r.ClearFillPaint();
  r.FillRoundedRectangle(20.3, 30.6, 80.3, 70.6, cornerRadius);
}

// The band runs from `offset` outside the outline to `offset - width`. On the 60 × 40 box, 3 and 5
// reach 3 out and 2 in: 66 × 46 less 56 × 36. A negative width fills everything within the offset
// instead.
void StrokeBand(Renderer& r, Join join, double offset, double width) {
  r.SetLineJoin(join);
  r.SetEdgeBand(offset, width);
  r.Render(RenderMode::Stroke);
}

// The winding changes with the size to keep the centre of a radius of 30 at (100, 100): the small
// arc bounds a quarter of the disc, 225π, the large one three quarters, 675π. A radius of 1 cannot
// span the chord and grows to half of it, giving a half disc of 225π beside a triangle of 450.
void FillArc(Renderer& r, double radius, ArcSize size) {
  r.MoveTo(100, 100);
  r.HorizontalLineTo(130);
  r.ArcTo(radius, radius, 0, size,
          size == ArcSize::Small ? Winding::Clockwise : Winding::CounterClockwise, 100, 130);
  r.Render(RenderMode::Fill);
}

struct AreaCase {
  const char* Name;
  double Area;
  void (*Draw)(Renderer&);
};

const AreaCase kAreaCases[] = {
    {"rectangle", 150.5 * 170.25, [](Renderer& r) { r.FillRectangle(160.75, 5.5, 10.25, 175.75); }},
    {"rounded rectangle", 2400 - (4 - kPi) * 100,
     [](Renderer& r) { r.FillRoundedRectangle(10, 10, 70, 50, 10); }},
    {"ellipse", kPi * 90 * 40, [](Renderer& r) { r.FillEllipse(100.2, 99.7, 90, 40); }},
    {"ellipse across a corner", kPi * 100, [](Renderer& r) { r.FillEllipse(0, 200, 20, 20); }},
    {"parabola", 2.0 / 3 * 60 * 30,
     [](Renderer& r) {
       r.MoveTo(10, 10);
       r.QuadraticTo(40, 70, 70, 10);
       r.Render(RenderMode::Fill);
     }},
    {"cubic arch", 0.6 * 60 * 50,
     [](Renderer& r) {
       r.MoveTo(10, 10);
       r.CubicTo(10, 60, 70, 60, 70, 10);
       r.Render(RenderMode::Fill);
     }},
    {"small arc", kPi * 225, [](Renderer& r) { FillArc(r, 30, ArcSize::Small); }},
    {"large arc", kPi * 675, [](Renderer& r) { FillArc(r, 30, ArcSize::Large); }},
    {"arc of too small a radius", 450 + kPi * 225,
     [](Renderer& r) { FillArc(r, 1, ArcSize::Small); }},
    {"opposed circles leave a hole", kPi*(900 - 400),
     [](Renderer& r) {
       // Windings add up: inside the small circle 1 - 1 leaves nothing, while the like-wound pair
       // of the next case counts 2 there and stays filled.
       r.AddEllipse(50, 50, 30, 30, Winding::Clockwise);
       r.AddEllipse(50, 50, 20, 20, Winding::CounterClockwise);
       r.Render(RenderMode::FillWithLinePaint);
     }},
    {"like circles do not", kPi * 900,
     [](Renderer& r) {
       r.AddEllipse(50, 50, 30, 30, Winding::CounterClockwise);
       r.AddEllipse(50, 50, 20, 20, Winding::CounterClockwise);
       r.Render(RenderMode::Fill);
     }},
    {"transform set after the path", kPi * 6 * 100,
     [](Renderer& r) {
       r.AddEllipse(0, 0, 10, 10, Winding::Clockwise);
       r.Scale(2, 3);
       r.Rotate(1);
       // Each transform acts after the earlier ones, so the move comes last; made first, it would
       // be scaled and turned, and the shape would end up off the surface.
       r.Translate(100, 100);
       r.Render(RenderMode::Fill);
     }},
    {"round caps", 50 * 8 + kPi * 16,
     [](Renderer& r) {
       r.SetLineWidth(8);
       r.StrokeLine(20, 20, 50, 60);
     }},
    {"square caps", 58 * 8,
     [](Renderer& r) {
       r.SetLineWidth(8);
       r.SetLineCap(LineCap::Square);
       r.StrokeLine(20, 20, 50, 60);
     }},
    {"dot", kPi * 100,
     [](Renderer& r) {
       r.SetLineWidth(20);
       r.StrokeLine(20, 20, 20, 20);
     }},
    {"stroked arc", 2 * 40 * 6 + kPi * 9,
     [](Renderer& r) {
       r.SetLineWidth(6);
       r.StrokeArc(100, 100, 40, 40, 1, -2);
     }},
    {"line wider than its circle", kPi * 15 * 15,
     [](Renderer& r) {
       r.SetLineWidth(20);
       r.AddEllipse(50, 50, 5, 5, Winding::Clockwise);
       r.Render(RenderMode::Stroke);
     }},
    {"mitred band", 66 * 46 - 56 * 36,
     [](Renderer& r) { TraceBox(r), StrokeBand(r, Join::Miter, 3, 5); }},
    {"round band", 200 * 6 + kPi * 36,
     [](Renderer& r) { TraceBox(r), StrokeBand(r, Join::Round, 6, 6); }},
    {"band inside tight corners", 52 * 32 - 40 * 20,
     [](Renderer& r) { TraceBox(r, 3), StrokeBand(r, Join::Round, -4, 6); }},
    {"band deeper than the shape", 2400 - (4 - kPi) * 400,
     [](Renderer& r) { TraceBox(r, 20), StrokeBand(r, Join::Round, 0, 35); }},
    {"filled inside an edge", 56 * 36,
     [](Renderer& r) { TraceBox(r), StrokeBand(r, Join::Miter, -2, -1); }},
    {"band of a counter-clockwise path", kPi*(900 - 400),
     [](Renderer& r) {
       r.AddEllipse(50, 50, 22, 22, Winding::CounterClockwise);
       StrokeBand(r, Join::Round, 8, 10);
     }},
    {"a band serves one stroke", 200,
     [](Renderer& r) {
       // The first stroke has no paint and draws nothing, yet uses up the band; the second falls
       // back to the line width of one, so the outline of 200 gives an area of 200.
       TraceBox(r);
       r.ClearLinePaint();
       StrokeBand(r, Join::Miter, 9, 9);
       r.SetLineColor(TRendererColor{0xFFFFFFFF});
       r.Render(RenderMode::Stroke);
     }},
};

TEST(Coverage, AddsUpToKnownAreas) {
  for (const AreaCase& known : kAreaCases) {
    Surface surface;
    surface->SetCurveDetail(8);
    known.Draw(*surface);
    EXPECT_NEAR(surface.CoveredArea(), known.Area, 0.3 + known.Area * 1e-4) << known.Name;
  }
}

// Lines start one pixel wide, black, with round caps and joins.
TEST(Coverage, StartsWithThinBlackRoundLines) {
  // A Surface would set white paints and hide the defaults, so the renderer is attached by hand
  // and must be released at the end.
  std::vector<TPixelColor> pixels(Surface::kSize * Surface::kSize, TPixelColor{0xFFFFFFFF});
  TVectorRenderer* renderer = AggCreateInstance();
  renderer->Attach(pixels.data(), Surface::kSize, Surface::kSize, Surface::kSize * 4);
  renderer->SetCurveDetail(8);
  // On opaque white, the black paint takes away the share of each pixel that it covers.
  const auto darkened = [&] {
    double sum = 0;
    for (const TPixelColor pixel : pixels) sum += (255 - pixel.Red()) / 255.0;
    return sum;
  };

  renderer->StrokeLine(10, 150.5, 50, 150.5);
  const double thin = darkened();
  EXPECT_NEAR(thin, 40 + kPi / 4, 0.3);

  // Two sides of a square: its corner gets a quarter of a circle, each end half of one.
  renderer->SetLineWidth(10);
  renderer->BeginPath();
  renderer->MoveTo(20, 20);
  renderer->LineTo(60, 20);
  renderer->LineTo(60, 60);
  renderer->Render(RenderMode::Stroke);
  EXPECT_NEAR(darkened() - thin, 800 - 25 + 25 * kPi + 25 * kPi / 4, 0.3);
  EXPECT_EQ(pixels[20 * Surface::kSize + 40], TPixelColor{0xFF000000});
  renderer->Release();
}

TEST(Coverage, IsTheAreaOfEachPixel) {
  Surface surface;
  surface->MoveTo(0, 0);
  surface->LineTo(4, 1);
  surface->LineTo(0, 1);
  surface->Render(RenderMode::Fill);
  // The edge crosses column x at a mean depth of (x + 0.5) / 4, which leaves (7 - 2x) / 8 below
  // it: 7/8 in the first pixel, 1/8 in the fourth.
  for (int x = 0; x < 4; ++x) EXPECT_NEAR(surface.At(x, 0).Alpha(), 255 * (7 - 2 * x) / 8.0, 0.5);
  EXPECT_EQ(surface.At(4, 0).Bits, 0u);
  EXPECT_EQ(surface.At(0, 1).Bits, 0u);
}

TEST(Coverage, MitresAreCutOffAtTheirLimit) {
  // A corner of 20°, whose mitre is 5.8 line widths long and so reaches x = 123.
  const auto reachesTip = [](Join join) {
    Surface surface;
    surface->SetLineWidth(8);
    surface->SetLineJoin(join);
    surface->MoveTo(15, 35);
    surface->LineTo(100, 50);
    surface->LineTo(15, 65);
    surface->Render(RenderMode::Stroke);
    return surface.At(112, 50).Alpha() == 255;
  };
  EXPECT_TRUE(reachesTip(Join::Miter));
  EXPECT_FALSE(reachesTip(Join::LimitedMiter));
}

TEST(Coverage, AnOverlappingBandLeavesNoSeam) {
  Surface surface;
  surface->AddEllipse(50.3, 50.6, 30, 30, Winding::Clockwise);
  // The fill and the band each cover an edge pixel only in part; if they merely met, two halves
  // would build up to three quarters. The band therefore reaches kSeamOverlap inside the outline.
  surface->SetEdgeBand(3, 3 + kSeamOverlap);
  surface->Render(RenderMode::StrokeThenFill);
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 100; ++x) {
      if (std::hypot(x + 0.5 - 50.3, y + 0.5 - 50.6) > 32) continue;
      ASSERT_GE(surface.At(x, y).Alpha(), 249) << x << ", " << y;
    }
  }
}

// Negative inside the outline.
double DistanceTo(const FlatPath& shape, Vec2 point) {
  double nearest = Surface::kSize;
  // Starting from the last point brings in the side that closes the shape. Consecutive points must
  // differ, as the division is by the squared length of a side.
  for (Vec2 from = shape[0].Points.back(); const Vec2 to : shape[0].Points) {
    const Vec2 side = to - from;
    const double along = std::clamp(Dot(point - from, side) / Dot(side, side), 0.0, 1.0);
    nearest = std::min(nearest, Length(point - from - side * along));
    from = to;
  }
  return shape.Contains(point) ? -nearest : nearest;
}

TEST(Coverage, ABandKeepsItsDistancesFromAJaggedShapeHoweverDeep) {
  constexpr int kSize = 72;
  constexpr double kEdge = 0.8;  // pixels this near to an edge are covered in part
  std::minstd_rand random;
  const auto upTo = [&](double most) { return most * (random() % 1000) / 1000; };
  for (int corners = 4; corners < 40; ++corners) {
    Surface surface;
    FlatPath shape;
    for (int i = 0; i < corners; ++i) {
      // Angles only increase, by less than half a turn at a time, so the polygon does not cross
      // itself. Corners at most 30 out plus an offset below 4 stay within the 72 pixels.
      const Vec2 corner = Vec2{kSize / 2, kSize / 2} +
                          Vec2::AtAngle((i + upTo(0.6)) * 2 * kPi / corners) * (8 + upTo(22));
      shape.Add(corner);
      surface->LineTo(corner.X, corner.Y);
    }
    shape.EndContour(true);
    const double offset = upTo(4), depth = upTo(30);
    StrokeBand(*surface, Join::Round, offset, offset + depth);

    int wrong = 0;
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        const double distance = DistanceTo(shape, {x + 0.5, y + 0.5});
        // Positive outside the band, at either edge. With an offset of 3 and a depth of 10,
        // distances 5 and -12 both give 2, and -4 gives -6.
        const double beyondBand = std::max(distance - offset, -depth - distance);
        if (std::abs(beyondBand) < kEdge) continue;
        wrong += surface.At(x, y).Alpha() != (beyondBand < 0 ? 255 : 0);
      }
    }
    EXPECT_EQ(wrong, 0) << corners << " corners, " << offset << " out and " << depth << " in";
  }
}

TEST(Coverage, HitTestFollowsTheWinding) {
  Surface surface;
  // The tiny clip shows that hit tests ignore clipping. The left rim at x = 20 counts as inside,
  // the right one at 80 does not.
  surface->SetClipBox(0, 0, 1, 1);
  surface->AddEllipse(50, 50, 30, 30, Winding::Clockwise);
  surface->AddEllipse(50, 50, 10, 10, Winding::CounterClockwise);
  EXPECT_TRUE(surface->PathContains(20, 50));
  EXPECT_TRUE(surface->PathContains(79, 50));
  EXPECT_FALSE(surface->PathContains(80, 50));
  EXPECT_FALSE(surface->PathContains(25, 25));
  EXPECT_FALSE(surface->PathContains(50, 50));
}

}  // namespace
}  // namespace tidewell
