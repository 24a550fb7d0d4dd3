// How a button opens its menu, and dresses for it.

#include <algorithm>
#include <utility>

#include "controls/buttons/button_painter.h"
#include "controls/buttons/quick_btn.h"
#include "graphics/env/windows_helpers.h"

namespace tidewell {
namespace {

// Where a menu joins the button, and the length of the straight stretch that it joins.
struct Joint {
  TPoint Point;
  int Length;
};

Joint JointOf(const TCustomQuickBtn& button, TPopupAlign align, TPopupAlignment menuAlignment) {
  const int border = ButtonBorderWidth(button);
  TBtnFrameParams face = ButtonOutline(button);
  face.Rect = TRectF::From(button.GetSizeRect().Inflated(-border, -border));
  if (!IsVectorStyle(button.Style())) ClearCorners(face.Corners);
  const TFrameSpan span = GetFrameTextSpan(face, align == Popup_Right);
  const int start = Round(span.Start);
  const int length = Round(span.Stop) - start;
  if (align == Popup_Right) return {{button.Width() - border, start}, length};

  const int x = menuAlignment == paRight    ? button.Width() - 1
                : menuAlignment == paCenter ? button.Width() / 2
                                            : start;
  return {{x, align == Popup_Top ? border : button.Height() - border}, length};
}

}  // namespace

TPopupMenu* TCustomQuickBtn::GetPopupMenu() {
  return PopupAlign == Popup_Normal ? PopupMenu() : nullptr;
}

bool TCustomQuickBtn::ContextPopup(TPoint pos) {
  UpdateHover(false);
  return TCustomSelector::ContextPopup(pos);
}

void TCustomQuickBtn::ShowPopup(TPopupMenu* menu, TPopupAlign align, bool matchWidth) {
  const Weak alive(this);
  const Weak shown(menu);
  const TBtnCorners corners = look_.Corners;
  const bool wasDown = Down();
  if (options_.Has(tbFlatCornersOnPopup)) FlattenCornersToward(align);
  Joint joint = JointOf(*this, align, menu ? menu->Alignment : paLeft);
  if (!Options2.Has(tbKeepStateOnPopup)) SetDown(true);
  if (!alive) return;

  // The menu takes the pointer away, but the button is to stay lit.
  const bool holdsFX = FXWhen == FX_OnOver;
  const TFXBlink blink = FXBlink;
  if (holdsFX) {
    FXWhen = FX_OnPress;
    FXBlink = FX_NoBlink;
    StartFX(true);
  }

  Fire(BeforePopup, *this, joint.Point);
  if (alive && shown) {
    PopupAt(*shown, ClientToScreen(joint.Point), PopupButton,
            matchWidth ? std::optional(joint.Length) : std::nullopt);
  }
  if (alive) SetDown(wasDown);
  if (!alive) return;
  look_.Corners = corners;
  Invalidate();
  if (!holdsFX) return;

  FXWhen = FX_OnOver;
  FXBlink = blink;
  // No hover change may follow for a pointer that is still over it, so it stays lit now.
  StartFX(hovered_);
  if (Parent()) SendMouseMoveAtCursor(*Parent());
}

void TCustomQuickBtn::FlattenCornersToward(TPopupAlign align) {
  if (align != Popup_Right && align != Popup_Bottom) return;
  for (const CornerIndex index : {kBottomRight, align == Popup_Right ? kTopRight : kBottomLeft}) {
    // These two are half of a whole side's shape, and would look broken alone.
    TBtnCornerStyle& corner = look_.Corners[index];
    if (corner != BC_Bulge_H && corner != BC_Arrow_Out_H) corner = BC_Square;
  }
  Invalidate();
}

void TCustomQuickBtn::PopupAt(TPopupMenu& menu, TPoint screenPos, TMouseButton button,
                              std::optional<int> minWidth) {
  TButtonPopup wishes{.Align = PopupAlign, .MinWidth = minWidth};
  if (options_.Has(tbOwnPopupProp)) wishes.OwnColors = PreparePopupLook();

  const Weak shown(&menu);
  const TTrackButton trackButton =
      std::exchange(menu.TrackButton, button == mbLeft ? tbLeftButton : tbRightButton);
  menu.PopupComponent = this;
  menu.PopupForButton(screenPos.X, screenPos.Y, wishes);
  if (shown) shown->TrackButton = trackButton;
}

TButtonPopup::Colors TCustomQuickBtn::PreparePopupLook() {
  constexpr int kDisabledDimming = 160;
  HlsColor base = ColorToHSL(ColorAddAmount(ColorToRGB(QuickFont().Color()), -48));
  base.Saturation = std::min(2 * base.Saturation, 1.0f);
  return {.Base = HSLToColor(base),
          .Highlight = ColorAddAmount(ColorToRGB(Color()), 128),
          .Dimming = ShowDisabled() ? std::optional(kDisabledDimming) : std::nullopt};
}

}  // namespace tidewell
