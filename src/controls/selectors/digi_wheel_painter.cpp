// A numeric wheel is a frame, a column of arrows, and its text in the room that they leave.

#include <algorithm>

#include "controls/base/vector_pen.h"
#include "controls/selectors/digi_wheel.h"
#include "core/base/color.h"
#include "graphics/dib/dib.h"
#include "graphics/frames/arrow.h"
#include "graphics/frames/vector_frames.h"
#include "platform/gui/system_colors.h"

namespace tidewell {
namespace {

constexpr float kTextMargin = 3;

// Lives for one Paint() only, as it holds references to the bitmap and into the wheel. The effect
// level is copied once, so the layers agree on it.
class DigiWheelPainter {
 public:
  DigiWheelPainter(TDIB& bitmap, TVectorDigiWheel& wheel)
      : bitmap_(bitmap),
        wheel_(wheel),
        look_(wheel.Look()),
        font_(wheel.QuickFont()),
        metrics_(wheel.Metrics()),
        effect_(wheel.FXLevel()) {}

  // Each of these three answers the room left for the next layer.

  TRectF Frame() const {
    TBtnFrameParams frame{.Color = FaceColor(),
                          .BackColor = ColorToRGB(GetParentBackColor(wheel_)),
                          .Amount = wheel_.Pressed() ? 1.0f : 0.0f,
                          .Glow = look_.Style == VDWS_Simple ? 0 : effect_,
                          .Rect = TRectF::From(wheel_.GetSizeRect()),
                          .Corners = look_.Corners,
                          .Style = FS_DigiWheel,
                          .Border = look_.BorderStyleEx,
                          .Metrics = &metrics_};
    // A transparent wheel skips the drawing, so Rect stays the whole control and the next layer
    // gets all of it.
    if (look_.Style != VDWS_Transparent) DrawBtnFrame(frame, bitmap_);
    return frame.Rect;
  }

  TRectF Gutter(TRectF room) const {
    const auto margin = static_cast<float>(metrics_.ScaleRound(kTextMargin));
    if (look_.ArrowStyle == VDWA_None) return room.Inflated(-margin, 0);

    const auto inset = static_cast<float>(metrics_.LineWidth);
    // ChangeScale() has already scaled ArrowGutter, so unlike the margin it is not scaled here.
    const auto width = static_cast<float>(look_.ArrowGutter);
    room = room.Inflated(-inset, -inset);
    TRectF column = room;
    if (look_.TextAlign == ttaLeft) {
      room.Left = column.Right = room.Left + width;
    } else {
      room.Right = column.Left = room.Right - width;
      // Centred text gets a margin back from the column. With a room from 0 to 60, a line width of
      // 1, a gutter of 9 and a margin of 3, the column is 50 to 59 and the text gets 1 to 53
      // instead of 1 to 50.
      if (look_.TextAlign == ttaCenter) room.Right += margin;
    }
    Arrows(column);
    return room;
  }

  // Slanted text moves so as to look centred, and the press effect nudges it from its edge.
  TRectF Shifted(const TRectF& room) const {
    // At full effect this is 0.4 of a line width, to the left for right-aligned text and to the
    // right otherwise.
    const float nudge = 0.4f * metrics_.LineWidthF * effect_;
    return room.Offset(font_.GetItalicShift() + (look_.TextAlign == ttaRight ? -nudge : nudge), 0);
  }

  // The dots run leftwards from the right edge, whatever TextAlign says. At a font height of 40,
  // halfSize is 1.1 and spacing is Round(7.7), so squares of 2.2 pixels sit 8 apart.
  void NullMark(const TRectF& room) const {
    constexpr int kDots = 3;
    constexpr int kAlpha = 148;
    constexpr float kRightMargin = 1.25f;
    const float halfSize = 0.0275f * font_.Height();
    // Whole pixels put each dot at the same fraction of a pixel, so all three look alike.
    const auto spacing = static_cast<float>(Round(7 * halfSize));
    const float y = (room.Top + room.Bottom) / 2;
    float x = room.Right - halfSize - kRightMargin;
    for (int dot = 0; dot < kDots; ++dot, x -= spacing) {
      bitmap_.FillRectF(TRectF{x, y, x, y}.Inflated(halfSize, halfSize), font_.GetColorARGB(),
                        kAlpha, CoverageCurve::Heavy);
    }
  }

