#pragma once

#include "controls/knobs/knob_scene.h"

namespace tidewell {

// The radii between which the pointer lies.
struct PointerTrack {
  float Start = 0;
  float Limit = 0;
  bool OnCap = true;

  float Length() const { return Limit > Start ? Limit - Start : 0; }
  float Along(float share) const { return Start + share * Length(); }
};

// The room that the gear leaves for the cap. From the outside in: a dark rim, a bevel, the face.
struct CapShape {
  float Radius;
  float RimRadius;    // a little more, as the outer radius of a ring
  float BevelRadius;  // to its middle
  float BevelWidth;
  std::optional<PointerTrack> GearTrack;  // when the pointer lies on the gear

  float FaceRadius() const { return BevelRadius - BevelWidth / 2; }
  float TopRadius() const { return BevelRadius + BevelWidth / 2; }  // of face and bevel together
};

// Draws a knob from the outside in. Each layer answers the room that it leaves for the next.
class KnobPainter {
 public:
  KnobPainter(TDIB& bitmap, const TKnobLook& look, const KnobPose& pose)
      : scene_(bitmap, look, pose), extent_{0, 0, pose.Size.X, pose.Size.Y} {}

  void PauseMarks();                              // knob_rails.cpp
  float Rail() const;                             // answers the gear's radius
  CapShape GearOrRim(float gearRadius);           // knob_gears.cpp
  PointerTrack Cap(const CapShape& cap);          // knob_caps.cpp
  void Pointer(const PointerTrack& track) const;  // knob_pointers.cpp

  // The bounds, and whatever the layers so far have drawn beyond them.
  const TRect& Extent() const { return extent_; }

 private:
  // Grows the extent around a circle, and down to a shadow that ends `depth` below the centre.
  void Cover(float radius, float depth = 0);

  KnobScene scene_;
  TRect extent_;
};

}  // namespace tidewell
