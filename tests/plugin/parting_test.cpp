// The host lets go of its only instance, and of the library with it, at the worst moments.

#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "editor/open_editor.h"
#include "plugin/leak_check.h"
#include "plugin/rough_host.h"

namespace tidewell {
namespace {

// The origin matters to the moments: TopLeft() is added to the places that Point is given, so
// kTimeSlider ends up at (248, 250) on the screen.
constexpr TRect kWindowBounds = TRect::Sized(50, 50, 600, 300);
constexpr TPoint kTimeSlider{198, 200};
constexpr TPoint kDelayMode{240, 98};

using Step = std::function<void()>;
using Gesture = std::vector<Step>;

// Takes `first` by value and appends to that copy, so both operands stay as they were and the
// steps run from left to right.
Gesture operator+(Gesture first, const Gesture& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// The step captures its place by value, because it runs after this call has returned, when Perform
// gets to it.
Gesture Point(TPoint place) {
  return {[=] { SendMouseTo(kWindowBounds.TopLeft() + place); }};
}

Gesture Press(TPoint place, TMouseButton button = mbLeft) {
  return Point(place) + Gesture{[=] { SendButton(button, true); }};
}

Gesture Click(TPoint place, TMouseButton button = mbLeft) {
  return Press(place, button) + Gesture{[=] { SendButton(button, false); }};
}

// The pointer moves 30 up with the left button still down, so a drag from (198, 200) goes to (198,
// 170). No step lets go; PartAt does that once the instance is gone.
Gesture Drag(TPoint from) { return Press(from) + Point(from - TPoint{0, 30}); }

Gesture Wheel(TPoint place) {
  return Point(place) + Gesture{[] { SendMouse(MOUSEEVENTF_WHEEL, WHEEL_DELTA); }};
}

Gesture Type(int key) {
  return {[=] {
    SendKey(key, true);
    SendKey(key, false);
  }};
}

// Row 0 takes one press of Down and row 2 takes three, as `row` is tested before it is
// decremented. Return then picks the row.
Gesture Choose(TPoint place, int row) {
  Gesture gesture = Click(place, mbRight);
  while (row-- >= 0) gesture = gesture + Type(VK_DOWN);
  return gesture + Type(VK_RETURN);
}

// Where the host finds itself: at a timer of its own, or in a call from the plug-in.
enum class Cue { Timer, TimerInDrag, TimerInMenu, Edit, Hint, Idle, ItemRequest, ItemClick, Key };

struct Moment {
  const char* Name;
  Cue When;  // it counts from the last step of the gesture
  Gesture Steps;
};

std::vector<Moment> Moments() {
  return {
      {"knob drag", Cue::TimerInDrag, Drag(kInVolume)},
      {"slider drag", Cue::TimerInDrag, Drag(kTimeSlider)},
      {"held button", Cue::TimerInDrag, Press(EnableButton(1))},
      {"fade", Cue::Timer, Click(kDelayMode)},
      {"knob menu", Cue::TimerInMenu, Click(kInVolume, mbRight) + Type(VK_DOWN)},
      {"filter menu", Cue::TimerInMenu, Click(kInFilterType, mbRight)},
      {"edit by drag", Cue::Edit, Drag(kToNext)},
      {"edit by wheel", Cue::Edit, Wheel(kTimeSlider)},
      {"edit by menu", Cue::Edit, Wheel(kInVolume) + Choose(kInVolume, 0)},
      {"hint by pointing", Cue::Hint, Point(kInVolume)},
      {"hint by drag", Cue::Hint, Drag(kTimeSlider)},
      {"hint by wheel", Cue::Hint, Wheel(kFbFilterType)},
      {"hint by menu", Cue::Hint, Choose(kInFilterType, 2)},
      {"idle", Cue::Idle, Drag(kFbVolume)},
      {"item request", Cue::ItemRequest, Click(kInVolume, mbRight)},
      {"item click", Cue::ItemClick, Choose(kInVolume, 1)},
      {"key", Cue::Key, Click(kInVolume) + Type(VK_DELETE)},
  };
}

enum class Manner { ReleaseOnly, KeepLibrary, HideFirst, DestroyWindowFirst };

class Parting : public testing::TestWithParam<Manner> {
 protected:
  // These callbacks also fire for the early steps of a gesture. Reach ignores them until `awaited`
  // holds their cue.
  Parting() {
    host.Calls.OnEdit = [this](FakeHost::Edit) { Reach(Cue::Edit); };
    host.Calls.OnHint = [this](const FakeHost::Hint&) { Reach(Cue::Hint); };
    host.Calls.OnMessage = [this](FakeHost::Message message) {
      if (message.Id == HOSTMSG_Idle) Reach(Cue::Idle);
      if (message.Id == HOSTMSG_GetMenuItem) Reach(Cue::ItemRequest);
      if (message.Id == HOSTMSG_MenuItemClicked) Reach(Cue::ItemClick);
    };
  }

  void PartAt(const Moment& moment) {
    SCOPED_TRACE(moment.Name);
    // Bounds that start at (50, 50) leave this point outside the window, so the place where the
    // last moment left the pointer has no effect on the next one.
    SendMouseTo({0, 0});
    window.emplace(kWindowBounds);
    window->OnMessage = [this](UINT msg) {
      if (msg == WM_KEYDOWN) Reach(Cue::Key);
    };
    plugin.emplace(host, 1);
    plugin->ShowEditor(window->Handle());
    std::optional<PluginLibrary> keptLibrary;
    // A second hold on the library, taken before the gesture, outlasts the instance that Reach
    // drops. It has to go before ExpectUnloaded, which waits for the module to vanish.
    if (GetParam() == Manner::KeepLibrary) keptLibrary.emplace();
    Perform(moment);

    SendButton(mbLeft, false);
    Settle();
    EXPECT_FALSE(GetCapture());
    if (keptLibrary) PumpFor(50);  // some frames of whatever is still animated
    keptLibrary.reset();
    ExpectUnloaded();
    window.reset();
    host.Forget();
  }

  // Plays one step in each timer call and arms `awaited` in the call that plays the last one. With
  // two steps the second call arms it, and a timer cue can be met from the third on, because Reach
  // is asked before a step is played.
  void Perform(const Moment& moment) {
    constexpr int kPatience = 500;
    int done = 0;
    RunSteps([&] {
      if (plugin) Reach(TimerCue());
      if (done < std::ssize(moment.Steps)) moment.Steps[done]();
      if (++done == std::ssize(moment.Steps)) awaited = moment.When;
      // `done` goes on counting calls after the steps have run out. At the 500th the cue is
      // forced, which drops the instance and so ends the loop.
      if (done == kPatience) {
        ADD_FAILURE() << "the moment does not come";
        Reach(moment.When);
      }
      return plugin.has_value();
    });
  }

  // The menu is asked about first, so that a mouse capture held while it is open does not pass for
  // a drag.
  Cue TimerCue() const {
    if (plugin->MenuIsOpen()) return Cue::TimerInMenu;
    return GetCapture() ? Cue::TimerInDrag : Cue::Timer;
  }

  // An empty `awaited` equals no cue, so only the first match counts. It is cleared before the
  // instance is touched, because hiding or releasing it may lead back here. At a cue such as Edit
  // the instance is dropped inside its own call to the host.
  void Reach(Cue cue) {
    if (cue != awaited) return;
    awaited.reset();
    if (GetParam() == Manner::HideFirst) plugin->ShowEditor(nullptr);
    if (GetParam() == Manner::DestroyWindowFirst) window->Destroy();
    plugin.reset();
  }

  // Members are destroyed in reverse order, so an instance that is still there goes before its
  // window and its host.
  RoughHost host;
  std::optional<HostWindow> window;
  std::optional<PlayingPlugin> plugin;
  std::optional<Cue> awaited;
};

TEST_P(Parting, LeavesNothingBehindWhateverIsUnderWay) {
  const std::vector<Moment> moments = Moments();
  std::size_t next = 0;
  // The modulo lets the function be called more often than there are moments: with 17 of them, the
  // 18th call starts again at the knob drag.
  EXPECT_EQ(LeaksOf(std::ssize(moments), [&] { PartAt(moments[next++ % moments.size()]); }), "");
}

INSTANTIATE_TEST_SUITE_P(, Parting,
                         testing::Values(Manner::ReleaseOnly, Manner::KeepLibrary,
                                         Manner::HideFirst, Manner::DestroyWindowFirst));

}  // namespace
}  // namespace tidewell
