/*
 * Places the glyphs of a text in its rectangle. Typesetter lets the LineBreaker cut the text, sets
 * every line with the first baseline at 0, and gathers the glyphs and the box around them. Only
 * then is the height of the block known, so the vertical placement comes second and moves
 * everything at once. Moving the ink inside the rectangle comes last, as it depends on the final
 * position.
 */
#include "platform/fontcache/text_layout.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/fontcache/grid_fit.h"
#include "platform/fontcache/text_line.h"

namespace tidewell {
namespace {

// The shift that brings start..end inside low..high. Where it cannot fit, the start stays in view.
double ShiftInside(double start, double end, double low, double high) {
  // Text at 10..30 in 0..25 gets max(-10, -5) = -5 and ends at 25. Text at 5..45 gets max(-5, -20)
  // = -5 and starts at 0.
  return std::max(low - start, std::min(high - end, 0.0));
}

// Sets the lines with the first baseline at 0, and then moves the whole block into place.
class Typesetter {
 public:
  Typesetter(GlyphSet& glyphs, const TFontRenderRequest& request)
      : glyphs_(glyphs), request_(request), rect_(request.Rect), breaker_(glyphs, request) {}

  // Can run once, as it moves the layout out.
  TextLayout Run() {
    const FaceMetrics& metrics = glyphs_.Metrics();
    // With hinting the step is a whole number of pixels, so every line meets the grid in the same
    // way.
    const double lineStep = Snapped((metrics.Ascent + metrics.Descent) * request_.YSpacing);
    // A missing text counts as an empty one, which still gives one line, so the box has the height
    // of a line.
    const std::vector<TextLine> lines = breaker_.Lines(request_.Text ? request_.Text : L"");
    for (std::size_t i = 0; i < lines.size(); ++i) {
      lastBaseline_ = static_cast<double>(i) * lineStep;
      const TRectD box = SetLine(lines[i]);
      // The first box replaces the empty one, because a union with that would take in the origin.
      layout_.Box = i == 0 ? box : Union(layout_.Box, box);
    }
    Move({0, Snapped(FirstBaseline())});
    if (request_.Layout.Has(TextFlags::KeepInside)) MoveInside();
    return std::move(layout_);
  }

 private:
  double Snapped(double position) const {
    return glyphs_.IsHinted() ? NearestPixel(position) : position;
  }

  // The extra room between letters.
  double Spread(const TextLine& line, double width) const {
    if (!request_.Layout.Has(TextFlags::FillWidth) || line.size() < 2) return 0;
    // With 100 pixels of room, a width of 80 and 5 letters, each of the 4 gaps gets 5 pixels, or
    // MaxXSpacing if that is less. A line that is too wide is not squeezed.
    const double wanted = (rect_.Width() - width) / static_cast<double>(line.size() - 1);
    return std::max(0.0, std::min(wanted, double{request_.MaxXSpacing}));
  }

  // A centred caption starts on a whole pixel, so that it looks the same in any box.
  double LineStart(double width) const {
    const TTextFlags placement = request_.Layout & TextFlags::HorizontalMask;
    if (placement == TextFlags::Left) return rect_.Left;
    if (placement == TextFlags::Right) return rect_.Right - width;
    return rect_.Left + Snapped((rect_.Width() - width) / 2);
  }

  TRectD SetLine(const TextLine& line) {
    double width = breaker_.Width(line);
    const double spread = Spread(line, width);
    if (spread > 0) width += spread * static_cast<double>(line.size() - 1);
    const double start = LineStart(width);
    Vec2 pen{start, lastBaseline_};
    for (std::size_t i = 0; i < line.size(); ++i) {
      // The step covers the advance of the letter before, so the first letter stays at the start.
      if (i > 0) pen.X += breaker_.Step(line[i - 1], line[i]) + spread;
      const Glyph& glyph = glyphs_[line[i].Code];
      Add(glyph, pen);
      if (line[i].Underlined) Add(glyphs_.Underline(glyph), pen);
    }
    const FaceMetrics& metrics = glyphs_.Metrics();
    return {start, pen.Y - metrics.Ascent, start + width, pen.Y + metrics.Descent};
  }

  void Add(const Glyph& glyph, Vec2 pen) {
    // The layout keeps the address of the glyph, so the glyph set must outlive it and must not
    // move its glyphs when it adds others.
    if (!glyph.IsBlank()) layout_.Glyphs.push_back({&glyph, glyph.Place(pen)});
  }

  double FirstBaseline() const {
    const FaceMetrics& metrics = glyphs_.Metrics();
    const auto centering = [&](double top, double bottom) {
      // Gives the baseline that puts the middle of top..bottom in the middle of the rectangle. In
      // 0..40, a top of -8 and a bottom of 0 give 24, so the text covers 16..24.
      return (rect_.Top + rect_.Bottom - top - bottom) / 2;
    };
    switch (static_cast<TextFlags>((request_.Layout & TextFlags::VerticalMask).Bits())) {
      case TextFlags::Baseline: return rect_.Top;
      case TextFlags::Bottom: return rect_.Bottom - layout_.Box.Bottom;
      case TextFlags::CenterV:
        return centering(-(metrics.CapHeight + metrics.XHeight) / 2, lastBaseline_);
      case TextFlags::CenterUpper: return centering(-metrics.CapHeight, lastBaseline_);
      case TextFlags::CenterGlyph: {
        // A blank text has no ink, so its box is centred instead.
        const TRectD ink = layout_.Ink().value_or(layout_.Box);
        return centering(ink.Top, ink.Bottom);
      }
      default: return rect_.Top - layout_.Box.Top;
    }
  }

  // By whole pixels, which keeps hinted glyphs on the grid.
  void MoveInside() {
    const auto ink = layout_.Ink();
    if (!ink) return;
    const auto whole = [](double shift) {
      // Rounds away from zero: a shift of -5.2 becomes -6, where -5 would leave ink outside.
      return std::copysign(std::ceil(std::abs(shift)), shift);
    };
    Move({whole(ShiftInside(ink->Left, ink->Right, rect_.Left, rect_.Right)),
          whole(ShiftInside(ink->Top, ink->Bottom, rect_.Top, rect_.Bottom))});
  }

  void Move(Vec2 by) {
    for (PlacedGlyph& glyph : layout_.Glyphs) glyph.Origin = glyph.Shape->Place(glyph.Origin + by);
    layout_.Box = layout_.Box.Offset(by.X, by.Y);
  }

  GlyphSet& glyphs_;
  const TFontRenderRequest& request_;
  const TRectD rect_;
  const LineBreaker breaker_;
  TextLayout layout_;
  double lastBaseline_ = 0;
};

}  // namespace

std::optional<TRectD> TextLayout::Ink() const {
  std::optional<TRectD> ink;
  for (const auto& [shape, origin] : Glyphs) {
    const TRectD own = shape->Ink().Offset(origin.X, origin.Y);
    ink = ink ? Union(*ink, own) : own;
  }
  return ink;
}

TextLayout LayOutText(GlyphSet& glyphs, const TFontRenderRequest& request) {
  return Typesetter(glyphs, request).Run();
}

}  // namespace tidewell
