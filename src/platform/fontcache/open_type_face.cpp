/*
 * Checks an OpenType file and turns its glyphs into outlines measured in ems. ParseOpenType is the
 * way in: TableDirectory first compares the tables with the sizes and counts that the file states,
 * because stb_truetype reads the bytes without knowing where they end, and then OpenTypeFace takes
 * over the file and opens the parser on it. From there a character becomes a glyph index, the
 * index gives numbers in font units, and one scale turns these into ems. A file that fails either
 * step gives a null pointer.
 */
#include <algorithm>
#include <cstddef>
#include <span>
#include <utility>

#include "platform/fontcache/font_face.h"
#include "platform/primitives/renderer/vector_path.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#define STBTT_assert(condition) ((void)0)  // an odd font is no reason to stop the host
#include <stb/stb_truetype.h>

namespace tidewell {
namespace {

using Bytes = std::span<const std::uint8_t>;

// A big-endian number; what lies beyond the end reads as zeros.
std::size_t NumberAt(Bytes bytes, std::size_t offset, std::size_t width) {
  std::size_t value = 0;
  for (std::size_t i = offset; i < offset + width; ++i) {
    // Each byte pushes the earlier ones up by eight bits: 01 F4 becomes 1 * 256 + 244 = 500.
    value = value << 8 | (i < bytes.size() ? bytes[i] : 0);
  }
  return value;
}

// The view points into the file's bytes and must not outlive them. Past the end it is empty, which
// equals no four-letter tag.
std::string_view TagAt(Bytes bytes, std::size_t offset) {
  if (offset + 4 > bytes.size()) return {};
  return {reinterpret_cast<const char*>(&bytes[offset]), 4};
}

std::uint32_t ChecksumOf(Bytes table) {
  std::uint32_t sum = 0;
  // NumberAt fills a last piece of fewer than four bytes with zeros, as the format wants, and the
  // sum wraps at 32 bits.
  for (std::size_t at = 0; at < table.size(); at += 4) sum += NumberAt(table, at, 4);
  return sum;
}

// The parser checks no bounds, so this makes sure that the file is all there and as it was written:
// every table lies inside it, those that locate glyphs are as long as their counts say, and those
// whose offsets the parser follows have their checksums. That finds accidents, not forgeries.
class TableDirectory {
 public:
  // A collection holds several faces, and the number at byte 12 says where the directory of the
  // first one starts. A plain font has its directory at 0.
  explicit TableDirectory(Bytes file)
      : file_(file),
        start_(TagAt(file, 0) == "ttcf" ? NumberAt(file, 12, 4) : 0),
        count_(NumberAt(file, start_ + 4, 2)) {}

  int Start() const { return static_cast<int>(start_); }

  bool IsWhole() const {
    // Record(count_) is where the directory ends. This test and the loop below must come first,
    // because Table cuts pieces out of the file with subspan, which is undefined for a range
    // outside it.
    if (Record(count_) > file_.size()) return false;
    for (std::size_t i = 0; i < count_; ++i) {
      if (Offset(i) + Size(i) > file_.size()) return false;
    }
    constexpr std::pair<std::string_view, std::size_t> kLeastSizes[] = {
        {"head", 54}, {"hhea", 36}, {"maxp", 6}, {"cmap", 4}};
    for (const auto& [tag, size] : kLeastSizes) {
      // A missing table comes back empty, so it fails here too.
      if (Table(tag).size() < size) return false;
    }
    // The scale is one divided by this number, so a 0 must not get through.
    const std::size_t unitsPerEm = NumberAt(Table("head"), 18, 2);
    return unitsPerEm >= 16 && HasWholeCharacterMaps() && HasAllAdvances() && HasAllGlyphs() &&
           HasAllKerningPairs() && HasRightChecksums();
  }

 private:
  std::size_t Record(std::size_t index) const { return start_ + 12 + 16 * index; }
  std::size_t Checksum(std::size_t index) const { return NumberAt(file_, Record(index) + 4, 4); }
  // Counted from the start of the file even in a collection, so start_ is not added.
  std::size_t Offset(std::size_t index) const { return NumberAt(file_, Record(index) + 8, 4); }
  std::size_t Size(std::size_t index) const { return NumberAt(file_, Record(index) + 12, 4); }
  std::size_t GlyphCount() const { return NumberAt(Table("maxp"), 4, 2); }

