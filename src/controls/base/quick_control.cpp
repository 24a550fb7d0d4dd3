/*
 * Keeps a control's flags, its lazily made font and its fade to the disabled look in step with its
 * canvas, its parent and the painting code. A flag change is copied to the canvas and, where paint
 * lists depend on it, invalidates them. Font changes arrive through one handler, which tells a
 * copy of the parent's font from a change of the control's own. The fade is a signed level that
 * animation ticks move and that ends up as the control's paint alpha.
 */
#include "controls/base/quick_control.h"

#include <cmath>
#include <utility>

#include "controls/base/animation.h"
#include "controls/base/invalidation.h"
#include "controls/base/relative_drag.h"
#include "core/base/rounding.h"

namespace tidewell {
namespace {

constexpr int kDisabledFade = 156;  // the opacity that a fully disabled look gives up
constexpr int kFadeOutMs = 600;
constexpr int kFadeBackMs = 300;

// The flags on which a control's entries in the paint lists depend.
constexpr TQuickFlags kListedFlags{qfTransparent, qfOwnBuffer, qfNoSelfPaint, qfOverlay};

}  // namespace

template <class Base>
TQuickControl<Base>::TQuickControl(TQuickFlags flags) : flags_(flags) {
  this->ControlStyle.Set(csOpaque);
}

template <class Base>
TQuickControl<Base>::~TQuickControl() {
  this->Destroying();
  RemoveAnimControl(this);
  EndRelativeDragOf(*this);
}

template <class Base>
void TQuickControl<Base>::SetQuickFlags(TQuickFlags flags) {
  // Stored first, because Transparent() below reads the new flags.
  const TQuickFlags before = std::exchange(flags_, flags);
  this->ControlStyle.Set(csOpaque, !Transparent());
  this->ControlStyle.Set(csQuickTransparent, Transparent());
  if (auto* canvas = QuickCanvasOf(*this)) canvas->QuickFlags = flags;
  // A list kept across such a change would still hide, or no longer hide, what lies under it.
  if ((before & kListedFlags) != (flags & kListedFlags)) InvalidateControl();
}

template <class Base>
TQuickFont& TQuickControl<Base>::QuickFont() {
  if (!font_) {
    font_ = TQuickFont::CreateOwned();
    // The font belongs to the control, so the captured pointer lasts as long as the handler does.
    font_->OnChange = [this](TQuickFont&) { QuickFontChanged(); };
  }
  return *font_;
}

template <class Base>
void TQuickControl<Base>::SetQuickFont(const TQuickFont& font) {
  QuickFont().AssignFont(font);
  this->Invalidate();
}

template <class Base>
void TQuickControl<Base>::QuickFontChanged() {
  // The mark is used up by one change. A change that FollowParentQuickFont() announced keeps
  // ParentFont; another one ends it, unless the control is still loading.
  if (!std::exchange(followingParent_, false) && !this->IsLoading()) this->SetParentFont(false);
  this->Perform(CM_FONTCHANGED);
}

template <class Base>
void TQuickControl<Base>::FollowParentQuickFont() {
  if (!font_ || !this->ParentFont() || this->IsLoading()) return;
  const auto* parent = dynamic_cast<TQuickControl<TWinControl>*>(this->Parent());
  if (!parent || !parent->ExistingQuickFont()) return;
  // Has to be set before the assignment, whose change handler would otherwise clear ParentFont and
  // cut the link to the parent.
  followingParent_ = true;
  font_->AssignFont(*parent->ExistingQuickFont());
}

template <class Base>
void TQuickControl<Base>::SetShowDisabled(bool disabled) {
  if (disabled == ShowDisabled()) return;
  const TAnimCallback tick = MethodOf<&TQuickControl::AnimateShowDisabled>(this);
  if (CannotAnimate(*this)) {
    UnregisterAnimCallback(tick);
    SetDisabledLevel(disabled ? 1 : 0);
  } else {
    // The sign holds the direction and the magnitude the progress, so a fade reversed at 0.4 goes
    // on from -0.4 without a jump.
    disabledLevel_ = disabled ? std::abs(disabledLevel_) : -std::abs(disabledLevel_);
    RegisterAnimCallback(tick, true);
  }
}

template <class Base>
void TQuickControl<Base>::AnimateShowDisabled() {
  const bool back = disabledLevel_ < 0;
  // A step of 1/156 in the level moves the opacity by one.
  const float level =
      ApproachLevel(disabledLevel_, !back, back ? kFadeBackMs : kFadeOutMs, 1.0 / kDisabledFade);
  if (level == (back ? 0 : 1)) {
    UnregisterAnimCallback(MethodOf<&TQuickControl::AnimateShowDisabled>(this));
  }
  SetDisabledLevel(level);
}

template <class Base>
void TQuickControl<Base>::SetDisabledLevel(float level) {
  disabledLevel_ = level;
  // Both directions look alike at the same magnitude: a level of 0.5 or -0.5 gives 256 - 78 = 178,
  // and 1 gives 100.
  SetPaintAlpha(*this, TControl::kOpaqueAlpha - Round(std::abs(level) * kDisabledFade));
}

template <class Base>
void TQuickControl<Base>::WndProc(TMessage& message) {
  const UINT msg = message.Msg;
  const Weak alive(this);
  Base::WndProc(message);
  // Handling the message may have destroyed the control, after which no member may be touched.
  if (!alive) return;

  if (msg == CM_PARENTFONTCHANGED) {
    FollowParentQuickFont();
  } else if (msg == CM_VISIBLECHANGED && !this->Visible()) {
    EndRelativeDragOf(*this);
  } else if (msg == CM_TABLETOPTIONSCHANGED && this->TabletOptions().Has(toFlickFallbackKeys)) {
    this->Touch.InteractiveGestures = {};
    this->Touch.InteractiveGestureOptions.Clear(igoParentPassthrough);
  }
}

template <class Base>
void TQuickControl<Base>::ChangeScale(int multiplier, int divisor) {
  // A font under ParentFont is a copy and takes its height from the parent. The control's own is
  // scaled here: 12 at 144/96 becomes 18.
  if (font_ && !this->ParentFont()) {
    font_->SetHeight(static_cast<float>(double{font_->Height()} * multiplier / divisor));
  }
  Base::ChangeScale(multiplier, divisor);
}

// The class library calls this whenever a control comes, goes, moves or changes its order.
template <class Base>
void TQuickControl<Base>::InvalidateControl() {
  InvalidatePaintList(*this);
  InvalidateControlArea(*this);
}

// The member definitions are visible only here, so a further base class needs its own line here
// and in the header.
template class TQuickControl<TControl>;
template class TQuickControl<TWinControl>;

bool CannotAnimate(TControl& control) {
  // The animation service is asked for last, and so only for a control that could be seen.
  const TWinControl* host = control.HostControl();
  // Without the timer no tick would come, and a fade would stop half way.
  return control.IsLoading() || !control.Visible() || !host ||
         !IsWindowVisible(host->WindowHandle()) || !AcquireAnimService();
}

void SetBoundsKeepAlign(TControl& control, int left, int top, int width, int height) {
  if (control.Parent() && control.Parent()->AlignDisabled()) {
    control.SetBoundsAligning(TRect::Sized(left, top, width, height));
  } else {
    control.SetBounds(left, top, width, height);
  }
}

}  // namespace tidewell
