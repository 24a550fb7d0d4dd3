#include "core/base/rounding.h"
#include "graphics/dib/dib.h"
#include "graphics/fonts/quick_font.h"

namespace tidewell {

TRectD TDIB::DrawTextF(const TQuickFont& font, const std::wstring& text, const TRectD& rect,
                       TTextFlags flags, TPixelColor color, int opacity) {
  const bool writesBack = flags.HasAny(kTextWriteBack);
  // The clip within the image: a caller's clip beyond it would otherwise have the font write
  // outside the pixels.
  TRect area = DrawableRect();
  if (flags.Has(TextFlags::ClipToRect)) {
    IntersectRectInPlace(area, RoundedRect(rect));
    if (RectIsEmpty(area)) return writesBack ? TRectD{} : rect;
  }
  // Only 32 bits are drawn on: the font writes whole 32-bit pixels, past the end of narrower rows.
  if (opacity <= 0 || bitCount_ != 32 || RectIsEmpty(area)) {
    if (!writesBack) return rect;
    flags.Set(TextFlags::MeasureOnly);
    area = {};
  }

  TFontRenderRequest request{.Pixels = GetPixelAddr(area.Left, area.Top),
                             .Stride = static_cast<std::int32_t>(stride_),
                             .ClipWidth = area.Width(),
                             .ClipHeight = area.Height(),
                             .Rect = rect.Offset(-area.Left, font.YOffset() - area.Top),
                             .Text = text.c_str(),
                             .Color = color,
                             .Opacity = opacity,
                             .Layout = flags};
  font.Render(request);
  if (!writesBack) return rect;
  // The ink is reported where it really lies; the layout as if the font had no offset.
  const bool inkOnly = (flags & kTextWriteBack) == TextFlags::ReturnInk;
  return request.Rect.Offset(area.Left, area.Top - (inkOnly ? 0 : font.YOffset()));
}

TRect TDIB::DrawText(const TQuickFont& font, const std::wstring& text, const TRect& rect,
                     TTextFlags flags, TPixelColor color, int opacity) {
  return RoundedRect(DrawTextF(font, text, TRectD::From(rect), flags, color, opacity));
}

}  // namespace tidewell
