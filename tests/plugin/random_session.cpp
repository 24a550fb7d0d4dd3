/*
 * Plays a random host and a random user against three seats, each with a window and at most one
 * instance. RunSteps calls the session from a timer; a step first compares the instances with the
 * values the host believes in, then lets the host and the user act once each. Calls from an
 * instance come back through the host's callbacks to Answer, which now and then hides, reloads or
 * destroys that instance while its call is still under way. Believed has to follow each change of
 * a value, or the next step reports a difference.
 */
#include "plugin/random_session.h"

#include <array>
#include <optional>
#include <random>

#include <gtest/gtest.h>

#include "core/base/scope_guard.h"
#include "editor/open_editor.h"
#include "plugin/rough_host.h"

namespace tidewell {
namespace {

constexpr int kSeatCount = 3;
constexpr TPoint kEditorSize{580, 280};

// What the pointer would seldom hit by chance.
constexpr TPoint kTargets[] = {
    kInVolume, kFbVolume,  kToNext,    kInFilterType, kFbFilterType, BankTab(1),      BankTab(7),
    {250, 98}, {194, 98},  {194, 115}, {198, 200},    {465, 200},    EnableButton(0), {330, 41},
    {95, 180}, {150, 107}, {300, 115}, {228, 195},    {490, 195},    EnableButton(1),
};

using Params = std::array<int, kParamCount>;

// A place for one instance, with the host's window for it and the values that the host believes in.
struct Seat {
  // Later members are initialised from earlier ones, so the order counts: the tag places the
  // bounds, and the bounds make the window. Tag 2 starts at 50 + 640 = 690, which leaves a gap of
  // 20 below the window above.
  int Tag;
  TRect Bounds = TRect::Sized(50, 50 + 320 * Tag, 600, 300);
  HostWindow Window{Bounds};
  std::optional<PlayingPlugin> Plugin;
  int Instances = 0;  // so far
  Params Believed{};

  void BelieveThePlugin() {
    for (int index = 0; index < kParamCount; ++index) Believed[index] = Plugin->Get(index);
  }
};

class Session {
 public:
  Session() {
    host_.Calls.OnEdit = [this](FakeHost::Edit edit) {
      Seat& seat = seats_[edit.Tag];
      // Answer may drop the instance or pump messages, and steps run from there may put a new one
      // in this seat. The edit belongs to the old one, so it is recorded only if the count has not
      // moved.
      const int editedInstance = seat.Instances;
      Answer(edit.Tag);
      if (seat.Instances == editedInstance) seat.Believed.at(edit.Index) = edit.Value;
    };
    host_.Calls.OnHint = [this](const FakeHost::Hint& hint) { Answer(hint.first); };
    host_.Calls.OnMessage = [this](FakeHost::Message message) {
      if (message.Id == HOSTMSG_Idle || message.Id == HOSTMSG_MenuItemClicked) Answer(message.Tag);
    };
  }

  // Steps can nest, because a callback that pumps messages lets the timer fire again. All of them
  // count down the same `steps`, and the one that passes zero, or that finds a failure, clears the
  // seats and ends the run.
  void Run(int steps) {
    RunSteps([&] {
      for (Seat& seat : seats_) CheckValues(seat);
      if (--steps < 0 || testing::Test::HasFailure()) {
        Leave();
        return false;
      }
      ActAsHost(seats_[Below(kSeatCount)]);
      ActAsUser();
      return true;
    });
    Settle();
    EXPECT_FALSE(GetCapture());
    // A session whose clicks all missed would otherwise pass without having tested anything.
    EXPECT_FALSE(host_.Calls.Edits.empty()) << "the user has reached no knob";
  }

 private:
  int Below(int limit) { return static_cast<int>(script_() % limit); }
  int Between(int low, int high) { return low + Below(high - low + 1); }
  bool OneIn(int cases) { return Below(cases) == 0; }

  void CheckValues(const Seat& seat) const {
    if (!seat.Plugin) return;
    for (int index = 0; index < kParamCount; ++index) {
      ASSERT_EQ(seat.Plugin->Get(index), seat.Believed[index]) << "parameter " << index;
    }
  }

  // The instances go while buttons may still be held, and the buttons come up afterwards.
  void Leave() {
    for (Seat& seat : seats_) seat.Plugin.reset();
    LetGo();
  }

  // The host

