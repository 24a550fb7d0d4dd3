// What must hold for every drawing operation: it stays inside the clip and the image, needs nothing
// that may be missing, and leaves nothing behind.

#include <algorithm>
#include <cmath>
#include <random>
#include <set>

#include "bitmap_testing.h"
#include "core/base/scope_guard.h"
#include "core/ipp/ipp_table.h"
#include "graphics/dib/dib_scopes.h"
#include "graphics/dib/scratch_pool.h"
#include "graphics/fonts/quick_font.h"
#include "support/gdi_objects.h"

namespace tidewell {
namespace {

// The alpha is neither 0 nor 0xFF, so an operation that changes only the alpha still shows up as a
// change in a 32-bit bitmap.
constexpr std::uint32_t kBackground = 0x60507080;
constexpr TPixelColor kInk{0xF0E0D0C0};
constexpr TPoint kOrigin{13, 7};
// In coordinates of the moved origin. On the 40 by 24 bitmap of CountChanges it covers columns 10
// to 26 and rows 5 to 15, which leaves pixels on all four sides where a stray write is seen.
constexpr TRect kClip{-3, -2, 14, 9};
constexpr TRect kEverywhere{-300, -300, 300, 300};
constexpr int kDepths[] = {1, 4, 8, 16, 24, 32};

// Name is the source text of the call, shown when a check fails. Draw is a plain function pointer,
// so an entry can use only its two arguments and constants.
struct Operation {
  const char* Name;
  void (*Draw)(TDIB& dest, TDIBmp& source);
};

// Each reaches across the clip's edges, and the blits also beyond their source.
// clang-format off
#define OPERATION(...) Operation{#__VA_ARGS__, [](TDIB& dest, [[maybe_unused]] TDIBmp& source) { __VA_ARGS__; }}
// An entry must change at least one pixel inside kClip on a 32-bit bitmap. Blits at -305 with a
// source from -300 put source pixel 0 at -5, so a 32 by 20 source spans -5 to 27 across and -5 to
// 15 down, past the clip on each side.
const Operation kClipping[] = {
    OPERATION(for (int i = -40; i < 40; ++i) dest.PlotPixelClipped(i, i / 2, kInk)),
    OPERATION(dest.FillRectAlpha(kEverywhere, kInk)),
    OPERATION(dest.FillRectAlpha(kEverywhere, kInk, 100)),
    OPERATION(dest.FillRectAlpha({13, -300, 300, 300}, kInk)),
    OPERATION(dest.FillRectF({-3.5f, -2.5f, 14.5f, 9.5f}, kInk, 256, CoverageCurve::Heavy)),
    OPERATION(dest.FillRectF({-2.5f, -300, 13.5f, 8.5f}, kInk, 200, CoverageCurve::Linear)),
    OPERATION(dest.FrameRect({-6, -5, 17, 12}, kInk, 200, 5)),
    OPERATION(dest.FrameRect3D({-3, -300, 300, 9}, kInk, kInk, 256)),
    OPERATION(dest.FillFramedRect(kEverywhere, kInk, kInk, 256, 2)),
    OPERATION(dest.FillGradientRect(kEverywhere, kInk, kWhitePixel, 256)),
    OPERATION(dest.FillGradientRect(kEverywhere, kInk, kWhitePixel, 90)),
    OPERATION(dest.FillPatternRect(kEverywhere, kInk, kInk, kWhitePixel, FillPattern::Stripes)),
    OPERATION(dest.FillMargins({20, 9, 300, 300}, MarginFill::Color, kInk)),
    OPERATION(dest.SetAlphaOpaque(kEverywhere)),
    OPERATION(dest.MultiplyOpacity(kEverywhere, 0.5f)),
    OPERATION(source.CopyRectTo(dest, -305, -305, kEverywhere)),
    OPERATION(source.CopyBoundsTo(dest, -5, -5, {0, 0, 300, 300})),
    OPERATION(source.CopyBytesTo(dest, -305, -305, kEverywhere, 0)),
    OPERATION(source.BlendRectTo(dest, -305, -305, kEverywhere, 100)),
    OPERATION(source.DrawAlphaTo(dest, -305, -305, kEverywhere, 256)),
    OPERATION(source.DrawAlphaTo(dest, -305, -305, kEverywhere, 100)),
    OPERATION(source.DrawAlphaTo(dest, -305, -305, kEverywhere, -100)),
    OPERATION(source.AlphaComposeTo(source, -302, -299, dest, -305, -305, kEverywhere, Composition::Over, 99, 255)),
    OPERATION(source.DrawMode = dmAlphaBlend; source.DrawTo(dest, -305, -305, kEverywhere)),
    OPERATION(dest.DrawText(TQuickFont(), L"WMWMW", {-12, -12, 99, 99}, {}, kInk)),
    OPERATION(dest.DrawTextF(TQuickFont(), L"WMWMW", {-9.5, 0.5, 99, 99}, TextFlags::ClipToRect, kInk)),
    OPERATION(dest.DrawLineAA(-300, -200, 300, 200, 5, kInk)),
    OPERATION(dest.DrawRingAA(5, 3, 0, 300, kInk)),
    OPERATION(dest.DrawRingAA(5, 3, 3, 12, kInk)),
    OPERATION(dest.DrawLargeRingAA(5, 3, 7, 10, kInk)),
    OPERATION(dest.DrawSegmentedRingAA(5, 3, 2, 300, kInk, 1, {.Count = 4})),
    OPERATION(dest.DrawSoftDiscAA(5, 3, 2, 300, kInk, 1, 2)),
    OPERATION(dest.DrawSoftSpot(5, 3, 300, 1, kInk, 1, 2)),
    OPERATION(dest.DrawRadialShade(5, 3, 2, 16, kInk, 1, false)),
    OPERATION(dest.FillRoundRect({-5, -4, 16, 11}, 6, kInk, 256, kTopCorners)),
    OPERATION(dest.FillRoundRectGradient({-5, -4, 16, 11}, 6, kInk, kWhitePixel, 256, kTopCorners)),
    OPERATION(dest.FrameRoundRect({-5, -4, 16, 11}, 6, 4, kInk, 256, kTopCorners)),
    OPERATION(dest.GetRenderer().SetFillColor(ToRenderer(kInk)); dest.DrawRendererRing(5, 3, 200, 2)),
};

// These are held only to the bounds of the image, through DrawEverything, and must not be moved to
// the list above unless they respect the clip. Row 300 and the margin of 300 lie beyond the
// bitmaps used here.
const Operation kIgnoringTheClip[] = {
    OPERATION(dest.PremultiplyAlpha(kEverywhere)),
    OPERATION(dest.UnpremultiplyAlpha(kEverywhere)),
    OPERATION(dest.BoxBlur(kEverywhere, {5, 5}, {2, 2})),
    OPERATION(dest.FillMargins({2, 3, 4, 5}, MarginFill::RepeatEdge)),
    OPERATION(dest.FillMargins({2, 300, 4, 5}, MarginFill::RepeatEdge)),
    OPERATION(dest.IsRowEmpty(300); dest.IsColumnEmpty(0)),
    OPERATION(dest.FillEllipseHighlight(kEverywhere, 5, 3, 300, 1, kInk, 1)),
    OPERATION(source.CopyWithBorderTo(dest, 0, 0, kEverywhere, {1, 1, 1, 1}, true)),
    OPERATION(source.CopyWithBorderTo(dest, 0, 0, {0, 0, 4, 4}, {1, 1, 1, 300}, false)),
    OPERATION(source.ResizeTo(dest, kEverywhere, kEverywhere, {1, 1}, ResizeFlag::Lanczos)),
    OPERATION(source.ResizeTo(dest, kEverywhere, kEverywhere, {1, 1}, {ResizeFlag::Lanczos, ResizeFlag::RepeatedBorder})),
};
#undef OPERATION
// clang-format on

// The pixels that `operation` changed inside the clip and outside it.
std::pair<int, int> CountChanges(const Operation& operation, int destBits, int sourceBits,
                                 TDIBPixelMode mode) {
  const auto dest = PlainBitmap(40, 24, kBackground, destBits);
  const auto source = PlainBitmap(32, 20, kInk.Bits, 32);
  // The pixels are set at 32 bits first and then converted, as BitmapOf builds only 24- and 32-bit
  // bitmaps.
  source->SetBitCount(sourceBits);
  // Read back rather than taken from kBackground: a 24-bit bitmap has no alpha, and the comparison
  // below would count all its pixels as changed.
  const TPixelColor background = dest->GetPixel(0, 0);
  dest->OffsetOrigin(kOrigin.X, kOrigin.Y);
  dest->SetClip(kClip);
  dest->SetPixelMode(mode);
  operation.Draw(*dest, *source);
  // An operation that narrows the clip while it draws has to put it back.
  EXPECT_EQ(dest->GetClipRect(), kClip);

  std::pair<int, int> changes;
  const TRect all = dest->ImageRect();
  for (int y = all.Top; y < all.Bottom; ++y) {
    for (int x = all.Left; x < all.Right; ++x) {
      if (dest->GetPixel(x, y) == background) continue;
      ++(RectContainsPoint(kClip, {x, y}) ? changes.first : changes.second);
    }
  }
  return changes;
}

TEST(DibContainment, NothingDrawsOutsideTheClipUnderAMovedOrigin) {
  using enum TDIBPixelMode;
  for (const Operation& operation : kClipping) {
    SCOPED_TRACE(operation.Name);
    // Without this an operation that draws nothing would pass. It is asked only at 32 bits, since
    // SetAlphaOpaque, for one, has no alpha to change at 24.
    EXPECT_GT(CountChanges(operation, 32, 32, Normal).first, 0);
    for (const int destBits : {24, 32}) {
      for (const int sourceBits : {4, 24, 32}) {
        for (const TDIBPixelMode mode : {Normal, Add, Subtract}) {
          EXPECT_EQ(CountChanges(operation, destBits, sourceBits, mode).second, 0)
              << sourceBits << " on " << destBits << " bits, mode " << static_cast<int>(mode);
        }
      }
    }
  }
}

// One page of pixels between pages that fault when touched.
class FencedPixels {
 public:
  // The member initializer has already reserved the whole range, so Page() is valid here, and only
  // the middle page becomes accessible.
  FencedPixels() {
    VirtualAlloc(Page(), kPage, MEM_COMMIT, PAGE_READWRITE);
    std::fill_n(Page(), kPage, 0x70);
  }
  // MEM_RELEASE takes the base address of the reservation and a size of 0, and frees the committed
  // page along with the fences.
  ~FencedPixels() { VirtualFree(reserved_, 0, MEM_RELEASE); }

