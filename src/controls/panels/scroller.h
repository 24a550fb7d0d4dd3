#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "controls/panels/bordered_control.h"
#include "controls/panels/scroll_motion.h"
#include "controls/panels/scroller_options.h"

namespace tidewell {

class TQuickScrollerBtn;
class TQuickScrollerHandle;
struct ScrollerLook;

// How a change of position is made.
enum class ScrollMove : std::uint8_t {
  Smooth = 0x1,        // the shown position may glide there
  Sample = 0x2,        // it is part of a drag, whose speed counts for the inertia
  KeepInertia = 0x4,   // otherwise it stops a running inertia
  Release = 0x8,       // it ends a gesture
  WithinReach = 0x10,  // it stays between MoveMin and MoveMax
};
using ScrollMoves = Flags<ScrollMove>;
inline constexpr ScrollMoves kDragMove{ScrollMove::Smooth, ScrollMove::Sample};

using TSetKnobWidth = std::function<void(TComponent& sender, int& knobWidth)>;
// `active` is focused for the track and down for a button.
using TOnPaintEvent = std::function<void(TComponent& sender, TQuickControlCanvasEx& canvas,
                                         const TRect& rect, ScrollerPart part, bool active)>;

// A scroll bar over a range of real numbers; with nbCanSelect, a zoom bar whose knob is a span.
//
// Position is where the knob is and jumps at once. Whatever is scrolled follows GetShownPosition()
// instead, which glides after it and is held back by the rubber band:
//
//   bar.SetSmoothingTime(350);
//   bar.OnChange = [&](TComponent&) { view.ScrollTo(bar.GetShownPosition()); };
//
// The implementation is split by topic; each heading below names its file.
class TQuickScroller : public TQuickBorderedControl {
 public:
  TQuickScroller();
  ~TQuickScroller() override;

  // Range and position (scroller_position.cpp)

  // The control is enabled exactly when the range is not empty. Under nbAutoElastic, Min and Max
  // read wider than they were set. A position that no longer fits is moved without OnChange.
  double Min() const { return range_.Low; }
  double Max() const { return range_.High; }
  void SetMin(double min);
  void SetMax(double max);
  void SetRange(double min, double max);

  // The part of the range that the track stands for. SetRange() resets it.
  double MoveMin() const { return reach_.Low; }
  double MoveMax() const { return reach_.High; }
  void SetMoveMin(double min) { SetReach({range_.Limit(min), reach_.High}); }
  void SetMoveMax(double max) { SetReach({reach_.Low, range_.Limit(max)}); }

  double Position() const { return position_; }
  void SetPosition(double position);  // without OnChange
  void ChangePosition(double position, bool notify = true, ScrollMoves how = ScrollMove::Smooth);

  // The knob's span, which is 0 without nbCanSelect, and the least that it may be.
  double SelLength() const { return selLength_; }
  void SetSelLength(double length) { SetSelection(position_, position_ + length, false, {}); }
  double SelMin() const { return selMin_; }
  void SetSelMin(double length);
  void SetSelection(double from, double to, bool notify = true,
                    ScrollMoves how = ScrollMove::Smooth);

  double GetShownPosition() const;
  double GetShownSelLength() const { return shownLength_ ? shownLength_->Value() : selLength_; }

  // In milliseconds; 0 is none. A negative smoothing time smooths the selection's length too.
  int SmoothingTime() const { return smoothingTime_; }
  void SetSmoothingTime(int milliseconds);
  int InertiaTime() const { return inertiaTime_; }
  void SetInertiaTime(int milliseconds);

  // Ends a gesture: the bar may coast on, spring back, or snap to a page. True for the last.
  bool Release();
  void StopInertia();
  void StopMotion();  // the smoothing too, by jumping to its end

  // Looks and layout (scroller.cpp)

  TNumBarOptions Options() const { return options_; }
  virtual void SetOptions(TNumBarOptions options);
  TTrackBarOrientation Orientation() const { return orientation_; }
  void SetOrientation(TTrackBarOrientation orientation);
  int ArrowsWidth() const { return arrowsWidth_; }  // along the track
  void SetArrowsWidth(int width);
  TQuickScrollerStyle Style() const { return style_; }
  void SetStyle(TQuickScrollerStyle style);
  TBtnFrameStyle BtnStyle() const { return btnStyle_; }
  void SetBtnStyle(TBtnFrameStyle style);
  const std::wstring& Text() const;  // on the knob
  void SetText(std::wstring text);

  TQuickScrollerHandle& Knob() const { return knob_; }
  TQuickScrollerBtn& EndArrow() const { return endArrow_; }

  void Paint() override;
  TColor GetBackColor() const override;

  // Input (scroller_input.cpp)

  // The step of the arrows and the wheel. A negative one makes a turn of the wheel a single step.
  double LineSize() const { return lineSize_; }
  void SetLineSize(double size) { lineSize_ = size; }
  double PageSize() const { return pageSize_; }
  void SetPageSize(double size) { pageSize_ = size; }

