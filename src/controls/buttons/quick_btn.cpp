/*
 * Holds a button's state, look and effect, and turns changes of them into repaints. A change of
 * state runs through SetDown, which stores the value, starts the effect or repaints at once, and
 * then asks OnGetText for a caption. StartFX sets the effect's aim and registers FXTick, which
 * steps it and invalidates until it has finished; Paint draws whatever state it finds. Handlers
 * may destroy the button, which is why many methods take a Weak to themselves and test it before
 * going on.
 */
#include "controls/buttons/quick_btn.h"

#include <utility>

#include "controls/base/animation.h"
#include "controls/buttons/button_painter.h"
#include "core/base/arithmetic.h"
#include "graphics/dib/scratch_pool.h"
#include "graphics/env/gui_settings.h"

namespace tidewell {
namespace {

constexpr int kDefaultSize = 32;
constexpr int kFlashAnimationLevel = 2;

// Asks whether another mouse button than the right one opens a menu here.
constexpr UINT kQueryOwnPopupButton = 0x64D;

bool OutlineContains(TCustomQuickBtn& button, TPoint point) {
  const ScratchDIB scratch = GetScratchDIB(1, 1, Storage::MemoryOnly);
  return FrameContainsPoint(ButtonOutline(button), *scratch, point.X, point.Y);
}

}  // namespace

TCustomQuickBtn::TCustomQuickBtn() {
  SetMinMax(0, 1);
  SetDefaultValue(0);
  NeedQuickFont();
  SetNoFlicker(true);
  ControlStyle.Clear({csClickEvents, csDoubleClicks});
  SetBounds(0, 0, kDefaultSize, kDefaultSize);
}

void TCustomQuickBtn::SetDown(bool down) {
  if (down == Down()) return;
  StoreValue(down);
  if (down && options_.Has(tbDownArrow)) StartPressFlash();

  const bool highlighted = tidewell::HighVisibility && HighVisibility() != HV_Off;
  // With FX_OnOver the pointer drives the effect, so a press only repaints, unless high visibility
  // is on.
  if (fxType_ != FX_None && (FXWhen == FX_OnPress || highlighted)) {
    // However short the press was, it is seen in full.
    if (!down) fx_.Fill();
    StartFX(down);
  } else {
    Invalidate();
  }
  UpdateCaption();
}

void TCustomQuickBtn::SetDownAndClick(bool down, bool click) {
  // No change means no click either, so setting the present state again stays silent.
  if (down == Down()) return;
  const Weak alive(this);
  SetDown(down);
  if (alive && click) Click();
}

// Any value above 0 counts as down: 5 presses the button, 0 and -3 release it.
void TCustomQuickBtn::SetValue(int value, bool notify) { SetDownAndClick(value > 0, notify); }

void TCustomQuickBtn::UpdateCaption() {
  if (!OnGetText) return;
  const Weak alive(this);
  std::wstring text = Caption();
  Fire(OnGetText, *this, Value(), text);
  if (alive) SetCaption(std::move(text));
}

void TCustomQuickBtn::SetOptions(TTransBtnOptions options) {
  if (std::exchange(options_, options) != options) UpdateGlyphLayout();
}

void TCustomQuickBtn::SetLook(const TButtonLook& look) {
  // The new look has to be in place first, because UpdateTransparency reads the style from it.
  const TButtonLook before = std::exchange(look_, look);
  if (before.Style != look.Style) UpdateTransparency();
  if (before != look) Invalidate();
}

void TCustomQuickBtn::SetStyle(TBtnFrameStyle style) {
  look_.Style = style;
  UpdateTransparency();
  Invalidate();
}

void TCustomQuickBtn::SetCornerStyle(CornerIndex corner, TBtnCornerStyle style) {
  look_.Corners[corner] = style;
  Invalidate();
}

void TCustomQuickBtn::SetAllCorners(TBtnCornerStyle style) {
  tidewell::SetAllCorners(look_.Corners, style);
  Invalidate();
}

void TCustomQuickBtn::SetBorderStyle(TQuickBorderStyle style) {
  if (style == bsUnknown) return;
  look_.BorderStyleEx = BorderStyleToEx(style);
  Invalidate();
}

void TCustomQuickBtn::UpdateTransparency() {
  SetTransparent(options_.Has(tbTransparent) || IsFrameless(Style()));
  ChangeQuickFlags(qfNoCanvasDC, IsVectorStyle(Style()));
}

// The layout invalidates; an effect under way keeps its course, except that a down button is lit.
void TCustomQuickBtn::SetFXType(TFXType type) {
  fxType_ = type;
  const Weak alive(this);
  UpdateGlyphLayout();
  if (!alive) return;
  if (Down()) fx_.Fill();
  ApplyHighVisibility();
}

void TCustomQuickBtn::SetHighVisibility(THighVisibilityMode mode) {
  TCustomSelector::SetHighVisibility(mode);
  ApplyHighVisibility();
}

void TCustomQuickBtn::ApplyHighVisibility() {
  if (tidewell::HighVisibility && HighVisibility() == HV_Always) StartFX(true);
}

void TCustomQuickBtn::StartFX(bool on, bool blink) {
  if (fxType_ == FX_None || !fx_.CanAim(on)) return;
  // High visibility overrules a request to go dark: under HV_Always, StartFX(false) still aims at
  // on. A blink is exempt.
  const bool heldOn = tidewell::HighVisibility && !blink &&
                      (HighVisibility() == HV_Always || (HighVisibility() == HV_OnDown && Down()));
  fx_.Aim(on || heldOn, blink);
  if (CanShowFX()) {
    RegisterAnimCallback(MethodOf<&TCustomQuickBtn::FXTick>(this), true);
  } else {
    // Where no ticks can run, the effect goes straight to its end and one repaint shows it.
    fx_.Finish();
    Invalidate();
  }
}

// The flash fades by itself, so its ticks end even where nobody sees it.
void TCustomQuickBtn::StartFlash(float& flash) {
  if (FancyAnimations < kFlashAnimationLevel) return;
  flash = 1;
  RegisterAnimCallback(MethodOf<&TCustomQuickBtn::FXTick>(this), false);
}

bool TCustomQuickBtn::CanShowFX() {
  if (FancyAnimations <= 0) return false;
  if (!options_.Has(tbHiddenAnim)) return !CannotAnimate(*this);
  return !IsLoading() && Parent() && Parent()->HandleAllocated() && AcquireAnimService();
}

void TCustomQuickBtn::FXTick() {
  const bool keepBlinking =
      (FXBlink == FX_BlinkOnPress && Down()) || (FXBlink == FX_BlinkOnOver && hovered_);
  if (!fx_.Step(FXAttack, FXRelease, keepBlinking)) {
    UnregisterAnimCallback(MethodOf<&TCustomQuickBtn::FXTick>(this));
  }
  // The last step needs its repaint too, though the callback is already gone by then.
  Invalidate();
}

TPoint TCustomQuickBtn::PressedOffset() const {
  if (!Down() || !options_.Has(tbShowPressed)) return {};
  // This compares positions in the enumeration, so the order of the frame styles matters here.
  const bool sinksStraight = Style() >= FS_VectorTransparent && Style() <= FS_PanelTab;
  // Line widths of 1 and 2 sink the content by 1 pixel, a width of 3 by 2.
  return {sinksStraight ? 0 : 1, (Metrics().LineWidth + 1) / 2};
}

void TCustomQuickBtn::Paint() {
  TDIB* bitmap = Canvas().Bitmap();
  if (!bitmap) return;
  ButtonPainter painter(*bitmap, *this);
  painter.Backdrop();
  TRectF content = painter.Frame();
  // An FS_Bitmap button is its glyph alone: it does not sink, and arrow, caption and OnPaint are
  // passed over.
  if (Style() == FS_Bitmap) return DrawGlyph(RoundedRect(content));

  const TPoint sunk = PressedOffset();
  content = content.Offset(static_cast<float>(sunk.X), static_cast<float>(sunk.Y));
  // The glyph is placed before the arrow takes its share of the content; the caption gets what the
  // arrow leaves.
  const TRect glyph = GlyphRect(RoundedRect(content));
  DrawGlyph(glyph);
  content = painter.Arrow(content);

  const Weak alive(this);
  if (!Caption().empty()) {
    OnPaintCaption ? Fire(OnPaintCaption, *this) : painter.Caption(content, glyph);
  }
  if (alive) Fire(OnPaint, *this);
}

void TCustomQuickBtn::WndProc(TMessage& message) {
  const Weak alive(this);
  // A case that breaks goes on to the inherited handler, provided the button still exists; one
  // that returns has settled the message.
  switch (message.Msg) {
    case CM_TEXTCHANGED: Invalidate(); break;
    case CM_ENABLEDCHANGED:
      if (!Enabled()) ComeUpDisabled();
      break;
    case CM_VISIBLECHANGED:
      if (!Visible()) LetGoOfFinger();
      break;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE: UpdateHover(message.Msg == CM_MOUSEENTER); break;
    case CM_DIALOGCHAR:
      if (!TakeAccelerator(message)) break;
      message.Result = 1;
      return;
    case CM_HITTEST:
      if (!PreciseHitTest() || Style() <= FS_VectorTransparent) break;
      message.Result = Solid() && OutlineContains(*this, message.Point());
      return;
    case WM_CONTEXTMENU:
      TCustomSelector::WndProc(message);
      message.Result = 1;
      return;
    case kQueryOwnPopupButton: message.Result = PopupMenu() && PopupButton != mbRight; return;
  }
  if (alive) TCustomSelector::WndProc(message);
}

// An effect that is under way runs out; none is started.
void TCustomQuickBtn::ComeUpDisabled() {
  // Forgetting the press first keeps AbandonPress from restoring the state before it; the button
  // is to come up in any case.
  downBeforePress_.reset();
  LetGoOfFinger();
  if (!fx_.AtRest()) return SetDown(false);
  const Weak alive(this);
  // While the type is FX_None, SetDown takes its plain repaint branch. The type is put back
  // afterwards for when the button is enabled again.
  const TFXType type = std::exchange(fxType_, FX_None);
  fx_.JumpTo(false);
  SetDown(false);
  if (alive) fxType_ = type;
}

void TCustomQuickBtn::Loaded() {
  const Weak alive(this);
  TCustomSelector::Loaded();
  if (!alive) return;

  if (options_.Has(tbDownArrow) && fxType_ == FX_None) {
    fxType_ = FX_Color;
    FXWhen = FX_OnOver;
    FXAttack = ButtonFX::kUsualAttack;
    FXRelease = ButtonFX::kUsualRelease;
    // Hovering now runs through StartFX, which sees to the repaints, so the separate one for
    // tbOnOver is not needed.
    options_.Clear(tbOnOver);
  }
  if (IsVectorStyle(Style())) ownStrip_.reset();
  // The owner has to be known before the layout, which measures the strip that Strip finds through
  // it.
  ShareSourceGlyph();
  UpdateGlyphLayout();
  if (alive) UpdateCaption();
}

void TCustomQuickBtn::ChangeScale(int multiplier, int divisor) {
  const Weak alive(this);
  TCustomSelector::ChangeScale(multiplier, divisor);
  if (!alive) return;
  look_.Spacing = MulDivInt(look_.Spacing, multiplier, divisor);
  if (TDIBmp* strip = Strip()) strip->SetDPI(Metrics().PPI);
  if (alive) UpdateGlyphLayout();
}

void TCustomQuickBtn::UpdateHotRect() {
  // Once TrimToGlyph has shrunk the button, the hot rect still covers the larger former area and
  // must not be worked out afresh from the new bounds.
  if (!hotRectFrozen_) TCustomSelector::UpdateHotRect();
}

TQuickCheckBox::TQuickCheckBox() {
  SetLook({.Style = FS_Plain, .TextAlign = ttaBitmapRight, .Spacing = 4});
  PopupAlign = Popup_Normal;
}

}  // namespace tidewell
