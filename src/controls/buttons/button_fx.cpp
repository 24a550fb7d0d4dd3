#include "controls/buttons/button_fx.h"

#include <algorithm>
#include <utility>

#include "controls/base/animation.h"

namespace tidewell {
namespace {

constexpr int kPressFlashMs = 650;
constexpr int kSecondFlashMs = 450;

// Answers whether anything is left of it.
bool Fade(float& flash, int milliseconds) {
  constexpr float kInvisible = 1.0f / 4096;
  flash = ApproachLevel(flash, false, milliseconds, kInvisible);
  return flash > 0;
}

}  // namespace

void ButtonFX::Aim(bool on, bool blink) {
  target_ = on;
  blinkPending_ = blink;
}

void ButtonFX::JumpTo(bool on) {
  Aim(on, false);
  level_ = on ? kFullLevel : 0;
}

void ButtonFX::Finish() { JumpTo(target_ != blinkPending_); }

bool ButtonFX::Step(TFXSpeed attack, TFXSpeed release, bool keepBlinking) {
  const int speed = std::max<int>(target_ ? attack : release, 1);
  const bool moving = StepLevel(AnimTimerPeriod() * speed, keepBlinking);
  const bool pressFlashing = Fade(PressFlash, kPressFlashMs);
  const bool secondFlashing = Fade(SecondFlash, kSecondFlashMs);
  return moving || pressFlashing || secondFlashing;
}

bool ButtonFX::StepLevel(int distance, bool keepBlinking) {
  level_ = std::clamp(target_ ? level_ + distance : level_ - distance, 0, kFullLevel);
  if (level_ != (target_ ? kFullLevel : 0)) return true;
  // Any turn uses up a pending blink, or one left over from held blinking would end it lit.
  const bool turns = std::exchange(blinkPending_, false) || keepBlinking;
  if (turns) target_ = !target_;
  return turns;
}

}  // namespace tidewell
