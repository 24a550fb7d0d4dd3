#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/fontcache/outline.h"

namespace tidewell {

// How far a flattened outline may stray from its curves, in ems.
inline constexpr double kOutlineTolerance = 0.0004;

// Distances from the baseline.
struct FaceMetrics {
  double Ascent = 0;
  double Descent = 0;
  double XHeight = 0;
  double CapHeight = 0;
};

struct GlyphShape {
  Outline Shape;
  double Advance = 0;
};

// The contents of one font file. Every length is in ems.
class FontFace {
 public:
  virtual ~FontFace() = default;

  virtual FaceMetrics Metrics() const = 0;
  // Its glyphs are pictures drawn for the pixel grid rather than letters.
  virtual bool HoldsPictures() const = 0;
  // None for a character that the face lacks.
  virtual std::optional<GlyphShape> Glyph(char32_t character) const = 0;
  virtual double Kerning(char32_t /*left*/, char32_t /*right*/) const { return 0; }
};

// Each answers nil unless the file is of its kind and whole.

// A TrueType or OpenType font, or the first font of a collection.
std::unique_ptr<FontFace> ParseOpenType(std::vector<std::uint8_t> file);
// One of our glyph fonts; assets/README.md describes the format.
std::unique_ptr<FontFace> ParseQvFont(std::string_view file);

}  // namespace tidewell
