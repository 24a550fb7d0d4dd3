#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <string>

#include "controls/base/quick_graphic_control.h"

namespace tidewell {

// When a control stays lit for a user who has asked for high visibility.
enum THighVisibilityMode : std::uint8_t { HV_Off, HV_Always, HV_OnDown };

// What switches a control's press effect on, and when that effect keeps blinking.
enum TFXWhen : std::uint8_t { FX_OnPress, FX_OnOver, FX_OnDemand };
enum TFXBlink : std::uint8_t { FX_NoBlink, FX_BlinkOnPress, FX_BlinkOnOver };

// Lets the owner replace the text that a control shows for a value.
using TOnVectorDigiGetText = std::function<void(TComponent& sender, int value, std::wstring& text)>;

// A control that holds one integer out of a range: a knob, a row of cells, a button. This is only
// the value; how it is changed and shown is up to the subclass.
class TCustomSelector : public TQuickGraphicControl {
 public:
  static constexpr int kNoDefault = INT_MAX;

  // Changing the range leaves the value alone, even outside it.
  int Min() const { return min_; }
  int Max() const { return max_; }
  void SetMin(int min) { SetMinMax(min, max_); }
  void SetMax(int max) { SetMinMax(min_, max); }
  virtual void SetMinMax(int min, int max);
  // 1 / (Max - Min), or 0 when that is not positive, as of the last SetMinMax().
  double InverseRange() const { return inverseRange_; }

  // Brings the value into the range and shows it. With `notify`, a change fires OnChange.
  int Value() const { return value_; }
  virtual void SetValue(int value, bool notify = false) = 0;

  int DefaultValue() const { return defaultValue_; }
  bool HasDefault() const { return defaultValue_ != kNoDefault; }
  virtual void SetDefaultValue(int value) { defaultValue_ = value; }

  // Counts as a whole gesture of the user's. Does nothing without a default.
  virtual void ResetToDefault();

  THighVisibilityMode HighVisibility() const { return highVisibility_; }
  virtual void SetHighVisibility(THighVisibilityMode mode) { highVisibility_ = mode; }

  TNotifyEvent OnChange;
  TNotifyEvent OnRelease;  // a gesture has ended

 protected:
  void StoreValue(int value) { value_ = value; }
  // Moves the top of the range past SetMinMax(): the inverse range stays as it was.
  void StoreMax(int max) { max_ = max; }

  // Resets, and ends the press that asked for it there and then.
  void ResetByPress(const TMouseEvent& press);

  // The nearest value in the range, and the one that counting round and round it arrives at.
  int ClampToRange(std::int64_t value) const;
  int WrapToRange(std::int64_t value) const;

  std::int64_t Range() const { return std::int64_t{max_} - min_; }

 private:
  int min_ = 0;
  int max_ = 0;
  int value_ = 0;
  int defaultValue_ = kNoDefault;
  THighVisibilityMode highVisibility_ = HV_OnDown;
  double inverseRange_ = 0;
};

}  // namespace tidewell
