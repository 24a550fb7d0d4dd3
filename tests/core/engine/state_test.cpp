/*
 * Pins the byte layout of a saved engine state and what loading refuses, converts, clamps or
 * keeps. Records come from SaveState or EncodeState, are altered a word at a time, and are loaded
 * into an engine whose state is read back or whose audio is compared. Offsets and expected bytes
 * are written out as numbers, so a layout change made alike in encoder and decoder still fails
 * here.
 */
#include <climits>
#include <cstring>

#include <gtest/gtest.h>

#include "core/engine/grain.h"
#include "core/engine/random_edits.h"
#include "support/engine_rig.h"

namespace tidewell {
namespace {

// The version takes bytes 0 to 3. Indices 131 and 132 run past the parameters to the solo bank and
// the oversampling switch, so ParamAt(132) is 532, the last word before the banks.
constexpr int ParamAt(int index) { return 4 + 4 * index; }
// Eight banks of 32 bytes bring the record to 536 + 256 = 792 bytes.
constexpr int BankAt(int bank) { return 536 + 32 * bank; }

// Copying bytes allows unaligned offsets, such as a bank's delay mode at byte 17.
int Word(const StateRecord& record, int offset) {
  int word;
  std::memcpy(&word, &record[offset], sizeof word);
  return word;
}

// The record is taken by value, so the caller's stays as it was and calls can be nested.
StateRecord With(StateRecord record, int offset, int word) {
  std::memcpy(&record[offset], &word, sizeof word);
  return record;
}

TEST(State, Layout) {
  EngineRig rig;
  rig.Set(ParamKind::OutVolume, -7, 7);
  rig.Engine.SetSoloBank(3);
  rig.Engine.SetOversampling(true);
  rig.Engine.SetFilters(7, {FilterType::Peaking, 1}, true, {FilterType::HighPass, 2});
  rig.Engine.SetDelayMode(7, DelayMode::PingPong);
  rig.Engine.SetGrain(7, 16, -2);
  rig.Engine.SetFirstEcho(7, true);
  rig.Engine.SetTempoSync(7, false);
  const StateRecord record = rig.Engine.SaveState();

  EXPECT_EQ(Word(record, 0), 16);
  EXPECT_EQ(Word(record, ParamAt(12)), 1440);
  EXPECT_EQ(Word(record, ParamAt(130)), -7);
  EXPECT_EQ(Word(record, ParamAt(131)), 3);
  EXPECT_EQ(Word(record, ParamAt(132)), 1);
  const unsigned char first[32] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                   0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1};
  // After four filter words and the switch at byte 16, the delay mode, grain division and second
  // grain value start at bytes 17, 21 and 25, without padding; -2 is stored as 254, 255, 255, 255.
  // Bytes 29 to 31 are enabled, first echo and tempo sync.
  const unsigned char last[32] = {6, 0, 0, 0, 1, 0,  0, 0, 4, 0,   0,   0,   2,   0, 0, 0,
                                  1, 3, 0, 0, 0, 16, 0, 0, 0, 254, 255, 255, 255, 0, 1, 0};
  EXPECT_EQ(std::memcmp(&record[BankAt(0)], first, sizeof first), 0);
  EXPECT_EQ(std::memcmp(&record[BankAt(7)], last, sizeof last), 0);
}

TEST(State, ValidRecordsComeBackByteForByteAndReachTheEditor) {
  RandomEdits random(1);
  EngineRig rig;
  rig.Engine.ShowBank(2);
  for (int i = 0; i < 20; ++i) {
    const Patch patch = random.WholePatch();
    rig.EditorCalls.clear();
    ASSERT_TRUE(rig.Engine.LoadState(EncodeState(patch)));
    EXPECT_EQ(rig.Engine.CurrentPatch(), patch);
    EXPECT_EQ(rig.Engine.SaveState(), EncodeState(patch));
    EXPECT_EQ(rig.Knobs[0], patch.Params[0]);
    // With bank 2 shown, knob 19 must follow parameter 19 + 2 × 16 = 51.
    EXPECT_EQ(rig.Knobs[19], patch.Params[51]);
    EXPECT_EQ(rig.EditorCalls,
              std::string(patch.Oversampling ? "2x" : "1x") + " bank enable selector routing ");
  }
}

TEST(State, ShortAndOldRecordsChangeNothing) {
  const StateRecord record = EncodeState(RandomEdits(2).WholePatch());
  EngineRig rig;
  // Cleared after construction, so the final check proves that refusal comes before any lock is
  // taken.
  rig.LockedSections = 0;
  // These sizes end inside the version, right after it, just before the banks, and one byte short
  // of a whole record.
  for (const std::size_t size : {0, 3, 4, 536, 791}) {
    EXPECT_FALSE(rig.Engine.LoadState(std::span(record).first(size)));
  }
  for (const int version : {14, 0, INT_MIN})
    EXPECT_FALSE(rig.Engine.LoadState(With(record, 0, version)));
  EXPECT_EQ(rig.Engine.CurrentPatch(), InitialPatch());
  EXPECT_EQ(rig.LockedSections, 0);
}

TEST(State, ValuesAreConvertedAndBroughtIntoRange) {
  // Version 15 times are multiplied by ten, so 144 becomes 1440, and INT_MAX must end at the 7680
  // limit without wrapping. Version 17 loads unscaled.
  const struct {
    int Version, Offset, Stored, Loaded;
  } cases[] = {
      {15, ParamAt(124), 144, 1440},
      {15, ParamAt(12), INT_MAX, 7680},
      {17, ParamAt(12), 144, 144},
      {16, ParamAt(5), INT_MIN, -160},
      {16, ParamAt(132), 5, 1},
      {16, ParamAt(132), -1, 0},
      {16, BankAt(0), 8, 0},
      {16, BankAt(0) + 4, 3, 2},
      {16, BankAt(0) + 8, -1, 0},
      {16, BankAt(0) + 12, -1, 0},
      // The solo, the delay mode, the grain and the switches are kept as they came.
      {16, ParamAt(131), 8, 8},
      {16, ParamAt(131), -2, -2},
      {16, BankAt(0) + 17, 4, 4},
      {16, BankAt(0) + 17, -1, -1},
      {16, BankAt(0) + 21, 17, 17},
      {16, BankAt(0) + 21, -1, -1},
      {16, BankAt(0) + 25, 999, 999},
      {16, BankAt(0) + 28, 0x02FF8000, 0x02FF8000},
  };
  for (const auto& [version, offset, stored, loaded] : cases) {
    EngineRig rig;
    ASSERT_TRUE(
        rig.Engine.LoadState(With(With(rig.Engine.SaveState(), 0, version), offset, stored)));
    EXPECT_EQ(Word(rig.Engine.SaveState(), offset), loaded) << "offset " << offset;
  }
}

// What the editor never sets acts as it came: a solo that names no bank mutes every bank, an
// unknown delay mode runs like NORM, a division beyond 16 cuts shorter grains and one below 1 none,
// and a switch byte other than 0 is on.
TEST(State, LoadedValuesBeyondTheEditorsActAsTheyCome) {
  // The default echo arrives at frame 14175, so 20000 frames are enough to contain it.
  const auto render = [](const StateRecord& record, const Audio& in = Impulse(20000)) {
    EngineRig rig;
    EXPECT_TRUE(rig.Engine.LoadState(record));
    rig.Settle();
    return rig.Render(in);
  };
  // Compares bits over the length of a, so b must be at least as long.
  const auto same = [](const Audio& a, const Audio& b) {
    return std::memcmp(a.data(), b.data(), a.size() * sizeof a[0]) == 0;
  };
  Patch patch = InitialPatch();
  const StateRecord initial = EncodeState(patch);
  const Audio echoing = render(initial);
  patch.Banks[0].Enabled = 0;
  const Audio dryOnly = render(EncodeState(patch));
  // Without this difference, the comparisons below could not tell a muted bank from a playing one.
  EXPECT_FALSE(same(echoing, dryOnly));
  EXPECT_TRUE(same(render(With(initial, ParamAt(131), 8)), dryOnly));
  EXPECT_TRUE(same(render(With(initial, ParamAt(131), -2)), dryOnly));
  EXPECT_TRUE(same(render(With(initial, BankAt(0) + 17, 4)), echoing));
  patch.Banks[0] = {.Enabled = 1, .FirstEcho = 1};
  // In little-endian order the word is 00 80 FF 02: byte 28 stays 0, and the enabled, first echo
  // and tempo sync bytes become 0x80, 0xFF and 2.
  EXPECT_TRUE(same(render(With(initial, BankAt(0) + 28, 0x02FF8000)), render(EncodeState(patch))));

  // Three steps at 140 beats a minute are 14175 frames, and a seventeenth of that is 834 rounded.
  // The bank passes its input on undelayed, beside the dry signal.
  const Audio steady(2000, {1, 1});
  patch.Banks[0] = {.FbMode = DelayMode::Off, .Enabled = 1};
  const Audio ungrained = render(EncodeState(patch), steady);
  patch.Banks[0].GrainDivision = -1;
  EXPECT_TRUE(same(render(EncodeState(patch), steady), ungrained));
  patch.Banks[0].GrainDivision = 17;
  const Audio grains = render(EncodeState(patch), steady);
  std::vector<float> window(834);
  BuildGrainWindow(window, 0);
  for (std::size_t i = 0; i < window.size(); ++i) ASSERT_FLOAT_EQ(grains[i].Left, 1 + window[i]);
  // The next grain begins here, at window level 0, leaving just the dry 1.
  ASSERT_FLOAT_EQ(grains[834].Left, 1 + window[0]);
}

// The line has the same total size before and after: 500 ms either of offset or of time.
TEST(State, NewDelayTimeHoldsEvenWhenTheOffsetMakesUpForIt) {
  Patch patch = InitialPatch();
  patch.Banks[0].TempoSync = false;
  // Unsynced time counts 3840 units a second, so 384 is 100 ms and the added 1920 is 500 ms.
  patch.Params[ParamIndex(ParamKind::Time)] = 384;
  patch.Params[ParamIndex(ParamKind::TimeOffset)] = 512;
  EngineRig rig;
  rig.Load(patch);
  patch.Params[ParamIndex(ParamKind::Time)] = 384 + 1920;
  patch.Params[ParamIndex(ParamKind::TimeOffset)] = 0;
  rig.Load(patch);
  rig.Settle();
  // The echo is due at 600 ms, frame 26460 at 44100 Hz. An engine that compared just the line's
  // total size would keep the old 100 ms delay.
  EXPECT_EQ(rig.Render(Impulse(30000))[4410 + 22050].Left, 0.5);
}

}  // namespace
}  // namespace tidewell
