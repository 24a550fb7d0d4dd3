/*
 * Draws a caption on an optional plate and keeps two rectangles in step with it: the bounds, which
 * FitToText() sets when the label sizes itself, and extent_, the painted area that
 * GetRect_Outside() reports. Changes of caption, font, options or scale go through AdjustBounds(),
 * which fits first and measures the extent afterwards, while a plain resize only measures.
 * TextBox() and LayoutFlags() serve both the measuring of the extent and the painting, so that the
 * two agree.
 */
#include "controls/decor/quick_label.h"

#include <algorithm>
#include <utility>

#include "core/base/color.h"
#include "graphics/dib/dib.h"
#include "platform/gui/system_colors.h"

namespace tidewell {
namespace {

constexpr TRect kDefaultBounds{0, 0, 64, 16};
constexpr TQuickLabelOptions kAutoOptions{loAutoSize, loAutoWidth};

// Where the light copy of an engraved text lies.
constexpr double kEngravingRight = 2.0 / 3;
constexpr int kEngravingDown = 1;

struct PlateShape {
  int Radius;  // in line widths
  Flags<RoundCorner> Corners;
};

// By TQuickLabelStyle.
constexpr PlateShape kPlates[] = {
    {0, {}}, {4, kAllCorners}, {4, kTopCorners}, {4, kBottomCorners}, {2, kAllCorners},
};

// By TAlignment.
constexpr TextFlags kHorizontalFlags[] = {TextFlags::Left, TextFlags::Right, TextFlags::CenterH};

// Just under a half, added before rounding, works as floor and ceiling: a left edge of 2.9 becomes
// 2 and a right edge of 2.1 becomes 3, while a whole 2 stays 2 on either side.
TRect RoundedOutward(const TRectD& rect) {
  return {Round(rect.Left - kAlmostHalfDouble), Round(rect.Top - kAlmostHalfDouble),
          Round(rect.Right + kAlmostHalfDouble), Round(rect.Bottom + kAlmostHalfDouble)};
}

}  // namespace

TQuickLabel::TQuickLabel() {
  NeedQuickFont();
  SetNoFlicker(true);
  SetBoundsRect(kDefaultBounds);
}

// Only now does it still know how far it hangs over.
TQuickLabel::~TQuickLabel() {
  Destroying();
  // Once the base destructor runs, a virtual call no longer reaches this class's
  // GetRect_Outside(), so the label leaves its parent here.
  SetParent(nullptr);
}

void TQuickLabel::SetOptions(TQuickLabelOptions options) {
  options_ = options;
  // Taking loHCenter away later leaves the alignment centred, as the earlier one is not kept.
  if (options.Has(loHCenter)) alignment_ = taCenter;
  UpdateTransparency();
  SetSolid(!options.Has(loNoClicks));
  Invalidate();
  AdjustBounds();
}

void TQuickLabel::SetAlignment(TAlignment alignment) {
  // Going through SetOptions() lets loHCenter put taCenter back at once, and fits the bounds to
  // the new alignment.
  if (std::exchange(alignment_, alignment) != alignment) SetOptions(options_);
}

void TQuickLabel::SetStyle(TQuickLabelStyle style) {
  if (std::exchange(style_, style) != style) Invalidate();
}

void TQuickLabel::SetLayout(TTextLayout layout) {
  if (std::exchange(layout_, layout) != layout) Invalidate();
}

void TQuickLabel::UpdateTransparency() { SetTransparent(options_.Has(loTransparent)); }

TTextFlags TQuickLabel::LayoutFlags() const {
  const TextFlags vertical = options_.Has(loVCenterUpper) ? TextFlags::CenterUpper
                             : options_.Has(loVCenter)    ? TextFlags::CenterV
                                                          : TextFlags::Top;
  return TTextFlags{TextFlags::NoPrefix, kHorizontalFlags[alignment_], vertical}
      .With(TextFlags::WordWrap, options_.Has(loWordWrap))
      .With(TextFlags::EndEllipsis, options_.Has(loEndEllipsis))
      .With(TextFlags::PathEllipsis, options_.Has(loPathEllipsis))
      .With(TextFlags::KeepInside, options_.Has(loKeepInside) && alignment_ != taCenter);
}

TRectD TQuickLabel::TextBox() const {
  TRectD box{0, 0, static_cast<double>(Width()), static_cast<double>(Height())};
  // A label that sizes itself leaves the side opposite its alignment open, so that its own width
  // does not limit the text there. Centred text keeps both edges, since its middle is derived from
  // them.
  if (SizesItself() && alignment_ == taRightJustify) box.Left = -kOpenTextEdge;
  if (SizesItself() && alignment_ == taLeftJustify) box.Right = kOpenTextEdge;
  // Gives up the bottom row, because the light copy of an engraved text is drawn one pixel lower.
  if (options_.Has(loShowDisabled)) box.Bottom -= kEngravingDown;
  if (!options_.Has(loNoMoveUp)) box.Top -= 1;
  return box;
}

void TQuickLabel::AdjustBounds() {
  const Weak alive(this);
  // Nothing is fitted while loading; Loaded() makes up for it. Fitting moves the control, hence
  // the check that it still exists before the extent is measured.
  if (!IsLoading() && SizesItself()) FitToText();
  if (alive) UpdatePaintExtent();
}

void TQuickLabel::FitToText() {
  const TQuickFont& font = QuickFont();
  const bool canMeasure = font.GetBodyHeight() > 0;
  if (!canMeasure) return;

  // Of the layout flags only KeepInside is taken over: wrapping, ellipses and centring would
  // depend on the very bounds that this measurement is to decide.
  const TTextFlags flags = (LayoutFlags() & TextFlags::KeepInside) | TextFlags::NoPrefix;
  const TextSize text = font.MeasureText(Caption(), flags | kTextWriteBack);
  // Only a fitted height makes room for the engraving; added to a kept one, it would grow at
  // every fit.
  const int engraving = options_.Has(loShowDisabled) ? kEngravingDown : 0;
  // Either automatic option fits the width, but only loAutoSize fits the height as well.
  const int height = options_.Has(loAutoSize) ? text.Height + engraving : Height();
  const int growth = text.Width - Width();
  // When the width goes from 50 to 70, growth is 20: a right-aligned label moves left by 20 and a
  // centred one by 10, while a left-aligned one stays where it is.
  const int shift = alignment_ == taRightJustify ? growth : alignment_ == taCenter ? growth / 2 : 0;
  SetBoundsKeepAlign(*this, Left() - shift, Top(), text.Width, height);
}

// Measured in a box opened by far toward each side to which the text may grow, and where the text
// is painted: measured in the bounds, a centred or lifted line would lose its top row of ink, and
// the engraving's light copy its last column.
TRect TQuickLabel::TextExtent() {
  if (!SizesItself() || Caption().empty()) return GetSizeRect().Inflated(1, 0);
  const TQuickFont& font = QuickFont();
  TRectD box = TextBox().Offset(0, font.YOffset());
  // Centred text has both sides opened by the same amount, so its middle stays where TextBox() put
  // it. The same holds for the top and bottom below; text at the top opens downward only and keeps
  // its first line in place.
  if (alignment_ != taLeftJustify) box.Left -= kOpenTextEdge;
  if (alignment_ != taRightJustify) box.Right += kOpenTextEdge;
  const TTextFlags flags = LayoutFlags();
  if (!(flags & TextFlags::VerticalMask).Empty()) box.Top -= kOpenTextEdge;  // centred
  box.Bottom += kOpenTextEdge;
  TRectD text = font.MeasureTextRect(
      Caption(), box,
      flags.With(TextFlags::ReturnInk).With(TextFlags::ReturnLayout, options_.Has(loAutoSize)));
  if (options_.Has(loShowDisabled)) {
    // A right edge of 40 becomes 40.67 here, and rounding outward then ends the extent at 41.
    text.Right += kEngravingRight;
    text.Bottom += kEngravingDown;
  }
  return RoundedOutward(text);
}

void TQuickLabel::UpdatePaintExtent() {
  const TRect text = TextExtent();
  const TRect extent = options_.Has(loTransparent) ? text : Enclosure(text, GetSizeRect());
  if (extent == extent_) return;
  // Invalidated once with the old extent and once with the new: without the first call, letters
  // that hung over would stay on the screen, and without the second, new ones would not be
  // painted.
  InvalidateControl();
  extent_ = extent;
  InvalidateControl();
}

void TQuickLabel::Paint() {
  TDIB* bitmap = Canvas().Bitmap();
  if (!bitmap) return;
  const TColor backColor = ColorToRGB(Color());
  if (!options_.Has(loTransparent)) PaintPlate(*bitmap, backColor);

  const auto draw = [&](const TRectD& box, TPixelColor color, int opacity) {
    bitmap->DrawTextF(QuickFont(), Caption(), box, LayoutFlags(), color.Opaque(), opacity);
  };
  if (!options_.Has(loShowDisabled)) {
    return draw(TextBox(), QuickFont().GetColorARGB(), kSolidTextOpacity);
  }
  const ShadePair engraving = CalcShadePairEx(backColor, 86, 60);
  // The light copy goes first, so that the dark text covers it where they overlap. Both shades
  // come from the plate's colour, and the font's own colour plays no part in an engraved text.
  draw(TextBox().Offset(kEngravingRight, kEngravingDown), ToPixel(engraving.Lighter), kFullAlpha);
  draw(TextBox(), ToPixel(engraving.Darker), kSolidTextOpacity);
}

void TQuickLabel::PaintPlate(TDIB& bitmap, TColor color) const {
  const TPixelColor fill = SolidPixel(color);
  if (style_ == QL_Square) return bitmap.FillRectAlpha(GetSizeRect(), fill);
  // The style is the index, so a new style needs a row at its own place in kPlates. With a line
  // width of 2, QL_Rounded gets a radius of 4 * 2 = 8 pixels.
  const PlateShape& plate = kPlates[style_];
  bitmap.FillRoundRect(GetSizeRect(), plate.Radius * Metrics().LineWidth, fill, kFullAlpha,
                       plate.Corners);
}

void TQuickLabel::WndProc(TMessage& message) {
  const Weak alive(this);
  TQuickGraphicControl::WndProc(message);
  if (!alive || (message.Msg != CM_TEXTCHANGED && message.Msg != CM_FONTCHANGED)) return;
  Invalidate();
  if (alive) AdjustBounds();
}

void TQuickLabel::Loaded() {
  const Weak alive(this);
  TQuickGraphicControl::Loaded();
  if (alive) AdjustBounds();
}

void TQuickLabel::Resize() {
  const Weak alive(this);
  TQuickGraphicControl::Resize();
  // Does not fit to the text, since FitToText() itself sets the bounds and could lead back here.
  if (alive) UpdatePaintExtent();
}

// The font changes first. Fitting to it then would leave the bounds to be scaled a second time.
void TQuickLabel::ChangeScale(int multiplier, int divisor) {
  const Weak alive(this);
  // With these options put aside, SizesItself() is false, so a font message that arrives during
  // the base call leaves the bounds alone. Only the options that were set before come back.
  const TQuickLabelOptions automatic = options_ & kAutoOptions;
  options_.Clear(kAutoOptions);
  TQuickGraphicControl::ChangeScale(multiplier, divisor);
  if (!alive) return;
  options_.Set(automatic);
  AdjustBounds();
}

}  // namespace tidewell
