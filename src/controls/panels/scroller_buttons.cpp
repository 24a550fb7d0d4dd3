/*
 * Links a scroll bar's arrows and knob to the bar. The bar styles them through Restyle(), and
 * their paint methods let its OnPaintKnob handler go first, then draw the stock face with an arrow
 * or a grip on top. Input flows the other way: an arrow reports changes of its down state, which
 * start and stop the bar's stepping, while the knob hands its presses over in the bar's
 * coordinates. Calls that can run handlers may destroy the button, so a Weak guards what follows
 * them.
 */
#include "controls/panels/scroller_buttons.h"

#include "controls/panels/scroller.h"
#include "graphics/env/quick_cursors.h"

namespace tidewell {
namespace {

constexpr TFXSpeed kHoverAttack = 96;
constexpr TFXSpeed kHoverRelease = 48;
constexpr float kFaceShade = 1.35f;

TQuickBorderStyle BorderOf(const ScrollerLook& look) {
  switch (look.BtnStyle) {
    case FS_BrelFlat2: return bsBlack;
    case FS_VectorTransparent: return bsNone;
    case FS_SoberGlass: return bsRoomSingle;
    // Other button styles go by the bar's own style: ssSimple gets bsMiterSingle, ssSimpleOpaque
    // gets bsRoomSingle.
    default: return IsOpaqueStyle(look.Style) ? bsRoomSingle : bsMiterSingle;
  }
}

bool SinksWhenPressed(TBtnFrameStyle style) {
  return style != FS_VectorTransparent && style != FS_SoberGlass && style != FS_SoberLight &&
         style != FS_SoberLightFill;
}

TBtnCorners ArrowCorners(const ScrollerLook& look, int direction) {
  const bool vertical = look.Orientation == trVertical;
  TBtnCornerStyle end = BC_Square;
  if (look.Style == ssArrowEnds) end = vertical ? BC_Arrow_Out_V : BC_Arrow_Out_H;
  if (look.Style == ssRoundedEnds) end = vertical ? BC_Rounded_Full_V : BC_Rounded_Full_H;
  const TBtnCornerStyle first = direction < 0 ? end : BC_Square;
  const TBtnCornerStyle last = direction < 0 ? BC_Square : end;
  // The corners run clockwise from the top left, so the start of a vertical bar owns the first two
  // and that of a horizontal bar the first and the last.
  return vertical ? TBtnCorners{first, first, last, last} : TBtnCorners{first, last, last, first};
}

}  // namespace

TScrollerButton::TScrollerButton(TQuickScroller& bar) : bar_(bar) {
  SetStayDown(false);
  SetOptions(Options().With({tbNoLostFocus, tbBorder}).Without(tbAutoSize));
  SetHighVisibility(HV_Always);
  FXWhen = FX_OnOver;
}

void TScrollerButton::Restyle(const ScrollerLook& look) {
  SetColor(look.Shades.Shade(look.Style == ssDefault ? 0 : kFaceShade));
  SetStyle(look.BtnStyle);
  SetBorderStyle(BorderOf(look));
  SetOptions(Options().With(tbShowPressed, SinksWhenPressed(look.BtnStyle)));
  // The etched style keeps whatever hover effect the button has.
  if (look.BtnStyle != FS_BrelFlat2) {
    SetFXType(FX_Color);
    FXAttack = kHoverAttack;
    FXRelease = kHoverRelease;
  }
  SetTransparent(IsVectorStyle(look.BtnStyle));
}

TMouseEvent TScrollerButton::InBar(TMouseEvent event) const {
  // A press at (3, 4) on a knob whose bounds start at (0, 50) becomes (3, 54).
  event.Pos = event.Pos + BoundsRect().TopLeft();
  return event;
}

ScrollerButtonPose TScrollerButton::Pose() const {
  // The rectangle is turned so that its X runs along the bar; the painters turn their results
  // back.
  return {Oriented(GetSizeRect(), bar_.Orientation()), Color(), FX().Amount(), Down(),
          PressedOffset()};
}

bool TScrollerButton::PaintedByUser(TNumBarOption option) {
  if (!bar_.OnPaintKnob || !bar_.Options().Has(option)) return false;
  Fire(bar_.OnPaintKnob, bar_, Canvas(), GetSizeRect(), Part(), Down());
  return true;
}

void TQuickScrollerBtn::Restyle(const ScrollerLook& look) {
  // Must match the order of ScrollerPart: an orientation of 1 and the end arrow give 2 * 1 + 1 =
  // 3, DownArrow.
  Tag = 2 * look.Orientation + (direction_ > 0);
  TButtonLook own = Look();
  own.Corners = ArrowCorners(look, direction_);
  SetLook(own);
  TScrollerButton::Restyle(look);
}

void TQuickScrollerBtn::SetDown(bool down) {
  // Without this test, a repeated SetDown(true) would step the bar again and restart the repeat
  // delay.
  if (down == Down()) return;
  TScrollerButton::SetDown(down);
  bar_.ArrowChanged(direction_, down);
}

void TQuickScrollerBtn::Paint() {
  TDIB* bitmap = Canvas().Bitmap();
  // The handler gets its turn even without a bitmap, which only the stock painting needs.
  if (PaintedByUser(nbPaint_Arrows) || !bitmap) return;
  TScrollerButton::Paint();
  PaintScrollerArrow(*bitmap, bar_.Look(), Pose(), direction_);
}

void TQuickScrollerBtn::MouseDown(const TMouseEvent& event) {
  if (Down()) return;
  // Other buttons count as a press on the track, so a right press can start a relative drag.
  if (event.Button != mbLeft) return bar_.Press(InBar(event), false);
  const Weak alive(this);
  if (bar_.TabStop) bar_.SetFocus();
  if (alive) TScrollerButton::MouseDown(event);
}

void TQuickScrollerBtn::MouseUp(const TMouseEvent& event) {
  const Weak alive(this);
  // Read before the base call, which may let the button up.
  const bool wasDown = Down();
  TScrollerButton::MouseUp(event);
  if (alive && wasDown) bar_.Release();
}

TQuickScrollerHandle::TQuickScrollerHandle(TQuickScroller& bar) : TScrollerButton(bar) {
  Tag = static_cast<int>(ScrollerPart::Knob);
}

void TQuickScrollerHandle::Paint() {
  TDIB* bitmap = Canvas().Bitmap();
  if (PaintedByUser(nbPaint_Handle) || !bitmap) return;
  const bool plain = Caption().empty();
  if (plain && Style() == FS_VectorTransparent) {
    return PaintFramelessKnob(*bitmap, bar_.Look(), Pose());
  }
  TScrollerButton::Paint();
  if (plain && !bar_.Options().Has(nbNoGrip)) PaintScrollerGrip(*bitmap, bar_.Look(), Pose());
}

void TQuickScrollerHandle::MouseDown(const TMouseEvent& event) { bar_.Press(InBar(event), true); }

void TQuickScrollerHandle::MouseMove(const TMouseEvent& event) {
  const bool vertical = bar_.Orientation() == trVertical;
  // Without nbCanSelect this is the Knob part throughout, which keeps the default cursor.
  switch (bar_.KnobPartAt(InBar(event))) {
    case TQuickScroller::DragMode::StartEdge: return SetCursor(vertical ? crStepUp : crStepLeft);
    case TQuickScroller::DragMode::EndEdge: return SetCursor(vertical ? crStepDown : crStepRight);
    default: return SetCursor(crDefault);
  }
}

// The bar decides on the hover, so these two pass the button's own handling by.
void TQuickScrollerHandle::WndProc(TMessage& message) {
  if (message.Msg == CM_MOUSEENTER || message.Msg == CM_MOUSELEAVE) {
    return TCustomSelector::WndProc(message);  // NOLINT(bugprone-parent-virtual-call)
  }
  TScrollerButton::WndProc(message);
}

}  // namespace tidewell
