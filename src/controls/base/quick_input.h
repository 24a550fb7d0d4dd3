#pragma once

// Input handling that controls and forms share.

#include <type_traits>

#include "platform/gui/win_control.h"

namespace tidewell {

// Takes the mouse for any button; the class library does so only for the left one.
void SetQuickCapture(TControl& control);
// Does nothing unless the control took it that way.
void ReleaseQuickCapture(TControl& control);
// The control that took the mouse through SetQuickCapture(), until it lets go; else none.
TControl* QuickCaptureControl();

// False while another window holds the mouse: the pointer is then only passing over.
bool MayShowHover(const TControl& control);

// Touch awareness is the owner's choice, made by giving csTouch to a control and to the window that
// it lies in. That window then gets no gestures. Without it a finger is a mouse with ssTouch.
//
// A touch-aware control gets a finger twice: through DoTouch(), and as mouse input that the system
// makes up. It ignores the events for which this is true,
bool IsSystemTouchMouse(const TControl& control, TShiftState shift);
// and marks those that it makes from DoTouch() itself with this.
TShiftState TouchShiftState();

// Offers a wheel message to the control under its point, unless that is `window`. With `useCM` it
// goes on to that control's parents until one takes it.
void ForwardMouseWheel(TWinControl& window, TMessage& message, bool useCM);

// The class library's handling of WM_CONTEXTMENU, which leaves the message as it was.
void DefaultContextMenu(TControl& control, TMessage message);

void DropFocus(TWinControl& window);

TPoint ControlToFormPoint(const TControl& form, const TControl& control, TPoint point);

// Filled in by the popup menus. A gesture is about to start in `window`: true when a menu outside
// it is open and has declined to close.
inline constinit std::add_pointer_t<bool(TWinControl& window)> MenuRefusesGesture = nullptr;

// For WM_GESTURENOTIFY: while a menu refuses them, switches a window's gestures off and answers
// true.
bool BlockGesturesForMenu(TWinControl& window);

bool IsTouchTargetControl(const TControl& control);

// Asks for WM_TOUCHHITTESTING, on systems that have it.
void RegisterForTouchHitTesting(HWND window);

// Answers WM_TOUCHHITTESTING: of the rectangles it is shown, the system gets the one nearest to
// the finger. A later one wins a tie.
class TouchHitTest {
 public:
  explicit TouchHitTest(const TMessage& message);

  void Consider(const TControl& control, const TRect& clientRect);
  void ConsiderChildren(const TWinControl& window);  // its windowless touch targets
  LRESULT Result() const;

 private:
  const TOUCH_HIT_TESTING_INPUT* input_;
  TOUCH_HIT_TESTING_PROXIMITY_EVALUATION best_{TOUCH_HIT_TESTING_PROXIMITY_FARTHEST, {}};
};

}  // namespace tidewell
