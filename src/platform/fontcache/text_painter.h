#pragma once

#include <array>
#include <cstdint>

#include "platform/fontcache/coverage.h"
#include "platform/fontcache/text_layout.h"

namespace tidewell {

struct FilterStyle;

// Gathers the glyphs of a text into one coverage, filters that, and blends it into the pixels.
class TextPainter {
 public:
  explicit TextPainter(const TQuickFontParams& params);

  // What the filter makes of the outlines' box: blurs, shadows and glows reach beyond it.
  TRectD Reach(const TRectD& ink) const;

  void Paint(const TextLayout& layout, const TFontRenderRequest& request);

 private:
  int Margin() const;
  void MixInBlur();

  const FilterStyle& style_;
  int unit_;  // the pixels in one step of blur or offset: more than 1 in large text
  std::array<std::uint8_t, 256> tone_;
  Coverage text_;
  Coverage blurred_;
};

}  // namespace tidewell
