// The touch engine and touch hit testing, fed through stand-ins for the system's functions.

#include <algorithm>
#include <stdexcept>

#include <gtest/gtest.h>

#include "core/base/optional_functions.h"
#include "core/base/scope_guard.h"
#include "graphics/env/touch_engine.h"
#include "swatches.h"

namespace tidewell {
namespace {

// A finger that is down or moving is also in range, while a lifted one is not.
constexpr DWORD kDown = TOUCHEVENTF_DOWN | TOUCHEVENTF_INRANGE;
constexpr DWORD kMove = TOUCHEVENTF_MOVE | TOUCHEVENTF_INRANGE;
constexpr DWORD kUp = TOUCHEVENTF_UP;

class Touch : public testing::Test {
 protected:
  struct Finger {
    DWORD Id, Flags;
    double X;           // on the stage, 10 pixels down
    DWORD Contact = 0;  // the fingertip's width and height in hundredths of a pixel, if measured
  };

  Touch() {
    Listen(left, "L");
    Listen(right, "R");
    stage.ShowOnScreen();
    OptionalFunctions.GetTouchInputInfo = [](HTOUCHINPUT from, UINT count, TOUCHINPUT* to, int) {
      // The handle is really the address of Send()'s vector, which lives until Perform() returns.
      std::copy_n(reinterpret_cast<TOUCHINPUT*>(from), count, to);
      return TRUE;
    };
    OptionalFunctions.CloseTouchInputHandle = [](HTOUCHINPUT) { return ++closed, TRUE; };
  }

  // Logs each DoTouch as the control's name and its fingers: v is down, ^ up, ! the first.
  void Listen(Swatch& swatch, std::string name) {
    swatch.ControlStyle.Set(csTouch);
    swatch.OnTouch = [this, name](TComponent&) {
      log += name;
      for (int index = 0; index < TouchEngine().RunCount(); ++index) {
        TTouchPoint& point = TouchEngine().GetTouchPoint(index);
        // Taken by reference, so that the origin set on a down stays in the engine's own point and
        // later messages are measured from it.
        point.ResetOriginOnDown();
        log += std::to_string(point.Id) + (point.IsFirstForControl() ? "!" : "") +
               (point.IsDown() ? "v" : "") + (point.IsUp() ? "^" : "");
        // A copy of the last finger in the latest call, for the tests to look at once the message
        // is over.
        last = point;
      }
      log += ' ';
    };
  }

  std::string Send(std::initializer_list<Finger> fingers, DWORD time = 0) {
    const TPoint origin = stage.ClientOrigin();
    std::vector<TOUCHINPUT> inputs;
    for (const Finger& finger : fingers) {
      // Touch inputs carry screen positions in hundredths of a pixel, so a fraction such as 15.25
      // survives as 1525.
      inputs.push_back({.x = Round((origin.X + finger.X) * 100),
                        .y = (origin.Y + 10) * 100,
                        .dwID = finger.Id,
                        .dwFlags = finger.Flags,
                        .dwMask = finger.Contact ? TOUCHINPUTMASKF_CONTACTAREA : 0u,
                        .dwTime = time,
                        .cxContact = finger.Contact,
                        .cyContact = finger.Contact});
    }
    stage.Perform(WM_TOUCH, inputs.size(), reinterpret_cast<LPARAM>(inputs.data()));
    // Empties the log as it is handed over, so each result covers one message only.
    return std::exchange(log, {});
  }

