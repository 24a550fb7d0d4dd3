#pragma once

#include <optional>
#include <vector>

#include "platform/fontcache/glyph_set.h"

namespace tidewell {

struct PlacedGlyph {
  const Glyph* Shape;
  Vec2 Origin;
};

// A text placed in its rectangle. Measuring and drawing both start from this, so they agree.
struct TextLayout {
  std::vector<PlacedGlyph> Glyphs;  // without the blank ones
  TRectD Box;                       // around the advances and the lines

  // Around the outlines; none for a blank text.
  std::optional<TRectD> Ink() const;
};

TextLayout LayOutText(GlyphSet& glyphs, const TFontRenderRequest& request);

}  // namespace tidewell