  // Now and then it does something drastic in the middle of a call from an instance.
  void Answer(std::int64_t tag) {
    Seat& seat = seats_[tag];
    ASSERT_TRUE(seat.Plugin) << "a call from an instance that is gone";
    EXPECT_EQ(host_.Calls.LockDepth, 0) << "the audio thread waits for the host's answer";
    // Calls that result from the host's own acts get no whim, and neither do those set off by
    // another whim.
    if (acting_) return;
    const auto whim = whims_() % 200;
    // This returns before the guard is set, so the steps that run meanwhile are full ones, in
    // which the host and the user act as usual.
    if (whim == 0) return PumpFor(100);  // a dialog, behind which the session goes on

    const ScopedValue guard(acting_, true);
    // Each case comes once in 200 calls on average; from 7 up, nothing happens.
    switch (whim) {
      case 1: return seat.Plugin.reset();
      case 2: return seat.Plugin->ShowEditor(nullptr);
      case 3: return seat.Window.Destroy();
      case 4: return Show(seat, seats_[(tag + 1) % kSeatCount]);
      case 5: return Capture(*seat.Plugin, kEditorSize);
      case 6:
        seat.Plugin->Load(FakeStream(saved_.empty() ? "" : saved_.front()));
        return seat.BelieveThePlugin();
    }
  }

  // Fills an empty seat first and then does one thing more with it. Five times in eight that is
  // automation.
  void ActAsHost(Seat& seat) {
    const ScopedValue guard(acting_, true);
    if (!seat.Plugin) {
      host_.Calls.OwnerWindow = seat.Window.Handle();
      seat.Plugin.emplace(host_, seat.Tag);
      ++seat.Instances;
      seat.BelieveThePlugin();
      Show(seat, seat);
    }
    switch (Below(8)) {
      case 0: return LoadState(seat);
      case 1: return ChangeClock(*seat.Plugin);
      case 2: return HandleEditor(seat);
      default: return Automate(seat);
    }
  }

  void Automate(Seat& seat) {
    const int index = Below(kParamCount);
    const ParamInfo& info = InfoOf(KindOf(index));
    // One value in eight is any 32-bit number, mostly far out of range. The instance is expected
    // to clamp it, so the clamped value is the one believed.
    const int value = OneIn(8) ? static_cast<int>(script_()) : Between(info.Min, info.Max);
    const auto flags = TParamAccessFlags(PA_SET).With(PA_UPDATE_KNOB).With(PA_HINT, OneIn(2));
    seat.Believed[index] = std::clamp(value, info.Min, info.Max);
    (*seat.Plugin)->AccessParameter(index, value, flags);
  }

  // None of these settings belongs to the state, which has to read the same before and after.
  void ChangeClock(const PlayingPlugin& plugin) {
    const std::string state = plugin.State();
    switch (Below(5)) {
      case 0: plugin.Send(PLUGMSG_SampleRate, Between(8000, 192000)); break;
      // The limit is a random power of two, so short lengths are frequent. The largest is 2048,
      // while the audio thread goes on to play longer blocks than that.
      case 1: plugin.Send(PLUGMSG_MaxBlockLength, 1 + Below(1 << Below(12))); break;
      case 2: plugin.Send(PLUGMSG_RenderFlags, Below(4)); break;
      case 3: plugin.Send(PLUGMSG_Reset); break;
      case 4: plugin.SetTempo(static_cast<float>(Between(200, 9990)) / 10); break;
    }
    EXPECT_EQ(plugin.State(), state);
    // Gives the audio thread time to render with the new setting before the next change.
    host_.AwaitBlock();
  }

  void LoadState(Seat& seat) {
    const PlayingPlugin& plugin = *seat.Plugin;
    const std::string before = plugin.State();
    std::string offered = saved_.empty() ? before : saved_[Below(std::ssize(saved_))];
    switch (Below(3)) {
      case 0:
        plugin.Load(FakeStream(offered));
        // What is offered was written by an instance, so it has to come back byte for byte.
        EXPECT_EQ(plugin.State(), offered);
        break;
      case 1:
        plugin.Load(FakeStream(offered.substr(0, Below(kStateSize))));
        EXPECT_EQ(plugin.State(), before) << "a state that is cut off";
        break;
      case 2:
        // Whatever is made of a corrupt state is a valid one, and joins those to come back to.
        for (int damage = 1 << Below(10); damage > 0; --damage) {
          offered[Below(kStateSize)] = static_cast<char>(Below(OneIn(2) ? 4 : 256));
        }
        plugin.Load(FakeStream(offered));
        saved_.push_back(plugin.State());
        break;
    }
    seat.BelieveThePlugin();
    host_.AwaitBlock();
  }

