#pragma once

#include <functional>

#include "controls/knobs/base_vector_wheel.h"
#include "controls/knobs/knob_look.h"

namespace tidewell {

struct KnobPose;

// Clockwise, so From is the larger angle.
struct TKnobArc {
  float From = 0;
  float To = 0;
};

struct TParams_VectorWheel {
  TColor FillColor;
};

// A translucent sector on a gauge, such as the reach of a modulation.
struct TGhostVectorCircle {
  TColor Color;
  TKnobArc Arc;
  float ValueAngle = 0;  // where the knob points
};

using TOnAdjustParams_VectorWheel =
    std::function<void(TComponent& sender, TParams_VectorWheel& params)>;
using TOnGhostVectorCircle = std::function<void(TComponent& sender, TGhostVectorCircle& ghost)>;

// The round knob. It fills the square at the top left of its bounds, and its pause marks and
// shadows may reach beyond them.
class TVectorWheel : public TBaseVectorWheel {
 public:
  TVectorWheel();
  ~TVectorWheel() override;

  const TKnobLook& Look() const { return look_; }
  void SetLook(const TKnobLook& look);
  void RandomizeLook() override;

  // Sets one of FillColor, FillPressedColor, GearColor, CapColor and CapPressedColor, by that
  // order from 0; GearColor is kept opaque. Others are ignored.
  void SetColorByIndex(int index, TColor color);

  // The cap's colour. Setting it colours the rail and the gear too.
  TColor Color() const { return look_.CapColor; }
  void SetColor(TColor color);
  void SetRailColor(TColor color) override;

  // The outline of the gear and the cap, and a lighter, more saturated companion. Both are opaque.
  TColor GearOutColor() const { return gearOutColor_; }
  TColor GearOutLightColor() const { return gearOutLightColor_; }
  void SetGearOutColor(TColor color);

  // The part of the sweep that is filled at a position. An endless full circle has no start to fill
  // from, so there it is `halfWidth` on each side of the position.
  TKnobArc GetArcAngles(float position, float halfWidth) const;

  PauseStepMode GetPauseStepMode() const override;
  TRect GetRect_Outside() const override { return outsideRect_; }
  void Paint() override;

  // Both are called during each paint.
  TOnAdjustParams_VectorWheel OnAdjustParams;
  TOnGhostVectorCircle OnGhostVectorCircle;

 protected:
  void WndProc(TMessage& message) override;
  void Resize() override;
  void ChangeScale(int multiplier, int divisor) override;
  void SetPressed(bool pressed) override;
  std::optional<ClickedValue> ClickToValue(TPoint pos) override;
  int GetIncZone(int y) override;
  void LayoutChanged() override;
  void FollowBackColor(TColor backColor) override;

 private:
  // Through the middles of the outermost pixels; the centre's two coordinates are the same.
  struct Circle {
    float Center;
    float Radius;
  };

  Circle GetCentreRadius() const;
  bool IsNearCircle(TPoint pos) const;
  void UpdateAutoGearOutColor();
  void UpdateOutsideRect();
  void FitRaisedCap();

  // knob_painter.cpp
  KnobPose Pose(TColor fillColor) const;
  std::optional<KnobPose> AdjustedPose();  // by the two events; nothing if one destroys the knob
  TRect MeasureOutsideRect();  // the size rectangle, and all that Paint() draws beyond it

  TKnobLook look_;
  TColor gearOutColor_;
  TColor gearOutLightColor_;
  TRect outsideRect_;
};

}  // namespace tidewell
