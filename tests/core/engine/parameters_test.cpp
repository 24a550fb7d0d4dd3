/*
 * Drives the engine's parameters through AccessParameter and watches what reaches the host and the
 * editor through EngineRig: hints, knobs, editor calls and locks. The flags decide whether a value
 * is scaled, stored, described or shown, so many tests pass the same index with different flags.
 * Indices 0 to 3 are global and bank parameters follow from 4 on, 16 to a bank.
 */
#include <climits>
#include <functional>

#include <gtest/gtest.h>

#include "support/engine_rig.h"

namespace tidewell {
namespace {

TEST(Parameters, Names) {
  EXPECT_EQ(ParameterName(0), "Dry");
  EXPECT_EQ(ParameterName(3), "Feedback");
  // 19 is the last parameter of the first bank and 20 the first of the second. The eighth bank
  // starts at 4 + 7 * 16 = 116, so 130 is its fifteenth; it has no next delay to send to, and the
  // indices end there.
  EXPECT_EQ(ParameterName(19), "Delay 1 - To next delay");
  EXPECT_EQ(ParameterName(20), "Delay 2 - Input panning");
  EXPECT_EQ(ParameterName(130), "Delay 8 - Output volume");
}

TEST(Parameters, Hints) {
  const struct {
    int Index, Value;
    const char* Hint;
  } cases[] = {
      {0, 64, "50%"},
      {5, -160, "-125%"},
      {10, 16, "12%"},
      {4, 64, "50% right"},
      {9, -1, "Centered"},
      {17, -3, "2% left"},
      {6, 33145, "51%"},
      {15, 65536, "100%"},
      {8, 0, "10%"},
      {16, 128, "100%"},
      {16, 256, "200%"},
      {12, 1440, "3:00"},
      {12, 1499, "3:05"},
      {28, 1440, "375ms"},
      {13, 0, "0.0ms right"},
      {13, 256, "15.3ms right"},
      {61, -512, "500.0ms left"},
  };
  EngineRig rig;
  // Index 28 is the second bank's counterpart of 12. Without tempo sync the same 1440 reads as
  // 375ms there and as 3:00 in the first bank.
  rig.Engine.SetTempoSync(1, false);
  for (const auto& [index, value, hint] : cases) {
    rig.Engine.AccessParameter(index, value, {PA_SET, PA_HINT});
    EXPECT_EQ(rig.Hint, hint);
  }
  // With PA_GET the passed 0 is ignored and the hint describes the stored 64, left by the first
  // case.
  rig.Engine.AccessParameter(0, 0, {PA_GET, PA_HINT});
  EXPECT_EQ(rig.Hint, "50%");
}

TEST(Parameters, TheOffsetsHintReadsTheBanksStoredOffsetAndTheSideFromTheValue) {
  EngineRig rig;
  rig.Set(ParamKind::TimeOffset, 512);
  const struct {
    int Index, Value;
    const char* Hint;
  } cases[] = {
      {13, -512, "500.0ms left"},  // stored 512: (1001 - 1) * 50 hundredths of a millisecond
      {13, 0, "500.0ms right"},
      {13, 256, "500.0ms right"},
      {61, -512, "0.0ms left"},  // bank 4 still holds 0
  };
  for (const auto& [index, value, hint] : cases) {
    // PA_HINT alone stores nothing, so the 512 set above serves all the cases.
    rig.Engine.AccessParameter(index, value, PA_HINT);
    EXPECT_EQ(rig.Hint, hint) << index << ", " << value;
  }
  EXPECT_EQ(rig.Get(13), 512);
}

TEST(Parameters, ScalingAndClamping) {
  // Normalized values spread 0 to 65536 over the parameter's range, and halves go to the even
  // number: 256 stands for 0.5 and becomes 0, 768 for 1.5 and becomes 2. Values out of range end
  // at the nearer limit, with or without scaling.
  const struct {
    int Index, Value;
    TParamAccessFlags Flags;
    int Stored;
  } cases[] = {
      {0, 32768, PA_NORMALIZED, 64},
      {5, 0, PA_NORMALIZED, -160},
      {0, 256, PA_NORMALIZED, 0},
      {0, 768, PA_NORMALIZED, 2},
      {12, INT_MAX, PA_NORMALIZED, 7680},
      {13, 77, PA_GET, 77},
      {12, -1, {}, 0},
      {130, INT_MIN, {}, -160},
  };
  EngineRig rig;
  for (const auto& [index, value, flags, stored] : cases) {
    EXPECT_EQ(rig.Engine.AccessParameter(index, value, flags | PA_SET), stored);
    EXPECT_EQ(rig.Get(index), stored);
  }
}

TEST(Parameters, UnknownIndicesAndPlainScalingChangeNothing) {
  EngineRig rig;
  for (const int index : {INT_MIN, -1, 131, 132}) {
    // All flags are set, PA_SET among them, yet an unknown index just hands the value back.
    EXPECT_EQ(rig.Engine.AccessParameter(index, 5, TParamAccessFlags::FromBits(-1)), 5);
  }
  EXPECT_EQ(rig.Engine.AccessParameter(4, 65536, PA_NORMALIZED), 128);
  EXPECT_EQ(rig.Engine.CurrentPatch(), InitialPatch());
  EXPECT_EQ(rig.Hint, "");
}

TEST(Parameters, KnobsShowTheGlobalsAndTheShownBank) {
  constexpr TParamAccessFlags kAutomate{PA_SET, PA_UPDATE_KNOB};
  EngineRig rig;
  rig.Engine.AccessParameter(1, 11, kAutomate);
  rig.Engine.AccessParameter(4, 22, kAutomate);
  // 116 is the eighth bank's counterpart of 4. That bank is not shown yet, so knob 4 keeps 22
  // until ShowBank(7) brings up the 33.
  rig.Engine.AccessParameter(116, 33, kAutomate);
  rig.Engine.AccessParameter(4, 44, PA_SET);
  rig.Engine.AccessParameter(2, 55, PA_SET);
  EXPECT_EQ(rig.Knobs[1], 11);
  EXPECT_EQ(rig.Knobs[4], 22);
  rig.Engine.ShowBank(7);
  EXPECT_EQ(rig.Knobs[4], 33);
  EXPECT_EQ(rig.EditorCalls, "bank ");
  // Showing a bank sets only the bank's knobs: a global knob keeps what it showed.
  EXPECT_EQ(rig.Knobs[2], 0);
}

TEST(Parameters, AutomatedSendRefreshesTheRoutingOfAnyBank) {
  EngineRig rig;
  rig.Engine.SetEnabled(1, true);
  rig.Engine.SetEnabled(2, true);
  // 35 is the second bank's send, 19 + 16, and the routing is refreshed although that bank is not
  // the one shown.
  rig.Engine.AccessParameter(35, 1, {PA_SET, PA_UPDATE_KNOB});
  EXPECT_EQ(rig.EditorCalls, "routing ");
  rig.Set(ParamKind::ToNext, -1, 0);
  // Bank 2 sends too, but bank 3 after it was not enabled here, so it feeds nothing.
  rig.Set(ParamKind::ToNext, 1, 2);
  for (int bank = 0; bank < kBankCount; ++bank)
    EXPECT_EQ(rig.Engine.FeedsNextBank(bank), bank == 1);
}

TEST(Locking, GainsTakeNoLockAndEachChangeOfStructureTakesOne) {
  EngineRig rig;
  DelayEngine& engine = rig.Engine;
  const auto sections = [&](const std::function<void()>& edit) {
    // The count restarts for each edit, and a depth of 0 afterwards proves that each lock taken
    // was released.
    rig.LockedSections = 0;
    edit();
    EXPECT_EQ(rig.LockDepth, 0);
    return rig.LockedSections;
  };
  for (int index = 0; index < kKindCount; ++index) {
    // The bool compares as 1 or 0 locks, so a gain that starts to take a lock fails here as much
    // as a structural change that stops taking one.
    const bool structural = (index >= 6 && index <= 8) || (index >= 12 && index <= 16);
    EXPECT_EQ(sections([&] { engine.AccessParameter(index, 9, PA_SET); }), structural) << index;
  }
  EXPECT_EQ(sections([&] { engine.SetSoloBank(1); }), 0);
  // The switch is written first, unlocked; the reset and the recomputing take one each.
  EXPECT_EQ(sections([&] { engine.SetEnabled(1, true); }), 2);
  EXPECT_EQ(sections([&] { engine.SetFilters(1, {FilterType::Notch, 2}, true, {}); }), 1);
  EXPECT_EQ(sections([&] { engine.SetOversampling(true); }), 1);
  EXPECT_EQ(sections([&] { engine.SetSampleRate(48000); }), 1);
  EXPECT_EQ(sections([&] { rig.Load(InitialPatch()); }), 1);
}

}  // namespace
}  // namespace tidewell
