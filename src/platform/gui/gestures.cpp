#include "platform/gui/gestures.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/gui/win_control.h"

namespace tidewell {
namespace {

struct SystemGesture {
  TInteractiveGesture Gesture;
  DWORD Id;
};

constexpr SystemGesture kGestures[] = {
    {igZoom, GID_ZOOM},
    {igPan, GID_PAN},
    {igRotate, GID_ROTATE},
    {igTwoFingerTap, GID_TWOFINGERTAP},
    {igPressAndTap, GID_PRESSANDTAP},
};

constexpr std::pair<TInteractiveGestureOption, DWORD> kPanOptions[] = {
    {igoPanSingleFingerHorizontal, GC_PAN_WITH_SINGLE_FINGER_HORIZONTALLY},
    {igoPanSingleFingerVertical, GC_PAN_WITH_SINGLE_FINGER_VERTICALLY},
    {igoPanInertia, GC_PAN_WITH_INERTIA},
    {igoPanGutter, GC_PAN_WITH_GUTTER},
};

// The bit of the system's status word that switches each option off.
constexpr std::pair<TTabletOption, LRESULT> kDisablingBits[] = {
    {toPressAndHold, 0x1},     {toPenTapFeedback, 0x8},      {toPenBarrelFeedback, 0x10},
    {toTouchUIForceOn, 0x100}, {toTouchUIForceOff, 0x200},   {toTouchSwitch, 0x8000},
    {toFlicks, 0x10000},       {toSmoothScrolling, 0x80000}, {toFlickFallbackKeys, 0x100000},
};

TControl* PassesGesturesTo(const TControl& control) {
  const bool passes = control.Touch.InteractiveGestureOptions.Has(igoParentPassthrough);
  return passes ? control.Parent() : nullptr;
}

GESTURECONFIG ConfigFor(const SystemGesture& gesture, const TControl& target) {
  const TControl* taker = &target;
  while (taker && !taker->Touch.InteractiveGestures.Has(gesture.Gesture)) {
    taker = PassesGesturesTo(*taker);
  }
  if (!taker) return {gesture.Id, 0, GC_ALLGESTURES};

  GESTURECONFIG config{gesture.Id, GC_ALLGESTURES, 0};
  if (gesture.Gesture == igPan) {
    for (const auto& [option, bit] : kPanOptions) {
      (taker->Touch.InteractiveGestureOptions.Has(option) ? config.dwWant : config.dwBlock) |= bit;
    }
  }
  return config;
}

TGestureEvent ToEvent(TInteractiveGesture gesture, const GESTUREINFO& info, TControl& control) {
  TGestureEvent event{
      .Gesture = gesture,
      .Begins = (info.dwFlags & GF_BEGIN) != 0,
      .Ends = (info.dwFlags & GF_END) != 0,
      .Inertia = (info.dwFlags & GF_INERTIA) != 0,
      .Pos = control.ScreenToClient({info.ptsLocation.x, info.ptsLocation.y}),
  };
  const auto argument = static_cast<DWORD>(info.ullArguments);
  if (gesture != igRotate) {
    event.Distance = static_cast<int>(argument);
  } else if (!event.Begins) {  // the first message holds the fingers' absolute angle
    event.Angle = GID_ROTATE_ANGLE_FROM_ARGUMENT(argument);
  }
  return event;
}

}  // namespace

LRESULT TabletGestureStatus(TTabletOptions options) {
  LRESULT status = 0;
  for (const auto& [option, bit] : kDisablingBits) {
    if (!options.Has(option)) status |= bit;
  }
  return status;
}

void ConfigureGestures(HWND window, const TControl& target) {
  std::vector<GESTURECONFIG> configs;
  for (const SystemGesture& gesture : kGestures) configs.push_back(ConfigFor(gesture, target));
  SetGestureConfig(window, 0, static_cast<UINT>(configs.size()), configs.data(),
                   sizeof(GESTURECONFIG));
}

bool DeliverGesture(TControl& target, const GESTUREINFO& info) {
  const auto known = std::ranges::find(kGestures, info.dwID, &SystemGesture::Id);
  if (known == std::end(kGestures)) return false;

  for (Weak control(&target); control; control = PassesGesturesTo(*control)) {
    if (!control->Touch.InteractiveGestures.Has(known->Gesture)) continue;
    if (control->Gesture(ToEvent(known->Gesture, info, *control)) || !control) return true;
  }
  return false;
}

}  // namespace tidewell
