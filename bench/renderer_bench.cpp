/*
 * Times the vector renderer on a bitmap in memory: a knob built from gradient discs, a panel-sized
 * fill, and the creation of a renderer. Run attaches the pixels and fills both gradient tables
 * before anything is painted, and all the painting shares that one renderer and its current
 * settings.
 */
#include <cstdint>
#include <vector>

#include "bench.h"
#include "platform/primitives/renderer/path_renderer.h"

namespace tidewell {
namespace {

constexpr int kWidth = 580;
constexpr int kHeight = 280;

// The color climbs in equal steps from 0 while the alpha stays constant. Entries are 16 bits wide,
// so the largest multiple of kGradientUnit must fit into an int16_t.
void SetRamp(TVectorRenderer& renderer, PaintSlot slot, int alpha) {
  TGradientEntry* table = renderer.GradientTable(slot);
  for (int i = 0; i < kGradientSize; ++i) {
    const auto level = static_cast<std::int16_t>(i * kGradientUnit);
    table[i] = {level, level, level, static_cast<std::int16_t>(alpha * kGradientUnit)};
  }
}

// Ten gradient-filled discs and rings, from 44 pixels across down to 17.
void PaintKnob(TVectorRenderer& renderer) {
  constexpr double kCenter = 22;
  // Five rounds with radii 22, 19, 16, 13 and 10. Each one strokes and fills, which makes ten
  // paths. The ellipse lies 1.5 inside the radius to leave room for the edge band, so the last is
  // 17 across.
  for (int layer = 0; layer < 10; layer += 2) {
    const double radius = kCenter - 1.5 * layer;
    renderer.SetLinearGradient(0, kCenter - radius, 0, kCenter + radius, PaintSlot::Line);
    renderer.SetRadialGradient(kCenter, kCenter - radius, 2 * radius, PaintSlot::Fill);
    renderer.BeginPath();
    renderer.AddEllipse(kCenter, kCenter, radius - 1.5, radius - 1.5, Winding::Clockwise);
    renderer.SetEdgeBand(1.5, 1.5 + kSeamOverlap);
    renderer.Render(RenderMode::StrokeThenFill);
  }
}

void Run() {
  std::vector<std::uint32_t> pixels(kWidth * kHeight);
  // The renderer is not freed by itself: Release at the end does it, while the attached pixels
  // still exist.
  TVectorRenderer& renderer = *AggCreateInstance();
  renderer.Attach(pixels.data(), kWidth, kHeight, kWidth * sizeof pixels[0]);
  SetRamp(renderer, PaintSlot::Line, 200);
  SetRamp(renderer, PaintSlot::Fill, 255);
  const auto microseconds = [](auto work) { return bench::Time(work) * 1e6; };

  bench::Heading("Vector renderer");
  bench::ReportAtMost("a 44-pixel knob of ten paths", microseconds([&] { PaintKnob(renderer); }),
                      "us", 150);
  // Sets no paint of its own. The first timing uses the radial gradient that the knob left in the
  // fill slot, the second the plain color set in between, so the order of these measurements
  // matters.
  const auto fillPanel = [&] { renderer.FillRoundedRectangle(0, 0, kWidth, kHeight, 8); };
  bench::Report("a 580 x 280 radial gradient", microseconds(fillPanel), "us");
  renderer.SetFillColor(TRendererColor{0xFF404040});
  bench::Report("a 580 x 280 plain fill", microseconds(fillPanel), "us");
  bench::Report("creating and releasing a renderer",
                microseconds([] { AggCreateInstance()->Release(); }), "us");
  renderer.Release();
}

}  // namespace
}  // namespace tidewell

int main() { tidewell::Run(); }
