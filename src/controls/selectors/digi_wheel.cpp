#include "controls/selectors/digi_wheel.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "core/base/arithmetic.h"
#include "graphics/env/quick_cursors.h"
#include "graphics/env/windows_helpers.h"

namespace tidewell {

TVectorDigiWheel::TVectorDigiWheel() {
  NeedQuickFont();
  ChangeQuickFlags({qfNoCanvasDC, qfTransparent});
  SetCursor(crSizeNS);
}

void TVectorDigiWheel::Loaded() {
  TCustomWheel::Loaded();
  SetCursor(crSpin);
  SetOptions(Options().With(wwIncMode));
  UpdateText();
}

void TVectorDigiWheel::ChangeScale(int multiplier, int divisor) {
  look_.ArrowGutter = MulDivInt(look_.ArrowGutter, multiplier, divisor);
  TCustomWheel::ChangeScale(multiplier, divisor);
}

void TVectorDigiWheel::SetLook(const TDigiWheelLook& look) {
  look_ = look;
  Invalidate();
}

void TVectorDigiWheel::SetNullValue(int value) {
  nullValue_ = value;
  UpdateText();
}

void TVectorDigiWheel::SetValue(int value, bool notify) {
  const Weak alive(this);
  TCustomWheel::SetValue(value, notify);
  if (alive) UpdateText();
}

void TVectorDigiWheel::UpdateText() {
  std::wstring text =
      Value() == nullValue_ ? std::wstring{NullValueChar} : std::to_wstring(Value());
  const Weak alive(this);
  Fire(OnGetText, *this, Value(), text);
  if (!alive) return;
  SetCaption(std::move(text));
  Invalidate();
}

// A notch is one value whatever the speed, and pause steps do not stop it.
void TVectorDigiWheel::WheelStep(int amount) {
  const std::int64_t values = std::max(std::abs(amount) / kWheelNotch, 1);
  SetValue(ClampToRange(Value() + Sign(amount) * values), true);
}

// wwNoPress only keeps a press from starting: set during a press, it would leave the wheel held.
void TVectorDigiWheel::SetPressed(bool pressed) {
  if (pressed == Pressed() || (pressed && Options().Has(wwNoPress))) return;
  TCustomWheel::SetPressed(pressed);
  typed_ = 0;
  Invalidate();
}

void TVectorDigiWheel::WndProc(TMessage& message) {
  const bool isDigit = message.WParam >= L'0' && message.WParam <= L'9';
  if (message.Msg != CM_DIALOGCHAR || !isDigit || !Pressed()) return TCustomWheel::WndProc(message);
  message.Result = 1;
  TypeDigit(static_cast<int>(message.WParam - L'0'));
}

// Too many digits are no number at all, and give the default.
void TVectorDigiWheel::TypeDigit(int digit) {
  if (typed_ <= INT_MAX) typed_ = typed_ * 10 + digit;
  SetValue(typed_ <= INT_MAX ? static_cast<int>(typed_) : DefaultValue(), true);
}

}  // namespace tidewell
