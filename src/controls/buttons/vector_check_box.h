#pragma once

#include "controls/buttons/check_painter.h"
#include "controls/buttons/quick_btn.h"

namespace tidewell {

// A check box whose mark is a small light, drawn as shapes and placed like a glyph. The light fades
// and blinks with the button's effect. An ExtraColor other than clNone replaces the socket of
// VCS_RoundLed and VCS_RoundLed3 by a ring.
class TVectorCheckBox : public TQuickCheckBox {
 public:
  TVectorCheckBox();

  // Runs after loading and after rescaling.
  void UpdateCheckSize();

  // Changes show at the next repaint, but CheckSize waits for UpdateCheckSize().
  int CheckSize = 0;  // in pixels; 0 suits it to the font and the height
  TVectorCheckBoxCheckStyle CheckStyle = VCS_RoundLed;
  TColor CheckOffColor{0x4B4841};
  TColor CheckOnColor{0x2850E8};
  TColor CheckGlossColor{0xE0FFFF};

 protected:
  void Loaded() override;
  void ChangeScale(int multiplier, int divisor) override;
  void DrawGlyph(const TRect& rect) override;
};

}  // namespace tidewell
