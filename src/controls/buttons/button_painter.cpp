/*
 * Paints a button into a bitmap in layers, with the effect's amount deciding how far the colours
 * and the arrow have moved to their lit look. The room left passes from call to call as a
 * rectangle: the frame answers its inside, the arrow cuts its share off that, and the caption is
 * fitted into the rest beside the glyph. Pixel and vector styles part ways in the frame, the arrow
 * and the disabled caption. Arrow and caption start from the same text colour, which the caption
 * may strengthen.
 */
#include "controls/buttons/button_painter.h"

#include <algorithm>

#include "controls/base/vector_pen.h"
#include "graphics/env/gui_settings.h"
#include "graphics/frames/arrow.h"
#include "graphics/frames/pixel_frames.h"
#include "graphics/frames/vector_frames.h"
#include "platform/gui/system_colors.h"

namespace tidewell {
namespace {

constexpr int kDisabledTextOpacity = 100;

// The share of the first colour in BlendColors: 0.25 gives a quarter of kFullAlpha, so the second
// colour keeps three quarters.
int Weight(float amount) { return Round(amount * kFullAlpha); }

// As the effect rises, the face of these styles takes on the colour of their text.
constexpr bool FaceFollowsFX(TBtnFrameStyle style) {
  return style == FS_Pad || style == FS_TitleBar || style == FS_SoberOutlineColor ||
         style == FS_Pad2Color;
}

// And the text of these takes on the colour of their outline.
constexpr bool TextTakesOutlineColor(TBtnFrameStyle style) {
  return style == FS_SoberOutlineColor || style == FS_SoberOutlineTransparent ||
         style == FS_SoberOutlineFill;
}

TTextFlags Placement(TTextAlign align, TextFlags centerV) {
  switch (align) {
    case ttaTopLeft: return TextFlags::Left | TextFlags::Top;
    case ttaTop: return TextFlags::CenterH | TextFlags::Top;
    case ttaTopRight: return TextFlags::Right | TextFlags::Top;
    case ttaBottomLeft: return TextFlags::Left | TextFlags::Bottom;
    case ttaBottom: return TextFlags::CenterH | TextFlags::Bottom;
    case ttaBottomRight: return TextFlags::Right | TextFlags::Bottom;
    // A caption beside its glyph hugs it: with ttaBitmapRight it lies to the right of the glyph,
    // so it is set flush left.
    case ttaLeft:
    case ttaBitmapRight: return TextFlags::Left | centerV;
    case ttaRight:
    case ttaBitmapLeft: return TextFlags::Right | centerV;
    default: return TextFlags::CenterH | centerV;
  }
}

}  // namespace

TBtnFrameParams ButtonOutline(const TCustomQuickBtn& button) {
  return {.Rect = TRectF::From(button.GetSizeRect()),
          .Corners = button.Look().Corners,
          .Style = button.Style(),
          .Border = button.Look().BorderStyleEx,
          .Metrics = &button.Metrics()};
}

// The borders of the pixel styles do not grow with the display's scale.
int ButtonBorderWidth(const TCustomQuickBtn& button) {
  const int lines = BorderWidthFromEx(button.Look().BorderStyleEx);
  // Vector styles count their border whether or not tbBorder is set.
  if (IsVectorStyle(button.Style())) return lines * button.Metrics().LineWidth;
  return button.Options().Has(tbBorder) ? lines : 0;
}

// Colours, options and the effect's amount are copied here, so all layers of one paint agree on
// them, and a later frame needs a new painter. The rest are references that must outlive it.
ButtonPainter::ButtonPainter(TDIB& bitmap, TCustomQuickBtn& button)
    : bitmap_(bitmap),
      button_(button),
      look_(button.Look()),
      metrics_(button.Metrics()),
      font_(button.QuickFont()),
      options_(button.Options()),
      color_(ColorToRGB(button.Color())),
      fontColor_(ColorToRGB(font_.Color())),
      amount_(button.FX().Amount()) {}

// Nothing is painted under an opaque button, and neither a glyph nor a round frame need cover it.
void ButtonPainter::Backdrop() {
  if (button_.Transparent()) return;
  bitmap_.FillRectAlpha(button_.GetSizeRect(), SolidPixel(ColorToRGB(GetParentBackColor(button_))));
}

TRectF ButtonPainter::Frame() { return IsVectorStyle(look_.Style) ? VectorFrame() : PixelFrame(); }

TRectF ButtonPainter::PixelFrame() {
  if (options_.Has(tbBorder)) {
    DrawQuickBorderDIB(button_.BorderStyle(), bitmap_, button_.GetSizeRect(),
                       CalcShadePair(ColorToRGB(GetParentBackColor(button_)), kBevelShade));
  }
  const int border = ButtonBorderWidth(button_);
  // Without tbBorder the width is 0 and the face fills the whole button.
  const TRect face = button_.GetSizeRect().Inflated(-border, -border);
  DrawCanvasBtnFrame(look_.Style, bitmap_, face, CalcShadePair(color_, kBevelShade),
                     button_.Down());
  return TRectF::From(face);
}

TRectF ButtonPainter::VectorFrame() {
  TBtnFrameParams frame = ButtonOutline(button_);
  const TRectF whole = frame.Rect;
  if (look_.Style == FS_VectorTransparent) return whole;

  // Only FX_Blend moves the frame gradually; with the other types it jumps between 0 and 1 as the
  // button goes down.
  frame.Amount = button_.FXType() == FX_Blend ? amount_ : button_.Down();
  frame.Flash = button_.FX().SecondFlash;
  // TextColor makes the same switch, so frame and text share the font's colour while up and the
  // button's colour while down.
  frame.Color = look_.Style == FS_SoberOutlineSwitch && !button_.Down() ? fontColor_ : color_;
  frame.ExtraColor = look_.ExtraColor;
  frame.BackColor =
      IsOutlineStyle(look_.Style) ? look_.ExtraColor : ColorToRGB(GetParentBackColor(button_));

  const TColor lit = ColorAddAmount(fontColor_, -144);
  if (FaceFollowsFX(look_.Style)) frame.Color = BlendColors(lit, frame.Color, Weight(amount_));
  if (look_.Style == FS_Pad2Color) {
    // The second colour runs against the first: at an amount of 0.25 the face is a quarter lit and
    // this one three quarters.
    frame.ExtraColor = BlendColors(lit, frame.ExtraColor, Weight(1 - amount_));
  }
  DrawBtnFrame(frame, bitmap_);
  // Drawing leaves the room inside the frame in frame.Rect, which is why the full rectangle was
  // copied beforehand.
  return options_.Has(tbNoAutoMargins) ? whole : frame.Rect;
}

TRectF ButtonPainter::Arrow(TRectF content) {
  if (!options_.Has(tbDownArrow) || !button_.Enabled()) return content;
  const bool vector = IsVectorStyle(look_.Style);
  const float size = ArrowSize(content);
  const auto spacing = static_cast<float>(look_.Spacing);
  // A lit vector arrow is a tenth smaller, but the room below is reckoned from the full size, so
  // the shrinking does not shift the content.
  TArrowShape arrow{
      .Size = vector ? size * (1 - 0.1f * amount_) : size, .Tip = 0.09f, .Angle = ArrowAngle()};

  // The shape goes by the pixel at its middle.
  if (look_.TextAlign == ttaBitmapTop) {
    arrow.X = (content.Left + content.Right - 1) / 2;
    arrow.Y = static_cast<float>(RoundDown(content.Bottom - spacing - size / 4));
    // With a bottom of 40, a spacing of 2 and a size of 8, the arrow's middle is at 36 and the
    // content ends at 32.
    content.Bottom -= 2 * spacing + size / 2;
  } else {
    const float gap = vector ? spacing : static_cast<float>(metrics_.ScaleRound(4));
    arrow.X = static_cast<float>(RoundDown(content.Right - gap - size / 2 - 0.5f));
    arrow.Y = static_cast<float>(RoundDown((content.Top + content.Bottom) / 2));
    // A caption on the left gives way only as the arrow lights up.
    const float unlit = look_.TextAlign == ttaLeft ? 1 - amount_ : 0;
    // The cube makes the caption yield early: at an amount of 0 the arrow takes no room, at 0.5
    // already 0.875 of it. For other alignments unlit is 0 and the full room goes at once.
    content.Right -= (size + gap - metrics_.LineWidthF) * (1 - unlit * unlit * unlit);
  }

  // Runs from 112 at rest to 244 when fully lit; a disabled look stays at 112.
  const int alpha = 112 + (options_.Has(tbShowDisabled) ? 0 : Trunc(132 * amount_));
  DrawArrowDIB(bitmap_, arrow, ToRenderer(TextColor()).WithAlpha(alpha));
  return content;
}

float ButtonPainter::ArrowSize(const TRectF& content) const {
  if (IsVectorStyle(look_.Style)) {
    return static_cast<float>(Round(std::min(font_.GetBodyHeight() + 1, metrics_.ScaleFloat(9))));
  }
  return metrics_.ScaleFloat(content.Height() > metrics_.ScaleFloat(16) ? 8 : 6);
}

// A vector arrow swings a quarter turn as it lights up, and ends pointing at where the menu opens.
// It swings the other way round: the other way, a lit arrow would point away from the menu and
// from where it points with the animations off.
float ButtonPainter::ArrowAngle() const {
  if (!IsVectorStyle(look_.Style)) return -kQuarterTurn;
  const bool swings = FancyAnimations > 0 && look_.TextAlign != ttaBitmapTop;
  // Without the swing the arrow stands at its end angle from the start. For Popup_Right that is 0,
  // reached from minus a quarter turn.
  const float swing = (swings ? amount_ : 1) * kQuarterTurn;
  switch (button_.PopupAlign) {
    case Popup_Right: return swing - kQuarterTurn;
    case Popup_Top: return swing;
    default: return -swing;
  }
}

TColor ButtonPainter::TextColor() const {
  if (look_.Style == FS_SoberOutlineSwitch && button_.Down()) return color_;
  const bool outlined = TextTakesOutlineColor(look_.Style);
  if (!outlined && !FaceFollowsFX(look_.Style)) return fontColor_;

  // Here the effect follows the pointer, so its amount may fall while the button stays down. An
  // outlined style then holds its text at the full effect.
  const bool latched =
      button_.Down() && button_.Options2.Has(tbStayDown) && button_.FXWhen == FX_OnOver;
  const float amount = outlined && latched ? 1 : amount_;
  // FS_SoberOutlineColor is in both groups, and the outline wins: its text moves to the plain
  // button colour while its face moves to the text's.
  const TColor base = outlined ? color_ : ColorAddAmount(color_, -68);
  // Lightening starts from the base colour even at an amount of 0, whereas blending starts from
  // the font's colour and only ends at the base.
  return options_.Has(tbLightenCaption) ? ColorAddAmount(base, Round(32 * amount))
                                        : BlendColors(base, fontColor_, Weight(amount));
}

TColor ButtonPainter::CaptionColor() const {
  const bool active = button_.Down() || (button_.Hovered() && options_.Has(tbOnOver));
  const bool droppedDown = options_.Has(tbDownArrow) && button_.Down() && look_.Style != FS_Pad &&
                           look_.Style != FS_Pad2Color;
  if (!droppedDown && !(options_.Has(tbHighlight) && active)) return TextColor();

  // clNone, which a vector check box starts with, is no colour either: used, it would paint white.
  const bool hasOwnHighlight = look_.ExtraColor != clBlack && look_.ExtraColor != clNone;
  if (IsFrameless(look_.Style) && hasOwnHighlight) return look_.ExtraColor;
  constexpr int kBeyondText = 352;
  // A weight above kFullAlpha goes past the text colour, away from the button's own, which raises
  // the contrast.
  return BlendColors(TextColor(), color_, kBeyondText);
}

TTextFlags ButtonCaptionFlags(TTransBtnOptions options, TTextAlign align) {
  const TextFlags centerV = options.Has(tbTextCenterGlyph)   ? TextFlags::CenterGlyph
                            : options.Has(tbTextCenterUpper) ? TextFlags::CenterUpper
                                                             : TextFlags::CenterV;
  return Placement(align, centerV)
      .With(TextFlags::ReturnLayout)
      .With(options.Has(tbTextMidEllipsis) ? TextFlags::PathEllipsis : TextFlags::EndEllipsis)
      .With(TextFlags::FillWidth, options.Has(tbTextFillWidth));
}

TRectD ButtonPainter::CaptionBox(const TRectF& content, const TRect& glyph) const {
  const double spacing = look_.Spacing;
  TRectD box{content.Left + spacing, content.Top + spacing, content.Right - spacing,
             content.Bottom - spacing};
  switch (look_.TextAlign) {
    case ttaTopLeft:
    case ttaTop:
    case ttaTopRight: box.Bottom = glyph.Top - spacing; break;
    // The arrow may have cut the content short of the glyph, so the nearer edge counts: with a
    // content edge of 100, a spacing of 2 and a glyph at 80, the box ends at 78.
    case ttaBitmapLeft: box.Right = std::min(box.Right, glyph.Left - spacing); break;
    case ttaBitmapRight: box.Left = glyph.Right + spacing; break;
    default: break;
  }
  return box;
}

void ButtonPainter::Caption(const TRectF& content, const TRect& glyph) {
  const TRectD box = CaptionBox(content, glyph);
  const auto draw = [&](const TRectD& rect, TColor color, int opacity) {
    bitmap_.DrawTextF(font_, button_.Caption(), rect, ButtonCaptionFlags(options_, look_.TextAlign),
                      SolidPixel(color), opacity);
  };
  if (button_.Enabled() && !options_.Has(tbShowDisabled)) {
    draw(box, CaptionColor(), kSolidTextOpacity);
  } else if (IsVectorStyle(look_.Style) || look_.Style == FS_Glass) {
    draw(box, CaptionColor(), kDisabledTextOpacity);
  } else {
    const ShadePair engraving = CalcShadePairEx(color_, 96, 60);
    // The lighter copy goes first, a little right and down, so that the darker one covers all but
    // its edge and the text looks engraved.
    draw(box.Offset(1.0 / 3, metrics_.LineWidthF / 2), engraving.Lighter, kSolidTextOpacity);
    draw(box, engraving.Darker, kSolidTextOpacity);
  }
}

}  // namespace tidewell
