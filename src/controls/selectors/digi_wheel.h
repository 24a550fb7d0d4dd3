#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "controls/selectors/wheel.h"
#include "graphics/frames/frame_styles.h"

namespace tidewell {

// The simple frame does not glow with the press effect, and the transparent one is not drawn.
enum TVectorDigiWheelStyle : std::uint8_t { VDWS_Default, VDWS_Simple, VDWS_Transparent };
enum TVectorDigiWheelArrowStyle : std::uint8_t { VDWA_None, VDWA_Default, VDWA_Hollow };

enum TVectorDigiOption : std::uint8_t {
  vdVCenterUpper = 1,  // centres capitals and digits, not mixed case
};
using TVectorDigiOptions = Flags<TVectorDigiOption>;

// Draws the content into the rectangle that the text would take.
using TOnVectorDigiPaint = std::function<void(TComponent& sender, const TRectD& rect)>;

struct TDigiWheelLook {
  TVectorDigiWheelStyle Style = VDWS_Default;
  TVectorDigiWheelArrowStyle ArrowStyle = VDWA_Default;
  TQuickBorderStyleEx BorderStyleEx;
  TBtnCorners Corners = AllCorners(BC_Square);
  TTextAlign TextAlign = ttaRight;  // left, right or centre; only left has the arrows on the left
  int ArrowGutter = 9;              // the width of their column, in pixels
  TVectorDigiOptions VectorOptions = vdVCenterUpper;
};

// A wheel that shows its value as text in a box, which is its Caption. While it is held, the value
// can also be typed. Once loaded, it has increment zones.
class TVectorDigiWheel : public TCustomWheel {
 public:
  TVectorDigiWheel();

  const TDigiWheelLook& Look() const { return look_; }
  void SetLook(const TDigiWheelLook& look);

  // The value that means "none", and is shown as three dots.
  int NullValue() const { return nullValue_; }
  void SetNullValue(int value);

  void SetValue(int value, bool notify = false) override;  // renews the text even without a change
  void UpdateText();

  void Paint() override;

  TOnVectorDigiGetText OnGetText;
  TOnVectorDigiPaint OnPaint;  // in place of the text

 protected:
  void WndProc(TMessage& message) override;
  void Loaded() override;
  void ChangeScale(int multiplier, int divisor) override;
  void SetPressed(bool pressed) override;
  void WheelStep(int amount) override;
  RepeatTiming GetRepeatInterval() const override { return kSlowRepeat; }

 private:
  void TypeDigit(int digit);

  TDigiWheelLook look_;
  int nullValue_ = -1;
  std::int64_t typed_ = 0;  // the number typed during this press
};

}  // namespace tidewell
