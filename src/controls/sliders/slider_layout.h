#pragma once

#include "controls/base/vector_pen.h"
#include "controls/sliders/slider_look.h"
#include "graphics/env/disp_metrics.h"

namespace tidewell {

// A stretch of the travel, in rows of the track frame. End lies just outside it.
struct TravelSpan {
  float Start = 0;
  float End = 0;

  bool Contains(float row) const { return Start <= row && row < End; }
};

// Where the parts of a slider lie.
//
// Everything is laid out in the track frame, where the travel is vertical and the value grows
// upward. For a vertical slider that is the control's own frame; a horizontal one shows it turned a
// quarter clockwise.
struct SliderLayout {
  struct Input {
    TPoint Size;
    bool Horizontal = false;
    bool HasPauseMarks = false;
    bool KeepsRailCentered = false;  // RulerPan then only takes room from the ruler
  };

  static constexpr float kPauseMarkGap = 1;  // from the ruler, unscaled

  SliderLayout() = default;
  SliderLayout(const TSliderLook& look, const TDispMetrics& metrics, const Input& input);

  float RailCenter() const { return (RailLeft + RailRight) / 2; }
  float TravelLength() const { return TravelBottom - 1 - TravelTop; }

  // Between a position of 0..1 and the row in the middle of the handle. Neither clamps.
  float RowAt(double position, bool snap) const;
  double PositionAt(int row) const;
  // From a row to the middle of a thin line drawn on it: an even one lies between two pixels.
  float LineCenter(float row) const { return row + 0.5f - EvenLineShift; }

  TRectF HandleAt(float row) const { return Handle.Offset(RailCenter(), row); }

  TPointF ToControl(TPointF point) const;
  TRectF ToControl(const TRectF& rect) const;
  // Between a row and the control's pixel coordinate along the travel, in either direction.
  int MirroredIfHorizontal(int coord) const { return Horizontal ? Length - 1 - coord : coord; }

  bool Horizontal = false;
  int Breadth = 0;  // across the travel
  int Length = 0;
  float EvenLineShift = 0;

  float RailLeft = 0;
  float RailRight = 0;
  float RulerLeft = 0;  // the outer edges of the ruler's room
  float RulerRight = 0;
  float TravelTop = 0;  // the rows that the handle's middle reaches, the bottom one excluded
  float TravelBottom = 0;
  float CarvedMargin = 0;  // between the handle and the ends of a carved rail
  TRectF Handle;           // about the middle of the rail and its row
  float ShadowSize = 0;

  TRect Extent;  // all that is painted, in the control's frame

 private:
  void SizeHandle(const TSliderLook& look, const TDispMetrics& metrics);
  void PanRail(const TSliderLook& look, const TDispMetrics& metrics, bool keepsRailCentered);
  void ReservePauseMarks(const TSliderLook& look, const TDispMetrics& metrics);
};

// How far a style's marks reach across the travel, unscaled.
float PauseMarkSize(TVectorSliderPauseStepStyle style);

}  // namespace tidewell
