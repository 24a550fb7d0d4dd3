/*
 * Reads a font written as plain words, in which each glyph is built from fills, holes, strokes and
 * copies of earlier glyphs. QvFontParser goes through the text once, with one method for each
 * level from glyph to number, and fills a QvFontFace as it goes. No method reports an error: a
 * fault empties the remaining text, which ends every loop, and Parse then misses the closing "end"
 * and returns null. Lengths are divided by the em on reading, so the face holds ems.
 */
#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <numbers>
#include <utility>

#include "platform/fontcache/font_face.h"
#include "platform/primitives/renderer/stroker.h"
#include "platform/primitives/renderer/vector_path.h"

namespace tidewell {
namespace {

class QvFontFace final : public FontFace {
 public:
  // Pictures are centred a quarter of an em above the baseline, by every way of centring.
  FaceMetrics Metrics() const override { return {0.75, 0.25, 0.5, 0.5}; }
  bool HoldsPictures() const override { return true; }

  std::optional<GlyphShape> Glyph(char32_t character) const override {
    // No value means that the character is not here, while an empty shape means that it is known
    // to be blank.
    if (const auto found = Glyphs.find(character); found != Glyphs.end()) return found->second;
    return Complete ? std::optional(GlyphShape{}) : std::nullopt;
  }

  std::map<char32_t, GlyphShape> Glyphs;
  bool Complete = false;  // what it lacks is blank, rather than taken from another face
};

// Reads word by word. After the first fault every word is empty and every number 0.
class QvFontParser {
 public:
  explicit QvFontParser(std::string_view text) : text_(text) {}

  std::unique_ptr<FontFace> Parse() {
    Require(Accept("qvfont") && Accept("1") && Accept("em"));
    // Distance divides by this, so it is checked before the first glyph is read. After a fault it
    // is 0 and fails the check.
    unitsPerEm_ = Number();
    Require(unitsPerEm_ >= 1);
    face_->Complete = Accept("complete");
    while (Accept("glyph")) ReadGlyph();
    if (!Accept("end")) return nullptr;
    // Gives the face away, so a parser can be used once.
    return std::move(face_);
  }

 private:
  static constexpr std::string_view kSpace = " \t\r\n";
  static constexpr double kLargestEms = 4;
  // Tested after each part, because "use" can multiply the contours of a glyph with very few
  // words.
  static constexpr std::size_t kMostContours = 256;

  void Require(bool sound) {
    if (!sound) text_ = {};
  }

  // A search that finds nothing gives npos, which is cut down here to skip all that is left.
  void SkipTo(std::size_t position) { text_.remove_prefix(std::min(position, text_.size())); }

  // Leaves the word in place, so that several Accept calls can try it in turn. A # starts a
  // comment only at the beginning of a word.
  std::string_view Peek() {
    SkipTo(text_.find_first_not_of(kSpace));
    while (text_.starts_with('#')) {
      SkipTo(text_.find('\n'));
      SkipTo(text_.find_first_not_of(kSpace));
    }
    return text_.substr(0, text_.find_first_of(kSpace));
  }

  bool Accept(std::string_view word) {
    if (Peek() != word) return false;
    SkipTo(word.size());
    return true;
  }

  template <class Value>
  Value Read(auto... base) {
    const std::string_view word = Peek();
    SkipTo(word.size());
    Value value = 0;
    const auto result = std::from_chars(word.data(), word.data() + word.size(), value, base...);
    const bool sound = result.ec == std::errc() && result.ptr == word.data() + word.size();
    // The whole word has to be a number, so "12px" is a fault. So are "inf" and "nan", which
    // from_chars would take.
    Require(sound && std::isfinite(value));
    // A number that is the very last word also gives 0, which loses nothing, as "end" has to
    // follow.
    return text_.empty() ? 0 : value;
  }

  double Number() { return Read<double>(); }
  // In hexadecimal without a prefix: 41 is the letter A.
  char32_t Character() { return Read<std::uint32_t>(16); }
  // Braces evaluate from left to right, so X is read before Y. Arguments in a plain call would
  // have no fixed order.
  Vec2 Point() { return {Distance(), Distance()}; }

  double Distance() {
    const double ems = Number() / unitsPerEm_;
    Require(std::abs(ems) <= kLargestEms);
    return text_.empty() ? 0 : ems;
  }

  void ReadGlyph() {
    const char32_t character = Character();
    GlyphShape glyph{.Advance = Distance()};
    while (ReadPart(glyph.Shape)) Require(glyph.Shape.Contours.size() <= kMostContours);
    const TRectD bounds = glyph.Shape.Bounds();
    // Each number is within the limit, but strokes, turns and moves can still carry the shape
    // beyond it.
    Require(std::max({-bounds.Left, -bounds.Top, bounds.Right, bounds.Bottom}) <= kLargestEms);
    // Stored only when it is finished, so "use" finds glyphs further up in the text. A character
    // defined twice keeps the later shape.
    face_->Glyphs[character] = std::move(glyph);
  }

  bool ReadPart(Outline& shape) {
    if (Accept("fill")) {
      shape.Add(ReadPath());
    } else if (Accept("hole")) {
      shape.Add(ReadPath(), true);
    } else if (Accept("stroke")) {
      const double width = Distance();
      shape.Add(Stroker().Stroke(ReadPath(), width, kOutlineTolerance));
    } else if (Accept("use")) {
      ReadCopy(shape);
    } else {
      return false;
    }
    return true;
  }

  void ReadCopy(Outline& shape) {
    const auto source = face_->Glyphs.find(Character());
    if (source == face_->Glyphs.end()) return Require(false);
    // A copy, since the turn and the move must not reach the source glyph.
    Outline copy = source->second.Shape;
    // The turn is about the origin and comes before the move. In the text they must stand in that
    // order too.
    if (Accept("turn")) copy.Transform(Affine::Rotation(Number() * (std::numbers::pi / 180)));
    if (Accept("move")) copy.Transform(Affine::Translation(Point()));
    shape.Contours.insert(shape.Contours.end(), copy.Contours.begin(), copy.Contours.end());
  }

  FlatPath ReadPath() {
    VectorPath path;
    while (ReadPiece(path)) {
    }
    FlatPath flat;
    path.Flatten(kOutlineTolerance, flat);
    return flat;
  }

  bool ReadPiece(VectorPath& path) {
    if (Accept("M")) {
      path.MoveTo(Point());
    } else if (Accept("L")) {
      path.LineTo(Point());
    } else if (Accept("Q")) {
      // Read on its own line, because it has to come before the end point.
      const Vec2 control = Point();
      path.QuadraticTo(control, Point());
    } else if (Accept("Z")) {
      path.Close();
    } else if (Accept("circle")) {
      const Vec2 center = Point();
      const double radius = Distance();
      path.AddEllipse(center, {radius, radius}, Winding::Clockwise);
    } else if (Accept("box")) {
      const Vec2 corners[] = {Point(), Point()};
      path.AddRectangle(corners[0], corners[1], Accept("round") ? Distance() : 0);
    } else {
      return false;
    }
    return true;
  }

  std::string_view text_;
  double unitsPerEm_ = 1;
  std::unique_ptr<QvFontFace> face_ = std::make_unique<QvFontFace>();
};

}  // namespace

std::unique_ptr<FontFace> ParseQvFont(std::string_view file) { return QvFontParser(file).Parse(); }

}  // namespace tidewell
