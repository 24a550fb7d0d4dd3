/*
 * Checks the vector renderer that a bitmap hands out, and the round rectangle paths traced for
 * such a renderer. The drawing tests start from a bitmap of zeros, fill a white rectangle and
 * measure the area with ink, so origin, clip and transforms show up as plain coordinates. The
 * gradient test reads the renderer's color table directly. The path tests need no bitmap: they
 * trace into a renderer that writes its calls down as text, which is then compared whole.
 */
#include <algorithm>
#include <numbers>
#include <sstream>

#include <gtest/gtest.h>

#include "core/base/scope_guard.h"
#include "graphics/dib/dib_scopes.h"
#include "graphics/dib/renderer_factory.h"
#include "graphics/dib/round_rect_path.h"
#include "support/ipp_stand_in.h"

namespace tidewell {
namespace {

constexpr TRendererColor kWhite{0xFFFFFFFF};

struct Cleared : TDIB {
  explicit Cleared(int size, int bitCount = 32) : TDIB(size, size, bitCount, Storage::MemoryOnly) {
    // Zeros everywhere are what lets InkedRect tell drawn pixels from the others.
    FillRectAlpha(GetBounds(), {});
  }
};

// The smallest rectangle around the pixels that are not 0, in the image's own coordinates.
TRect InkedRect(const TDIB& bitmap) {
  const TRect all = bitmap.PixelBounds();
  // The rectangle starts inside out, so the first inked pixel sets all four sides. Without ink it
  // stays that way and is returned as the zero rectangle.
  TRect inked{all.Right, all.Bottom, all.Left, all.Top};
  for (int y = all.Top; y < all.Bottom; ++y) {
    for (int x = all.Left; x < all.Right; ++x) {
      // Alpha is ignored, so a pixel that is opaque black does not count as ink.
      if (bitmap.GetPixel(x, y).WithAlpha(0).Bits == 0) continue;
      inked = {std::min(inked.Left, x), std::min(inked.Top, y), std::max(inked.Right, x + 1),
               std::max(inked.Bottom, y + 1)};
    }
  }
  return RectIsEmpty(inked) ? TRect{} : inked.Offset(-all.Left, -all.Top);
}

void FillWhite(TDIB& bitmap, const TRect& rect) {
  bitmap.GetRenderer().SetFillColor(kWhite);
  bitmap.GetRenderer().FillRectangle(rect.Left, rect.Top, rect.Right, rect.Bottom);
}

TEST(BitmapRenderer, FollowsOriginClipAndPixels) {
  Cleared bitmap(40);
  {
    const ScopedOrigin origin(bitmap, {10, 5});
    const ScopedClip clip(bitmap, {0, 0, 20, 20});
    FillWhite(bitmap, {2, -50, 50, 50});
  }
  // The clip cuts the filled area to (2, 0, 20, 20), and the origin moves it by (10, 5).
  EXPECT_EQ(InkedRect(bitmap), (TRect{12, 5, 30, 25}));

  bitmap.Recreate(64, 64, 32);
  // The new pixels have to be cleared again, as only the constructor of Cleared does it. The fill
  // after this reaches 64, so the renderer has followed the bitmap to its new size.
  bitmap.FillRectAlpha(bitmap.GetBounds(), {});
  FillWhite(bitmap, {50, 51, 99, 99});
  EXPECT_EQ(InkedRect(bitmap), (TRect{50, 51, 64, 64}));
}

TEST(BitmapRenderer, TransformsAboutAPointOfTheMovedOrigin) {
  Cleared turned(40);
  turned.OffsetOrigin(5, 7);
  turned.GetRenderer();  // both transform a renderer that is already there
  // The last two arguments shift the result. Seen from the pivot (0, 20) the rectangle is (1, -18,
  // 4, -10); a quarter turn makes it (10, 1, 18, 4), and adding the pivot and the shift cancels
  // out.
  turned.RotateRendererAround(0, 20, std::numbers::pi_v<float> / 2, 0, -20);
  FillWhite(turned, {1, 2, 4, 10});
  EXPECT_EQ(InkedRect(turned), (TRect{10, 1, 18, 4}.Offset(5, 7)));

  Cleared scaled(40);
  scaled.OffsetOrigin(5, 7);
  scaled.GetRenderer();
  // Around (10, 10) the rectangle reaches 1 to each side, which becomes 2 across and 3 down, so
  // (8, 7, 12, 13). The shift of 1 moves it to the right.
  scaled.ScaleRendererAround(10, 10, 2, 3, 1, 0);
  FillWhite(scaled, {9, 9, 11, 11});
  EXPECT_EQ(InkedRect(scaled), (TRect{9, 7, 13, 13}.Offset(5, 7)));
}

TEST(BitmapRenderer, DrawsNothingWithoutTheLibraryOrOnOtherDepths) {
  Cleared shallow(16, 24);
  FillWhite(shallow, {0, 0, 16, 16});
  EXPECT_EQ(InkedRect(shallow), TRect{});

  UnbindVectorRenderer();
  // The guard binds the library again however the test ends, because the tests after this one need
  // it.
  const ScopeExit rebind(BindVectorRenderer);
  Cleared bitmap(16);
  bitmap.SetRendererGradient3(PaintSlot::Line, kWhite, kWhite, kWhite, 128);
  bitmap.SetRendererGradientShifted(PaintSlot::Fill, kWhite, 0, 0, 179, 1);
  bitmap.DrawRendererRing(8, 8, 5, 2);
  EXPECT_EQ(InkedRect(bitmap), TRect{});
}

TEST(BitmapRenderer, FillsGradientTables) {
  Cleared bitmap(1);
  // The pointer is fetched once and read after each call below, so the table must be refilled in
  // place.
  const TGradientEntry* table = bitmap.GetRenderer().GradientTable(PaintSlot::Fill);
  const auto entry = [](int red, int green, int blue, int alpha) {
    TGradientEntry levels{};
    std::ranges::transform(std::array{red, green, blue, alpha}, levels.begin(),
                           [](int level) { return level * kGradientUnit; });
    return levels;
  };
  // Red is in the lowest byte here, so the levels are red 0x10, green 0x20, blue 0x30 and alpha
  // 0x80.
  const TRendererColor color{0x80302010};

  bitmap.SetRendererGradient3(PaintSlot::Fill, {}, color, kWhite, 100);
  EXPECT_EQ(table[0], entry(0, 0, 0, 0));
  EXPECT_EQ(table[100], entry(0x10, 0x20, 0x30, 0x80));
  EXPECT_EQ(table[255], entry(255, 255, 255, 255));

  // The flat start goes through the primitives, and is the same without them.
  static int repeated = 0;
  const auto countedSet = [](std::int64_t value, std::int64_t* to, int count) {
    repeated = count;
    std::fill_n(to, count, value);
    return ippStsNoErr;
  };
  // The second function is a null pointer, which stands for a library without this primitive.
  for (const auto set : {+countedSet, decltype(+countedSet){}}) {
    const IppStandIn standIn(IppFunctionTable.ippsSet_64s, set);
    // Wiping the table first keeps the second pass from succeeding on what the first one left.
    bitmap.SetRendererGradient(PaintSlot::Fill, {}, {});
    bitmap.SetRendererGradientShifted(PaintSlot::Fill, color, 8, -32, 179, -1);
    EXPECT_EQ(table[0], entry(0x18, 0x28, 0x38, 0x80));
    EXPECT_EQ(table[178], table[0]);
    EXPECT_EQ(table[179], table[0]);
    // The end color is shifted by -32 without a lower limit: red 0x10 - 0x20 stays negative in the
    // table. Alpha is not shifted.
    EXPECT_EQ(table[255], entry(-0x10, 0, 0x10, 0x80));
  }
  EXPECT_EQ(repeated, 179);
}

// The path as text; curves with or without their control points.
struct PathRecorder : TVectorRenderer {
  // Ten digits are needed to see a deviation of 2^-18 near 4, which the default of six would print
  // as 4.
  explicit PathRecorder(bool controls = false) : Controls(controls) { Log.precision(10); }
  void MoveTo(double x, double y) override { Log << 'M' << x << ',' << y; }
  void LineTo(double x, double y) override { Log << 'L' << x << ',' << y; }
  void CubicTo(double x1, double y1, double x2, double y2, double x, double y) override {
    Log << 'C';
    if (Controls) Log << x1 << ',' << y1 << ' ' << x2 << ',' << y2 << ' ';
    Log << x << ',' << y;
  }
  void ClosePath() override { Log << 'Z'; }
  bool Controls;
  std::ostringstream Log;
};

TEST(RoundRectPath, SendsNoEmptyPieces) {
  using Recorder = PathRecorder;
  const auto trace = [](const TCornerShape& corner) {
    Recorder recorder;
    TraceRoundRect(recorder, {{0, 0, 30, 10}, {corner, corner, corner, corner}});
    return recorder.Log.str();
  };
  EXPECT_EQ(trace({}), "M0,0L30,0L30,10L0,10Z");
  // Two radii of 5 use up the height of 10, so no line stands between the curves on the left and
  // right sides.
  EXPECT_EQ(trace({5, 5, CornerKind::Round}), "M0,5C5,0L25,0C30,5C25,10L5,10C0,5Z");
  // A soft cut takes two curves that meet at (1, 1), halfway between the corner (0, 0) and the
  // middle (2, 2) of the straight cut.
  EXPECT_EQ(trace({4, 4, CornerKind::SoftCut, 0.5f}),
            "M0,4C1,1C4,0L26,0C29,1C30,4L30,6C29,9C26,10L4,10C1,9C0,6Z");
}

TEST(RoundRectPath, TheLastCornerEndsOnTheStartWithItsControlPointsMovedAlong) {
  // The bottom-left corner's vertical end, 12 - RadiusY, lies 2^-18 below the start point (0, 4):
  // it becomes 4, and with it the control points 4 + 4 x 0.5 and the midpoint (6 + 12) / 2.
  PathRecorder recorder(true);
  TRoundRectPathShape shape{{0, 0, 30, 12}};
  // Without a width this corner has no curve: the path starts at its lower end (0, 4) and goes
  // straight up.
  shape.Corners[kTopLeft] = {0, 4};
  shape.Corners[kBottomLeft] = {4, 8 - 1.0f / (1 << 18), CornerKind::ArrowOutH, 1};
  TraceRoundRect(recorder, shape);
  EXPECT_EQ(recorder.Log.str(), "M0,4L0,0L30,0L30,12L4,12C0,12 0,12 0,9C0,6 0,6 0,4Z");
}

}  // namespace
}  // namespace tidewell
