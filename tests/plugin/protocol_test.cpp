/*
 * Drives a loaded instance through the calls that a host makes, and checks what comes back: names,
 * hints, rendered sound and the bytes of its state. The fixture's fake host keeps a record of
 * edits, hints and locks, and is built before the instance that is given it. Timing is judged by
 * sound: a click is rendered, and the frame of its echo is compared with one worked out from rate
 * and tempo. Input that should be refused is followed by a look at the state, the echo or both.
 */
#include <algorithm>
#include <atomic>
#include <climits>
#include <clocale>
#include <cmath>
#include <thread>

#include <gtest/gtest.h>

#include "support/loaded_plugin.h"

namespace tidewell {
namespace {

constexpr int kDry = 0;
constexpr int kTime = 12;

// Frame 0 is at full scale and the rest is silence. The length has to be at least 1, as that frame
// is written unconditionally.
std::vector<TStereoFrame32> Click(int length) {
  std::vector<TStereoFrame32> sound(length);
  sound[0] = {1, 1};
  return sound;
}

class Protocol : public testing::Test {
 protected:
  // This body runs before the members are destroyed, so it sees a lock left held by the test, with
  // the instance still alive.
  ~Protocol() override { EXPECT_EQ(host.LockDepth, 0); }

  // The frame at which a click comes back loudest.
  int EchoFrame() const {
    // Without the reset, the echo of an earlier click could be the one that is found.
    plugin.Send(PLUGMSG_Reset);
    const auto sound = plugin.Render(Click(40000));
    // The first 100 frames are skipped, since the dry click stands there. The 40000 rendered leave
    // room for the latest echo expected here, at 24000.
    return std::ranges::max_element(sound.begin() + 100, sound.end(), {}, &TStereoFrame32::Left) -
           sound.begin();
  }

  std::string Name(int section, int index) const {
    // Two marks show what was written: the text survives if the call gives no name, and the '!'
    // just past the buffer's end survives if the name keeps within it.
    char name[kLongestName + 1] = "untouched";
    name[kLongestName] = '!';
    plugin->QueryName(section, index, 0, name);
    EXPECT_EQ(name[kLongestName], '!');
    return name;
  }

