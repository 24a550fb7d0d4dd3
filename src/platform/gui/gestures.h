#pragma once

// The gestures that the system recognises on a touch screen.

#include <cstdint>

#include "core/base/win32.h"

#include "abi/flags.h"

namespace tidewell {

class TControl;
class TWinControl;

enum TInteractiveGesture : std::uint8_t {
  igZoom = 0x01,
  igPan = 0x02,
  igRotate = 0x04,
  igTwoFingerTap = 0x08,
  igPressAndTap = 0x10,
};

enum TInteractiveGestureOption : std::uint8_t {
  igoPanSingleFingerHorizontal = 0x01,
  igoPanSingleFingerVertical = 0x02,
  igoPanInertia = 0x04,
  igoPanGutter = 0x08,
  igoParentPassthrough = 0x10,  // gestures that the control does not take go to its parent
};

enum TTabletOption : std::uint16_t {
  toPressAndHold = 0x001,
  toPenTapFeedback = 0x002,
  toPenBarrelFeedback = 0x004,
  toTouchUIForceOn = 0x008,
  toTouchUIForceOff = 0x010,
  toTouchSwitch = 0x020,
  toFlicks = 0x040,
  toSmoothScrolling = 0x080,
  toFlickFallbackKeys = 0x100,
};
using TTabletOptions = Flags<TTabletOption>;

// The gestures that a control takes.
struct TTouchManager {
  Flags<TInteractiveGesture> InteractiveGestures{igPan, igPressAndTap};
  Flags<TInteractiveGestureOption> InteractiveGestureOptions{
      igoPanSingleFingerHorizontal, igoPanSingleFingerVertical, igoPanInertia, igoPanGutter,
      igoParentPassthrough};
};

struct TGestureEvent {
  TInteractiveGesture Gesture = igPan;
  bool Begins = false;
  bool Ends = false;
  bool Inertia = false;  // the fingers have left and the pan glides on
  TPoint Pos;            // client coordinates
  int Distance = 0;      // between the fingers, in pixels
  double Angle = 0;      // radians turned since the gesture began, counter-clockwise
};

// Asks a window which of the system's pen and touch habits to switch off at a screen point.
inline constexpr UINT kTabletQueryGestureStatus = 0x2CC;
LRESULT TabletGestureStatus(TTabletOptions options);

// Tells the system which gestures are wanted by `target` and the parents it passes them on to.
void ConfigureGestures(HWND window, const TControl& target);

// Offers a gesture to `target` and then to those parents. True when one of them handled it.
bool DeliverGesture(TControl& target, const GESTUREINFO& info);

}  // namespace tidewell
