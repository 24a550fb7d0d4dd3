/*
 * Draws a panel with a caption tab, a border and a focus glow, and collapses it to the height of
 * its caption. Setters store a value and then recompute what depends on it, such as colours,
 * border width, caption rectangle, padding or scrollers; Paint hands these cached results to a
 * painter. Two animation callbacks move the collapse level and the focus level between 0 and 1.
 * WndProc lets the base class handle a message before MessageHandled reacts to it. Steps along
 * these paths can destroy the panel, so a Weak handle is checked between them.
 */
#include "controls/panels/vector_panel.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "controls/base/animation.h"
#include "controls/base/invalidation.h"
#include "controls/base/quick_input.h"
#include "controls/base/scrolling.h"
#include "controls/panels/panel_host.h"
#include "controls/panels/vector_panel_painter.h"
#include "graphics/dib/dib.h"
#include "graphics/env/gui_settings.h"
#include "platform/gui/system_colors.h"

namespace tidewell {
namespace {

constexpr float kGlowWidth = 2;
constexpr float kCaptionLineFactor = 1.3f;
constexpr double kTabSlopeRoom = 0.65;  // in heights of the tab

constexpr int kCloseMs = 300;
constexpr int kOpenMs = 200;
constexpr int kGlowMs = 300;
// Finer than the glow's, because the level is multiplied by a height: over 1000 pixels, a last
// jump of 1/256 would be almost 4 pixels, while 1/4096 is a quarter of one.
constexpr float kCollapseSnap = 1.0f / 4096;
constexpr float kGlowSnap = 1.0f / 256;

}  // namespace

TCustomVectorPanel::TCustomVectorPanel() {
  ControlStyle.Set(csAcceptsControls);
  ChangeQuickFlags({qfNoCanvasDC, qfNoFlicker});
  NeedQuickFont();
  UpdateBorderWidth();
  UpdateColors();
}

void TCustomVectorPanel::SetStyle(TVectorPanelStyle style) {
  style_ = style;
  ChangeQuickFlags(qfNoSelfPaint, style == psNoPaint);
  UpdateBorderWidth();
}

void TCustomVectorPanel::SetBorderStyle(TQuickBorderStyle style) {
  borderStyle_ = style;
  UpdateBorderWidth();
  // The scrollers overlap a border's line, and would keep the old border's layout.
  UpdateScrollers();
}

void TCustomVectorPanel::SetLook(const TVectorPanelLook& look) {
  look_ = look;
  UpdateColors();
}

void TCustomVectorPanel::SetAlpha(int alpha) {
  const int before = std::exchange(FillAlpha, alpha);
  if (before == alpha) return;
  // Transparency changes only when alpha leaves or reaches full opacity; going from one
  // translucent value to another just needs new colours.
  if (before == kOpaqueAlpha || alpha == kOpaqueAlpha) {
    SetTransparent(alpha < kOpaqueAlpha && !options_.Has(sbParentAlphaAlt));
  }
  UpdateColors();
}

void TCustomVectorPanel::SetScrollOptions(TQuickScrollBoxOptions options) {
  if (std::exchange(options_, options) == options) return;
  const Weak alive(this);
  // The order matters: the scrollers start below the caption, and the padding follows both.
  UpdateColors();
  if (alive) UpdateCaptionRect();
  if (alive) UpdateScrollers();
  if (alive) UpdatePadding();
  if (alive) Realign();
}

void TCustomVectorPanel::SetTextLeft(int indent) {
  textLeft_ = indent;
  UpdateCaptionRect();
}

void TCustomVectorPanel::SetCaptionHeight(int height) {
  captionHeight_ = height;
  UpdateCaptionRect();
}

TRect TCustomVectorPanel::GetRect_Outside() const {
  return GetSizeRect().Inflated(borderWidth_, borderWidth_);
}

TRect TCustomVectorPanel::GetRect_Opacity() const {
  const TRect inside = TExtraQuickCustomControl::GetRect_Opacity();
  const int line = BorderLines() > 0 ? Metrics().ThinLineWidth : 0;
  // The border's line counts as opaque too. An empty rectangle stays empty, or inflating it would
  // claim a small opaque square that nothing fills.
  return RectIsEmpty(inside) ? inside : inside.Inflated(line, line);
}

void TCustomVectorPanel::UpdateBorderWidth() {
  const int line = Metrics().ThinLineWidth;
  const int glow = style_ == psSoberFocus ? line + Metrics().ScaleRound(kGlowWidth) : 0;
  const int width = std::max(BorderLines() * line, glow);
  if (width == borderWidth_) return;
  Invalidate();
  borderWidth_ = width;
  InvalidatePaintList(*this);
  Invalidate();
}

TColor TCustomVectorPanel::ColorBehind() {
  TWinControl& root = *FindPaintRoot(*this).Window;
  return ColorToRGB(dynamic_cast<TPanelHost*>(&root) ? root.GetBackColor()
                                                     : GetParentBackColor(*this));
}

void TCustomVectorPanel::UpdateColors() {
  const auto* host = dynamic_cast<TPanelHost*>(FindPaintRoot(*this).Window);
  const int formOpacity = host ? std::min(host->FormOpacity(), kOpaqueAlpha) : kOpaqueAlpha;
  const TColor behind = ColorBehind();
  const float fade = std::abs(ShowDisabledLevel());
  const auto faded = [&](TColor color) {
    // The level is squared, so at a fade of 0.5 the weight is only a quarter of kOpaqueAlpha.
    return BlendColors(behind, ColorToRGB(color), Round(fade * fade * kOpaqueAlpha)).Opaque();
  };

  int opacity = kOpaqueAlpha;
  if (options_.Has(sbParentAlpha)) {
    opacity = formOpacity;
  } else if (options_.Has(sbParentAlphaAlt)) {
    // With the form at half opacity, Alpha() at half and a fade of 0, this gives three quarters of
    // full opacity; at a fade of 1 it gives the form's own.
    opacity =
        formOpacity + Round((kOpaqueAlpha - formOpacity) * (1 - fade) * Alpha() / kOpaqueAlpha);
  }
  const bool followsForm = options_.HasAny({sbParentAlpha, sbParentAlphaAlt});
  captionColor_ = options_.Has(sbCaptionParentCol)
                      ? ColorScaleRGBA(behind.Opaque(), followsForm ? formOpacity : kOpaqueAlpha)
                      : ColorShiftByLuminance(faded(Color()), look_.CaptionDarken);
  gradientColor_ = ColorScaleRGBA(faded(look_.GradColor), opacity);

  // Also when the back colour stays: a new caption or gradient colour would stay unpainted.
  Invalidate();
  const TColor back = ColorScaleRGBA(faded(Color()), opacity);
  // A child panel answers this message with its own UpdateColors, so the comparison also ends the
  // chain where a back colour stays as it was. MessageHandled clears backColor_ to force the
  // message out.
  if (std::exchange(backColor_, back) != back) NotifyControls(CM_PARENTCOLORCHANGED, TRUE);
}

void TCustomVectorPanel::SetDisabledLevel(float level) {
  TExtraQuickCustomControl::SetDisabledLevel(level);
  UpdateColors();
}

void TCustomVectorPanel::Paint() {
  TDIB* bitmap = Canvas().Bitmap();
  if (!bitmap || RectIsEmpty(GetSizeRect())) return;
  const VectorPanelPainter painter(*bitmap, Metrics(), look_,
                                   {.Rect = GetSizeRect(),
                                    .Caption = captionRect_,
                                    .TextLeft = textLeft_,
                                    .BorderWidth = borderWidth_,
                                    .BorderStyle = borderStyle_,
                                    .Options = options_,
                                    .BackColor = backColor_,
                                    .GradientColor = gradientColor_,
                                    .CaptionColor = captionColor_,
                                    .ColorBehind = ColorBehind(),
                                    .Focus = style_ == psSoberFocus ? focusLevel_ : 0,
                                    .Collapse = collapseLevel_});
  // With sbParentAlphaAlt, UpdateColors has already worked Alpha() into the colours, and passing
  // it here would apply it twice.
  painter.Background(options_.Has(sbParentAlphaAlt) ? kOpaqueAlpha : Alpha());
  // Other styles get a background only. The rest can also be skipped when the clip lies wholly
  // below the caption and within the bounds, since the border and the glow lie outside them.
  if (!IsSober() || bitmap->RectCoversClip({0, captionRect_.Bottom, Width(), Height()})) return;
  painter.Border();
  painter.FocusGlow();
  painter.Caption(QuickFont(), Caption());
  painter.CollapseArrow(QuickFont().Color());
}

// Its outline included, which lies on the border.
TRect TCustomVectorPanel::MeasureCaption() {
  if (Caption().empty() && captionHeight_ < 1 && !options_.Has(sbCollapsible)) return {};
  const int line = Metrics().ThinLineWidth;
  // For a captionHeight_ of 20 and a line of 1 this is 22. Starting at -1, the caption then ends
  // at 21, and the collapsed panel, one line less, is 20 high.
  const int height =
      (captionHeight_ > 0 ? captionHeight_ : QuickFont().GetLineHeight(kCaptionLineFactor)) +
      2 * line;
  const int tab = QuickFont().MeasureText(Caption(), kPanelCaptionFlags).Width + textLeft_ +
                  Round(kTabSlopeRoom * height);
  const float spread = options_.Has(sbFullCaption) ? 1 : TabSpread(collapseLevel_);
  // Widens from the tab to the full width as spread goes from 0 to 1: with a Width() of 200, a
  // line of 1 and a tab of 80, a spread of 0.5 gives 80 + 122 / 2 = 141.
  return TRect::Sized(-line, -line, tab + Round((Width() + 2 * line - tab) * spread), height);
}

void TCustomVectorPanel::UpdateCaptionRect() {
  const TRect before = std::exchange(captionRect_, MeasureCaption());
  // While the panel is collapsed or on its way, it is repainted even if the rectangle stays,
  // because the painter also draws from the collapse level.
  if (captionRect_ == before && collapseLevel_ == 0) return;
  if (captionRect_.Top != before.Top) InvalidatePaintList(*this);
  Invalidate();
  if (captionRect_.Bottom == before.Bottom) return;
  const Weak alive(this);
  if (options_.Has(sbAutoPadding)) {
    TMargins padding = Padding();
    padding.Top = captionRect_.Bottom;
    SetPadding(padding);
  }
  if (alive) UpdatePadding();
  // The scrollers too, or the vertical one would go on starting where the old caption ended.
  if (alive) UpdateScrollers();
}

void TCustomVectorPanel::SetCollapsed(bool collapsed) {
  // During loading only the flag is kept, and Loaded carries it out.
  if (std::exchange(collapsed_, collapsed) == collapsed || IsLoading()) return;
  const Weak alive(this);
  HandOnFocus();
  if (!alive) return;

  // Taken only when fully expanded: reversing halfway would otherwise store a partly collapsed
  // height as the one to return to.
  if (collapseLevel_ == 0) expandedHeight_ = Height();
  const TAnimCallback tick = MethodOf<&TCustomVectorPanel::CollapseTick>(this);
  if (!CannotAnimate(*this) && FancyAnimations > 1) {
    RegisterAnimCallback(tick, true);
  } else {
    UnregisterAnimCallback(tick);
    SetCollapseLevel(collapsed_);
  }
}

// Collapsing takes the focus out of the panel, and expanding gives it to the first child.
void TCustomVectorPanel::HandOnFocus() {
  if (collapsed_) {
    if (TWinControl* focused = Screen().ActiveControl(); ContainsControl(focused)) {
      DropFocus(*focused);
    }
    return;
  }
  std::vector<TWinControl*> order;
  GetTabOrderList(order);
  const auto first = std::ranges::find_if(
      order, [](const TWinControl* child) { return child->TabStop && child->CanFocus(); });
  if (first != order.end()) (*first)->SetFocus();
}

void TCustomVectorPanel::CollapseTick() {
  const float level =
      ApproachLevel(collapseLevel_, collapsed_, collapsed_ ? kCloseMs : kOpenMs, kCollapseSnap);
  // The exact comparison relies on ApproachLevel ending on 0 or 1 precisely. The callback is
  // removed first, for the panel may be gone after SetCollapseLevel.
  if (level == collapsed_) {
    UnregisterAnimCallback(MethodOf<&TCustomVectorPanel::CollapseTick>(this));
  }
  SetCollapseLevel(level);
}

// How far the children have moved down, which hides any that lay beside the tab.
int TCustomVectorPanel::CollapseShift(float level) const {
  if (options_.Has(sbCollapseNoMoveChildren)) return 0;
  return Round(level * (captionRect_.Bottom - Metrics().ThinLineWidth));
}

void TCustomVectorPanel::SetCollapseLevel(float level) {
  if (const auto end = ChildrenEnd(); end && AutoSize() && Align() != alClient) {
    expandedHeight_ = end->Y;
  }
  // A difference of two rounded totals, so that rounding errors do not add up over the ticks. With
  // a full shift of 20, levels 0, 0.03 and 0.06 give totals of 0, 1 and 1, and thus moves of 1 and
  // 0. It needs the old collapseLevel_, and so comes before the assignment.
  const int shift = CollapseShift(level) - CollapseShift(collapseLevel_);
  collapseLevel_ = level;
  // Floored: a panel without a caption would collapse to a height of minus one line.
  const int collapsedHeight = std::max(0, captionRect_.Bottom - Metrics().ThinLineWidth);

  const Weak alive(this);
  const PaintListAndAlignLock lock(*this);
  UpdateCaptionRect();
  // From 200 down to 20, a level of 0.25 gives 200 - 45 = 155.
  if (alive) SetHeight(expandedHeight_ - Round((expandedHeight_ - collapsedHeight) * level));
  if (alive) UpdatePadding();
  if (alive) ScrollChildControls(*this, 0, shift, kMoveOnly);
}

// The bottom right corner of what the children cover, if there are any.
std::optional<TPoint> TCustomVectorPanel::ChildrenEnd() const {
  const TRect extent = GetChildExtent(*this, ExtentFloor::None);
  if (extent.Left > extent.Right) return std::nullopt;
  return TPoint{extent.Right, extent.Bottom};
}

void TCustomVectorPanel::FitToChildren() {
  // Fitting a panel that is collapsed, even partly, would overwrite the height that
  // SetCollapseLevel gave it.
  if (const auto end = ChildrenEnd(); end && collapseLevel_ == 0 && Align() != alClient) {
    SetHeight(std::max(0, end->Y));
  }
}

void TCustomVectorPanel::FocusTick() {
  // Read afresh at each tick, so one callback serves both gaining and losing the focus, and turns
  // round if the focus changes midway.
  const bool focused = Focused();
  focusLevel_ = ApproachLevel(focusLevel_, focused, kGlowMs, kGlowSnap);
  InvalidateQuickWindow(*this);
  if (focusLevel_ == focused) {
    UnregisterAnimCallback(MethodOf<&TCustomVectorPanel::FocusTick>(this));
  }
}

void TCustomVectorPanel::WndProc(TMessage& message) {
  const Weak alive(this);
  if (options_.Has(sbForwardKeys)) {
    if (message.Msg == WM_SETFOCUS) return DropFocus(*this);
    if (message.Msg >= CN_KEYDOWN && message.Msg <= CN_KEYLAST && Parent()) {
      message.Result = Parent()->Perform(message.Msg, message.WParam, message.LParam);
      if (message.Result || !alive) return;
    }
  }
  if (message.Msg == WM_GESTURENOTIFY) ForEachScroller([](Axis& axis) { axis.Bar->Release(); });
  if (alive) TExtraQuickCustomControl::WndProc(message);
  if (alive) MessageHandled(message);
}

// What follows once the base class has handled a message.
void TCustomVectorPanel::MessageHandled(const TMessage& message) {
  switch (message.Msg) {
    case CM_COLORCHANGED:
      // The children have just been given Color(), which is not always what lies behind them.
      backColor_ = {};
      return UpdateColors();
    case CM_PARENTCOLORCHANGED: return UpdateColors();
    case CM_TEXTCHANGED:
      // The strip is repainted here because UpdateCaptionRect returns early when the rectangle
      // stays the same, as with a new text of equal width.
      InvalidateQuickWindowRect(*this, {0, captionRect_.Top, Width(), captionRect_.Bottom});
      [[fallthrough]];
    case CM_FONTCHANGED: return UpdateCaptionRect();
    case CM_CURSORCHANGED: ownCursor_ = Cursor(); return;
    case CM_CONTROLCHANGE:
      if (message.LParam) RaiseScrollers();
      return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      RegisterAnimCallback(MethodOf<&TCustomVectorPanel::FocusTick>(this), false);
      return;
  }
}

void TCustomVectorPanel::Loaded() {
  const Weak alive(this);
  TExtraQuickCustomControl::Loaded();
  // The flag is cleared first, or SetCollapsed would see no change and return at once.
  if (alive && collapseLevel_ == 0 && std::exchange(collapsed_, false)) SetCollapsed(true);
}

void TCustomVectorPanel::Resize() {
  const Weak alive(this);
  // The metrics come with the parent, unannounced: the border would keep the old line's width.
  UpdateBorderWidth();
  // A full-width or collapsing tab takes its width from Width, and would keep its old width.
  UpdateCaptionRect();
  if (alive) UpdateScrollers();
  if (alive) TExtraQuickCustomControl::Resize();
}

void TCustomVectorPanel::ChangeScale(int multiplier, int divisor) {
  if (multiplier == divisor) return;
  const Weak alive(this);
  if (options_.Has(sbScrollChildren)) {
    ForEachScroller([this](Axis& axis) { SetScrollerPos(axis, 0); });
  }
  if (!alive) return;

  const auto scale = [&](int& length) { length = MulDiv(length, multiplier, divisor); };
  for (Axis* axis : {&horizontal_, &vertical_}) {
    scale(axis->Size);
    // A negative Max means there is no scroller and must not be scaled: at 1 to 4, MulDiv would
    // round -1 to 0, which counts as an extent.
    if (axis->Max < 0) continue;
    scale(axis->Max);
    scale(axis->Pos);
  }
  scale(textLeft_);
  scale(captionHeight_);
  scale(expandedHeight_);
  const TPoint pos{HPos(), VPos()};

  TExtraQuickCustomControl::ChangeScale(multiplier, divisor);
  if (alive) UpdateBorderWidth();
  if (alive) UpdateCaptionRect();
  // Laid out at the new size and then scaled with the other children, they would be twice as far.
  if (alive) UpdateScrollers();
  // Laid out afresh at the new size of the caption.
  if (const float level = collapseLevel_; alive && level > 0) {
    SetCollapseLevel(0);
    if (alive) SetCollapseLevel(level);
  }
  // The scrollers keep their own positions, which the next layout would take back unscaled.
  if (alive) SetHPos(pos.X);
  if (alive) SetVPos(pos.Y);
}

}  // namespace tidewell