  FakeHost host;
  LoadedPlugin plugin{host};
};

TEST_F(Protocol, NamesAreGivenForParametersOnly) {
  EXPECT_EQ(Name(0, 0), "Dry");
  EXPECT_EQ(Name(0, 20), "Delay 2 - Input panning");
  EXPECT_EQ(Name(0, 127), "Delay 8 - Feedback filter resonance / bandwidth");
  EXPECT_EQ(Name(0, 130), "Delay 8 - Output volume");
  // Past the parameters the banks count on, and a name that would not fit the host's buffer is
  // cut to fit it.
  EXPECT_EQ(Name(0, 131), "Delay 8 - To next delay");
  EXPECT_EQ(Name(0, 132), "Delay 9 - Input panning");
  EXPECT_EQ(Name(0, 158), "Delay 10 - Feedback filter cutoff frequency");
  EXPECT_EQ(Name(0, 159), "Delay 10 - Feedback filter resonance / bandwidt");
  // Banks of 16 start at index 4. INT_MAX - 4 is 16 * 134217727 + 11, hence the name with offset
  // 11 in the bank numbered 134217728, cut to 47 characters.
  EXPECT_EQ(Name(0, INT_MAX), "Delay 134217728 - Feedback filter resonance / b");
  for (const auto& [section, index] : {std::pair{1, 0}, {0, -1}, {0, INT_MIN}}) {
    EXPECT_EQ(Name(section, index), "untouched");
  }
}

TEST_F(Protocol, HintsReachTheHostWithAPointWhateverItsLocale) {
  ASSERT_TRUE(std::setlocale(LC_NUMERIC, "German"));
  const struct {
    int Index, Value;
    const char* Text;
  } cases[] = {{4, 64, "50% right"}, {kTime, 1490, "3:05"}, {13, -512, "500.0ms left"}};
  for (const auto& [index, value, text] : cases) {
    plugin->AccessParameter(index, value, {PA_SET, PA_HINT});
    EXPECT_EQ(host.LastHint(), text);
  }
  // The locale belongs to the whole process, so it is put back for the tests that follow.
  std::setlocale(LC_NUMERIC, "C");
  EXPECT_TRUE(host.Edits.empty()) << "the host's own changes are not the user's";
}

TEST_F(Protocol, RateAndTempoPlaceTheEchoAndNonsenseLeavesItThere) {
  plugin.Prepare(44100);
  EXPECT_EQ(EchoFrame(), 14175);  // three steps at 140 beats a minute
  plugin.Prepare(48000);
  plugin.SetTempo(90);
  // A beat lasts 48000 * 60 / 90 = 32000 frames and a step is a quarter of it, so three steps make
  // 24000.
  EXPECT_EQ(EchoFrame(), 24000);

  const std::string state = plugin.State();
  // The last value would pass for a plausible 8000 if it were cut to its low 32 bits.
  for (const std::int64_t value : {0LL, -1LL, (1LL << 32) + 8000}) {
    plugin.Send(PLUGMSG_SampleRate, value);
    plugin.Send(PLUGMSG_MaxBlockLength, value);
  }
  for (const float tempo : {0.0f, -1.0f, NAN, INFINITY}) plugin.SetTempo(tempo);
  for (const int id : {-1, 5, 23, 35, 1000}) EXPECT_EQ(plugin.Send(TPlugMessage{id}), 0);
  for (const int id : {1, 2}) EXPECT_EQ(plugin->OnHostEvent(TPlugEvent{id}, 0x42F00000), 0);
  // The parameters end at 130, so these two indexes lie just outside on either side.
  EXPECT_EQ(plugin.Set(-1, 77), 77);
  EXPECT_EQ(plugin.Set(131, 77), 77);
  plugin->PersistState(nullptr, false);
  plugin->QueryName(0, 0, 0, nullptr);

  EXPECT_EQ(EchoFrame(), 24000);
  EXPECT_EQ(plugin.State(), state);
}

TEST_F(Protocol, ResetSilencesTheEchoes) {
  plugin.Prepare(44100);
  plugin.Render(Click(100));
  plugin.Send(PLUGMSG_Reset);
  // The echo would come at frame 14175, well within these 20000.
  for (const auto frame : plugin.Render(std::vector<TStereoFrame32>(20000))) {
    ASSERT_EQ(frame.Left, 0);
  }
}

TEST_F(Protocol, OnlyItsOwnFlagForcesOversamplingAndTheStateDoesNotShowIt) {
  plugin.Prepare(44100);
  const std::string state = plugin.State();
  // This sets every bit except the one that the test is about.
  plugin.Send(PLUGMSG_RenderFlags, ~2);
  EXPECT_EQ(plugin.Render(Click(8))[0].Left, 1);
  plugin.Send(PLUGMSG_RenderFlags, 2);
  EXPECT_LT(plugin.Render(Click(8))[0].Left, 0.5) << "the oversampler's filters spread a click";
  EXPECT_NEAR(EchoFrame(), 14175, 8);
  EXPECT_EQ(plugin.State(), state);
}

TEST_F(Protocol, StateTravelsToAnotherInstanceUnderOneLock) {
  plugin.Set(kTime, 480);
  FakeStream stream(plugin.State() + "the host's own data");
  // The record is 792 bytes long, so no single read can deliver it and the loader has to go on
  // reading.
  stream.LargestRead = 100;

  const LoadedPlugin other(host, 2);
  EXPECT_EQ(other.Get(kTime), 1440);
  // Creating the instance and asking for its values may have taken the lock, so the count starts
  // afresh.
  host.OuterLocks = 0;
  other->PersistState(&stream, false);
  EXPECT_EQ(host.OuterLocks, 1);
  EXPECT_EQ(stream.Position, 792u);
  EXPECT_EQ(other.Get(kTime), 480);
  EXPECT_EQ(other.State(), plugin.State());
}

// The host's stream sees the record written piece by piece: the version, the 133 integers, and
// seven writes for each bank.
TEST_F(Protocol, SavingWritesTheRecordPieceByPiece) {
  FakeStream stream;
  plugin->PersistState(&stream, true);
  std::vector<ULONG> expected{4, 532};
  // One bank adds up to 32 bytes, and 4 + 532 + 8 * 32 gives the 792 checked below.
  for (int bank = 0; bank < 8; ++bank) expected.insert(expected.end(), {8, 8, 1, 4, 8, 2, 1});
  EXPECT_EQ(stream.WriteSizes, expected);
  ASSERT_EQ(stream.Bytes.size(), 792u);
  EXPECT_EQ(stream.Bytes[0], 16);
}

TEST_F(Protocol, AShortOrFailingStreamChangesNothing) {
  const std::string offered = plugin.State();
  plugin.Set(kDry, 5);
  const std::string before = plugin.State();

  // The cuts fall before anything, inside the version, after the integers but before the first
  // bank, and one byte short of the end.
  for (const std::size_t length : {0, 3, 536, 791})
    plugin.Load(FakeStream(offered.substr(0, length)));
  FakeStream failing(offered);
  failing.ReadResult = STG_E_READFAULT;
  plugin.Load(failing);

  // Nothing past the version of a record that is too old is read: the rest is the host's.
  std::string old = offered + "the host's own data";
  old[0] = 14;
  FakeStream oldRecord(old);
  plugin->PersistState(&oldRecord, false);
  EXPECT_EQ(oldRecord.Position, 4u);
  EXPECT_EQ(plugin.State(), before);
}

TEST_F(Protocol, AnInstanceThatCannotBeBuiltIsNoneAndLeavesTheOthersAlone) {
  const PluginLibrary library;
  EXPECT_EQ(library.Create(nullptr, 2), nullptr);
  // The host throws in the middle of creation, at one message and then at the other. Create has to
  // turn that into a null result, as the exception must not reach the caller.
  for (const int fatal : {HOSTMSG_GetPathManager, HOSTMSG_EndCreate}) {
    host.OnMessage = [fatal](FakeHost::Message message) {
      if (message.Id == fatal) throw std::bad_alloc();
    };
    EXPECT_EQ(library.Create(&host, 2), nullptr);
  }
  plugin.Prepare(44100);
  EXPECT_EQ(EchoFrame(), 14175);
}

TEST_F(Protocol, TheHostsLockIsAllThatAnAudioThreadNeeds) {
  plugin.Prepare(48000, 64);
  std::atomic<int> blocks = 0;
  // Declared after `blocks`, so it is stopped and joined before the counter it uses goes away.
  const std::jthread audio([&](const std::stop_token& stop) {
    for (; !stop.stop_requested(); ++blocks) {
      EXPECT_TRUE(std::isfinite(plugin.Render(Click(64)).back().Left));
      std::this_thread::yield();
    }
  });
  // Runs on until both sides have had 200 turns, so a slow start of the audio thread cannot make
  // the test pass without overlap.
  for (int turn = 0; turn < 200 || blocks < 200; ++turn) {
    // The factor scatters the times over 0 to 7679: turn 7 gives 6979 and turn 8 gives 296.
    plugin.Set(kTime, turn * 997 % 7680);
    plugin.Send(PLUGMSG_RenderFlags, turn);
    plugin.Load(FakeStream(plugin.State()));
  }
}

}  // namespace
}  // namespace tidewell
