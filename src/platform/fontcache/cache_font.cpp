/*
 * Ties one list of faces and one set of parameters to the glyphs shaped from them. The parameters
 * are brought into range at construction, and the glyph set and the painter both work from that
 * result. Rendering lays the text out with the glyphs, paints it unless it is just being measured,
 * and then reports the rectangle that the flags ask for.
 */
#include "platform/fontcache/cache_font.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <tuple>
#include <utility>

namespace tidewell {
namespace {

float Within(float value, float low, float high) {
  // A NaN passes through std::clamp unchanged, because its comparisons are all false, so it is
  // caught first and becomes the lower limit.
  return std::isnan(value) ? low : std::clamp(value, low, high);
}

// The limits keep the image of a glyph to a size that can be allocated.
TQuickFontParams Tamed(TQuickFontParams params) {
  params.Height = Within(params.Height, 1, 1000);
  params.Aspect = Within(params.Aspect, 0.05f, 10);
  params.Weight = Within(params.Weight, -10, 10);
  params.WeightAspect = Within(params.WeightAspect, 0, 4);
  params.Italic = Within(params.Italic, -1.5f, 1.5f);
  params.Sharpness = Within(params.Sharpness, 0.1f, 20);
  return params;
}

auto LookOf(const TQuickFontParams& params) {
  return std::tuple(params.Height, params.Aspect, params.Weight, params.WeightAspect, params.Italic,
                    params.Sharpness, params.Filter, params.Hinting, params.Options);
}

}  // namespace

// The glyph set and the painter are built from the members, not the arguments: faces has been
// moved from by then, and params is still untamed. This relies on the order in which the members
// are declared.
CacheFont::CacheFont(FaceList faces, const TQuickFontParams& params)
    : faces_(std::move(faces)),
      params_(Tamed(params)),
      glyphs_(faces_, params_),
      painter_(params_) {}

bool CacheFont::Matches(const FaceList& faces, const TQuickFontParams& params) const {
  // The request is tamed as well, so that a height of 5000 finds the font that was made with 1000.
  return faces == faces_ && LookOf(Tamed(params)) == LookOf(params_);
}

void CacheFont::Render(TFontRenderRequest* request) try {
  const TextLayout layout = LayOutText(glyphs_, *request);
  const TTextFlags flags = request->Layout;
  if (!flags.Has(TextFlags::MeasureOnly)) painter_.Paint(layout, *request);
  // This comes last because it overwrites the rectangle of the request that layout and painting
  // are given.
  if (flags.HasAny(kTextWriteBack)) request->Rect = WrittenBack(layout, flags);
} catch (const std::exception&) {
  // Out of memory: the text stays undrawn.
}

TRectD CacheFont::WrittenBack(const TextLayout& layout, TTextFlags flags) const {
  const TRectD& box = layout.Box;
  if (!flags.Has(TextFlags::ReturnInk)) return box;
  const double baseline = box.Top + glyphs_.Metrics().Ascent;
  const auto outlines = layout.Ink();
  // Text without ink yields an empty rectangle at the left end of the first baseline: with a top
  // of 10 and an ascent of 12 it lies at 22.
  const TRectD ink =
      outlines ? painter_.Reach(*outlines) : TRectD{box.Left, baseline, box.Left, baseline};
  return flags.Has(TextFlags::ReturnLayout) ? Union(box, ink) : ink;
}

void CacheFont::GetMetrics(TFontMetricsRecord* metrics) {
  const FaceMetrics& face = glyphs_.Metrics();
  *metrics = {.Height = params_.Height,
              .Ascent = static_cast<float>(face.Ascent),
              .Descent = static_cast<float>(face.Descent),
              .BodyHeight = static_cast<float>(face.XHeight),
              .CapHeight = static_cast<float>(face.CapHeight),
              .LineHeight = static_cast<float>(face.Ascent + face.Descent)};
  if (params_.Options.Has(FontFlags::Glyphs)) metrics->BodyHeight = params_.Height / 2;
}

}  // namespace tidewell
