#pragma once

#include <span>
#include <vector>

#include "platform/fontcache/glyph_set.h"

namespace tidewell {

struct Letter {
  char32_t Code = 0;
  bool Underlined = false;
};

using TextLine = std::vector<Letter>;

// Cuts a text into the lines that are drawn: at its line breaks, and to the width if the flags ask
// for wrapping or an ellipsis.
class LineBreaker {
 public:
  LineBreaker(GlyphSet& glyphs, const TFontRenderRequest& request)
      : glyphs_(glyphs),
        flags_(request.Layout),
        spacing_(request.XSpacing),
        room_(request.Rect.Right - request.Rect.Left) {}

  // There is always at least one.
  std::vector<TextLine> Lines(const wchar_t* text) const;

  // From the origin of `letter` to that of `next`.
  double Step(Letter letter, Letter next) const;
  double Width(std::span<const Letter> letters) const;

 private:
  bool Fits(double width) const;
  void Wrap(std::span<const Letter> paragraph, std::vector<TextLine>& lines) const;
  TextLine Shortened(const TextLine& line) const;

  GlyphSet& glyphs_;
  TTextFlags flags_;
  double spacing_;
  double room_;
};

}  // namespace tidewell
