/*
 * Holds the rules for mouse, touch, wheel and focus input that the quick controls share. One weak
 * reference records which control took the quick capture, next to the class library's own capture.
 * A touch hit test is built from its message, is shown one rectangle after another, keeps the best
 * score and packs it into the message result.
 */
#include "controls/base/quick_input.h"

#include "controls/base/quick_canvas.h"
#include "core/base/optional_functions.h"
#include "platform/gui/form.h"
#include "platform/gui/pointer.h"

namespace tidewell {
namespace {

constinit Weak<TControl> quickCapture;

}  // namespace

void SetQuickCapture(TControl& control) {
  // Recorded first, so that code running while the capture changes hands already finds the new
  // holder.
  quickCapture = &control;
  if (GetCaptureControl() != &control) SetCaptureControl(&control);
}

void ReleaseQuickCapture(TControl& control) {
  // A late release by a control that has lost the quick capture must not take it from the present
  // holder.
  if (quickCapture != &control) return;
  quickCapture = {};
  SetCaptureControl(nullptr);
}

TControl* QuickCaptureControl() { return quickCapture.get(); }

bool MayShowHover(const TControl& control) {
  const HWND captor = GetCapture();
  // A windowless control has no handle to capture with, so a capture by its parent's window still
  // permits hover.
  return !captor || (control.Parent() && control.Parent()->WindowHandle() == captor);
}

bool IsSystemTouchMouse(const TControl& control, TShiftState shift) {
  // TouchShiftState() adds ssCommand to ssTouch, which keeps events marked that way from counting
  // as the system's.
  return control.ControlStyle.Has(csTouch) && shift.Has(ssTouch) && !shift.Has(ssCommand);
}

TShiftState TouchShiftState() { return KeyboardShiftState().With({ssLeft, ssTouch, ssCommand}); }

void ForwardMouseWheel(TWinControl& window, TMessage& message, bool useCM) {
  TControl* target = FindDragTarget(message.Point(), false);
  // Performing the message on the window itself could bring it straight back here.
  if (!target || target == &window) return;
  if (useCM) {
    message.Result = target->Perform(CM_MOUSEWHEEL, message.WParam, message.LParam);
  } else if (target->MouseWheel(ToWheelEvent(message.WParam, message.LParam))) {
    message.Result = 1;
  }
}

void DefaultContextMenu(TControl& control, TMessage message) { control.ShowContextMenu(message); }

void DropFocus(TWinControl& window) {
  if (!window.Focused()) return;
  if (TCustomForm* form = window.ParentForm()) {
    // Goes through the form, so that its active control doesn't keep naming a window that gave up
    // the focus.
    form->SetActiveControl(nullptr);
  } else {
    SetFocus(nullptr);
  }
}

TPoint ControlToFormPoint(const TControl& form, const TControl& control, TPoint point) {
  return form.ScreenToClient(control.ClientToScreen(point));
}

bool BlockGesturesForMenu(TWinControl& window) {
  const HWND handle = window.WindowHandle();
  if (!MenuRefusesGesture || !MenuRefusesGesture(window)) return false;
  // An ID of zero with GC_ALLGESTURES blocks all gestures in a single entry.
  GESTURECONFIG none{.dwID = 0, .dwWant = 0, .dwBlock = GC_ALLGESTURES};
  SetGestureConfig(handle, 0, 1, &none, sizeof none);
  return true;
}

bool IsTouchTargetControl(const TControl& control) {
  return GetQuickFlags(control).Has({qfSolid, qfTouchTarget}) && control.Visible() &&
         control.Enabled();
}

void RegisterForTouchHitTesting(HWND window) {
  // The function is looked up at run time; where the system lacks it, nothing is registered.
  if (const auto enlist = OptionalFunctions.RegisterTouchHitTestingWindow) {
    enlist(window, TOUCH_HIT_TESTING_CLIENT);
  }
}

TouchHitTest::TouchHitTest(const TMessage& message)
    : input_(message.Pointer<const TOUCH_HIT_TESTING_INPUT>()) {}

void TouchHitTest::Consider(const TControl& control, const TRect& clientRect) {
  const auto evaluate = OptionalFunctions.EvaluateProximityToRect;
  const TPoint origin = control.ClientOrigin();
  const RECT onScreen = ToWin32(clientRect.Offset(origin.X, origin.Y));
  TOUCH_HIT_TESTING_PROXIMITY_EVALUATION evaluation{};
  // A lower score is a closer match. Equal scores go to the later candidate, so after 40 and 40
  // the second one stands, and a child considered after its window wins the tie.
  if (evaluate && evaluate(&onScreen, input_, &evaluation) && evaluation.score <= best_.score) {
    best_ = evaluation;
  }
}

void TouchHitTest::ConsiderChildren(const TWinControl& window) {
  for (const TControl* child : window.GraphicControls()) {
    if (IsTouchTargetControl(*child)) Consider(*child, child->ClientRect());
  }
}

LRESULT TouchHitTest::Result() const {
  const auto pack = OptionalFunctions.PackTouchHitTestingProximityEvaluation;
  return pack ? pack(input_, &best_) : 0;
}

}  // namespace tidewell
