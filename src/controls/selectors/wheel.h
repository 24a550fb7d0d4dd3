#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "controls/selectors/drag_accumulator.h"
#include "controls/selectors/selector.h"
#include "controls/selectors/wheel_options.h"

namespace tidewell {

struct TTouchPoint;

// How many times slower a drag is in fine mode: 1..256.
using TSlowMotionDiv = std::uint16_t;

// Inactive marks are not drawn, but their room is kept.
enum class PauseStepMode : std::uint8_t { None, Inactive, Active };

// All that a hand can do to a knob, a slider or a numeric wheel; it draws nothing.
//
// A drag hides the pointer and never runs out of room. It rests for a moment at each pause step,
// unless it began with Shift or Ctrl. The extra mouse buttons, and the increment zones of a control
// that has them, step the value for as long as they are held.
//
// Painters show ShownPosition(), which glides after the value, and FXLevel(), which rises and falls
// with a press. Neither costs anything once it has arrived.
class TCustomWheel : public TCustomSelector {
 public:
  TCustomWheel();
  ~TCustomWheel() override;

  // The value (wheel.cpp)

  TWheelOptions Options() const { return options_; }
  void SetOptions(TWheelOptions options);

  void SetValue(int value, bool notify = false) override;  // never wraps
  // Wraps on an endless wheel. Without `smooth` the picture jumps.
  void SetValueEx(std::int64_t value, bool notify, bool smooth);
  void SetDefaultValue(int value) override;

  const std::vector<int>& PauseSteps() const { return pauseSteps_; }
  virtual void SetPauseSteps(std::vector<int> steps);  // ascending
  bool IsValueOnPauseStep() const;
  void StepToPause(int direction);  // beyond the last one, to the end of the range
  bool PausesOff() const { return pausesOff_; }
  virtual PauseStepMode GetPauseStepMode() const { return PauseStepMode::None; }

  // What is shown (wheel_animation.cpp). Positions run from 0 to 1.

  double PositionScale() const;  // of one value; 0 for an empty range
  double PositionOf(int value) const;
  double TargetPosition() const { return PositionOf(Value()); }
  double ShownPosition() const { return shownPosition_; }

  bool Pressed() const { return pressed_; }
  float FXLevel() const { return fxLevel_; }  // 0..1
  void SetFX(bool on);

  TFXWhen FXWhen = FX_OnPress;
  TFXBlink FXBlink = FX_NoBlink;

  // The mouse (wheel_mouse.cpp)

  // Pixels beyond the bounds that still take the mouse.
  int HotSideX() const { return hotSideX_; }
  int HotSideY() const { return hotSideY_; }
  void SetHotSideX(int pixels);
  void SetHotSideY(int pixels);

  TSlowMotionDiv SlowMotionDiv() const { return slowMotionDiv_; }
  void SetSlowMotionDiv(int divisor);  // clamped

  void MouseDown(const TMouseEvent& event) override;
  void MouseMove(const TMouseEvent& event) override;
  void MouseUp(const TMouseEvent& event) override;
  bool MouseWheel(const TWheelEvent& event) override;
  bool ContextPopup(TPoint pos) override;

  int MoveSpeed = 32;  // in 16ths of a value for each unscaled pixel
  int ShiftSpeedMultiplier = 2;
  TTrackBarOrientation Orientation = trVertical;
  // The button that drags at full speed; Ctrl, or the other of left and right, gives fine mode.
  TMouseButton MouseButton() const { return mouseButton_; }
  void SetMouseButton(TMouseButton button);
  Weak<TCustomWheel> LinkedWheel;  // takes the sideways part of every drag

  // Fingers (wheel_touch.cpp)

  void DoTouch() override;
  bool Gesture(const TGestureEvent& event) override;

 protected:
  static constexpr int kNoRepeatTarget = INT_MAX;
  static constexpr int kWheelNotch = 8;  // as far as a drag of so many pixels

  struct ClickedValue {
    int Value = 0;
    bool StartsDrag = false;
  };

  struct RepeatTiming {  // milliseconds
    int FirstDelay;
    int Period;
  };
  static constexpr RepeatTiming kSlowRepeat{240, 60};

  void WndProc(TMessage& message) override;
  void Loaded() override;
  void ChangeScale(int multiplier, int divisor) override;
  void UpdateHotRect() override;

