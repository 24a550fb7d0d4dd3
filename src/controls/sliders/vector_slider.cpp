#include "controls/sliders/vector_slider.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "controls/base/invalidation.h"
#include "controls/base/relative_drag.h"
#include "core/base/arithmetic.h"
#include "core/base/optional_functions.h"
#include "graphics/env/windows_helpers.h"

namespace tidewell {
namespace {

constexpr float kNeutralZoneMargin = 0.2f;  // of the handle's length, at each end

}  // namespace

TVectorSlider::TVectorSlider() {
  ChangeQuickFlags({qfNoCanvasDC, qfTransparent});
  FXWhen = FX_OnDemand;
  SetVectorOptions({vwSnapRuler, vwSnapHandle, vwFillRail});
}

// Leaves while it can still tell how far it has painted.
TVectorSlider::~TVectorSlider() {
  Destroying();
  SetParent(nullptr);
}

// As if each property that changes had a setter of its own: the handle's size and style lay the
// slider out, the colours and the pointer repaint it, and the rest shows at the next layout and
// paint.
void TVectorSlider::SetLook(const TSliderLook& look) {
  const TSliderLook before = std::exchange(look_, look);
  look_.HandleSize = WithParityOf(look.HandleSize, Metrics().ThinLineWidth);
  const bool layOut =
      look_.HandleSize != before.HandleSize || look_.HandleStyle != before.HandleStyle;
  const bool repaint = layOut || look_.PointerStyle != before.PointerStyle ||
                       look_.FillColor != before.FillColor ||
                       look_.FillPressedColor != before.FillPressedColor ||
                       look_.HandleColor != before.HandleColor ||
                       look_.HandlePressedColor != before.HandlePressedColor;
  if (repaint) Invalidate();
  if (layOut) LayoutChanged();
}

void TVectorSlider::WndProc(TMessage& message) {
  if (message.Msg == WM_WINDOWPOSCHANGED) LayoutChanged();
  // MouseUp() would be too late: the capture goes first, and the drag ends with it.
  if (IsRelease(message.Msg)) ReturnPointerToHandle();
  TBaseVectorWheel::WndProc(message);
}

void TVectorSlider::LayoutChanged() {
  const SliderLayout layout(look_, Metrics(),
                            {.Size = {Width(), Height()},
                             .Horizontal = Orientation == trHorizontal,
                             .HasPauseMarks = GetPauseStepMode() != PauseStepMode::None,
                             .KeepsRailCentered = VectorOptions().Has(vwAltRulerPan)});
  // A shrinking extent would otherwise leave stale pixels and a stale paint list behind.
  const bool extentChanges = layout.Extent != layout_.Extent;
  if (extentChanges) InvalidateControl();
  layout_ = layout;
  if (extentChanges) InvalidateControl();
}

void TVectorSlider::RulerChanged() {
  TBaseVectorWheel::RulerChanged();
  if (Options().Has(wwAutoSize) && !IsLoading() && RulerTicks().size() > 1) FitToRuler();
}

// Grows or shrinks about the middle until the ticks are a whole number of pixels apart.
void TVectorSlider::FitToRuler() {
  LayoutChanged();
  const float spacing = RulerTicks()[1].Position;
  const int pitch = Round(spacing * layout_.TravelLength());
  if (pitch <= 0) return;  // a zero pitch would shrink the travel to nothing
  const int growth = pitch * Round(1 / spacing) - Round(layout_.TravelLength());
  const int shift = Round(growth * -0.5);
  if (layout_.Horizontal) {
    SetBoundsKeepAlign(*this, Left() + shift, Top(), Width() + growth, Height());
  } else {
    SetBoundsKeepAlign(*this, Left(), Top() + shift, Width(), Height() + growth);
  }
}

// Odd sizes stay odd and even ones even, so that rail and handle keep their place on the pixels.
void TVectorSlider::ChangeScale(int multiplier, int divisor) {
  if (multiplier == divisor) return;
  const auto scaled = [=](int size) { return Round(1.0 * size * multiplier / divisor); };
  look_.HandleSize = WithParityOf(scaled(look_.HandleSize & ~1), Metrics().ThinLineWidth);
  for (int* size : {&look_.RailSize, &look_.RailPressedSize}) {
    *size = WithParityOf(scaled(*size), *size);
  }

  const TPoint before{Width(), Height()};
  const Weak alive(this);
  TBaseVectorWheel::ChangeScale(multiplier, divisor);
  if (alive) RulerChanged();
  if (!alive) return;
  const bool horizontal = Orientation == trHorizontal;
  SetBoundsKeepAlign(*this, Left(), Top(), horizontal ? Width() : WithParityOf(Width(), before.X),
                     horizontal ? WithParityOf(Height(), before.Y) : Height());
}

float TVectorSlider::HandleRow(double position) const {
  return layout_.RowAt(position, VectorOptions().Has(vwSnapHandle));
}

TRectF TVectorSlider::HandleRect(double position) const {
  return layout_.ToControl(layout_.HandleAt(HandleRow(position)));
}

TravelSpan TVectorSlider::ValueSpan(double position) const {
  const bool snap = VectorOptions().Has(vwSnapRuler);
  const double anchor = FillAnchor();
  return {layout_.RowAt(std::max(position, anchor), snap),
          layout_.RowAt(std::min(position, anchor), snap) + 1};
}

PauseStepMode TVectorSlider::GetPauseStepMode() const {
  return look_.HasPauseMarks() ? PauseMarksMode() : PauseStepMode::None;
}

void TVectorSlider::SetShownPosition(double position) {
  if (!Options().Has(wwInvalidateHandle)) return TBaseVectorWheel::SetShownPosition(position);
  const TRectF before = HandleRect(ShownPosition());
  const TRectF after = HandleRect(position);
  StoreShownPosition(position);
  if (before == after) return;

  // The whole breadth, since ticks and pause marks light up beside the handle.
  TRect swept = layout_.Extent;
  if (layout_.Horizontal) {
    swept.Left = RoundDown(std::min(before.Left, after.Left));
    swept.Right = RoundUp(std::max(before.Right, after.Right));
  } else {
    swept.Top = RoundDown(std::min(before.Top, after.Top));
    swept.Bottom = RoundUp(std::max(before.Bottom, after.Bottom) + layout_.ShadowSize);
  }
  InvalidateGraphicRect(*this, swept);
}

void TVectorSlider::SetPressed(bool pressed) {
  if (pressed == Pressed()) return;
  TBaseVectorWheel::SetPressed(pressed);
  Invalidate();
}

std::optional<TCustomWheel::ClickedValue> TVectorSlider::ClickToValue(TPoint pos) {
  const int row = layout_.MirroredIfHorizontal(layout_.Horizontal ? pos.X : pos.Y);
  return ClickedValue{.Value = ValueAtShare(layout_.PositionAt(row)), .StartsDrag = true};
}

// A press beside the handle steps towards the pointer until it gets there, and ever faster the
// further the pointer lies beyond the travel.
int TVectorSlider::GetIncZone(int coord) {
  if (!Options().Has(wwSliderIncMode)) return TBaseVectorWheel::GetIncZone(coord);
  const int row = DragsVertically() ? coord : Width() - 1 - coord;
  const float valueRow = HandleRow(TargetPosition());
  const TRectF handle = layout_.HandleAt(valueRow);
  const float margin = handle.Height() * kNeutralZoneMargin;
  TravelSpan neutral{handle.Top - margin, handle.Bottom + margin};
  if (IsDragActive()) {
    SetRepeatTarget(ValueAtShare(layout_.PositionAt(row)));
    neutral.Start = Round(valueRow);
    neutral.End = neutral.Start + 1;
  }

  if (row < neutral.Start) return 1 + std::max(Round(layout_.TravelTop) - row, 0);
  if (row >= neutral.End) return -1 - std::max(row - Round(layout_.TravelBottom), 0);
  return TBaseVectorWheel::GetIncZone(coord);
}

// The handle has moved under a pointer that stands still, and may have reached it.
int TVectorSlider::RepeatStep(int interval) {
  const Weak alive(this);
  interval = TBaseVectorWheel::RepeatStep(interval);
  if (alive) SendMouseMoveAtCursor(*this);
  return interval;
}

void TVectorSlider::ReturnPointerToHandle() {
  const bool dragging = IsDragActive() && IsRelativeDragActive() && RepeatAmount() == 0;
  if (!dragging || Options().Has(wwNoMouseRelocation) || !Parent()) return;
  const auto along = layout_.Horizontal ? &TPoint::X : &TPoint::Y;
  TPoint pos{Width() / 2, Height() / 2};
  pos.*along = layout_.MirroredIfHorizontal(Round(layout_.RowAt(TargetPosition(), true)));
  TPoint start = RelativeDragStart();
  start.*along = LogicalToPhysical(Parent()->Handle(), ClientToScreen(pos)).*along;
  SetRelativeDragStart(start);
}

void TVectorSlider::RandomizeLook() {
  TSliderLook look = look_;
  look.PauseStepStyle = RandomStyle(VSPS_HorseShoe);
  look.RulerStyle = std::max(RandomStyle(VSRU_InterFill), VSRU_Transparent);
  look.RailStyle = std::max(RandomStyle(VSR_GaugeDarkCenterAlt), VSR_Line);
  look.HandleStyle = std::max(RandomStyle(VSH_PointUp), VSH_Classic);
  look.PointerStyle = RandomStyle(VSP_ColorDots);
  look.HandlePinch = 0.2f * RandomShare();
  look.HandleMiddle = 0.6f + 0.4f * RandomShare();
  look.HandleCornerSize = 0.25f * RandomShare();
  look.HandleCornerAspect = std::exp2(4 * RandomShare() - 2);
  look.HandleBorder = 0.1f * RandomShare();
  look.RailSize = RandomBelow(Width() / 4);
  look.RailPressedSize = std::max(look.RailSize + RandomBelow(3) - 1, 0);

  const int breadth = Orientation == trVertical ? ClientWidth() : ClientHeight();
  if (look.HandleStyle == VSH_Flat) {
    look.HandleSizeAspect = 1 + RandomShare();
    look.HandleSize = std::max(Round(breadth * (0.25 + 0.25 * RandomShare())), Width() / 2);
  } else {
    look.HandleSizeAspect = (1 + 2 * RandomShare()) / 3;
    const int shortest = Round(Width() / (2.5 * look.HandleSizeAspect));
    look.HandleSize = std::min(std::max(Round(breadth * (0.25 + 0.5 * RandomShare())), shortest),
                               Round(0.9 * Width()));
  }
  if (look.HandleStyle == VSH_SimpleEqKnob) look.ShadowSize = 0;
  look.RulerPan = RandomBelow(2) * (2 * RandomShare() - 1);
  RandomizeFill(look.FillColor, look.FillPressedColor);
  SetLook(look);

  SetVectorOptions(VectorOptions().With(vwFillRail, RandomBelow(2)));
  const int bigSteps = 1 + RandomBelow(8);
  BuildRuler(bigSteps, look.RulerStyle >= VSRU_InterFillIn ? 1 : 32 / bigSteps);
  LayoutChanged();
}

}  // namespace tidewell
