/*
 * Checks the colours the renderer writes, one pixel at a time: blend formulas, gradients and the
 * order of line and fill. Expected values are exact, so the gradients are placed to give whole
 * numbers at the centres of the pixels read. FillRamp supplies tables whose red tells which entry
 * was used.
 */
#include <algorithm>
#include <numbers>

#include <gtest/gtest.h>

#include "surface.h"

namespace tidewell {
namespace {

// Red counts the entries.
void FillRamp(TVectorRenderer& renderer, PaintSlot slot) {
  TGradientEntry* table = renderer.GradientTable(slot);
  for (int i = 0; i < kGradientSize; ++i) {
    // Green and blue lie outside the range of a channel: -5 must come out as 0 and 32767 as 255.
    table[i] = {static_cast<std::int16_t>(i * kGradientUnit), -5, 32767, 255 * kGradientUnit};
  }
}

TEST(Paint, BlendsByEachFormula) {
  const struct {
    BlendMode Mode;
    std::uint32_t Color;  // alpha, blue, green, red
    std::uint32_t Below;  // alpha, red, green, blue
    std::uint32_t Result;
  } cases[] = {
      {BlendMode::Normal, 0xFF102030, 0xFF999999, 0xFF302010},
      {BlendMode::Normal, 0x330000FF, 0x00000000, 0x33330000},
      {BlendMode::Normal, 0x330000FF, 0xFF0000FF, 0xFF3300CC},
      {BlendMode::Screen, 0xFFFF3300, 0xFF666666, 0xFF6685FF},
      {BlendMode::Overlay, 0xFF333333, 0xFF66CC00, 0xFF29AD00},
      {BlendMode::HardLight, 0xFF00CC66, 0xFF333333, 0xFF29AD00},
      {BlendMode::Overlay, 0x330000FF, 0x00000000, 0x33330000},
      {BlendMode::Replace, 0x80102030, 0xFF999999, 0x80302010},
  };
  // Overlay by hand: 0x33 on 0x66 is 2 × 0.2 × 0.4, or 0x29, and on 0xCC it is 1 - 2 × 0.8 × 0.2,
  // or 0xAD. Replace stores its channels as given, while Normal multiplies them by alpha: 0xFF at
  // 0x33 becomes 0x33.
  for (const auto& [mode, color, below, result] : cases) {
    Surface surface;
    surface.At(0, 0) = TPixelColor{below};
    surface->SetBlendMode(mode);
    surface->SetFillColor(TRendererColor{color});
    surface->FillRectangle(0, 0, 1, 1);
    EXPECT_EQ(surface.At(0, 0).Bits, result) << static_cast<int>(mode);
  }
}

TEST(Paint, LinearGradientTurnsWithThePathAndHoldsItsEnds) {
  Surface surface;
  // 51 pixels for 255 steps make 5 a pixel, and the half puts the start on a pixel centre. The
  // turn carries the gradient's x onto the surface's y, so row 10 reads 0 and row 61 reads 255.
  surface->SetLinearGradient(10.5, 0, 61.5, 0, PaintSlot::Fill);
  FillRamp(*surface, PaintSlot::Fill);
  surface->Rotate(std::numbers::pi / 2);
  surface->Translate(20, 0);
  surface->FillRectangle(0, 0, 100, 10);
  for (int y = 0; y < 100; ++y) {
    EXPECT_EQ(surface.At(15, y),
              TPixelColor::FromChannels(std::clamp(5 * (y - 10), 0, 255), 0, 255, 255));
  }
}

TEST(Paint, EllipticGradientHasAnAspectAndAFlatMiddle) {
  Surface surface;
  surface->SetEllipticGradient(100.5, 100.5, 40, 0.5, 2, PaintSlot::Fill);
  FillRamp(*surface, PaintSlot::Fill);
  surface->FillRectangle(0, 0, 200, 200);
  // Down the column the first 20 of 40 are flat, so 24 gives 4/20 of 255, or 51; along the row the
  // aspect of 2 makes 48 count as 24.
  EXPECT_EQ(surface.At(100, 119).Red(), 0);
  EXPECT_EQ(surface.At(100, 124).Red(), 51);
  EXPECT_EQ(surface.At(52, 100).Red(), 51);
  EXPECT_EQ(surface.At(0, 0).Red(), 255);
}

TEST(Paint, ModesChooseThePaintAndTheOrder) {
  const TPixelColor line{0xFFFF00FF};
  const TPixelColor fill{0xFF00FF00};
  const struct {
    RenderMode Mode;
    TPixelColor Outside, Overlap, Inside;
  } cases[] = {
      {RenderMode::Fill, {}, fill, fill},
      {RenderMode::Stroke, line, line, {}},
      {RenderMode::FillThenStroke, line, line, fill},
      {RenderMode::FillWithLinePaint, {}, line, line},
      {RenderMode::StrokeThenFill, line, fill, fill},
  };
  for (const auto& [mode, outside, overlap, inside] : cases) {
    Surface surface;
    // A gradient of no extent shows its last entry; a colour puts an end to a gradient.
    for (const PaintSlot slot : {PaintSlot::Line, PaintSlot::Fill}) {
      FillRamp(*surface, slot);
      surface->SetRadialGradient(0, 0, 0, slot);
    }
    surface->SetFillColor(ToRenderer(fill));
    // The line covers 17 to 23 from the centre, so the pixels read at about 21.5 and 18.5 lie on
    // either side of the outline.
    surface->SetLineWidth(6);
    surface->AddEllipse(50, 50, 20, 20, Winding::Clockwise);
    surface->Render(mode);
    EXPECT_EQ(surface.At(71, 50), outside) << static_cast<int>(mode);
    EXPECT_EQ(surface.At(68, 50), overlap) << static_cast<int>(mode);
    EXPECT_EQ(surface.At(50, 50), inside) << static_cast<int>(mode);
  }
}

}  // namespace
}  // namespace tidewell