  virtual void StartValueDrag();
  virtual void ApplyDelta(double pixels, TShiftState shift);
  virtual void WheelStep(int amount);
  virtual std::optional<ClickedValue> ClickToValue(TPoint /*pos*/) { return std::nullopt; }

  virtual void SetShownPosition(double position);
  virtual void RepaintValue() { Invalidate(); }
  virtual void SetPressed(bool pressed);
  void StoreShownPosition(double position) { shownPosition_ = position; }
  void UpdateShownPosition();
  void StopSmoothing();

  // Stepping by auto-repeat (wheel_repeat.cpp)

  virtual RepeatTiming GetRepeatInterval() const;
  // Takes one step and answers the time to the next, which acceleration makes shorter than asked.
  virtual int RepeatStep(int interval);
  // The repeat amount for a coordinate along the drag's axis; 0 outside the increment zones.
  virtual int GetIncZone(int coord);
  // The same for zones at both ends of a vertical stretch.
  int IncZoneWithin(int y, int top, int bottom, const TDispMetrics& metrics) const;
  // The sign is the direction of the steps, and the size their acceleration.
  int RepeatAmount() const { return repeatAmount_; }
  void SetRepeatTarget(int value) { repeatTarget_ = value; }  // no step jumps over it

  bool IsDragActive() const { return dragState_ != DragState::Idle; }  // a repeat counts too
  bool DragsVertically() const;
  bool IsSmallRange() const;
  int ValueAtShare(double share) const;  // of the way from Min to Max; clamped
  // GetPauseStepMode() for a control whose style has marks.
  PauseStepMode PauseMarksMode() const;

 private:
  enum class DragState : std::uint8_t { Idle, Mouse, ZoneRepeat, ButtonRepeat, Touch };

  // Unscaled pixels; up and right are positive.
  struct Movement {
    double Main;
    double Side;
  };

  DragTrack Track() const;
  std::int64_t Stride(int amount) const;
  void StartLinkedDrag();
  Movement AlongDragAxis(double right, double up) const;
  void ApplyMovement(Movement movement, TShiftState shift);
  double SidewaysSlowDown(double distance, double halvingDistance) const;
  void DelayedChangeTick();
  bool OwesRelease() const;
  // Fires OnRelease, and answers whether the wheel is still there to go on with.
  bool NotifyRelease();
  bool IsRepeating() const;

  bool PressResets(const TMouseEvent& event) const;
  bool JumpToClick(const TMouseEvent& event);
  void BeginPress(const TMouseEvent& event);
  void FollowMouseDrag(TShiftState shift);
  void EndPress(TShiftState shift);
  void LetGo(bool keepsHover);

  void ChooseRepeatAmount(const TMouseEvent& event);
  void BeginRepeat(const TMouseEvent& event);
  void Repeat(int interval);
  void RepeatTick();
  void FindZone(TPoint pos);
  void UpdateZoneCursor();

  void TouchDown(TTouchPoint& point);
  void TouchMove(TTouchPoint& point);
  void EndTouch();
  void FollowGesture(const TGestureEvent& event, double travel);

  void SmoothingTick();
  bool FXBlinks() const;
  void FXTick();
  void MouseEntered();
  void MouseLeft();

  TWheelOptions options_{wwAutoSize};
  std::vector<int> pauseSteps_;
  TSlowMotionDiv slowMotionDiv_ = 4;
  int hotSideX_ = 0;
  int hotSideY_ = 0;

  DragState dragState_ = DragState::Idle;
  DragAccumulator accumulator_;
  int dragStartValue_ = 0;
  int repeatAmount_ = 0;
  int repeatTarget_ = kNoRepeatTarget;
  double sideways_ = 0;       // how far a finger or a pen has strayed from the drag's axis
  double gestureTravel_ = 0;  // of a pinch or a twist, in pixels of a drag
  TCursor ownCursor_ = crDefault;
  bool pausesOff_ = false;
  TMouseButton mouseButton_ = mbLeft;
  TShiftState fineMask_{ssCtrl, ssRight};  // what held during a drag gives fine mode
  bool jumpedToClick_ = false;             // so Ctrl does not also switch the pauses off
  bool rightPressInDrag_ = false;          // it asked for fine mode, and not for the menu

  double shownPosition_ = 0;
  float fxLevel_ = 0;
  bool jumping_ = false;  // the change under way is not smoothed
  bool fxOn_ = false;
  bool pressed_ = false;
  bool mouseOver_ = false;
};

}  // namespace tidewell