  // The rows fill the page exactly: 32 rows of 128 bytes, which is 1024 pixels across at 1 bit and
  // 32 at 32 bits. At 24 bits 42 pixels fit, with two bytes left over. Successive bitmaps reuse
  // the page without refilling it, and this object must outlive them.
  std::unique_ptr<TDIBmp> Wrap(int bitCount) {
    return std::make_unique<TDIBmp>(Page(), kStride * 8 / bitCount, kPage / kStride, kStride,
                                    bitCount);
  }

 private:
  static constexpr int kPage = 4096;
  // Wide enough for the overshoot that the operations could cause: 300 rows of 128 bytes are
  // 38,400 bytes, against 262,144 in the fence on either side.
  static constexpr int kFence = 64 * kPage;
  static constexpr int kStride = 128;

  std::uint8_t* Page() const { return static_cast<std::uint8_t*>(reserved_) + kFence; }

  void* reserved_ = VirtualAlloc(nullptr, 2 * kFence + kPage, MEM_RESERVE, PAGE_NOACCESS);
};

// Checks nothing itself. The callers see a failure as an access fault, or in what they count
// afterwards.
void DrawEverything(TDIB& dest, TDIBmp& source) {
  for (const Operation& operation : kClipping) operation.Draw(dest, source);
  for (const Operation& operation : kIgnoringTheClip) operation.Draw(dest, source);
}

TEST(DibContainment, NothingLeavesTheImagesAtAnyDepthEvenWithTooWideAClip) {
  FencedPixels destPixels;
  FencedPixels sourcePixels;
  for (const int destBits : kDepths) {
    for (const int sourceBits : kDepths) {
      const auto dest = destPixels.Wrap(destBits);
      const auto source = sourcePixels.Wrap(sourceBits);
      dest->OffsetOrigin(kOrigin.X, kOrigin.Y);
      // The clip now reaches far past the image, so an operation that trusts the clip alone would
      // run into the fence.
      dest->SetClip(kEverywhere);
      source->OffsetOrigin(3, 20);
      DrawEverything(*dest, *source);

      // A bitmap without pixels has to be accepted as destination and as source, even when its
      // clip claims an area.
      TDIBmp empty;
      empty.SetClip(kEverywhere);
      DrawEverything(empty, *source);
      DrawEverything(*dest, empty);
    }
  }
}

// What a division by an empty range or a zero size would hand to the shapes.
TEST(DibContainment, ShapesAndFadesTakeAnyNumbers) {
  // Besides NaN and the infinities, 3e38 overflows a float when doubled, -3e9 does not fit an int,
  // and 1e-30 becomes 0 when squared.
  constexpr float kNumbers[] = {NAN, INFINITY, -INFINITY, 3e38f, -3e9f, 1e-30f, 0, -1, 1, 7.5f, 20};
  // Left at its default seed, so that a run can be repeated.
  std::minstd_rand random;
  const auto any = [&] { return kNumbers[random() % std::size(kNumbers)]; };
  FencedPixels pixels;
  for (int round = 0; round < 2000; ++round) {
    const auto dest = pixels.Wrap(round % 2 ? 24 : 32);
    // The random value below 64 sets any mix of the six lowest flag bits.
    const RingSegments segments{3,    static_cast<SegmentFlag>(random() % 64), any(), any(), any(),
                                any()};
    dest->DrawLineAA(any(), any(), any(), any(), any(), kInk, {255, 100}, any());
    dest->DrawRingAA(any(), any(), any(), any(), kInk, any());
    dest->DrawSegmentedRingAA(any(), any(), any(), any(), kInk, any(), segments);
    dest->DrawSoftDiscAA(any(), any(), any(), any(), kInk, any(), any());
    dest->DrawSoftSpot(any(), any(), any(), any(), kInk, any(), any());
    dest->DrawRadialShade(any(), any(), any(), any(), kInk, any(), true);
    dest->FillEllipseHighlight(kEverywhere, any(), any(), any(), any(), kInk, any());
    dest->FillRectF({any(), any(), any(), any()}, kInk, 200, CoverageCurve::Heavy);
    dest->MultiplyOpacity(kEverywhere, any());
    dest->SetRendererGradientAlpha(PaintSlot::Fill, {}, any(), any(), any(),
                                   RampFlags::Exponential);
  }
}

TEST(DibContainment, NothingCrashesWithoutThePrimitives) {
  // Empties the table of IPP functions for the length of this test, so the drawing has to manage
  // without them.
  const ScopedValue unbound(IppFunctionTable, {});
  for (const int bitCount : {24, 32}) {
    const auto dest = PlainBitmap(40, 24, kBackground, bitCount);
    DrawEverything(*dest, *PlainBitmap(32, 20, kInk.Bits));
    dest->RescaleUniform(2);
    EXPECT_EQ(dest->GetWidth(), 80);
  }
}

TEST(DibContainment, RepeatedDrawingTakesNoNewBitmapsAndLeaksNoGdiObjects) {
  // Pairs a lent bitmap with its pixel memory, so a new object as well as reallocated pixels would
  // add an entry.
  std::set<std::pair<const TDIB*, const void*>> lent;
  const auto paint = [&] {
    TDIBmp glyphs(32, 20, 8, Storage::Section);
    const ScratchDIB window = GetScratchDIB(80, 60);
    // Taken while the first is still held, so the pool must lend two different bitmaps.
    const ScratchDIB layer = GetScratchDIB(20, 20);
    for (TDIB* bitmap : {window.get(), layer.get()}) {
      lent.emplace(bitmap, bitmap->GetBits());
      DrawEverything(*bitmap, glyphs);
      glyphs.Draw(bitmap->GetCanvas(), {0, 0, 9, 9});
    }
    glyphs.RescaleUniform(1.5);
    // Counted before the locals are destroyed, so the objects of the glyph bitmap and the scratch
    // bitmaps in use are included.
    return CountGdiObjects();
  };
  const int whilePainting = paint();
  // Taken after a first round, so that whatever is created once and kept, such as the pool's
  // bitmaps, does not count as a leak.
  const int before = CountGdiObjects();
  ASSERT_GT(whilePainting, before);  // so the count does see them
  for (int i = 0; i < 5; ++i) paint();
  EXPECT_EQ(CountGdiObjects(), before);
  // Six rounds added two entries each, and they all fell on the same two bitmaps.
  EXPECT_EQ(lent.size(), 2u);
}

}  // namespace
}  // namespace tidewell