  Bytes Table(std::string_view tag) const {
    for (std::size_t i = 0; i < count_; ++i) {
      if (TagAt(file_, Record(i)) == tag) return file_.subspan(Offset(i), Size(i));
    }
    return {};
  }

  bool HasRightChecksums() const {
    // A plain sum would not do for "head", whose checksum is taken with one of its own fields as
    // 0.
    constexpr std::string_view kFollowed[] = {"cmap", "loca", "glyf", "CFF ", "GPOS"};
    for (std::size_t i = 0; i < count_; ++i) {
      const bool followed = std::ranges::count(kFollowed, TagAt(file_, Record(i))) > 0;
      if (followed && ChecksumOf(file_.subspan(Offset(i), Size(i))) != Checksum(i)) return false;
    }
    return true;
  }

  bool HasWholeCharacterMaps() const {
    const Bytes maps = Table("cmap");
    const std::size_t count = NumberAt(maps, 2, 2);
    for (std::size_t i = 0; i < count; ++i) {
      // The records have 8 bytes each after a header of 4, and the last 4 bytes of a record hold
      // the place of its map.
      if (NumberAt(maps, 8 + 8 * i, 4) + 6 > maps.size()) return false;
    }
    return 4 + 8 * count <= maps.size();
  }

  bool HasAllAdvances() const {
    const std::size_t full = NumberAt(Table("hhea"), 34, 2);
    // The first `full` glyphs take 4 bytes each and the rest 2, since they share the last advance,
    // so there must be at least one full entry. With 3 full entries and 10 glyphs that is 2 * 3 +
    // 2 * 10 = 26 bytes, the same as 3 * 4 + 7 * 2.
    return full > 0 && Table("hmtx").size() >= 2 * full + 2 * std::max(full, GlyphCount());
  }

  // In the layout that the parser reads: version 0.
  bool HasAllKerningPairs() const {
    const Bytes pairs = Table("kern");
    // A font without this table reads as zeros here and passes as one without pairs.
    if (NumberAt(pairs, 0, 2) != 0 || NumberAt(pairs, 2, 2) == 0) return true;
    // The pairs start at byte 18 and take 6 bytes each, so 100 of them need 618 bytes.
    return pairs.size() >= 18 + 6 * NumberAt(pairs, 10, 2);
  }

  // A font with compact outlines has no separate table of their places.
  bool HasAllGlyphs() const {
    const Bytes glyphs = Table("glyf");
    if (glyphs.empty()) return !Table("CFF ").empty();
    const Bytes places = Table("loca");
    const bool wide = NumberAt(Table("head"), 50, 2) != 0;
    const std::size_t count = GlyphCount();
    // There is one more place than there are glyphs, because the last one marks where the last
    // glyph ends. The length of the table can wait until after the loop, as NumberAt reads zeros
    // past the end.
    for (std::size_t i = 0; i <= count; ++i) {
      // The narrow form stores half of each offset: 300 stands for byte 600.
      const std::size_t place = wide ? NumberAt(places, 4 * i, 4) : 2 * NumberAt(places, 2 * i, 2);
      if (place > glyphs.size()) return false;
    }
    return places.size() >= (count + 1) * (wide ? 4 : 2);
  }

  Bytes file_;
  std::size_t start_;
  std::size_t count_;
};

// Answers in ems with y growing downward, while the font counts in its own units with y growing
// upward.
class OpenTypeFace final : public FontFace {
 public:
  explicit OpenTypeFace(std::vector<std::uint8_t> file) : file_(std::move(file)) {}

  // Must succeed before any other method is called, since it sets both the parser's state and the
  // scale.
  bool Open(int start) {
    if (!stbtt_InitFont(&font_, file_.data(), start)) return false;
    // The parser consults one table only, and where a font has both, the newer one may be empty.
    if (font_.kern) font_.gpos = 0;
    // For an em of one pixel this is 1 / unitsPerEm. With 2048 units to the em, an advance of 1024
    // becomes 0.5.
    scale_ = stbtt_ScaleForMappingEmToPixels(&font_, 1);
    return true;
  }

