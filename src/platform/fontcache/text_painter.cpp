#include "platform/fontcache/text_painter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>

#include "core/base/color.h"
#include "core/base/rect.h"
#include "core/base/rounding.h"

namespace tidewell {

// The final coverage is a mix of the text and a blurred copy of it, in 256ths.
struct FilterStyle {
  double Gamma = 1;     // below 1 it gives thin strokes more body
  double Contrast = 1;  // pushes greys away from the middle
  int Blur = 0;         // steps
  int TextShare = 256;
  int BlurShare = 0;
  int Shadow = 0;  // the opacity of the blurred copy, drawn in black one step lower
};

namespace {

// In the order of TQFFilter.
constexpr FilterStyle kFilters[] = {
    {},
    {.Gamma = 0.9, .Contrast = 1.2},
    {.Gamma = 0.95, .Contrast = 1.6},
    {.Gamma = 0.9, .Blur = 1, .TextShare = 160, .BlurShare = 96},
    {.Gamma = 0.75},
    {.Blur = 2, .TextShare = 0, .BlurShare = 256},
    {.Gamma = 0.9, .Contrast = 1.2, .Blur = 1, .Shadow = 160},
    {.Gamma = 0.9, .Contrast = 1.2, .Blur = 1, .Shadow = 480},
    {.Gamma = 0.9, .Contrast = 1.2, .Blur = 4, .BlurShare = 224},
    {.Blur = 3, .TextShare = -512, .BlurShare = 480},
};

constexpr float kHeightPerUnit = 14;
constexpr int kLargestUnit = 4;

// Keeps 0 and 1 in place.
double ApplyTone(double share, double gamma, double contrast) {
  const double lifted = std::pow(share, gamma);
  const double ink = std::pow(lifted, contrast);
  return ink / (ink + std::pow(1 - lifted, contrast));
}

// Moves all four bytes of each pixel toward the colour, as the bitmap's own fills do.
void Blend(const Coverage& coverage, int drop, TPixelColor color, int opacity,
           const TFontRenderRequest& request) {
  const TRect area =
      Intersection(coverage.Area().Offset(0, drop), {0, 0, request.ClipWidth, request.ClipHeight});
  for (int y = area.Top; y < area.Bottom; ++y) {
    auto* row = static_cast<std::byte*>(request.Pixels) + std::ptrdiff_t{y} * request.Stride;
    TPixelColor* pixels = reinterpret_cast<TPixelColor*>(row) + area.Left;
    const std::uint8_t* levels = coverage.At(area.Left, y - drop);
    for (int i = 0; i < area.Width(); ++i) {
      if (levels[i] == 0) continue;
      const int weight = std::min(levels[i] * opacity / 255, 256);
      pixels[i] = BlendColors(color, pixels[i], weight, weight);
    }
  }
}

}  // namespace

TextPainter::TextPainter(const TQuickFontParams& params)
    : style_(kFilters[params.Filter < std::size(kFilters) ? params.Filter : QFF_Default]),
      unit_(std::clamp(Round(params.Height / kHeightPerUnit), 1, kLargestUnit)) {
  // Heavy letters need no extra body: it would only clog the gaps between their strokes.
  const double gamma = std::lerp(style_.Gamma, 1.0, 2.5 * std::clamp(params.Weight, 0.f, 0.7f));
  for (std::size_t level = 0; level < tone_.size(); ++level) {
    const double share = ApplyTone(level / 255.0, gamma, style_.Contrast * params.Sharpness);
    tone_[level] = static_cast<std::uint8_t>(Round(share * 255));
  }
}

int TextPainter::Margin() const { return (style_.Blur + (style_.Shadow > 0)) * unit_; }

TRectD TextPainter::Reach(const TRectD& ink) const {
  const int margin = Margin();
  return {ink.Left - margin, ink.Top - margin, ink.Right + margin, ink.Bottom + margin};
}

void TextPainter::Paint(const TextLayout& layout, const TFontRenderRequest& request) {
  const auto ink = layout.Ink();
  if (!ink || !request.Pixels || request.Opacity <= 0) return;
  // Ink just outside the clip still blurs into it.
  const TRect clip =
      TRect{0, 0, request.ClipWidth, request.ClipHeight}.Inflated(Margin(), Margin());
  const auto inClip = [&](const TRectD& box) {
    return box.Right > clip.Left && box.Left < clip.Right && box.Bottom > clip.Top &&
           box.Top < clip.Bottom;
  };
  const TRect area = Intersection(EnclosingPixels(Reach(*ink)), clip);
  if (RectIsEmpty(area)) return;

  text_.Reset(area);
  for (const auto& [shape, origin] : layout.Glyphs) {
    if (inClip(shape->Ink().Offset(origin.X, origin.Y))) shape->Draw(text_, origin);
  }
  for (std::uint8_t& level : text_.Levels) level = tone_[level];
  constexpr int kMostOpacity = 1024;
  const int opacity = std::min(int{request.Opacity}, kMostOpacity);
  if (style_.Blur > 0) MixInBlur();
  if (style_.Shadow > 0) {
    Blend(blurred_, unit_, SolidPixel(clBlack), style_.Shadow * opacity / 256, request);
  }
  Blend(text_, 0, request.Color, opacity, request);
}

void TextPainter::MixInBlur() {
  blurred_ = text_;
  blurred_.Blur(style_.Blur * unit_);
  for (std::size_t i = 0; i < text_.Levels.size(); ++i) {
    const int mix = text_.Levels[i] * style_.TextShare + blurred_.Levels[i] * style_.BlurShare;
    text_.Levels[i] = static_cast<std::uint8_t>(std::clamp(mix / 256, 0, 255));
  }
}

}  // namespace tidewell
