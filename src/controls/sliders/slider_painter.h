#pragma once

#include <optional>
#include <span>
#include <vector>

#include "controls/base/vector_pen.h"
#include "controls/knobs/base_vector_wheel.h"
#include "controls/sliders/slider_layout.h"
#include "core/base/color.h"

namespace tidewell {

// What a slider shows at one moment. Colours are opaque.
struct SliderPose {
  struct PauseMark {
    float Row;
    bool Lit;
  };

  const SliderLayout& Layout;
  const TDispMetrics& Metrics;
  TVectorWheelOptions Options;
  float Press;  // 0..1

  TRendererColor RailColor;
  TRendererColor InkColor;  // of whatever is not lit
  TRendererColor FillColor;
  TRendererColor RailFillColor;
  TRectF Rail;  // in the track frame
  TravelSpan RailFill;

  std::span<const TRulerTick> Ticks;
  TravelSpan LitTicks;
  std::vector<PauseMark> PauseMarks;

  TRectF Handle;  // in the control's frame
  float ShadowSize;
};

// Lighter by `amount` levels for white and none for black, to the nearest level.
inline TRendererColor ShiftedByBrightness(TRendererColor color, int amount) {
  return ColorAddAmount(color, Round(amount * Brightness(color) / 256));
}

// A bar in the track frame whose two ends bulge.
struct Capsule {
  TRectF Rect;
  float Bulge;
};

// Draws a slider, layer by layer. The first three lie in the track frame (slider_track.cpp); the
// handle is lit from above whichever way it travels (handle_scene.h).
class SliderPainter {
 public:
  SliderPainter(TDIB& bitmap, const TSliderLook& look, const SliderPose& pose)
      : pen_(bitmap), look_(look), pose_(pose) {}

  // Answers the value's fill, if there is one, for the handle to reflect.
  std::optional<Capsule> Rail() const;
  void PauseMarks() const;
  void Ruler() const;
  void Handle(const std::optional<Capsule>& fill) const;

 private:
  // The left or the right of the rail.
  struct Side {
    float Outward;  // -1 or 1
    float RailEdge;
    float RulerEdge;
  };

  Side SideTowards(float outward) const;
  TRendererColor MarkColor(bool lit) const;
  float RailBed() const;
  void GaugeBed() const;
  void FillCapsule(const Capsule& capsule, TRendererColor color) const;
  void Bar(float from, float to, float row, float thickness, TRendererColor color,
           int alpha = kFullAlpha) const;
  void PauseMark(const Side& side, const SliderPose::PauseMark& mark) const;
  void RulerSide(const Side& side) const;

  VectorPen pen_;
  const TSliderLook& look_;
  const SliderPose& pose_;
};

}  // namespace tidewell
