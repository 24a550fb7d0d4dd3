#pragma once

#include <cstdint>

namespace tidewell {

// What a button's effect level fades: nothing, frame and glyph, only colours, or the glyph in a
// band that sweeps down its rows.
enum TFXType : std::uint8_t { FX_None, FX_Blend, FX_Color, FX_HRasterBlend };

using TFXSpeed = std::uint16_t;  // levels per millisecond, from 1 up

// The state of a button's animation: a level that runs straight up or down to its target, and two
// flashes that fade by themselves. It knows no timer; the button steps it.
class ButtonFX {
 public:
  static constexpr int kFullLevel = 12288;
  static constexpr TFXSpeed kUsualAttack = 85;
  static constexpr TFXSpeed kUsualRelease = 64;

  int Level() const { return level_; }
  float Amount() const { return static_cast<float>(level_) / kFullLevel; }
  bool AtRest() const { return level_ == 0 || level_ == kFullLevel; }

  // A blink goes to the target and comes back. Until it has turned, nothing aims it the other way.
  bool CanAim(bool on) const { return !blinkPending_ || on == target_; }
  void Aim(bool on, bool blink);

  void Fill() { level_ = kFullLevel; }  // leaves the target alone
  void JumpTo(bool on);
  void Finish();  // jumps to where the steps would end

  // One frame. With `keepBlinking` the level turns round at either end. False once all is still.
  bool Step(TFXSpeed attack, TFXSpeed release, bool keepBlinking);

  // From 1, at their start, to 0.
  float PressFlash = 0;
  float SecondFlash = 0;

 private:
  bool StepLevel(int distance, bool keepBlinking);

  int level_ = 0;
  bool target_ = false;
  bool blinkPending_ = false;
};

}  // namespace tidewell
