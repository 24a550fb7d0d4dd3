#pragma once

#include "abi/font_cache.h"
#include "platform/fontcache/glyph_set.h"
#include "platform/fontcache/text_painter.h"

namespace tidewell {

// A font object, shared by all who ask for the same face and parameters. The cache owns it, and
// keeps it for a while after the last release.
class CacheFont final : public TCacheFont {
 public:
  CacheFont(FaceList faces, const TQuickFontParams& params);

  // Whether it would look the same as a new font of these.
  bool Matches(const FaceList& faces, const TQuickFontParams& params) const;

  void Hold() { ++holders_; }
  bool IsHeld() const { return holders_ > 0; }

  void Release() override { --holders_; }
  void Render(TFontRenderRequest* request) override;
  void GetMetrics(TFontMetricsRecord* metrics) override;

 private:
  TRectD WrittenBack(const TextLayout& layout, TTextFlags flags) const;

  FaceList faces_;
  TQuickFontParams params_;
  GlyphSet glyphs_;
  TextPainter painter_;
  int holders_ = 0;
};

}  // namespace tidewell
