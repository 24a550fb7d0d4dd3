/*
 * Turns a string into the lines to be drawn, as letters with their underline marks. Lines first
 * splits the text at its line breaks, then wraps each paragraph if asked, and last puts an
 * ellipsis into each line that is still too wide. Wrapping and shortening both measure with Width,
 * which adds up the same Step that the layout uses to move its pen, so the two agree on what fits.
 */
#include "platform/fontcache/text_line.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace tidewell {
namespace {

constexpr Letter kEllipsis{U'\u2026'};

bool IsSpace(Letter letter) { return letter.Code == ' '; }

char32_t TakeCharacter(const wchar_t*& text) {
  // The numbers are unsigned, so a unit below `first` wraps round to a huge value and one
  // comparison covers both ends.
  const auto isSurrogate = [](char32_t unit, char32_t first) { return unit - first < 0x400; };
  const char32_t unit = *text++;
  // Looking at the next unit is allowed even at the end of the text, where it is the closing zero
  // and no surrogate.
  if (!isSurrogate(unit, 0xD800) || !isSurrogate(*text, 0xDC00)) return unit;
  // D83D DE00 becomes 10000 + (3D << 10) + 200 = 1F600, all in hexadecimal.
  return 0x10000 + ((unit - 0xD800) << 10) + (*text++ - 0xDC00);
}

std::vector<TextLine> Paragraphs(const wchar_t* text, bool hasPrefixes) {
  std::vector<TextLine> paragraphs(1);
  for (bool marked = false; *text;) {
    const char32_t code = TakeCharacter(text);
    // The mark lasts for one character. "&F" gives an underlined F, "&&" gives a plain &, and a
    // lone & at the end disappears.
    const bool underlined = std::exchange(marked, false);
    if (code == '&' && hasPrefixes && !underlined) {
      marked = true;
    } else if (code == '\r' || code == '\n') {
      if (code == '\r' && *text == '\n') ++text;
      paragraphs.emplace_back();
    } else {
      // Tabs and other control characters become spaces, so lines can break at them.
      paragraphs.back().push_back({std::max(code, U' '), underlined && code != '&'});
    }
  }
  return paragraphs;
}

// How many of the `kept` letters stand before the ellipsis.
std::size_t HeadLength(const TextLine& line, std::size_t kept, TTextFlags flags) {
  if (!flags.Has(TextFlags::PathEllipsis)) return flags.Has(TextFlags::StartEllipsis) ? 0 : kept;
  const auto separator = std::find_if(line.rbegin(), line.rend(), [](Letter letter) {
    return letter.Code == '\\' || letter.Code == '/';
  });
  // With 5 letters kept, 3 stand before the ellipsis and 2 after it.
  if (separator == line.rend()) return (kept + 1) / 2;
  // Counts the separator too. In C:\dir\a.txt this is 6, so with 9 letters kept the head is 3 and
  // the line becomes C:\…\a.txt.
  const std::size_t fileName = separator - line.rbegin() + 1;
  return kept - std::min(kept, fileName);
}

}  // namespace

std::vector<TextLine> LineBreaker::Lines(const wchar_t* text) const {
  std::vector<TextLine> lines = Paragraphs(text, !flags_.Has(TextFlags::NoPrefix));
  if (flags_.Has(TextFlags::WordWrap)) {
    for (const TextLine& paragraph : std::exchange(lines, {})) Wrap(paragraph, lines);
  }
  if (flags_.HasAny(TextFlags::EllipsisMask)) {
    for (TextLine& line : lines) {
      // A single letter stays, since an ellipsis alone would say less.
      if (line.size() > 1 && !Fits(Width(line))) line = Shortened(line);
    }
  }
  return lines;
}

double LineBreaker::Step(Letter letter, Letter next) const {
  return glyphs_[letter.Code].Advance() + glyphs_.Kerning(letter.Code, next.Code) + spacing_;
}

double LineBreaker::Width(std::span<const Letter> letters) const {
  if (letters.empty()) return 0;
  // The last letter adds its advance without spacing, so spacing stands between letters only.
  double width = glyphs_[letters.back().Code].Advance();
  for (std::size_t i = 1; i < letters.size(); ++i) width += Step(letters[i - 1], letters[i]);
  return width;
}

// A text fits the rectangle that it was measured to, whatever the last bits say.
bool LineBreaker::Fits(double width) const { return width <= room_ + 1e-6; }

// Breaks at spaces only: a word that is too long overhangs, or gets the ellipsis.
void LineBreaker::Wrap(std::span<const Letter> paragraph, std::vector<TextLine>& lines) const {
  const auto last = paragraph.end();
  const auto wordEnd = [&](auto from) {
    // Skips spaces first, so the next word is measured together with the gap before it.
    return std::find_if(std::find_if_not(from, last, IsSpace), last, IsSpace);
  };
  auto start = paragraph.begin();
  do {
    auto end = wordEnd(start);
    while (end != last && Fits(Width({start, wordEnd(end)}))) end = wordEnd(end);
    lines.emplace_back(start, end);
    // Spaces at a break belong to neither line. The test comes at the end of the loop, so that an
    // empty paragraph still gives a line.
    start = std::find_if_not(end, last, IsSpace);
  } while (start != last);
}

TextLine LineBreaker::Shortened(const TextLine& line) const {
  const auto keeping = [&](std::size_t kept) {
    const std::size_t head = HeadLength(line, kept, flags_);
    TextLine shortened(line.begin(), line.begin() + head);
    shortened.push_back(kEllipsis);
    shortened.insert(shortened.end(), line.end() - (kept - head), line.end());
    return shortened;
  };
  // Halves the range between a count taken to fit and one known not to. The whole line has just
  // failed, and 0 is not tested: if nothing fits, the ellipsis stands alone.
  std::size_t fitting = 0;
  for (std::size_t tooMany = line.size(); tooMany - fitting > 1;) {
    const std::size_t middle = (fitting + tooMany) / 2;
    (Fits(Width(keeping(middle))) ? fitting : tooMany) = middle;
  }
  return keeping(fitting);
}

}  // namespace tidewell
