// The pixel kernels and the anti-aliased shapes, at the sizes of the editor and of its knobs.

#include <cstring>
#include <vector>

#include "bench.h"
#include "core/ipp/ipp_library.h"
#include "graphics/dib/dib.h"
#include "graphics/dib/pixel_kernels.h"

namespace tidewell {
namespace {

constexpr int kWidth = 580;
constexpr int kHeight = 280;
// Bytes per row: 2320, four per pixel and no padding.
constexpr int kStride = 4 * kWidth;
constexpr TPixelColor kInk{0xC0A08060};

// The reference for BlendPremulRows: source plus what its alpha lets through of the destination,
// for all four channels. With source and alpha at 100 and a destination of 200, it is 100 + (201 *
// 155 >> 8) = 221. Adding 1 before the shift keeps the destination exact at alpha 0. The noipa
// attribute stops the compiler from inlining the function or fitting it to these arguments.
[[gnu::noipa]] void BlendByFormula(const std::uint8_t* src, std::uint8_t* dst, int count) {
  for (int pixel = 0; pixel < count; ++pixel, src += 4, dst += 4) {
    const int showsThrough = 255 - src[3];
    for (int c = 0; c < 4; ++c) dst[c] = std::min(src[c] + ((dst[c] + 1) * showsThrough >> 8), 255);
  }
}

void Kernels(TDIB& bitmap) {
  bench::Heading("Pixel kernels, 580 x 280");
  // Every byte is 100, alpha included, which is a valid premultiplied color because no channel
  // exceeds the alpha.
  const std::vector<std::uint8_t> source(kStride * kHeight, 100);
  std::uint8_t* pixels = bitmap.GetBits();

  const double formula =
      bench::Time([&] { BlendByFormula(source.data(), pixels, kWidth * kHeight); });
  const double blend = bench::Time(
      [&] { BlendPremulRows(source.data(), pixels, kWidth, kHeight, kStride, kStride); });
  bench::Report("BlendPremulRows", blend * 1e6, "us");
  // Formula time over kernel time, so larger is better. The comparison with memset below is the
  // other way round, and there smaller is better.
  bench::ReportAtLeast("  against its scalar formula", formula / blend, "x speed", 3);

  // Writes the same 649,600 bytes as the row-by-row fill, in a single call.
  const double clear = bench::Time([&] { std::memset(pixels, 1, kStride * kHeight); });
  const double fill = bench::Time([&] {
    for (int y = 0; y < kHeight; ++y) Fill32(pixels + y * kStride, kInk, kWidth);
  });
  bench::Report("Fill32, row by row", fill * 1e6, "us");
  bench::ReportAtMost("  against memset", fill / clear, "x time", 1.5);
}

void Shapes(TDIB& bitmap) {
  bench::Heading("Anti-aliased shapes");
  const auto report = [](const char* what, auto draw) {
    bench::Report(what, bench::Time(draw) * 1e6, "us");
  };
  // With a radius of 22, the disc reaches from -0.5 to 43.5, which is 44 pixels.
  constexpr float kCenter = 21.5f;
  constexpr float kRadius = 22;
  const RingSegments metal{
      2, {SegmentFlag::Squared, SegmentFlag::FadeInward, SegmentFlag::Grooved}, 0, 1, 0.2f};

  report("disc, 44 pixels across", [&] { bitmap.DrawRingAA(kCenter, kCenter, 0, kRadius, kInk); });
  report("thin ring", [&] { bitmap.DrawRingAA(kCenter, kCenter, kRadius - 2, kRadius, kInk); });
  report("turned metal",
         [&] { bitmap.DrawSegmentedRingAA(kCenter, kCenter, 0, kRadius, kInk, 1, metal); });
  report("radial shade",
         [&] { bitmap.DrawRadialShade(kCenter, kCenter, 0, kRadius, kInk, 1, true); });
  report("pointer", [&] { bitmap.DrawLineAA(kCenter, kCenter, 35, 8, 1.5f, kInk); });
  report("round frame, 100 x 60", [&] {
    bitmap.FrameRoundRect({0, 0, 100, 60}, 5, 2, kInk, kFullAlpha);
  });
  report("light map, 580 x 280",
         [&] { bitmap.FillEllipseHighlight(bitmap.GetBounds(), 290, 0, 410, 1, kInk, 0.7f); });
}

}  // namespace
}  // namespace tidewell

int main() {
  using namespace tidewell;
  // StartUp is not called here, so these two steps are done directly, before the first kernel is
  // timed.
  LoadIppLibrary();
  SelectFill32();
  TDIB bitmap(kWidth, kHeight, 32, Storage::MemoryOnly);
  Kernels(bitmap);
  Shapes(bitmap);
}
