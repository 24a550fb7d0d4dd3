#include "windows/forms/vector_form.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "controls/base/animation.h"
#include "controls/base/scrolling.h"
#include "core/base/arithmetic.h"
#include "core/base/color.h"
#include "core/base/optional_functions.h"
#include "graphics/env/gui_settings.h"
#include "platform/gui/system_colors.h"
#include "windows/forms/vector_form_painter.h"

namespace tidewell {
namespace {

struct FadeTimes {
  int RiseMs;
  int FallMs;
};

constexpr FadeTimes kHighlightFade{200, 300};
constexpr FadeTimes kActiveFade{300, 600};
constexpr float kSweepMs = 900;
constexpr double kSettled = 1.0 / 4096;

// The animation levels from which each effect is shown.
constexpr int kGlassLevel = 1;
constexpr int kHighlightLevel = 2;
constexpr int kSweepLevel = 3;

// In 256ths: the active form's opacity, and how much of it the inactive form gives up.
struct Translucency {
  int Active;
  int InactiveLoss;
};

constexpr Translucency kWithoutGlass{256, 0};
constexpr Translucency kOverGlass{250, 8};
constexpr Translucency kOverBlurredGlass{234, 20};

float Faded(float level, bool rising, FadeTimes times) {
  return ApproachLevel(level, rising, rising ? times.RiseMs : times.FallMs, kSettled);
}

}  // namespace

TVectorForm::TVectorForm() : lights_(LightsOf(ColorToRGB(Color()))) {
  ChangeQuickFlags(qfPerClipRect);
  SetParentTabletOptions(false);
  Touch = {{}, {}};
}

TVectorForm::~TVectorForm() { RemoveAnimControl(this); }

void TVectorForm::CreateParams(TCreateParams& params) {
  TUnpaintedWPForm::CreateParams(params);
  params.ClassStyle |= CS_HREDRAW | CS_VREDRAW;
}

void TVectorForm::CreateWnd() {
  const Weak alive(this);
  glassExtended_ = BlurResetPending = false;
  TUnpaintedWPForm::CreateWnd();
  if (alive) SelectBorder(HasFrame());
}

void TVectorForm::SelectBorder(bool hasFrame) {
  TUnpaintedWPForm::SelectBorder(hasFrame);
  if (!HandleAllocated()) return;

  const Weak alive(this);
  const PaintListAndAlignLock lock(*this);
  const TPoint shift = NCBorder().TopLeft() - std::exchange(clientOffset_, NCBorder().TopLeft());
  SetPadding(NCBorder());
  UpdateGlassFrame(false);
  if (alive && !IsRescaling()) {
    ScrollChildControls(*this, shift.X, shift.Y, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

// The window grows or shrinks around the inner area.
void TVectorForm::SetWindowBorder(const TMargins& border) {
  const Weak alive(this);
  const bool autoSize = AutoSize();
  const TRect inner = IsPlacementMaximized() ? GetInnerPlacement().Bounds : GetInnerScreenRect();
  SetAutoSize(false);
  if (alive) StoreWindowBorder(border);
  if (alive) Handle();
  if (alive && !IsRescaling()) {
    const auto place =
        IsPlacementMaximized() ? &TVectorForm::SetInnerPlacement : &TVectorForm::SetInnerBounds;
    (this->*place)(inner.Left, inner.Top, inner.Width(), inner.Height());
  }
  if (alive) SetAutoSize(autoSize);
}

void TVectorForm::SetMaximized(bool maximized) {
  borderFade_ = 1;
  TUnpaintedWPForm::SetMaximized(maximized);
}

void TVectorForm::SaveRestoreSize() {
  if (drag_ == Drag::Idle) TUnpaintedWPForm::SaveRestoreSize();
}

void TVectorForm::ChangeScale(int multiplier, int divisor) {
  PixelsPerInch = MulDivInt(PixelsPerInch, multiplier, divisor);
  TUnpaintedWPForm::ChangeScale(multiplier, divisor);
}

void TVectorForm::WndProc(TMessage& message) {
  const Weak alive(this);
  switch (message.Msg) {
    case WM_NCCALCSIZE: return;
    case WM_NCHITTEST: message.Result = HTCLIENT; return;
    case WM_CAPTURECHANGED: EndDragMoveSize(); break;
    case WM_SETCURSOR:
      message.Result = ShowZoneCursor(message);
      if (message.Result) return;
      break;
    case kTabletQueryGestureStatus:
      if (!OwnsGesturesAt(message.Point())) break;
      message.Result = TabletGestureStatus({});
      return;
    case WM_NCACTIVATE:
      // Told to look active when it already is, a modal form is being flashed.
      if (message.WParam && Active() && IsModal() && FancyAnimations >= kHighlightLevel) {
        StartBorderFade();
      }
      if (alive) StartFocusFade();
      break;
  }
  if (message.Msg == CM_COLORCHANGED) lights_ = LightsOf(ColorToRGB(Color()));
  if (alive) TUnpaintedWPForm::WndProc(message);
  if (alive && message.Msg == CM_SHOWINGCHANGED) FollowShowing();
}

void TVectorForm::FollowShowing() {
  const Weak alive(this);
  if (Showing()) {
    if (FancyAnimations >= kSweepLevel && !Options.Has(wpNoBorderAnimOnShow) && !GetMaximized()) {
      StartBorderFade();
    }
    // Shown while it is active, it hears of no activation and would keep the inactive look.
    if (alive && Active()) StartFocusFade();
    if (TSharedAnimTimer* timer = AcquireAnimService()) timer->Resync();
  } else {
    UnregisterAnimCallback(MethodOf<&TVectorForm::UpdateFocusFade>(this));
    focusLevel_ = activeLevel_ = 0;
    borderFade_ = 1;
  }
  if (alive) NotifyFocusFX();
}

void TVectorForm::Activate() {
  const Weak alive(this);
  TUnpaintedWPForm::Activate();
  if (alive) ActivationChanged();
}

void TVectorForm::Deactivate() {
  const Weak alive(this);
  TUnpaintedWPForm::Deactivate();
  if (alive) ActivationChanged();
}

void TVectorForm::ActivationChanged() {
  UpdateGlassFrame(false);
  StartFocusFade();
}

void TVectorForm::UpdateGlassFrame(bool force) {
  if (!HandleAllocated()) return;
  const bool wanted = SupportsGlass() && !Options.Has(wpNoGlass) && !Parent() &&
                      !IsPlacementMaximized() && (force || FancyAnimations >= kGlassLevel);
  const TMargins margins = !wanted ? TMargins{} : SheetOfGlass ? kSheetOfGlass : NCBorder();
  if (margins != TMargins{} || glassExtended_) {
    glassExtended_ = ExtendGlassFrame(WindowHandle(), margins) && margins != TMargins{};
  }
  if (std::exchange(BlurResetPending, false)) EnableWindowBlur(WindowHandle(), false);
}

TFocusColor TVectorForm::GetFocusColorAndAmount() const {
  const Translucency translucency = !glassExtended_    ? kWithoutGlass
                                    : BlurResetPending ? kOverBlurredGlass
                                                       : kOverGlass;
  const double inactive = 1 - activeLevel_;
  return {ColorAddAmount(ColorToRGB(Color()), Round(inactive * ColorStep)),
          translucency.Active - Round(inactive * translucency.InactiveLoss)};
}

void TVectorForm::NotifyFocusFX() {
  const Weak alive(this);
  NotifyControls(CM_PARENTCOLORCHANGED, TRUE, GetBackColor().Bits);
  if (alive) Fire(OnFocusFX, *this);
}

// It goes out at every level: a level lowered during a drag would leave the frame lit.
void TVectorForm::SetFocusState(bool lit) {
  if (lit == focusTarget_ || (lit && FancyAnimations < kHighlightLevel)) return;
  focusTarget_ = lit;
  StartFocusFade();
}

void TVectorForm::StartBorderFade() {
  if (borderFade_ < 1 || NCBorder().Top <= 0) return;
  borderFade_ = 0;
  StartFocusFade();
}

void TVectorForm::StartFocusFade() {
  if (IsDestroying()) return;
  if (RegisterAnimCallback(MethodOf<&TVectorForm::UpdateFocusFade>(this), false)) return;
  // With no animation timer the levels would never move, and an active form would keep its
  // inactive colours.
  focusLevel_ = focusTarget_;
  activeLevel_ = Active();
  borderFade_ = 1;
  Invalidate();
  NotifyFocusFX();
}

void TVectorForm::UpdateFocusFade() {
  const float activeBefore = activeLevel_;
  focusLevel_ = Faded(focusLevel_, focusTarget_, kHighlightFade);
  activeLevel_ = Options.Has(wpNoFocusAnim) ? Active() : Faded(activeLevel_, Active(), kActiveFade);
  borderFade_ = std::min(borderFade_ + AnimTimerPeriod() / kSweepMs, 1.0f);
  if (focusLevel_ == focusTarget_ && activeLevel_ == Active() && borderFade_ == 1) {
    UnregisterAnimCallback(MethodOf<&TVectorForm::UpdateFocusFade>(this));
  }

  if (activeLevel_ == activeBefore) return InvalidateFrame();
  InvalidateForm();
  NotifyFocusFX();
}

// The strips at the right and the bottom take in the grip.
void TVectorForm::InvalidateFrame() {
  const int line = Metrics().ThinLineWidth;
  const int wide = HasSizingFrame() ? std::max({NCBorder().Right, NCBorder().Bottom, line}) : line;
  const TRect inside = ShrunkBy(GetSizeRect(), {line, line, wide, wide});
  InvalidateFormRect({0, 0, Width(), inside.Top});
  InvalidateFormRect({0, inside.Bottom, Width(), Height()});
  InvalidateFormRect({0, inside.Top, inside.Left, inside.Bottom});
  InvalidateFormRect({inside.Right, inside.Top, Width(), inside.Bottom});
}

void TVectorForm::Paint() {
  TDIB* bitmap = Canvas().Bitmap();
  if (!bitmap) return;
  const TMargins& frame = NCBorder();
  const bool bare = frame.Top == 0 && Options.Has(wpNoMaximizedBorder);
  const bool shines = Style == fsSober && (frame.Top != 0 || Parent() || ParentWindow());
  PaintVectorForm(*bitmap, {.Rect = GetSizeRect(),
                            .Lights = lights_,
                            .BackColor = GetBackColor(),
                            .Opacity = FormOpacity(),
                            .Outline = bare ? 0 : Metrics().ThinLineWidth,
                            .ShineDepth = shines ? Metrics().LineWidth : 0,
                            .Grip = HasSizingFrame() ? std::min(frame.Right, frame.Bottom) : 0,
                            .Highlight = focusLevel_,
                            .HighlightEdge = dragEdge_,
                            .Sweep = borderFade_});
  Fire(OnPaint, *this);
}

TChildVectorForm::TChildVectorForm() {
  TabStop = true;
  Options.Set(wpNoFlickerSizing);
}

void TChildVectorForm::WndProc(TMessage& message) {
  const Weak alive(this);
  if (Parent() && message.Msg == WM_ACTIVATE && LOWORD(message.WParam) != WA_INACTIVE) {
    ActivateAmongSiblings();
  }
  if (alive) TVectorForm::WndProc(message);
  if (alive && Parent() && message.Msg == WM_SIZE) {
    const bool fillsParent = message.WParam == SIZE_MAXIMIZED;
    SetAnchors(TAnchors{akLeft, akTop}.With({akRight, akBottom}, fillsParent));
  }
}

void TChildVectorForm::ActivateAmongSiblings() {
  const Weak alive(this);
  DeactivateOtherChildForms(*Parent(), this);
  if (alive && !Active()) {
    SetActive(true);
    Activate();
  }
  if (alive) Perform(WM_NCACTIVATE, TRUE);
  if (alive && IsWindowVisible(WindowHandle())) BringToFront();
  if (alive) BecomeActiveControl();
}

}  // namespace tidewell
