// How the mouse and the keys move a scroll bar.

#include <algorithm>
#include <cmath>
#include <utility>

#include "controls/base/quick_input.h"
#include "controls/base/relative_drag.h"
#include "controls/panels/scroller.h"
#include "controls/panels/scroller_buttons.h"
#include "core/base/arithmetic.h"
#include "graphics/env/auto_repeat.h"
#include "graphics/env/windows_helpers.h"
#include "platform/gui/pointer.h"

namespace tidewell {
namespace {

constexpr int kRepeatDelayMs = 240;
constexpr int kRepeatIntervalMs = 30;
constexpr float kFingerEdge = 24;  // how much of each end of a selection is its edge, at most
constexpr float kMouseEdge = 7;
constexpr double kCoarseLine = 1.0 / 16;  // of Max; the wheel takes such lines one at a time
constexpr double kMaxZoomOctaves = 64;

UINT WheelScrollLines() {
  UINT lines = 3;
  SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  return lines;
}

}  // namespace

// `event` is in the bar's coordinates, also when it is on the knob.
TQuickScroller::DragMode TQuickScroller::KnobPartAt(const TMouseEvent& event) const {
  if (!options_.Has(nbCanSelect)) return DragMode::Knob;
  const int widest = Metrics().ScaleRound(event.Shift.Has(ssTouch) ? kFingerEdge : kMouseEdge);
  const int edge = std::clamp(track_.KnobSize / 3, 1, widest);
  const int pixel = Oriented(event.Pos - knob_.BoundsRect().TopLeft(), orientation_).X;
  if (pixel < edge) return DragMode::StartEdge;
  return pixel >= track_.KnobSize - edge ? DragMode::EndEdge : DragMode::Knob;
}

void TQuickScroller::Press(const TMouseEvent& event, bool onKnob) {
  if (event.Button == mbRight && PopupMenu()) return;
  const Weak alive(this);
  if (TabStop) SetFocus();
  if (!alive) return;
  if (event.Button == mbX1 || event.Button == mbX2) {
    const bool back = (event.Button == mbX2) == (orientation_ == trVertical);
    return PressArrow(back ? startArrow_ : endArrow_, event);
  }

  SetQuickCapture(*this);
  if (!alive) return;
  CancelInertia();
  drag_ = BeginDrag(event, onKnob);
  if (drag_.Mode == DragMode::Relative) {
    BeginRelativeDrag(*this, ClientToScreen(event.Pos), event.Shift);
  }
  knob_.SetDown(!options_.Has(nbNotPressed));
  DragTo(event);
}

// The arrow sees a left press, which the release of any button ends.
void TQuickScroller::PressArrow(TQuickScrollerBtn& arrow, TMouseEvent event) {
  const Weak alive(this);
  EndDrag();
  event.Button = mbLeft;
  HandOverMouseButton(*this, &arrow, event);
  if (alive && arrow.Down()) SetQuickCapture(arrow);
}

TQuickScroller::Drag TQuickScroller::BeginDrag(const TMouseEvent& event, bool onKnob) const {
  if (event.Button != mbLeft || event.Shift.Has(ssAlt)) {
    return {.Mode = DragMode::Relative,
            .Anchor = LinkedScroller ? position_ : position_ + selLength_ / 2,
            .LinkedAnchor = LinkedScroller ? LinkedScroller->position_ : 0,
            .StartLength = selLength_};
  }

  const int pixel = Oriented(event.Pos, orientation_).X;
  const bool control = event.Shift.Has(ssCtrl);
  if (control && options_.Has(nbCanSelect)) {
    return {.Mode = DragMode::NewSelection, .Anchor = PixelToPosition(pixel)};
  }

  // Unless it centres the knob, the pointer keeps its distance to the pixel that it drags (the
  // end edge's, else the knob's start); on the track, that distance is a line more.
  const int line = Metrics().LineWidth;
  const int span = track_.KnobSize - 2 * line;
  Drag drag{.Mode = onKnob ? KnobPartAt(event) : DragMode::Knob,
            .OnKnob = onKnob,
            .GrabOffset = track_.KnobStart - pixel + (onKnob ? 0 : line),
            .LastPixel = pixel};
  if (drag.Mode == DragMode::StartEdge) {
    drag.Anchor = position_ + selLength_;
  } else if (drag.Mode == DragMode::EndEdge) {
    drag.Anchor = position_;
    drag.GrabOffset += span;
  } else if (control || !options_.Has(onKnob ? nbSlideKnob : nbSlideKnobOnly)) {
    drag.GrabOffset = -span / 2;
  }
  return drag;
}

void TQuickScroller::MouseMove(const TMouseEvent& event) {
  const Weak alive(this);
  TQuickBorderedControl::MouseMove(event);
  if (alive) DragTo(event);
}

void TQuickScroller::DragTo(const TMouseEvent& event) {
  const int pixel = Oriented(event.Pos, orientation_).X;
  const double pointed = PixelToPosition(pixel + drag_.GrabOffset);
  const double anchor = drag_.Anchor;
  switch (drag_.Mode) {
    case DragMode::None: return;
    case DragMode::Knob: return DragKnob(event, pixel);
    case DragMode::Relative: return DragRelative(event.Shift);
    case DragMode::NewSelection: return SetSelection(anchor, pointed);
    case DragMode::StartEdge: return SetSelection(std::min(pointed, anchor - selMin_), anchor);
    case DragMode::EndEdge: return SetSelection(anchor, std::max(pointed, anchor + selMin_));
  }
}

void TQuickScroller::DragKnob(const TMouseEvent& event, int pixel) {
  if (!drag_.OnKnob && options_.Has(nbIncrementalScroll) != event.Shift.Has(ssShift)) {
    const TRect knob = Oriented(knob_.BoundsRect(), orientation_);
    if (pixel < knob.Left) return PressArrow(startArrow_, event);
    if (pixel >= knob.Right) return PressArrow(endArrow_, event);
  }
  const int moved = pixel - std::exchange(drag_.LastPixel, pixel);
  const double target =
      options_.Has(nbReversed) ? position_ - moved : PixelToPosition(pixel + drag_.GrabOffset);
  ChangePosition(target, true, kDragMove);
}

void TQuickScroller::DragRelative(TShiftState shift) {
  const TPoint moved = Oriented(TPoint{} - ReadRelativeDragDelta(), orientation_);
  const Weak alive(this);
  if (LinkedScroller) {
    drag_.LinkedAnchor += moved.Y * LinkedScroller->MoveSpeed;
    LinkedScroller->ChangePosition(drag_.LinkedAnchor, true, kDragMove);
  } else if (options_.Has(nbCanSelect)) {
    return ZoomSelection(moved, !shift.Has(ssCtrl));
  }
  if (!alive) return;
  drag_.Anchor += moved.X * MoveSpeed;
  ChangePosition(drag_.Anchor, true, kDragMove);
}

// A pixel along the bar pans by a share of what is selected, so it feels alike at every zoom.
void TQuickScroller::ZoomSelection(TPoint moved, bool pan) {
  drag_.ZoomPixels += orientation_ == trVertical ? -moved.Y : moved.Y;
  // Both capped: a long drag would overflow the zoom to infinity and the selection to NaN.
  const double zoom = std::exp2(std::min<double>(drag_.ZoomPixels * MoveSpeed, kMaxZoomOctaves));
  const double half = ScrollSpan{selMin_, range_.Length()}.Limit(drag_.StartLength * zoom) / 2;
  if (pan) {
    const double step = std::min(range_.Length() / 4, half) * MoveSpeed;
    drag_.Anchor = ScrollSpan{Min() - half, Max() + half}.Limit(drag_.Anchor + moved.X * step);
  }
  const double center = ScrollSpan{Min() + half, Max() - half}.Limit(drag_.Anchor);
  SetSelection(center - half, center + half, true,
               ScrollMoves{}.With(ScrollMove::Smooth, smoothingTime_ < 0));
}

// Were the bar destroyed by a handler, its destruction would end the relative drag and the capture.
void TQuickScroller::MouseUp(const TMouseEvent& event) {
  const Weak alive(this);
  TQuickBorderedControl::MouseUp(event);
  // Only a drag of its own ends here: the mouse up of a press that an arrow took, or of the capture
  // let go, would release the gesture a second time.
  if (!alive || !Dragging()) return;

  if (drag_.Mode == DragMode::Relative && LinkedScroller) LinkedScroller->Release();
  if (!alive) return;
  drag_ = {};
  knob_.SetDown(false);
  if (alive && options_.Has(nbUpdateOnChange)) Update();
  if (alive) Release();
  if (!alive) return;
  ReleaseQuickCapture(*this);
  EndRelativeDragOf(*this);
  // Nothing was hovered while the bar held the mouse.
  if (event.Pos != kLostCapturePos) SendMouseMoveAtCursor(*this);
  if (alive) UpdateKnobHover();
}

void TQuickScroller::EndDrag() {
  if (std::exchange(drag_, {}).Mode == DragMode::Relative) EndRelativeDragOf(*this);
  knob_.SetDown(false);
  ReleaseQuickCapture(*this);
}

void TQuickScroller::UpdateKnobHover() {
  knob_.UpdateHover(Dragging() || ContainsControl(HoverControl()));
}

// Positive is toward Max.
double TQuickScroller::WheelDistance(int delta) const {
  const double line = std::abs(lineSize_);
  if (options_.Has(nbPages) || lineSize_ >= Max() * kCoarseLine || lineSize_ < 0) {
    return -Sign(delta) * line;
  }
  const UINT lines = WheelScrollLines();
  return -delta * (lines == WHEEL_PAGESCROLL ? pageSize_ : lines * line) / WHEEL_DELTA;
}

bool TQuickScroller::MouseWheel(const TWheelEvent& event) {
  const double forward = WheelDistance(event.Shift.Has(ssDouble) ? -event.Delta : event.Delta);
  TQuickScrollerBtn& arrow = forward < 0 ? startArrow_ : endArrow_;
  if (!arrow.Hovered()) arrow.StartFX(true, true);
  ChangePosition(position_ + (options_.Has(nbReversed) ? -forward : forward), true,
                 {ScrollMove::Smooth, ScrollMove::Release});
  return true;
}

std::optional<double> TQuickScroller::KeyTarget(int key) const {
  switch (key) {
    case VK_PRIOR: return position_ - pageSize_;
    case VK_NEXT: return position_ + pageSize_;
    case VK_HOME: return Min();
    case VK_END: return Max();
    case VK_LEFT: return position_ - std::abs(lineSize_);
    case VK_RIGHT: return position_ + std::abs(lineSize_);
    case VK_INSERT: return (Min() + Max()) / 2;
    default: return std::nullopt;
  }
}

void TQuickScroller::KeyDown(TKeyEvent& event) {
  const Weak alive(this);
  TQuickBorderedControl::KeyDown(event);
  if (const auto target = alive ? KeyTarget(event.Key) : std::nullopt) {
    event.Key = 0;
    keyScrolling_ = true;
    ChangePosition(*target);
  }
}

void TQuickScroller::KeyUp(TKeyEvent& event) {
  const Weak alive(this);
  TQuickBorderedControl::KeyUp(event);
  if (!alive || !KeyTarget(event.Key)) return;
  event.Key = 0;
  keyScrolling_ = false;
  Release();
}

void TQuickScroller::ArrowChanged(int direction, bool down) {
  if (down) {
    repeatDirection_ = direction;
    StartAutoRepeat(kRepeatDelayMs, MethodOf<&TQuickScroller::RepeatArrow>(this));
    StepLine();
  } else if (repeatDirection_ == direction) {
    repeatDirection_ = 0;
    StopAutoRepeatFor(this);
  }
}

void TQuickScroller::RepeatArrow() {
  StartAutoRepeat(kRepeatIntervalMs, MethodOf<&TQuickScroller::RepeatArrow>(this));
  StepLine();
}

void TQuickScroller::StepLine() {
  const int direction = options_.Has(nbReversed) ? -repeatDirection_ : repeatDirection_;
  ChangePosition(position_ + direction * std::abs(lineSize_));
}

}  // namespace tidewell
