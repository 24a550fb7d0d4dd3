#include "windows/menus/menu_painter.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/base/color.h"
#include "graphics/dib/dib_scopes.h"
#include "graphics/env/gui_settings.h"

namespace tidewell {
namespace {

constexpr wchar_t kFirstGlyph = L'`';  // the arrow; the others follow it in order

// In 256ths.
constexpr int kIconOpacity = 226;
constexpr int kShortcutOpacity = 188;
constexpr int kEmptyMarkOpacity = 72;
constexpr int kUncheckedCharacterOpacity = 112;
constexpr int kLeastHighlight = 176;  // while the highlight fades in

constexpr TTextFlags kCentered{TextFlags::CenterH, TextFlags::CenterV, TextFlags::NoPrefix};

TRectD SpanOf(const TRect& row, double left, double right) {
  return {left, static_cast<double>(row.Top), right, static_cast<double>(row.Bottom)};
}

// A character takes the place of the check only where there is one: an icon without a mark taking
// it would draw "no mark" (0xFFFF) and hide whether the item is checked.
std::optional<MenuGlyph> GlyphOf(const TMenuItem& item) {
  const auto mark = MarkOf(item);
  if (MenuItemFlags(item).Has(qmfDraggable)) return MenuGlyph::DragHandle;
  if (mark && item.ImageIndex >= 0) return MenuGlyph::Character;
  if (item.Checked() || item.AutoCheck) {
    return item.RadioItem ? MenuGlyph::RadioRing : MenuGlyph::Check;
  }
  if (mark) return std::min(MenuGlyph{*mark}, MenuGlyph::Character);
  return std::nullopt;
}

}  // namespace

void PaintMenuFrame(TDIB& bitmap, const TQuickMenuProp& look, const MenuLayout& layout,
                    const TRect& window, const TRect& inner, int scrollX) {
  bitmap.FrameRect(window, SolidPixel(look.FrameColor), kFullAlpha, look.Border);
  const ScopedClip clip(bitmap, inner);
  bitmap.FillRectAlpha(inner, SolidPixel(look.Background));

  int x = look.Border + look.Margins.Left - scrollX;
  for (const MenuColumn& column : layout.Columns) {
    x += column.Width;
    if (column.Gap == 0 || x >= inner.Right) continue;
    const TRect bar{x + look.Margins.Right, inner.Top, x + column.Gap - look.Margins.Left,
                    inner.Bottom};
    bitmap.FillRectAlpha(bar, SolidPixel(look.FrameColor));
    x += column.Gap;
  }
}

MenuItemPainter::MenuItemPainter(TDIB& bitmap, const TQuickMenuProp& look, const MenuLayout& layout,
                                 const MenuRow& row, const MenuItemPose& pose)
    : bitmap_(bitmap),
      look_(look),
      layout_(layout),
      row_(row),
      item_(*row.Item),
      pose_(pose),
      content_{pose.Rect.Left + layout.Gutter, pose.Rect.Top, pose.Rect.Right - layout.ArrowSpace,
               pose.Rect.Bottom},
      colors_(ChooseColors()) {}

MenuItemColors MenuItemPainter::ChooseColors() const {
  if (IsTitle(item_)) return {look_.SeparatorColor, look_.SeparatorText};
  if (!item_.Enabled) return {look_.Background, look_.DisabledText};
  if (!pose_.Highlighted || !row_.Selectable()) return {look_.Background, look_.TextColor};
  if (FancyAnimations <= 2) return {look_.Highlight, look_.HighlightText};

  const int gained =
      Round(row_.HoverLevel * (kFullAlpha - kLeastHighlight) / FullHoverLevel(look_));
  return {BlendColors(look_.Highlight, look_.Background, kLeastHighlight + gained),
          look_.HighlightText};
}

void MenuItemPainter::Background() const {
  if (colors_.Back != look_.Background) bitmap_.FillRectAlpha(pose_.Rect, SolidPixel(colors_.Back));
}

void MenuItemPainter::Content() const {
  const ScopedClip clip(bitmap_, pose_.Rect);
  if (IsTitle(item_)) {
    Title();
  } else if (item_.IsLine()) {
    Separator();
  } else {
    Caption();
  }
}

void MenuItemPainter::Separator() const {
  const TRect& rect = pose_.Rect;
  bitmap_.FillRectAlpha(TRect::Sized(rect.Left, rect.Top + look_.SeparatorPad, rect.Width(),
                                     look_.SeparatorThickness),
                        SolidPixel(look_.SeparatorColor));
}

// The span starts at the indent and keeps the item's right edge: moved on by the indent, it would
// put a title's ellipsis under the item's clip.
void MenuItemPainter::Title() const {
  const TRect& rect = pose_.Rect;
  const TRectD span = look_.TitleIndent < 0
                          ? SpanOf(rect, content_.Left + look_.TextIndent, content_.Right)
                          : SpanOf(rect, rect.Left + look_.TitleIndent, rect.Right);
  const TQuickMenuItemFlags itemFlags = MenuItemFlags(item_);
  TTextFlags flags = TextFlags::CenterV;
  if (itemFlags.Has(qmfStartEllipsis)) flags.Set(TextFlags::StartEllipsis);
  if (itemFlags.Has(qmfEndEllipsis)) flags.Set(TextFlags::EndEllipsis);
  Text(look_.SmallFont, item_.Caption.substr(1), span, flags, kSolidTextOpacity);
}

// As the window opens, captions fade in from the left: the lower they lie, the later.
void MenuItemPainter::Caption() const {
  const TRect& rect = pose_.Rect;
  const double depth = 4.0 * rect.Bottom / std::max<double>(pose_.WindowHeight, look_.Scale * 256);
  const double slide = std::clamp(pose_.Slide * 0.4 * depth * depth, 0.0, 1.0);
  const double presence = (1 - slide) * (1 - slide);
  const double shift = row_.HoverLevel - std::sqrt(slide) * 5 * look_.Scale;

  const double iconLeft = content_.Left + look_.TextIndent + shift;
  const double textLeft = iconLeft + look_.IconColumn;
  if (const auto icon = IconOf(item_)) {
    Text(look_.GlyphFont, {*icon}, SpanOf(rect, iconLeft - look_.IconPad, textLeft), kCentered,
         Round(presence * kIconOpacity));
  }
  Text(look_.CaptionFont(item_), item_.Caption, SpanOf(rect, textLeft, content_.Right + shift),
       CaptionFlags(item_).With(TextFlags::CenterV), Round(presence * kSolidTextOpacity));
  if (item_.ShortCut) {
    Text(look_.ShortcutFont, ShortCutToText(item_.ShortCut),
         SpanOf(rect, textLeft, content_.Right - look_.TextIndent),
         {TextFlags::Right, TextFlags::CenterV, TextFlags::NoPrefix}, kShortcutOpacity);
  }
}

void MenuItemPainter::Mark() const {
  const auto glyph = GlyphOf(item_);
  if (!layout_.HasGutter || !glyph) return;
  const double shift = std::sqrt(pose_.Slide) * 1.5 * look_.Scale;
  const TRectD rect = SpanOf(pose_.Rect, pose_.Rect.Left - 1, content_.Left).Offset(-shift, 0);

  const bool checked = item_.Checked();
  const bool isRadio = glyph == MenuGlyph::RadioRing;
  const bool isBox = glyph == MenuGlyph::Check || glyph == MenuGlyph::EmptyBox;
  if (isRadio || (isBox && !checked)) {
    if (!item_.Enabled) return;
    DrawMenuGlyph(rect, isRadio ? MenuGlyph::RadioRing : MenuGlyph::EmptyBox, kEmptyMarkOpacity);
    if (isRadio && checked) DrawMenuGlyph(rect, MenuGlyph::RadioDot, kFullAlpha);
  } else {
    const bool faint = glyph == MenuGlyph::Character && item_.AutoCheck && !checked;
    DrawMenuGlyph(rect, *glyph, faint ? kUncheckedCharacterOpacity : kFullAlpha);
  }
}

// The wiggle takes the arrow to the right and back.
void MenuItemPainter::Arrow() const {
  if (!layout_.HasArrows || item_.Count() == 0) return;
  const double reach = std::abs(row_.ArrowWiggle * 6 - 3) * look_.Scale;
  DrawMenuGlyph(SpanOf(pose_.Rect, content_.Right - reach, pose_.Rect.Right), MenuGlyph::Arrow,
                kFullAlpha);
}

void MenuItemPainter::DrawMenuGlyph(const TRectD& rect, MenuGlyph glyph, int alpha) const {
  if (glyph == MenuGlyph::Character) {
    Text(look_.SmallGlyphFont, {*MarkOf(item_)}, rect, kCentered, alpha);
  } else {
    const auto character = static_cast<wchar_t>(kFirstGlyph + static_cast<int>(glyph));
    Text(look_.GlyphFont, {character}, rect, kCentered, alpha);
  }
}

void MenuItemPainter::Text(const TQuickFont& font, const std::wstring& text, const TRectD& rect,
                           TTextFlags flags, int opacity) const {
  bitmap_.DrawTextF(font, text, rect, flags, SolidPixel(colors_.Text), opacity);
}

}  // namespace tidewell
