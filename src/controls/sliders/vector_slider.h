#pragma once

#include <functional>
#include <optional>

#include "controls/knobs/base_vector_wheel.h"
#include "controls/sliders/slider_layout.h"
#include "controls/sliders/slider_look.h"

namespace tidewell {

struct SliderPose;

struct TParams_VectorSlider {
  TPixelColor FillColor;
  TravelSpan Fill;
  float ShadowSize = 0;  // pixels
};

// The value's fill on a VSR_Line rail. The colour and the rectangle's top and bottom count.
struct TSliderFilling {
  TColor Color;
  TColor PressedColor;
  TRect Rect;  // in the track frame
};

using TOnAdjustParams_VectorSlider =
    std::function<void(TComponent& sender, TParams_VectorSlider& params)>;
using TOnAdjustFilling = std::function<void(TComponent& sender, TSliderFilling& filling)>;

// The fader. Its minimum is at the bottom, or at the left when it is horizontal; a change of
// Orientation shows at the next change of size or look. Its shadow and its pause marks may reach
// beyond its bounds.
class TVectorSlider : public TBaseVectorWheel {
 public:
  TVectorSlider();
  ~TVectorSlider() override;

  const TSliderLook& Look() const { return look_; }
  void SetLook(const TSliderLook& look);
  void RandomizeLook() override;

  const SliderLayout& Layout() const { return layout_; }
  // Where the handle lies at a position, in the control's coordinates.
  TRectF HandleRect(double position) const;
  // The part of the travel that is filled at a position.
  TravelSpan ValueSpan(double position) const;

  PauseStepMode GetPauseStepMode() const override;
  TRect GetRect_Outside() const override { return layout_.Extent; }
  void Paint() override;

  // Both are called during each paint.
  TOnAdjustParams_VectorSlider OnAdjustParams;
  TOnAdjustFilling OnAdjustFilling;

 protected:
  void WndProc(TMessage& message) override;
  void ChangeScale(int multiplier, int divisor) override;
  void SetShownPosition(double position) override;
  void SetPressed(bool pressed) override;
  std::optional<ClickedValue> ClickToValue(TPoint pos) override;
  int GetIncZone(int coord) override;
  int RepeatStep(int interval) override;
  void RulerChanged() override;
  void LayoutChanged() override;

 private:
  float HandleRow(double position) const;
  void FitToRuler();
  void ReturnPointerToHandle();

  // slider_painter.cpp. The first two fail if a handler destroys the slider.
  std::optional<SliderPose> Pose();
  bool AdjustFilling(SliderPose& pose);
  TravelSpan LitTicks(TravelSpan fill) const;

  TSliderLook look_;
  SliderLayout layout_;
};

}  // namespace tidewell
