/*
 * Pins the places of virtual operations in the renderer's table, then checks that drawing respects
 * the clip box whatever numbers it gets. Scribble makes a seeded stream of calls, so equal
 * arguments repeat the same drawing on another Surface. One test asks that nothing outside the box
 * changes, another that the box changes nothing inside it, and the last uses sizes that are huge
 * or not finite.
 */
#include <array>
#include <bit>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "core/base/rect.h"
#include "surface.h"

namespace tidewell {
namespace {

using Renderer = TVectorRenderer;
constexpr TRect kClip{37, 41, 90, 83};

// A pointer to a virtual operation holds one more than the operation's offset in the table.
std::size_t PositionOf(auto operation) {
  // The added one vanishes in the integer division: with 8-byte pointers, the second entry holds 8
  // + 1 = 9, and 9 / 8 gives 1. The cast needs a member pointer of two words, of which the second
  // is not used here.
  return std::bit_cast<std::array<std::size_t, 2>>(operation)[0] / sizeof(void*);
}

// A virtual operation added, removed or moved can shift others, and callers built against the old
// table would then call the wrong one. Positions and operations pair up by their order in each
// call.
TEST(RendererTable, KeepsItsPositions) {
  const auto expectAt = [](std::vector<std::size_t> positions, auto... operations) {
    EXPECT_EQ(std::vector{PositionOf(operations)...}, positions);
  };
  expectAt({0, 1, 15, 26, 28, 29, 31, 42, 44, 46}, &Renderer::Release, &Renderer::Attach,
           &Renderer::SetBlendMode, &Renderer::SetFillColor, &Renderer::ClearFillPaint,
           &Renderer::SetLineColor, &Renderer::ClearLinePaint, &Renderer::SetLineWidth,
           &Renderer::SetLineCap, &Renderer::SetLineJoin);
  expectAt({52, 55, 56, 58, 61, 63, 64, 67, 68}, &Renderer::ResetTransform, &Renderer::Rotate,
           &Renderer::Scale, &Renderer::Translate, &Renderer::StrokeLine, &Renderer::FillRectangle,
           &Renderer::FillRoundedRectangle, &Renderer::FillEllipse, &Renderer::StrokeArc);
  expectAt({82, 83, 85, 87, 91, 93, 97, 101, 102, 103}, &Renderer::BeginPath, &Renderer::MoveTo,
           &Renderer::LineTo, &Renderer::HorizontalLineTo, &Renderer::ArcTo, &Renderer::QuadraticTo,
           &Renderer::CubicTo, &Renderer::AddEllipse, &Renderer::ClosePath, &Renderer::Render);
  expectAt({120, 121, 122, 123, 124, 126, 127, 129}, &Renderer::GradientTable,
           &Renderer::SetLinearGradient, &Renderer::SetRadialGradient,
           &Renderer::SetEllipticGradient, &Renderer::SetClipBox, &Renderer::PathContains,
           &Renderer::SetCurveDetail, &Renderer::SetEdgeBand);
}

// Makes `count` calls at random. Every `oddsOfHostile`th number or so is an absurd one.
void Scribble(Renderer& r, unsigned seed, int count, unsigned oddsOfHostile) {
  using Limits = std::numeric_limits<double>;
  constexpr std::array kHostile{0.0,
                                -0.0,
                                1e-300,
                                1e-7,
                                64.0,
                                3e9,
                                -3e9,
                                1e18,
                                Limits::max(),
                                Limits::lowest(),
                                Limits::infinity(),
                                -Limits::infinity(),
                                Limits::quiet_NaN()};
  std::mt19937 random(seed);
  for (const PaintSlot slot : {PaintSlot::Line, PaintSlot::Fill}) {
    for (int i = 0; i < kGradientSize; ++i) {
      for (std::int16_t& value : r.GradientTable(slot)[i])
        value = static_cast<std::int16_t>(random());
    }
  }
  for (int i = 0; i < count; ++i) {
    std::array<double, 6> numbers;
    for (double& number : numbers) {
      // Ordinary numbers run from -20 to about 146.7, so shapes often cross the clip box. With
      // odds of ~0u an absurd one comes up for just two of the 2^32 values of random().
      number = random() % oddsOfHostile ? random() % 1000003 / 6000.0 - 20
                                        : kHostile[random() % kHostile.size()];
    }
    const auto [a, b, c, d, e, f] = numbers;
    const int choice = random() % 6;
    switch (random() % 20) {
      case 0: r.BeginPath(); break;
      case 1: r.MoveTo(a, b); break;
      case 2: r.LineTo(a, b); break;
      case 3: r.CubicTo(a, b, c, d, e, f); break;
      // A remainder and a quotient of the same choice let both sizes meet both windings; two
      // remainders by 2 would tie them together.
      case 4: r.ArcTo(a, b, c, ArcSize{choice % 2}, Winding{choice / 3}, d, e); break;
      case 5: r.AddEllipse(a, b, c, d, Winding{choice % 2}); break;
      case 6: r.ClosePath(); break;
      case 7: r.StrokeArc(a, b, c, d, e, f); break;
      case 8: r.FillRoundedRectangle(a, b, c, d, e); break;
      case 9: r.SetLineWidth(a / 8), r.SetLineCap(LineCap{choice % 3}); break;
      case 10: r.SetEdgeBand(a / 8, b / 8), r.SetLineJoin(Join{choice % 3}); break;
      case 11: r.SetLinearGradient(a, b, c, d, PaintSlot{choice % 2}); break;
      case 12: r.SetEllipticGradient(a, b, c, d / 200, e / 50, PaintSlot{choice % 2}); break;
      case 13: r.Scale(a / 60, b / 60), r.Rotate(c / 200), r.Translate(d / 4, e / 4); break;
      case 14: r.ResetTransform(), r.SetCurveDetail(a / 50); break;
      case 15: r.PathContains(50, 50), r.ResetTransform(); break;
      default: r.Render(RenderMode{choice}); break;
    }
  }
}

TEST(RendererClip, HoldsAgainstHostileNumbers) {
  Surface surface;
  surface->SetClipBox(kClip.Left, kClip.Top, kClip.Right, kClip.Bottom);
  Scribble(*surface, 1, 20000, 7);
  for (int y = 0; y < Surface::kSize; ++y) {
    for (int x = 0; x < Surface::kSize; ++x) {
      // This demands two things: outside the box no pixel has changed, and inside it each one has
      // been painted, so the calls must be numerous enough to fill the box.
      ASSERT_EQ(surface.At(x, y).Bits != 0, RectContainsPoint(kClip, {x, y})) << x << ", " << y;
    }
  }
}

// Otherwise a partial repaint would show its borders.
TEST(RendererClip, DoesNotChangeThePixelsInside) {
  for (unsigned seed = 0; seed < 30; ++seed) {
    Surface whole;
    Surface part;
    // These bounds are 4,000,000,000 apart, more than a 32-bit int holds, so a width taken from
    // them in that type would overflow; they must still act as the whole surface.
    whole->SetClipBox(-2'000'000'000, -5, 2'000'000'000, 1000);
    part->SetClipBox(kClip.Left, kClip.Top, kClip.Right, kClip.Bottom);
    Scribble(*whole, seed, 40, ~0u);
    Scribble(*part, seed, 40, ~0u);
    for (int y = kClip.Top; y < kClip.Bottom; ++y) {
      for (int x = kClip.Left; x < kClip.Right; ++x) {
        ASSERT_EQ(part.At(x, y), whole.At(x, y)) << seed << ": " << x << ", " << y;
      }
    }
  }
}

TEST(RendererClip, DrawsHugeShapesAndNothingThatIsNotFinite) {
  Surface surface;
  surface->FillRectangle(0, 0, 50, std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(surface.CoveredArea(), 0);
  surface->FillRectangle(-1e15, -1e15, 10, 1e15);
  // Equality can be asked for since the edge at x = 10 falls between pixels: 10 full columns of
  // 200.
  EXPECT_EQ(surface.CoveredArea(), 10 * Surface::kSize);
}

}  // namespace
}  // namespace tidewell
