#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/fontcache/coverage.h"
#include "platform/fontcache/font_face.h"

namespace tidewell {

// A character at its final size and style, in pixels from its origin.
class Glyph {
 public:
  // Between pixels a glyph can start at this many places.
  static constexpr int kPhases = 4;

  Glyph(const Outline& outline, double advance, bool onWholePixels);

  double Advance() const { return advance_; }
  bool IsBlank() const { return path_.Count() == 0; }
  const TRectD& Ink() const { return ink_; }

  // The nearest place to `wanted` where it can be drawn.
  Vec2 Place(Vec2 wanted) const;
  // Adds the glyph at a place that Place gave.
  void Draw(Coverage& coverage, Vec2 origin) const;

 private:
  FlatPath path_;
  TRectD ink_;
  double advance_;
  bool onWholePixels_;
  mutable std::array<std::unique_ptr<Coverage>, kPhases * kPhases> images_;  // made on first use
};

// The face that was asked for, then those that stand in for the characters it lacks.
using FaceList = std::vector<std::shared_ptr<const FontFace>>;

// The glyphs of one font, each shaped on first use. With no face at all every character is a box.
class GlyphSet {
 public:
  GlyphSet(FaceList faces, const TQuickFontParams& params);

  const FaceMetrics& Metrics() const { return fitted_; }  // in pixels
  bool IsHinted() const { return params_.Hinting != QFH_None; }

  // References stay valid.
  const Glyph& operator[](char32_t character);
  double Kerning(char32_t left, char32_t right);

  // A line under the whole of `glyph`'s advance.
  const Glyph& Underline(const Glyph& glyph);

 private:
  Glyph Shape(char32_t character) const;
  Glyph Style(GlyphShape glyph, bool picture) const;
  void Hint(Outline& outline, bool picture) const;

  FaceList faces_;
  TQuickFontParams params_;
  Vec2 scale_;
  double weight_;       // in pixels
  FaceMetrics scaled_;  // before and
  FaceMetrics fitted_;  // after they are fitted to the grid
  std::unordered_map<char32_t, Glyph> glyphs_;
  std::unordered_map<const Glyph*, Glyph> underlines_;
  std::unordered_map<std::uint64_t, double> kerning_;
};

// The pixels that `rect` touches.
TRect EnclosingPixels(const TRectD& rect);

}  // namespace tidewell