  void MouseDown(const TMouseEvent& event) override { Press(event, false); }
  void MouseMove(const TMouseEvent& event) override;
  void MouseUp(const TMouseEvent& event) override;
  bool MouseWheel(const TWheelEvent& event) override;
  void KeyDown(TKeyEvent& event) override;
  void KeyUp(TKeyEvent& event) override;

  // The right and middle buttons and Alt start an endless drag. It moves this many units for each
  // pixel, and with its other axis drives the linked bar, or zooms the selection.
  float MoveSpeed = 1;
  Weak<TQuickScroller> LinkedScroller;

  TNotifyEvent OnChange;   // also at every step of the smoothing
  TNotifyEvent OnRelease;  // a gesture has ended
  TSetKnobWidth OnSetKnobWidth;
  TOnPaintEvent OnPaintKnob;

 protected:
  void WndProc(TMessage& message) override;
  void Loaded() override;
  void Resize() override;
  void ChangeScale(int multiplier, int divisor) override;

  virtual std::uint32_t Now() const;  // the milliseconds by which a flick is timed

 private:
  friend class TScrollerButton;
  friend class TQuickScrollerBtn;
  friend class TQuickScrollerHandle;

  enum class DragMode { None, Knob, Relative, NewSelection, StartEdge, EndEdge };

  struct Drag {
    DragMode Mode = DragMode::None;
    bool OnKnob = false;
    int GrabOffset = 0;  // from the pointer to the pixel of the value that it drags
    int LastPixel = 0;
    double Anchor = 0;  // the end that stays; in a relative drag, the value that moves
    double LinkedAnchor = 0;
    double StartLength = 0;
    int ZoomPixels = 0;
  };

  // Pixels along the bar. Neither the track nor the knob's length counts the line at its ends.
  struct Track {
    int Start = 0;
    int Length = 0;
    int KnobStart = 0;
    int KnobLength = 0;  // 0 for a selection, whose two ends each travel the whole track
    int KnobSize = 0;    // of the button
    int PageCell = 0;

    int Travel() const { return Length - KnobLength; }
  };

  ScrollSpan GivenRange() const { return {Min() + elasticRoom_, Max() - elasticRoom_}; }
  void SetReach(ScrollSpan reach);
  double Clamped(double position, double length) const;
  void ApplyPosition(double position, double length, bool notify, ScrollMoves how);
  void Moved(double oldPosition, double oldLength, bool notify, ScrollMoves how);
  double RestThreshold() const;
  void SmoothingTick();
  void FinishSmoothing(bool notify);
  bool CancelInertia();
  void InertiaTick();
  void ElasticReturn();
  bool SnapToPage();

  ScrollerLook Look();
  void StyleButtons();
  TRect OrientedClient() const { return Oriented(GetContentRect(), orientation_); }
  int PageCount() const;
  void Layout();
  bool HasArrows() const;
  void LayOutTrack();
  int NaturalKnobSize(int least);
  void SizeKnob();
  void PlaceKnob();
  int PositionToPixel(double position) const;
  double PixelToPosition(int pixel) const;

  bool Dragging() const { return drag_.Mode != DragMode::None; }
  DragMode KnobPartAt(const TMouseEvent& event) const;
  void Press(const TMouseEvent& event, bool onKnob);
  void PressArrow(TQuickScrollerBtn& arrow, TMouseEvent event);
  Drag BeginDrag(const TMouseEvent& event, bool onKnob) const;
  void DragTo(const TMouseEvent& event);
  void DragKnob(const TMouseEvent& event, int pixel);
  void DragRelative(TShiftState shift);
  void ZoomSelection(TPoint moved, bool pan);
  void EndDrag();
  void UpdateKnobHover();
  double WheelDistance(int delta) const;
  std::optional<double> KeyTarget(int key) const;
  void ArrowChanged(int direction, bool down);
  void RepeatArrow();
  void StepLine();

  TQuickScrollerHandle& knob_;
  TQuickScrollerBtn& startArrow_;
  TQuickScrollerBtn& endArrow_;

  ScrollSpan range_{0, 100};
  ScrollSpan reach_ = range_;
  double elasticRoom_ = 0;  // what nbAutoElastic has added to each end of the range
  double position_ = 0;
  double selLength_ = 0;
  double selMin_ = 0;
  double lineSize_ = 1;
  double pageSize_ = 10;

  int smoothingTime_ = 0;
  int inertiaTime_ = 0;
  TSmootherCoefs smoothing_;
  std::optional<GlidingValue> shownPosition_;  // while it glides
  std::optional<GlidingValue> shownLength_;
  FlickMeter flick_;
  double speed_ = 0;  // of the inertia, in units per frame

  TNumBarOptions options_{nbHideArrows, nbSlideKnob};
  TTrackBarOrientation orientation_ = trHorizontal;
  TQuickScrollerStyle style_ = ssDefault;
  TBtnFrameStyle btnStyle_ = FS_BrelFlat2;
  int arrowsWidth_ = 23;
  Track track_;

  Drag drag_;
  int repeatDirection_ = 0;
  bool keyScrolling_ = false;
};

}  // namespace tidewell
