#include "platform/primitives/renderer/paint.h"

#include <cstring>

#include <emmintrin.h>

namespace tidewell {
namespace {

// Blue, green, red and alpha, each 0..1.
using Channels = __m128;

constexpr int kBytesPerPixel = 4;

Channels AlphaOf(Channels color) { return _mm_shuffle_ps(color, color, _MM_SHUFFLE(3, 3, 3, 3)); }

Channels Unpack(std::uint32_t pixel) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i words = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(pixel)), zero);
  return _mm_cvtepi32_ps(_mm_unpacklo_epi16(words, zero)) * (1.0f / 255);
}

Channels Unpack(const TGradientEntry& entry) {
  constexpr std::int16_t kFull = 255 * kGradientUnit;
  const __m128i zero = _mm_setzero_si128();
  __m128i words = _mm_loadl_epi64(reinterpret_cast<const __m128i_u*>(entry.data()));
  words = _mm_min_epi16(_mm_max_epi16(words, zero), _mm_set1_epi16(kFull));
  words = _mm_shufflelo_epi16(words, _MM_SHUFFLE(3, 0, 1, 2));
  return _mm_cvtepi32_ps(_mm_unpacklo_epi16(words, zero)) * (1.0f / kFull);
}

Channels Load(const std::uint8_t* pixel) {
  std::uint32_t bits;
  std::memcpy(&bits, pixel, sizeof bits);
  return Unpack(bits);
}

void Store(std::uint8_t* pixel, Channels color) {
  const __m128i levels = _mm_cvtps_epi32(color * 255.0f);
  const __m128i words = _mm_packs_epi32(levels, levels);
  const int bits = _mm_cvtsi128_si32(_mm_packus_epi16(words, words));
  std::memcpy(pixel, &bits, sizeof bits);
}

// Premultiplied by its own alpha and by the coverage.
Channels Premultiply(Channels color, float coverage) {
  const Channels opaque = _mm_max_ps(color, _mm_set_ps(1, 0, 0, 0));
  return opaque * (AlphaOf(color) * coverage);
}

// Multiplies where `control` is dark and screens where it is light. Both are premultiplied; with
// the layers exchanged this is the overlay.
Channels HardLight(Channels control, Channels other) {
  const Channels controlAlpha = AlphaOf(control);
  const Channels otherAlpha = AlphaOf(other);
  const Channels dark = _mm_cmple_ps(control + control, controlAlpha);
  const Channels multiplied = 2.0f * control * other;
  const Channels screened =
      controlAlpha * otherAlpha - 2.0f * (controlAlpha - control) * (otherAlpha - other);
  const Channels overlap = _mm_or_ps(_mm_and_ps(dark, multiplied), _mm_andnot_ps(dark, screened));
  return overlap + control * (1.0f - otherAlpha) + other * (1.0f - controlAlpha);
}

Channels Blend(BlendMode mode, Channels color, float coverage, Channels below) {
  const Channels above = Premultiply(color, coverage);
  switch (mode) {
    case BlendMode::Screen: return above + below - above * below;
    case BlendMode::Overlay: return HardLight(below, above);
    case BlendMode::HardLight: return HardLight(above, below);
    case BlendMode::Replace: return below + (color - below) * coverage;
    default: return above + below * (1.0f - AlphaOf(above));
  }
}

// `colorAt(i)` is the paint at the run's pixel i, not premultiplied.
void PaintRun(std::uint8_t* pixel, std::span<const float> coverage, BlendMode mode, auto colorAt) {
  for (int i = 0; i < std::ssize(coverage); ++i, pixel += kBytesPerPixel) {
    if (coverage[i] == 0) continue;
    const Channels color = colorAt(i);
    const bool hides = mode == BlendMode::Normal && coverage[i] * color[3] >= 1;
    Store(pixel, hides ? color : Blend(mode, color, coverage[i], Load(pixel)));
  }
}

}  // namespace

SpanPainter::SpanPainter(const VectorPaint& paint, const Affine& transform, BlendMode mode)
    : paint_(paint), pixelToGradient_(transform.Inverse().Then(paint.ToGradient)), mode_(mode) {}

void SpanPainter::Paint(std::uint8_t* pixels, int x, int y, std::span<const float> coverage) const {
  if (paint_.Style == VectorPaint::Kind::Solid) {
    const Channels color = Unpack(ToPixel(paint_.Color).Bits);
    return PaintRun(pixels, coverage, mode_, [=](int) { return color; });
  }

  constexpr double kLastEntry = kGradientSize - 1;
  // Rounds to the nearest entry. The excess settles ties, which symmetrical shapes are full of, the
  // same way wherever the run starts.
  constexpr double kRounding = 0.500001;
  const double entriesPerUnit = kLastEntry / (1 - paint_.RampStart);
  const double entryAtZero = kRounding - paint_.RampStart * entriesPerUnit;
  const auto colorAt = [=, table = paint_.Table.data()](double position) {
    // In this order a gradient of no extent, whose positions are NaN, shows its last entry.
    const __m128d entry = _mm_set_sd(position * entriesPerUnit + entryAtZero);
    const __m128d inside = _mm_max_sd(_mm_min_sd(entry, _mm_set_sd(kLastEntry)), _mm_setzero_pd());
    return Unpack(table[_mm_cvttsd_si32(inside)]);
  };
  const Vec2 start = pixelToGradient_.Map({x + 0.5, y + 0.5});
  const Vec2 step = pixelToGradient_.XAxis;
  if (paint_.Style == VectorPaint::Kind::Linear) {
    PaintRun(pixels, coverage, mode_, [=](int i) { return colorAt(start.X + step.X * i); });
  } else {
    PaintRun(pixels, coverage, mode_, [=](int i) { return colorAt(Length(start + step * i)); });
  }
}

}  // namespace tidewell
