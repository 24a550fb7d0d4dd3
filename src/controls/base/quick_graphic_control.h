#pragma once

#include "controls/base/quick_control.h"

namespace tidewell {

// The base of the windowless controls: knobs, buttons, labels. It is opaque, solid and a touch
// target until its flags say otherwise.
//
//   void TLamp::Paint() {
//     TDIB* bitmap = Canvas().Bitmap();
//     if (bitmap) bitmap->FillRectAlpha(GetSizeRect(), SolidPixel(Color()));
//   }
//
// One that paints outside its bounds overrides GetRect_Outside(), and calls InvalidateControl()
// before and after that rectangle changes.
class TQuickGraphicControl : public TQuickControl<TControl> {
 public:
  TQuickGraphicControl();

  TQuickControlCanvasEx& Canvas() const { return canvas_; }
  const TDispMetrics& Metrics() const { return canvas_.Metrics(); }

  // One that is not solid also gets no mouse events.
  void SetSolid(bool on) override;
  bool HotMargins() const { return QuickFlags().Has(qfHotMargins); }
  void SetHotMargins(bool on);

  TRect ClientRect() const override { return HotRect; }
  void SetBounds(int left, int top, int width, int height) override;

  void Paint() override {}
  void Invalidate() override;

  // Where it takes the mouse, in its own coordinates, until the next UpdateHotRect().
  TRect HotRect;

 protected:
  void WndProc(TMessage& message) override;
  void Loaded() override;
  void RequestAlign() override;
  void ChangeScale(int multiplier, int divisor) override;

  // Runs after every change of bounds or margins.
  virtual void UpdateHotRect();

 private:
  void ArmContextMenu();

  TQuickControlCanvasEx& canvas_;
};

}  // namespace tidewell
