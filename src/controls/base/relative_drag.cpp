/*
 * Keeps the one running drag in `drag`: BeginRelativeDrag() fills it, ReadRelativeDragDelta()
 * moves its last point along and wraps a mouse cursor within its limits, and EndRelativeDrag()
 * puts the cursor back. ShowCursor() counts its calls, so hiding and showing must pair up; the
 * Active flag sees to that. Start and Shift outlive the drag, and the ending itself still reads
 * them.
 */
#include "controls/base/relative_drag.h"

#include <optional>
#include <utility>

#include "core/base/optional_functions.h"
#include "core/base/rect.h"
#include "platform/gui/win_control.h"

namespace tidewell {
namespace {

constexpr int kEdgeDistance = 32;  // room for a fast move to overshoot before the screen stops it
constexpr int kDirectInputFactor = 3;

// Positions are in physical screen pixels.
struct Drag {
  Weak<TControl> Control;
  TShiftState Shift;
  TPoint Start;
  TPoint Last;
  TRect Limits;
  bool Active = false;
};

constinit Drag drag;

bool IsDirectInput() { return drag.Shift.HasAny({ssTouch, ssPen}); }

std::optional<TPoint> ReadCursor() {
  const auto read = OptionalFunctions.GetPhysicalCursorPos;
  POINT position{};
  if (!(read ? read(&position) : GetCursorPos(&position))) return std::nullopt;
  return FromWin32(position);
}

void PlaceCursor(TPoint position) {
  const auto place = OptionalFunctions.SetPhysicalCursorPos;
  (place ? place : SetCursorPos)(position.X, position.Y);
}

TRect CursorRoomAt(TPoint position) {
  RECT clip{};
  const bool clipped = GetClipCursor(&clip);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  // A point off every monitor gives a null monitor, and this call fails. The cursor's clip
  // rectangle then stands in for the screen.
  if (!GetMonitorInfoW(MonitorFromPoint(ToWin32(position), MONITOR_DEFAULTTONULL), &monitor)) {
    return FromWin32(clip);
  }
  const TRect bounds = FromWin32(monitor.rcMonitor);
  return clipped ? Intersection(bounds, FromWin32(clip)) : bounds;
}

int Wrap(int position, int low, int high) {
  // On a screen within the edge distance the width is not positive: a jump would throw the cursor
  // further out on every read.
  if (low >= high) return position;
  // On a screen 1920 wide the limits are 32 and 1888, so a cursor at 1900 jumps by 1856 to 44.
  // Positions on a limit stay.
  if (position < low) return position + (high - low);
  return position > high ? position - (high - low) : position;
}

}  // namespace

bool BeginRelativeDrag(TControl& control, TPoint screenPos, TShiftState shift) {
  if (drag.Active) return false;
  TWinControl* root = control.RootControl();
  const TPoint start = root ? LogicalToPhysical(root->Handle(), screenPos) : screenPos;
  const TRect limits = CursorRoomAt(start).Inflated(-kEdgeDistance, -kEdgeDistance);
  drag = {&control, shift, start, start, limits, true};
  ShowCursor(FALSE);
  return true;
}

TPoint ReadRelativeDragDelta() {
  // Outside a drag the last point is stale: the read would report a jump and move the cursor.
  const std::optional<TPoint> cursor = drag.Active ? ReadCursor() : std::nullopt;
  if (!cursor) return {};
  // Measured against the real position, before any wrap: from 100 to 90 is 10, or 30 for a finger.
  const TPoint moved = std::exchange(drag.Last, *cursor) - *cursor;
  if (!IsDirectInput()) {
    // The wrapped position becomes the last point, so that the next read does not take the jump
    // for movement.
    drag.Last = {Wrap(cursor->X, drag.Limits.Left, drag.Limits.Right),
                 Wrap(cursor->Y, drag.Limits.Top, drag.Limits.Bottom)};
    if (drag.Last != *cursor) PlaceCursor(drag.Last);
  }
  return {moved.X * RelativeDragFactor(), moved.Y * RelativeDragFactor()};
}

bool EndRelativeDrag() {
  // Clearing the flag first makes a second call harmless to the cursor count: it answers false and
  // stops here.
  if (!std::exchange(drag.Active, false)) return false;
  drag.Control = {};
  // Moved while still hidden, so that the cursor does not show at its last wrapped place.
  if (!IsDirectInput()) PlaceCursor(drag.Start);
  ShowCursor(TRUE);
  return true;
}

void EndRelativeDragOf(TControl& control) {
  const TControl* dragged = drag.Control.get();
  const TWinControl* window = control.AsWinControl();
  // The weak pointer is null both without a drag and after the control has died. In the first case
  // EndRelativeDrag() does nothing; in the second it brings the cursor back.
  if (!dragged || dragged == &control || (window && window->ContainsControl(dragged))) {
    EndRelativeDrag();
  }
}

void EndRelativeDragOnCaptureLoss(TWinControl& window) {
  TControl* dragged = drag.Control.get();
  TWinControl* host = dragged ? dragged->HostControl() : nullptr;
  if (host && GetCapture() == host->WindowHandle()) return;
  EndRelativeDragOf(window);
}

TPoint RelativeDragStart() { return drag.Start; }

void SetRelativeDragStart(TPoint position) { drag.Start = position; }

bool IsRelativeDragActive() { return drag.Active; }

TShiftState RelativeDragShift() { return drag.Shift; }

int RelativeDragFactor() { return IsDirectInput() ? kDirectInputFactor : 1; }

}  // namespace tidewell
