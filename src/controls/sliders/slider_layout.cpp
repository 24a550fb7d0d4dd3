#include "controls/sliders/slider_layout.h"

#include <algorithm>
#include <cmath>

#include "core/base/arithmetic.h"

namespace tidewell {
namespace {

constexpr float kCarvedMarginShare = 0.15f;  // of the breadth
constexpr float kCarvedInset = 3;            // unscaled
constexpr float kPannedRailMargin = 3;       // line widths

bool FollowsAspect(TVectorSliderHandleStyle style) {
  return style >= VSH_Classic && style <= VSH_Flat;
}

}  // namespace

float PauseMarkSize(TVectorSliderPauseStepStyle style) {
  return style == VSPS_Bar ? 1 : style == VSPS_Ruler ? 2 : 3;
}

SliderLayout::SliderLayout(const TSliderLook& look, const TDispMetrics& metrics, const Input& input)
    : Horizontal(input.Horizontal),
      Breadth(Horizontal ? input.Size.Y : input.Size.X),
      Length(Horizontal ? input.Size.X : input.Size.Y),
      EvenLineShift(metrics.ThinLineWidth % 2 == 0 ? 0.5f : 0),
      Extent{0, 0, input.Size.X, input.Size.Y} {
  SizeHandle(look, metrics);
  if (look.RailStyle == VSR_Carved) CarvedMargin = Round(Breadth * kCarvedMarginShare);
  TravelTop = CarvedMargin - Handle.Top;
  // A handle longer than the slider stays put instead of travelling backwards.
  TravelBottom = std::max(Length - Handle.Bottom - CarvedMargin, TravelTop) + 1;
  PanRail(look, metrics, input.KeepsRailCentered);

  // The shadow falls down the screen, whichever way the slider lies.
  const float lowestHandleEdge = Horizontal ? RailCenter() + Handle.Right : Length;
  Extent.Bottom = std::max(Extent.Bottom, RoundUp(lowestHandleEdge + ShadowSize));
  if (input.HasPauseMarks) ReservePauseMarks(look, metrics);
}

void SliderLayout::SizeHandle(const TSliderLook& look, const TDispMetrics& metrics) {
  const int length = std::max(look.HandleSize, 0);  // a negative handle would turn inside out
  const float width =
      FollowsAspect(look.HandleStyle)
          ? WithParityOf(std::max(Round(length * look.HandleSizeAspect), 0), Breadth)
          : length;
  const float top = -((length - (metrics.ThinLineWidth & 1)) / 2);
  Handle = {-width / 2, top, width / 2, top + length};
  ShadowSize = Round(std::max(Handle.Width(), Handle.Height()) * look.ShadowSize);
}

void SliderLayout::PanRail(const TSliderLook& look, const TDispMetrics& metrics,
                           bool keepsRailCentered) {
  const float inset = look.RailStyle == VSR_Carved ? metrics.ScaleRound(kCarvedInset) : 0;
  const float besideRail = (Breadth - look.RailSize) / 2.0f;
  const float railRoom =
      besideRail - look.RailOutline - kPannedRailMargin * metrics.LineWidthF - inset;
  const float handleRoom = Breadth / 2.0f - Handle.Right - inset;
  const float reach = std::min(std::min(std::abs(look.RulerPan), 1.0f) * railRoom, handleRoom);
  // Held at 0: a slider too narrow for its rail would pan it the wrong way.
  const float shift = Sign(look.RulerPan) * Round(std::max(reach, 0.0f));

  RulerLeft = look.RulerPan <= -1 ? Breadth : std::max(-shift, 0.0f);
  RulerRight = look.RulerPan >= 1 ? 0 : Breadth - std::max(shift, 0.0f);
  RailLeft = besideRail + (keepsRailCentered ? 0 : shift);
  RailRight = RailLeft + look.RailSize;
}

void SliderLayout::ReservePauseMarks(const TSliderLook& look, const TDispMetrics& metrics) {
  // The marks stand a gap off the ruler's edge; an extent without the gap would fall short of the
  // marks, and they would leave trails.
  const int room =
      metrics.ScaleRound(kPauseMarkGap) + metrics.ScaleRound(PauseMarkSize(look.PauseStepStyle));
  auto& nearEdge = Horizontal ? Extent.Top : Extent.Left;
  auto& farEdge = Horizontal ? Extent.Bottom : Extent.Right;
  if (look.RulerPan >= 0) nearEdge = -room;
  if (look.RulerPan <= 0) farEdge = std::max(farEdge, Breadth + room);
}

float SliderLayout::RowAt(double position, bool snap) const {
  const double row = TravelBottom - 1 - position * TravelLength();
  return snap ? Round(row) : static_cast<float>(row);
}

// 0 without travel, which would divide by zero.
double SliderLayout::PositionAt(int row) const {
  return TravelLength() > 0 ? (TravelBottom - 1.0 - row) / TravelLength() : 0;
}

TPointF SliderLayout::ToControl(TPointF point) const {
  return Horizontal ? TPointF{Length - point.Y, point.X} : point;
}

TRectF SliderLayout::ToControl(const TRectF& rect) const {
  return Horizontal ? TRectF{Length - rect.Bottom, rect.Left, Length - rect.Top, rect.Right} : rect;
}

}  // namespace tidewell
