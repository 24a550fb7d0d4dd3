#pragma once

#include <vector>

#include "controls/base/quick_graphic_control.h"
#include "graphics/dib/dib_scopes.h"
#include "support/control_stage.h"

namespace tidewell {

// A picture of one control alone on the stage's colour. Nothing clips it, so it also shows what the
// control draws beyond the area that it has claimed. Coordinates are the control's own.
class Specimen {
 public:
  // Any of the quick controls: graphic ones, and windowed ones painted without their window.
  template <class Control>
  explicit Specimen(Control& control) : area_(control.GetSizeRect().Inflated(kMargin, kMargin)) {
    TDIB bitmap(area_.Width(), area_.Height(), 32, Storage::Section);
    bitmap.FillRectAlpha(bitmap.GetBounds(), ToPixel(ControlStage::kBackColor).Opaque());
    const ScopedOrigin origin(bitmap, {kMargin, kMargin});
    control.Canvas().SetBitmap(&bitmap);
    control.Paint();
    control.Canvas().SetBitmap(nullptr);

    for (int y = area_.Top; y < area_.Bottom; ++y) {
      for (int x = area_.Left; x < area_.Right; ++x) {
        pixels_.push_back(ColorAt(bitmap, x, y));
        if (IsBlank(x, y)) continue;
        const TRect pixel = TRect::Sized(x, y, 1, 1);
        ink_ = RectIsEmpty(ink_) ? pixel : Enclosure(ink_, pixel);
      }
    }
  }

  TColor At(int x, int y) const { return pixels_[(y + kMargin) * area_.Width() + x + kMargin]; }
  bool IsBlank(int x, int y) const { return At(x, y) == ControlStage::kBackColor; }
  const TRect& Ink() const { return ink_; }  // around all that was drawn

  friend bool operator==(const Specimen&, const Specimen&) = default;

 private:
  static constexpr int kMargin = 24;

  TRect area_;
  TRect ink_;
  std::vector<TColor> pixels_;
};

// Shows a control's press effect in full, or not at all.
inline void ShowPressed(auto& control, bool pressed) {
  control.SetFX(pressed);
  FinishAnimations();
}

}  // namespace tidewell