  // Of twelve choices, one drops the instance, one hides the editor, one destroys the window,
  // three take a picture, one shows the editor in the window of a random seat and five show it in
  // its own.
  void HandleEditor(Seat& seat) {
    const int choice = Below(12);
    if (choice == 0) return seat.Plugin.reset();
    const std::string state = seat.Plugin->State();
    const bool midGesture = GetCapture();  // a switch that is held counts as let go
    if (choice == 1) {
      seat.Plugin->ShowEditor(nullptr);
    } else if (choice == 2) {
      seat.Window.Destroy();
    } else if (choice < 6) {
      Capture(*seat.Plugin, {Below(700), Below(400)});
    } else {
      Show(seat, choice == 6 ? seats_[Below(kSeatCount)] : seat);
    }
    EXPECT_TRUE(midGesture || seat.Plugin->State() == state);
  }

  static void Show(const Seat& seat, Seat& at) {
    // An earlier act may have destroyed the window.
    if (!at.Window.Handle()) at.Window.Create(at.Bounds);
    seat.Plugin->ShowEditor(at.Window.Handle());
  }

  // The request travels as an integer that holds its address, so it and the picture have to live
  // until Send returns. The room may be zero or larger than the editor.
  static void Capture(const PlayingPlugin& plugin, TPoint room) {
    Picture picture{room.X, room.Y};
    TEditorImageRequest request{picture.Bytes.data(), room.X, room.Y};
    plugin.Send(PLUGMSG_EditorImage, reinterpret_cast<std::int64_t>(&request));
  }

  // The user

  void ActAsUser() {
    constexpr int kKeys[] = {VK_DOWN, VK_DOWN, VK_UP, VK_RETURN, VK_ESCAPE, VK_TAB, VK_SPACE, 'R'};
    const int choice = Below(16);
    if (choice < 4) {
      PointSomewhere();
      // This makes right 1 in 6, middle 5/6 * 1/10 = 1 in 12, and left the remaining 3 in 4.
      Press(OneIn(6) ? mbRight : OneIn(10) ? mbMiddle : mbLeft);
      if (OneIn(3)) LetGo();
      SendMouse(MOUSEEVENTF_MOVE, 0, {0, Between(-8, 8)});
    } else if (choice < 9) {
      // The range leans to the right, by 10 on average, so the pointer drifts across the editor.
      SendMouse(MOUSEEVENTF_MOVE, 0, {Between(-10, 30), Between(-30, 30)});
    } else if (choice < 12) {
      LetGo();
    } else if (choice < 13) {
      Press(mbLeft);
    } else if (choice < 14) {
      SendMouse(MOUSEEVENTF_WHEEL, static_cast<DWORD>(Between(-3, 3) * WHEEL_DELTA));
    } else {
      const int key = kKeys[Below(std::ssize(kKeys))];
      SendKey(key, true);
      SendKey(key, false);
    }
  }

  void PointSomewhere() {
    // One time in eight the buttons stay down, and the jump becomes a long drag.
    if (!OneIn(8)) LetGo();
    const TPoint place = Below(3) ? kTargets[Below(std::ssize(kTargets))]
                                  : TPoint{Below(kEditorSize.X), Below(kEditorSize.Y)};
    SendMouseTo(seats_[Below(kSeatCount)].Bounds.TopLeft() + place);
  }

  void Press(TMouseButton button) {
    if (std::ranges::count(held_, button) > 0) return;
    held_.push_back(button);
    SendButton(button, true);
  }

  void LetGo() {
    // The exchange empties `held_` before the first release is sent, and the loop runs over the
    // old list.
    for (const TMouseButton button : std::exchange(held_, {})) SendButton(button, false);
  }

  // How often the host is called depends on the clock, so its answers have a source of their own.
  std::mt19937 script_{static_cast<unsigned>(GTEST_FLAG_GET(random_seed))};
  // Seeded from the first draw of `script_`, which therefore has to be declared first.
  std::mt19937 whims_{script_()};

  RoughHost host_;
  std::array<Seat, kSeatCount> seats_{{{0}, {1}, {2}}};
  std::vector<std::string> saved_;
  std::vector<TMouseButton> held_;
  bool acting_ = false;
};

}  // namespace

void RunRandomSession(int steps) { Session().Run(steps); }

}  // namespace tidewell