  FaceMetrics Metrics() const override {
    int ascent = 0;
    int descent = 0;
    stbtt_GetFontVMetrics(&font_, &ascent, &descent, nullptr);
    // The font gives the descent as a negative number below the baseline; here it becomes a
    // positive length.
    return {ascent * scale_, -descent * scale_, HeightOf('x', 0.5), HeightOf('H', 0.7)};
  }

  bool HoldsPictures() const override { return false; }

  std::optional<GlyphShape> Glyph(char32_t character) const override {
    const int index = IndexOf(character);
    // Glyph 0 is the font's sign for a missing character, so it counts as not having one. A space
    // does have a glyph, and comes back with an advance and no contours.
    if (index == 0) return {};
    int advance = 0;
    stbtt_GetGlyphHMetrics(&font_, index, &advance, nullptr);
    FlatPath flat;
    PathOf(index).Flatten(kOutlineTolerance, flat);
    GlyphShape glyph{.Advance = advance * scale_};
    glyph.Shape.Add(flat);
    return glyph;
  }

  double Kerning(char32_t left, char32_t right) const override {
    return stbtt_GetGlyphKernAdvance(&font_, IndexOf(left), IndexOf(right)) * scale_;
  }

 private:
  int IndexOf(char32_t character) const {
    const int index = stbtt_FindGlyphIndex(&font_, static_cast<int>(character));
    // The character map may name a glyph beyond the count, and the tables were only checked up to
    // that count.
    return index > 0 && index < font_.numGlyphs ? index : 0;
  }

  double HeightOf(char32_t letter, double usual) const {
    const auto glyph = Glyph(letter);
    // Tops lie above the baseline and are therefore negative. A missing or empty letter leaves 0
    // and falls back to `usual`.
    const double height = glyph ? -glyph->Shape.Bounds().Top : 0;
    return height > 0 ? height : usual;
  }

  VectorPath PathOf(int index) const {
    stbtt_vertex* vertices = nullptr;
    const int count = stbtt_GetGlyphShape(&font_, index, &vertices);
    const auto free = [this](stbtt_vertex* shape) { stbtt_FreeShape(&font_, shape); };
    // The parser allocates the vertices, and this frees them even if building the path throws. A
    // glyph without an outline gives null and a count of 0, which the loop passes over.
    const std::unique_ptr<stbtt_vertex, decltype(free)> owner(vertices, free);

    const auto at = [this](int x, int y) { return Vec2{x * scale_, -y * scale_}; };
    VectorPath path;
    for (const stbtt_vertex& vertex : std::span(vertices, count)) {
      const Vec2 end = at(vertex.x, vertex.y);
      const Vec2 control = at(vertex.cx, vertex.cy);
      switch (vertex.type) {
        case STBTT_vmove: path.MoveTo(end); break;
        case STBTT_vline: path.LineTo(end); break;
        case STBTT_vcurve: path.QuadraticTo(control, end); break;
        case STBTT_vcubic: path.CubicTo(control, at(vertex.cx1, vertex.cy1), end); break;
      }
    }
    return path;
  }

  // font_ keeps a bare pointer to these bytes, so they must not be changed, resized or replaced
  // after Open.
  std::vector<std::uint8_t> file_;
  stbtt_fontinfo font_{};
  double scale_ = 0;  // ems in a unit of the font
};

}  // namespace

std::unique_ptr<FontFace> ParseOpenType(std::vector<std::uint8_t> file) {
  const TableDirectory directory(file);
  if (!directory.IsWhole()) return nullptr;
  // The directory looks into `file`, so its checks have to be done before the bytes move into the
  // face. Start() is still valid afterwards, as it returns a stored number.
  auto face = std::make_unique<OpenTypeFace>(std::move(file));
  if (!face->Open(directory.Start())) return nullptr;
  return face;
}

}  // namespace tidewell
