/*
 * Paints a vector panel into a bitmap from a snapshot of its rectangles, colours and options and
 * of two levels, focus and collapse. The painter copies the snapshot but only refers to the
 * bitmap, metrics and look, which must outlive it. Later calls paint over earlier ones, so their
 * order is the stacking order. Focus shifts the line colour that the border and the caption's tab
 * share, while collapse reshapes the tab, its text and the arrow.
 */
#include "controls/panels/vector_panel_painter.h"

#include "controls/base/vector_pen.h"
#include "graphics/dib/dib_scopes.h"
#include "graphics/frames/arrow.h"

namespace tidewell {

void VectorPanelPainter::Background(int alpha) const {
  if (alpha <= 0) return;
  // The look only decides whether there is a gradient; the colour painted is the pose's own.
  if (look_.GradColor == clNone) {
    bitmap_.FillRectAlpha(pose_.Rect, ToPixel(pose_.BackColor), alpha);
  } else {
    bitmap_.FillGradientRect(pose_.Rect, ToPixel(pose_.BackColor), ToPixel(pose_.GradientColor),
                             alpha);
  }
}

// The line pales as the glow around it comes up.
TColor VectorPanelPainter::FrameColor() const {
  constexpr int kShareOfBehind = 50;
  // As Focus goes from 0 to 1, main falls from 1 to 1/3 and other from 1 through 0 to -1, so the
  // share of 50 ends at 17 or at -50, depending on the border style.
  const float main = 1 - 2 * pose_.Focus / 3;
  const float other = 1 - 2 * pose_.Focus;
  if (pose_.BorderStyle == bsOpaqueSingle) {
    return ContrastShadow(pose_.ColorBehind, pose_.BackColor, Round(kShareOfBehind * main),
                          Round(look_.BorderDarken * other));
  }
  return ContrastShadow(pose_.BackColor, pose_.ColorBehind, Round(look_.BorderDarken * main),
                        Round(kShareOfBehind * other));
}

void VectorPanelPainter::Border() const {
  constexpr int kOuterAlpha = 64;
  if (BorderLines() == 0) return;
  const int line = metrics_.ThinLineWidth;
  const TPixelColor color = ToPixel(FrameColor());
  if (BorderLines() == 2) {
    bitmap_.FrameRoundRect(pose_.Rect.Inflated(2 * line, 2 * line), 2 * line, line, color,
                           kOuterAlpha);
  }
  bitmap_.FrameRect(pose_.Rect.Inflated(line, line), color, kFullAlpha, line);
}

void VectorPanelPainter::FocusGlow() const {
  const int alpha = Round(pose_.Focus * kFullAlpha);
  if (alpha <= 0) return;
  // BorderWidth counts the thin line too: 5 with a line of 1 leaves a glow 4 thick.
  const int thickness = pose_.BorderWidth - metrics_.ThinLineWidth;
  bitmap_.FrameRoundRect(pose_.Rect.Inflated(pose_.BorderWidth, pose_.BorderWidth),
                         thickness + metrics_.LineWidth, thickness, SolidPixel(look_.FocusColor),
                         alpha);
}

// Unless the border is solid, the tab's corner reaches out over it, so that the border seems to
// open there.
void VectorPanelPainter::AddTabPath(const TRectD& tab) const {
  const double overhang = pose_.Options.Has(sbSolidBorder) ? 0 : 5 * metrics_.ThinLineWidthF;
  // The right edge slants fully on an open panel and stands upright once TabSpread reaches 1, at a
  // Collapse of about 0.71.
  const double tilt = pose_.Options.Has(sbFullCaption) ? 0 : 1 - TabSpread(pose_.Collapse);
  const double foot = tab.Right - tab.Height() / 2 * tilt;
  const double rounding = 0.25 * tilt;  // the share of the slope that is curved

  TVectorRenderer& renderer = bitmap_.GetRenderer();
  renderer.BeginPath();
  renderer.MoveTo(tab.Left - overhang, tab.Top - overhang);
  renderer.LineTo(tab.Right, tab.Top);
  // The slope stops short of the foot and a curve leads into the bottom edge. With a height of 24,
  // a Right of 200 and a tilt of 1, the foot is at 188, the line ends at 191, 6 above the bottom,
  // and the curve at 182.
  renderer.LineTo(foot + (tab.Right - foot) * rounding, tab.Bottom - tab.Height() * rounding);
  if (tilt > 0) {
    renderer.CubicTo(foot, tab.Bottom, foot, tab.Bottom, foot - tab.Height() * rounding,
                     tab.Bottom);
  }
  renderer.LineTo(tab.Left, tab.Bottom);
  renderer.ClosePath();
}

void VectorPanelPainter::Tab(const TRectD& tab) const {
  AddTabPath(tab);
  TVectorRenderer& renderer = bitmap_.GetRenderer();
  renderer.SetFillColor(ToRenderer(pose_.CaptionColor));
  renderer.SetLineColor(ToRenderer(FrameColor()));
  // The clip holds for the stroke alone: the overhanging corner gets no outline outside the
  // caption, while the fill below still reaches out over the border.
  if (const ScopedClip clip(bitmap_, pose_.Caption); clip) {
    renderer.SetEdgeBand(metrics_.ThinLineWidthF, metrics_.ThinLineWidthF + kSeamOverlap);
    renderer.SetLineJoin(Join::LimitedMiter);
    renderer.Render(RenderMode::Stroke);
    renderer.SetLineJoin(Join::Round);
  }
  // A translucent caption colour replaces the pixels under it instead of mixing with them. The
  // mode is then reset, as the renderer belongs to the bitmap.
  if (pose_.CaptionColor != pose_.CaptionColor.Opaque()) renderer.SetBlendMode(BlendMode::Replace);
  renderer.Render(RenderMode::Fill);
  renderer.SetBlendMode(BlendMode::Normal);
}

// The text trails off in dots as the panel closes.
void VectorPanelPainter::Caption(const TQuickFont& font, const std::wstring& text) const {
  constexpr int kDots = 3;
  if (RectIsEmpty(pose_.Caption)) return;
  const double inset = metrics_.ThinLineWidthF;
  const TRectD tab = TRectD::From(pose_.Caption).Inflated(-inset, -inset);
  if (BorderLines() > 0) Tab(tab);
  bitmap_.DrawTextF(font, text + std::wstring(Round(kDots * pose_.Collapse), L'.'),
                    {tab.Left + pose_.TextLeft, tab.Top, tab.Right, tab.Bottom}, kPanelCaptionFlags,
                    font.GetColorARGB(), kSolidTextOpacity);
}

TArrowShape VectorPanelPainter::CollapseArrowShape() const {
  // The middle row also serves as the distance from the right edge, which centres the arrow in the
  // square that OverCollapseArrow tests. For a caption from 0 to 24 both are 12, and the size is
  // 10.8.
  const int middleRow = (pose_.Caption.Top + pose_.Caption.Bottom) / 2;
  const auto middle = static_cast<float>(middleRow);
  return {.X = pose_.Rect.Right - middle,
          .Y = middle,
          .Size = 0.9f * middle,
          .Width = metrics_.ThinLineWidthF * (pose_.Collapse / 3 + 4.0f / 3),
          .Angle = (pose_.Collapse + 0.5f) * kHalfTurn};
}

// It brightens as the panel closes.
void VectorPanelPainter::CollapseArrow(TColor color) const {
  if (!pose_.Options.Has(sbCollapsible) || RectIsEmpty(pose_.Caption)) return;
  // The alpha runs from 80 when open to 255 when closed.
  DrawArrowDIB(bitmap_, CollapseArrowShape(),
               ToRenderer(color).WithAlpha(80 + Round(175 * pose_.Collapse)));
}

}  // namespace tidewell