  void Text(const TRectF& room) const {
    TTextFlags flags = TextFlags::NoPrefix | TextFlags::PathEllipsis;
    flags.Set(look_.VectorOptions.Has(vdVCenterUpper) ? TextFlags::CenterUpper
                                                      : TextFlags::CenterV);
    if (look_.TextAlign == ttaRight) flags.Set(TextFlags::Right);
    if (look_.TextAlign == ttaCenter) flags.Set(TextFlags::CenterH);
    bitmap_.DrawTextF(font_, wheel_.Caption(), {room.Left, room.Top, room.Right, room.Bottom},
                      flags, font_.GetColorARGB(), kSolidTextOpacity);
  }

 private:
  // A press moves it away from the text's colour, so the value reads better while it changes.
  TColor FaceColor() const {
    constexpr int kLighter = 20;
    constexpr int kDarker = -16;
    const TColor face = ColorToRGB(wheel_.Color());
    if (!wheel_.Pressed()) return face;
    // The comparison uses the face before the press. Text of equal luminance counts as light, and
    // darkens the face.
    const bool darkText = ColorLuminance(font_.Color()) < ColorLuminance(face);
    return ColorAddAmount(face, darkText ? kLighter : kDarker);
  }

  // The press effect darkens them and moves them apart. Hollow ones lie on their sides until then.
  void Arrows(const TRectF& column) const {
    constexpr int kShade = 30;
    const bool hollow = look_.ArrowStyle == VDWA_Hollow;
    // For a column 20 high this is 7 at rest and 7 - 3 = 4 at full effect. Both arrows use it, so
    // each moves 3 pixels outwards.
    const float inset = static_cast<float>(Round(column.Height() / 3)) -
                        effect_ * static_cast<float>(Round(0.15f * column.Height()));
    const TRendererColor color =
        ToRenderer(ColorAddAmount(FaceColor(), -kShade - Round(kShade * effect_))).Opaque();
    const auto flags = Flags<ArrowFlag>().With(ArrowFlag::Outline, hollow);

    // The 1 taken off makes X the index of the middle pixel: 4 past Left in a column 9 wide. A
    // hollow arrow's Tip stays at 0.8 or more, however thin the line is.
    TArrowShape arrow{.X = column.Left + (column.Width() - 1) / 2,
                      .Y = column.Top + inset,
                      .Size = column.Width() * (hollow ? 0.4f : 0.6f),
                      .Tip = hollow ? std::max(0.8f, metrics_.LineWidthF * (0.4f * effect_ + 0.6f))
                                    : effect_ * 2 / 3,
                      .Angle = kQuarterTurn * (hollow ? effect_ : 1)};
    DrawArrowDIB(bitmap_, arrow, color, flags);
    arrow.Y = column.Bottom - 1 - inset;
    arrow.Angle += kHalfTurn;
    DrawArrowDIB(bitmap_, arrow, color, flags);
  }

  TDIB& bitmap_;
  const TVectorDigiWheel& wheel_;
  const TDigiWheelLook& look_;
  const TQuickFont& font_;
  const TDispMetrics& metrics_;
  float effect_;
};

}  // namespace

void TVectorDigiWheel::Paint() {
  TDIB* bitmap = Canvas().Bitmap();
  if (!bitmap) return;
  const DigiWheelPainter painter(*bitmap, *this);
  // The innermost call runs first, so the frame is painted before the arrows, and the text goes on
  // top.
  const TRectF room = painter.Shifted(painter.Gutter(painter.Frame()));
  // A handler takes over even for the null value; the frame and the arrows are already drawn.
  if (OnPaint) {
    Fire(OnPaint, *this, TRectD{room.Left, room.Top, room.Right, room.Bottom});
  } else if (Value() == nullValue_) {
    painter.NullMark(room);
  } else {
    painter.Text(room);
  }
}

}  // namespace tidewell
