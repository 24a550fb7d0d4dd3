// What moves in a menu window: captions, arrows, the opening slide, the opacity, the fading copy.

#include <cmath>
#include <utility>

#include "controls/base/animation.h"
#include "core/base/optional_functions.h"
#include "graphics/dib/dibmp.h"
#include "graphics/env/gui_settings.h"
#include "graphics/env/windows_helpers.h"
#include "platform/gui/application.h"
#include "windows/menus/menu_tracker.h"
#include "windows/menus/menu_window.h"

namespace tidewell {
namespace {

// In milliseconds.
constexpr int kWiggleTime = 750;
constexpr int kHoverInTime = 750;
constexpr int kHoverOutTime = 300;
constexpr int kSlideTime = 200;
constexpr int kFadeInTime = 400;
constexpr int kFadeOutTime = 1800;
constexpr double kFlashTime = 1152;

constexpr float kAtRest = 1.0f / 1024;
constexpr float kSlideAtRest = 1.0f / 65536;
constexpr double kFlashSteepness = 5000;

// What is left of a distance after some frames; 0 once that is below `atRest`.
float Decayed(float distance, int milliseconds, int frames, float atRest = kAtRest) {
  const auto left = static_cast<float>(distance * std::pow(AnimDecayFactor(milliseconds), frames));
  return std::abs(left) < atRest ? 0 : left;
}

// The share of an opacity's distance to its target that is left after a frame. The last window
// given a target sets it for all that are fading.
constinit double MenuFadeFactor = 1;

}  // namespace

void TQuickPopupMenuWindow::StartAnimating() {
  animating_ = RegisterAnimCallback(MethodOf<&TQuickPopupMenuWindow::Animate>(this), false);
  // With no animation timer nothing would bring the slide down, and the lower captions would stay
  // faded out.
  if (!animating_) slide_ = 0;
}

void TQuickPopupMenuWindow::SetWindowAlpha(int target) {
  const bool fades = MenuFadeMode == MenuFade::Animated && animating_;
  if (fades) {
    MenuFadeFactor = AnimDecayFactor(target >= Opacity() ? kFadeInTime : kFadeOutTime);
  } else if (Opacity() != target) {
    SetOpacity(static_cast<std::uint8_t>(target));
  }
  alpha_ = Opacity();
  alphaTarget_ = target;
}

MenuRow* TQuickPopupMenuWindow::StartHoverAnim(const TMenuItem* item) {
  MenuRow* row = FancyAnimations > 1 ? layout_.RowOf(item) : nullptr;
  if (row) row->Animating = true;
  return row;
}

void TQuickPopupMenuWindow::RestartHover(const TMenuItem& item) {
  if (MenuRow* row = StartHoverAnim(&item)) row->HoverLevel = 0;
}

void TQuickPopupMenuWindow::WiggleArrow(const TMenuItem& item) {
  if (MenuRow* row = StartHoverAnim(&item)) row->ArrowWiggle = 1;
}

void TQuickPopupMenuWindow::Animate() {
  const int frames = AnimElapsedFrames();
  if (IsFadingCopy()) return AnimateFlash(frames);

  for (MenuRow& row : layout_.Rows) {
    if (row.Animating) AnimateRow(row, frames);
  }
  if (slide_ > 0) {
    slide_ = Decayed(slide_, kSlideTime, frames, kSlideAtRest);
    InvalidateFormRect(InnerRect());
  }
  if (Opacity() != alphaTarget_) AnimateAlpha(frames);
}

void TQuickPopupMenuWindow::AnimateRow(MenuRow& row, int frames) {
  const bool hovered = row.Item && row.Item->Enabled && highlighted_ == row.Item.get();
  const float target = hovered ? FullHoverLevel(Look) : 0;
  const float distance =
      Decayed(row.HoverLevel - target, hovered ? kHoverInTime : kHoverOutTime, 1);
  row.HoverLevel = target + distance;
  row.ArrowWiggle = Decayed(row.ArrowWiggle, kWiggleTime, frames);
  row.Animating = distance != 0 || row.ArrowWiggle != 0;
  InvalidateItem(row.Item.get());
}

void TQuickPopupMenuWindow::AnimateAlpha(int frames) {
  // The factor to the power of the frames: a factor times the frames would pass 1 and stop the
  // fade.
  const double left = (alpha_ - alphaTarget_) * std::pow(MenuFadeFactor, frames);
  alpha_ = alphaTarget_ + (std::abs(left) < kAtRest ? 0 : left);
  if (Round(alpha_) != Opacity()) SetOpacity(static_cast<std::uint8_t>(Round(alpha_)));
}

void TQuickPopupMenuWindow::FlashChosenItem(const TMenuItem& item) {
  if (!IsDwmCompositionEnabled() || !UpdateLayeredWindowProc || !animating_ ||
      MenuItemFlags(item).Has(qmfNoAnim)) {
    return;
  }
  const Weak alive(this);
  slide_ = 0;
  flashRect_ = ItemRect(&item);
  auto image = RenderItemImage(item);
  if (!alive || !animating_) return;

  flashImage_ = std::move(image);
  tracker_ = nullptr;
  Application().Adopt(Owner()->Disown(*this));

  scrollBar_.Hide();
  SetBounds(Left(), Top(), flashRect_.Right, flashRect_.Bottom);
  UpdateGlassFrame(true);
  ChangeQuickFlags(qfSolid, false);
  const RECT shape = ToWin32(flashRect_);
  SetWindowRgn(WindowHandle(), CreateRectRgnIndirect(&shape), TRUE);  // which takes the region over
}

// The opacity falls exponentially, yet reaches 0 in a fixed time. Every other frame is enough.
void TQuickPopupMenuWindow::AnimateFlash(int frames) {
  flashFrames_ += frames;
  const double timeLeft = 1 - flashFrames_ * AnimTimerPeriod() / kFlashTime;
  const int opacity =
      Round((std::pow(kFlashSteepness + 1, timeLeft) - 1) * AlphaBlendValue / kFlashSteepness);
  if (opacity <= 0) {
    RemoveAnimControl(this);
    Release();
  } else if (flashFrames_ % 2 == 0) {
    SetOpacity(static_cast<std::uint8_t>(opacity));
  }
}

}  // namespace tidewell
