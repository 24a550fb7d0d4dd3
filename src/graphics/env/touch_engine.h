#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "abi/flags.h"
#include "core/base/quick_list.h"
#include "platform/gui/win_control.h"

namespace tidewell {

// The system's event flags, and three of our own above them.
enum class TouchFlag : std::uint32_t {
  Move = TOUCHEVENTF_MOVE,
  Down = TOUCHEVENTF_DOWN,
  Up = TOUCHEVENTF_UP,
  InRange = TOUCHEVENTF_INRANGE,
  Primary = TOUCHEVENTF_PRIMARY,
  FirstForControl = 1u << 29,  // no other finger was on the control when this one went down
  Dispatched = 1u << 30,       // its latest event has been delivered
  Unchanged = 1u << 31,        // that event only repeated the one before
};

// Pixels and their fractions.
struct TouchVector {
  float X = 0;
  float Y = 0;

  friend bool operator==(TouchVector, TouchVector) = default;
};

// One finger, from touching down to lifting. Positions are in its control's client coordinates and
// times in the system's milliseconds.
struct TTouchPoint {
  bool IsFirstForControl() const { return State.Has(TouchFlag::FirstForControl); }
  bool IsDown() const { return State.Has(TouchFlag::Down); }
  bool IsUp() const { return State.Has(TouchFlag::Up); }

  void ResetOriginOnDown();
  // The way from the origin in unscaled pixels; none while the finger only hovers.
  std::optional<TouchVector> GetDelta() const;

  Weak<TControl> Control;
  std::uint32_t Id = 0;
  Flags<TouchFlag> State;
  TouchVector Origin;
  std::uint32_t OriginTime = 0;
  std::uint32_t OriginTimeCopy = 0;  // set together with OriginTime
  TouchVector Position;
  TouchVector Contact{-1, -1};  // the size of the fingertip, where the device measures it
  std::uint32_t Time = 0;
  std::array<float, 4> ControlWords{-1, -1, -1, -1};  // for the control's own use
};

// Turns the system's touch messages into fingers on controls. A finger belongs to the csTouch
// control that it lands on. Each message gives every control whose fingers have changed one
// DoTouch(), during which it reads them through RunCount() and GetTouchPoint().
class TTouchEngine : public TComponent {
 public:
  // Answers WM_TOUCH, and closes its handle.
  void ProcessTouchMessage(TWinControl& window, const TMessage& message);
  void ProcessTouchInputs(TWinControl& window, std::span<const TOUCHINPUT> inputs);

  int RunCount() const { return runCount_; }
  TTouchPoint& GetTouchPoint(int index) { return *points_[runStart_ + index]; }
  // For a control that follows one finger only: the one that came first, until it lifts.
  TTouchPoint* LeadingPoint();

  int PointCount() const { return points_.Count(); }              // on all controls
  TWinControl* CapturedControl() const { return window_.get(); }  // that of the latest message
  void Reset();

 protected:
  void Notification(TComponent& gone) override;

 private:
  void Capture(TWinControl& window);
  void Process(HWND window, const TOUCHINPUT& input);
  TTouchPoint* FindPoint(std::uint32_t id) const;
  TTouchPoint* Land(TTouchPoint* known, const TOUCHINPUT& input, TPoint screenPos);
  void DispatchTouches();
  void RetirePoints();

  Weak<TWinControl> window_;      // of the latest message
  TBufList<TTouchPoint> points_;  // those of one control stand together
  int runStart_ = 0;
  int runCount_ = 0;
};

// Exists between the two calls below.
TTouchEngine& TouchEngine();
void StartTouchEngine();
void StopTouchEngine();

}  // namespace tidewell
