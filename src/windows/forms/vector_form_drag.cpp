// How the mouse and fingers move and size a vector form.

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "controls/base/quick_input.h"
#include "core/base/optional_functions.h"
#include "core/base/rect.h"
#include "graphics/env/windows_helpers.h"
#include "platform/gui/pointer.h"
#include "windows/forms/vector_form.h"

namespace tidewell {
namespace {

// Lengths before scaling.
constexpr int kCornerReach = 12;     // along a side, for the mouse
constexpr int kPanCornerReach = 96;  // and for a finger
constexpr int kWideTap = 125;        // between two fingers

constexpr int kMaxPaintsPerStep = 256;

// By SizingEdge.
constexpr TCursor kEdgeCursors[] = {crDefault,  crSizeWE, crSizeWE,   crSizeNS,  crSizeNWSE,
                                    crSizeNESW, crSizeNS, crSizeNESW, crSizeNWSE};

void ShowCursorOf(SizingEdge edge) {
  SetCursor(Screen().Cursors[kEdgeCursors[static_cast<int>(edge)]]);
}

// The corner of `bounds` that a drag by `edge` carries along.
TPoint DraggedCorner(const TRect& bounds, SizingEdge edge) {
  return {Across(edge) == AxisEnd::High ? bounds.Right : bounds.Left,
          Down(edge) == AxisEnd::High ? bounds.Bottom : bounds.Top};
}

}  // namespace

TSizingZone TVectorForm::GetSizingZone(TPoint pos) const {
  const TRect inner = GetInnerRect();
  if (!HasSizingFrame() || RectContainsPoint(inner, pos)) {
    return {.Inert = Options.Has(wpNoMoveFromClient)};
  }
  const int reach = Metrics().ScaleRound(kCornerReach);
  const TRect middle =
      inner.Inflated(-std::min(inner.Width() / 4, reach), -std::min(inner.Height() / 4, reach));
  const AxisEnd across = EndAt(pos.X < middle.Left, pos.X >= middle.Right);
  const AxisEnd down = EndAt(pos.Y < middle.Top, pos.Y >= middle.Bottom);
  return {.Edge = EdgeOf(HasFixedWidth() ? AxisEnd::None : across,
                         HasFixedHeight() ? AxisEnd::None : down),
          .Grip = EdgeOf(across, down) == SizingEdge::BottomRight};
}

void TVectorForm::BeginDragMoveSize(TControl& control, TShiftState shift, TPoint pos,
                                    TSizingZone zone) {
  const bool onChild = &control != this;
  if (drag_ != Drag::Idle) {
    if (onChild) SetCaptureControl(nullptr);
    return;
  }
  if (zone.Grip && GetCaptionized()) {
    const Weak alive(this);
    SetCaptureControl(nullptr);
    if (alive) ChangeCaptionized(false, false);
    return;
  }

  const bool sizing = zone.Edge != SizingEdge::None;
  const bool allowed = sizing ? HasSizingFrame()
                              : !zone.Inert && Options.Has(wpMovable) && WindowState() == wsNormal;
  if (!allowed) return SetCaptureControl(nullptr);

  const Weak alive(this);
  grabOffset_ = control.ClientToScreen(pos) - DraggedCorner(BoundsRect(), zone.Edge);
  if (onChild) SetQuickCapture(*this);
  if (!alive) return;
  drag_ = sizing ? Drag::Sizing : shift.Has(ssTouch) ? Drag::Moving : Drag::Armed;
  if (!sizing) return;
  dragEdge_ = zone.Edge;
  ShowCursorOf(dragEdge_);
  SetFocusState(true);
}

void TVectorForm::BeginCornerSizing(TControl& control, const TMouseEvent& press) {
  BeginDragMoveSize(control, press.Shift, press.Pos, {SizingEdge::BottomRight});
}

void TVectorForm::DragMoveSize(TControl& control, TShiftState shift, TPoint pos) {
  const TPoint corner = control.ClientToScreen(pos) - grabOffset_;
  if (drag_ == Drag::Sizing) {
    SizeTo(corner, shift.Has(ssShift));
  } else if (drag_ == Drag::Moving) {
    const TPoint snapped = SnapFormPosition(corner);
    SetBounds(snapped.X, snapped.Y, Width(), Height());
  } else if (drag_ == Drag::Armed) {
    const int travelled = std::max(std::abs(corner.X - Left()), std::abs(corner.Y - Top()));
    if (travelled >= DragThreshold) drag_ = Drag::Moving;
  }
}

void TVectorForm::SizeTo(TPoint corner, bool square) {
  const SizingEdge edge = dragEdge_;
  TRect bounds = WithDraggedSides(BoundsRect(), edge, TRect::Sized(corner.X, corner.Y, 0, 0));
  if (square && Across(edge) != AxisEnd::None && Down(edge) != AxisEnd::None) {
    bounds = ResizedAt(bounds, edge, bounds.Width(), bounds.Width());
  }
  bounds = SnapFormBounds(edge, bounds);
  const TPoint position = ClampFormPosition(bounds);
  const bool paintNow = Options.Has(wpNoFlickerSizing);

  SetBounds(position.X, position.Y, bounds.Width(), bounds.Height());
  if (paintNow) PumpPaintMessages(kMaxPaintsPerStep);
  ShowCursorOf(edge);
}

void TVectorForm::EndDragMoveSize() {
  const Drag ended = std::exchange(drag_, Drag::Idle);
  if (ended == Drag::Idle) return;
  const Weak alive(this);
  if (ended == Drag::Sizing) {
    ShowCursorOf(SizingEdge::None);
    SaveRestoreSize();
    SetFocusState(false);
  }
  if (alive) ReleaseQuickCapture(*this);
}

void TVectorForm::MouseDown(const TMouseEvent& event) {
  const Weak alive(this);
  if (event.Button == mbLeft && !event.Shift.Has({ssDouble, ssTouch})) {
    BeginDragMoveSize(*this, event.Shift, event.Pos, GetSizingZone(event.Pos));
  }
  if (alive) TUnpaintedWPForm::MouseDown(event);
}

void TVectorForm::MouseMove(const TMouseEvent& event) {
  const Weak alive(this);
  if (drag_ != Drag::Idle) DragMoveSize(*this, event.Shift, event.Pos);
  if (alive) TUnpaintedWPForm::MouseMove(event);
}

void TVectorForm::MouseUp(const TMouseEvent& event) {
  const Weak alive(this);
  EndDragMoveSize();
  if (alive) TUnpaintedWPForm::MouseUp(event);
}

// Not through the Cursor property, which the children would take over.
bool TVectorForm::ShowZoneCursor(const TMessage& message) {
  const bool ownArea = reinterpret_cast<HWND>(message.WParam) == WindowHandle() &&
                       LOWORD(message.LParam) == HTCLIENT;
  const TPoint pos = ScreenToClient(CursorPos());
  const SizingEdge edge = GetSizingZone(pos).Edge;
  if (!ownArea || edge == SizingEdge::None || ControlAtPos(pos, false)) return false;
  ShowCursorOf(edge);
  return true;
}

bool TVectorForm::OwnsGesturesAt(TPoint physicalPos) {
  POINT logical = ToWin32(physicalPos);
  if (const auto convert = OptionalFunctions.PhysicalToLogicalPoint) {
    convert(WindowHandle(), &logical);
  }
  const TPoint pos = ScreenToClient(FromWin32(logical));
  return GetSizingZone(pos) != TSizingZone{} && !ControlAtPos(pos, false);
}

bool TVectorForm::Gesture(const TGestureEvent& event) {
  const Weak alive(this);
  if (TUnpaintedWPForm::Gesture(event) || !alive) return true;
  switch (event.Gesture) {
    case igPan: Pan(event); return true;
    case igTwoFingerTap: TwoFingerTap(event.Distance); return true;
    default: return false;
  }
}

// A pan that begins near a side sizes the form by the top corner there; any other moves it.
void TVectorForm::Pan(const TGestureEvent& event) {
  if (event.Begins) {
    const int reach = std::min(Metrics().TrueScaleRoundEx(kPanCornerReach), Width() / 3);
    const AxisEnd side = EndAt(event.Pos.X < reach, event.Pos.X >= Width() - reach);
    const SizingEdge edge = side == AxisEnd::None ? SizingEdge::None : EdgeOf(side, AxisEnd::Low);
    return BeginDragMoveSize(*this, ssTouch, event.Pos, {edge});
  }
  const Weak alive(this);
  DragMoveSize(*this, ssTouch, event.Pos);
  if (alive && event.Ends) EndDragMoveSize();
}

void TVectorForm::TwoFingerTap(int distance) {
  if (distance >= Metrics().TrueScaleRound(kWideTap)) {
    Close();
  } else if (std::min(MinMax().Right, MinMax().Bottom) >= kMaxInnerSize) {
    SetMaximized(!GetMaximized());
  }
}

}  // namespace tidewell