  static inline int closed = 0;
  // Declared ahead of the stage, so the system's functions come back only after the stage has
  // gone.
  ScopedValue<TOptionalFunctions> functions{OptionalFunctions, OptionalFunctions};
  ControlStage stage;
  Swatch& left = stage.Place<Swatch>({10, 0, 40, 20});
  Swatch& right = stage.Place<Swatch>({50, 0, 80, 20});
  std::string log;
  TTouchPoint last;
};

TEST_F(Touch, EachControlGetsItsOwnFingersOncePerMessage) {
  EXPECT_EQ(Send({{1, kDown, 15}, {2, kDown, 55}, {3, kDown, 25}, {4, kDown, 100}}),
            "L1!v3v R2!v ");
  EXPECT_EQ(TouchEngine().PointCount(), 3);
  // Nothing tracked has moved, so nobody is called. Finger 4 is over the left swatch now, but
  // without a down there it is not taken up.
  EXPECT_EQ(Send({{1, kMove, 15}, {2, kMove, 55}, {3, kMove, 25}, {4, kMove, 15}}), "");
  // Finger 3 has slid over the right swatch but stays with the one it began on. The call lists
  // finger 1 as well, though that has not moved.
  EXPECT_EQ(Send({{1, kMove, 15}, {2, kMove, 55}, {3, kMove, 60}}), "L1!3 ");
  EXPECT_EQ(Send({{1, kUp, 15}, {2, kUp, 55}, {3, kUp, 60}}), "L1!^3^ R2!^ ");
  EXPECT_EQ(TouchEngine().PointCount(), 0);
}

TEST_F(Touch, EventsOfOneFingerArriveInTurnWithTheirFractions) {
  const ScopedValue scale(MainDispMetrics.TrueScale, 2);
  // Two events of one finger in a single message must give two calls, or the down would be lost in
  // the move.
  EXPECT_EQ(Send({{1, kDown, 15.25}, {1, kMove, 20.75}}), "L1!v L1! ");
  EXPECT_EQ(last.Position, (TouchVector{10.75, 10}));
  // The finger went from 5.25 to 10.75 within the control, and the 5.5 between them is divided by
  // the scale of 2.
  EXPECT_EQ(last.GetDelta(), (TouchVector{2.75, 0}));

  // A finger that is merely in range is reported once but not kept, so no point remains after the
  // first finger lifts.
  EXPECT_EQ(Send({{1, kUp, 20}, {2, TOUCHEVENTF_INRANGE, 55}}), "L1!^ R2 ");
  EXPECT_FALSE(last.GetDelta());
  EXPECT_EQ(TouchEngine().PointCount(), 0);
}

TEST_F(Touch, AChangedContactAreaCountsAsAnEvent) {
  EXPECT_EQ(Send({{1, kDown, 15, 850}}), "L1!v ");
  EXPECT_EQ(last.Contact, (TouchVector{8.5f, 8.5f}));
  EXPECT_EQ(Send({{1, kMove, 15, 850}}), "");
  EXPECT_EQ(Send({{1, kMove, 15, 900}}), "L1! ");
  // Without a measured contact the area becomes -1, -1. That is a change from 9 pixels and is
  // reported, but the same again is not.
  EXPECT_EQ(Send({{1, kMove, 15}}), "L1! ");
  EXPECT_EQ(last.Contact, (TouchVector{-1, -1}));
  EXPECT_EQ(Send({{1, kMove, 15}}), "");
}

TEST_F(Touch, AControlThatFailsAtATouchStopsNothingElse) {
  left.OnTouch = [](TComponent&) { throw std::runtime_error("touched"); };
  closed = 0;
  EXPECT_NO_THROW(Send({{1, kDown, 15}, {2, kDown, 55}}));
  // The touch handle has to be closed exactly once even when a handler throws.
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(TouchEngine().PointCount(), 2);
  // Replaces the handler that throws; both fingers must still be known so that their lifting is
  // reported.
  Listen(left, "L");
  EXPECT_EQ(Send({{1, kUp, 15}, {2, kUp, 55}}), "L1!^ R2!^ ");
  EXPECT_EQ(TouchEngine().PointCount(), 0);
}

TEST_F(Touch, ADownSetsBothOriginTimes) {
  Send({{1, kDown, 15.5}}, 1000);
  EXPECT_EQ(last.Origin, (TouchVector{5.5, 10}));
  EXPECT_EQ(last.OriginTime, 1000u);
  EXPECT_EQ(last.OriginTimeCopy, 1000u);
  Send({{1, kMove, 18}}, 1040);
  EXPECT_EQ(last.Time, 1040u);
  EXPECT_EQ(last.Origin, (TouchVector{5.5, 10}));
  EXPECT_EQ(last.OriginTimeCopy, 1000u);
  Send({{1, kUp, 18}}, 1080);
}

// The window of a message is taken before its inputs are read, so even an unreadable one moves it.
TEST_F(Touch, AMessageCapturesItsWindowBeforeItsInputsAreRead) {
  ControlStage other;
  other.ShowOnScreen();
  Send({{1, kDown, 15}});
  EXPECT_EQ(TouchEngine().CapturedControl(), static_cast<TWinControl*>(&stage));
  // With no function to read the inputs, only the window that received the message can have an
  // effect.
  OptionalFunctions.GetTouchInputInfo = nullptr;
  other.Perform(WM_TOUCH, 1, 0);
  EXPECT_EQ(TouchEngine().CapturedControl(), static_cast<TWinControl*>(&other));
  // The engine outlives the test and finger 1 was never lifted, so it is cleared by hand.
  TouchEngine().Reset();
}

TEST_F(Touch, FingersOnADestroyedControlAreDropped) {
  Send({{1, kDown, 15}, {2, kDown, 55}});
  // The left swatch is called first and destroys the right one, whose own call is still due in the
  // same message. That call must be skipped and its finger dropped.
  left.OnTouch = [&](TComponent&) { right.Free(); };
  EXPECT_EQ(Send({{1, kMove, 16}, {2, kMove, 56}}), "");
  EXPECT_EQ(TouchEngine().PointCount(), 1);

  closed = 0;
  OptionalFunctions.GetTouchInputInfo = nullptr;
  Send({{1, kUp, 16}});
  // Inputs that cannot be read still leave a handle to close.
  EXPECT_EQ(closed, 1);
}

TEST_F(Touch, HitTestingPicksTheNearestTargetAndTheLaterOfTwo) {
  OptionalFunctions.EvaluateProximityToRect = [](const RECT* box,
                                                 const TOUCH_HIT_TESTING_INPUT* input,
                                                 TOUCH_HIT_TESTING_PROXIMITY_EVALUATION* result) {
    // Scores a box by its horizontal distance and offers its nearest point; zero means that the
    // touch is inside.
    const LONG nearest = std::clamp(input->point.x, box->left, box->right);
    *result = {static_cast<UINT16>(std::abs(nearest - input->point.x)), {nearest, 0}};
    return TRUE;
  };
  OptionalFunctions.PackTouchHitTestingProximityEvaluation =
      [](const TOUCH_HIT_TESTING_INPUT*, const TOUCH_HIT_TESTING_PROXIMITY_EVALUATION* best) {
        // Hands the chosen point's x back as the message's result, where the test can read it.
        return LRESULT{best->adjustedPoint.x};
      };
  const auto adjust = [&](int x) {
    TOUCH_HIT_TESTING_INPUT input{.point = ToWin32(stage.ClientToScreen({x, 10}))};
    return stage.Perform(WM_TOUCHHITTESTING, 0, reinterpret_cast<LPARAM>(&input)) -
           stage.ClientOrigin().X;
  };

  EXPECT_EQ(adjust(44), 40);
  // Five pixels from either swatch, so the tie goes to the one placed later; at 44 the distances
  // were 4 and 6.
  EXPECT_EQ(adjust(45), 50);
  right.SetEnabled(false);
  // The right swatch is only one pixel away but disabled, so the left one wins from a distance of
  // nine.
  EXPECT_EQ(adjust(49), 40);
  stage.ChangeQuickFlags(qfTouchTarget);
  // The stage itself is a target now and contains the point, so the distance is zero and x is not
  // adjusted.
  EXPECT_EQ(adjust(49), 49);
}

}  // namespace
}  // namespace tidewell
