/*
 * Works the editor with a simulated mouse and compares what reaches the host and the saved patch
 * with what is expected. Two tables list knobs and other controls with the place to grab, the
 * distance to drag and the result; the tests walk them in order on one editor, so the expected
 * patch grows row by row. Other tests cover solo, the mouse wheel, a second instance fed by state
 * and automation, and an editor that is hidden or released during a gesture.
 */
#include "editor/open_editor.h"

namespace tidewell {
namespace {

using Edit = FakeHost::Edit;

constexpr int kBank = 2;

// One knob and the drag that is tried on it, in pixels upwards, so a negative one goes down.
// Indices 0 to 3 belong to no bank; a bank's own start at 16 * bank + 4, which puts the input
// volume of bank 2 at 37. Value has to differ from what the knob held before.
struct KnobCase {
  TPoint Place;
  int Drag;
  int Index;
  int Value;
  const char* Name;
  const char* Text;
};

// A pixel is worth a sixteenth of the knob's speed.
constexpr KnobCase kKnobs[] = {
    {{417, 41}, -16, 0, 120, "Dry", "94%"},
    {{462, 41}, -16, 1, 120, "Wet", "94%"},
    {{507, 41}, -16, 2, 120, "Input", "94%"},
    {{551, 41}, -16, 3, 120, "Feedback", "94%"},
    {{36, 179}, -32, 36, -32, "Input panning", "25% left"},
    {kInVolume, 32, 37, 160, "Input volume", "125%"},
    {{97, 238}, 10, 38, 35705, "Input filter cutoff frequency", "54%"},
    {{148, 238}, 10, 39, 20060, "Input filter resonance / bandwidth", "31%"},
    {{148, 179}, 138, 40, 128, "Input filter gain", "100%"},  // rests at its pause
    {{302, 179}, 32, 41, 32, "Feedback panning", "25% right"},
    {kFbVolume, -74, 42, 0, "Feedback volume", "0%"},  // likewise
    {{262, 195}, 32, 43, 32, "Feedback stereo separation", "25%"},
    {{194, 195}, 34, 44, 1920, "Time", "4:00"},  // at the next whole step
    {{228, 195}, -128, 45, -512, "Time stereo offset", "500.0ms left"},
    {{362, 238}, -10, 46, 30585, "Feedback filter cutoff frequency", "47%"},
    {{413, 238}, -10, 47, 14940, "Feedback filter resonance / bandwidth", "23%"},
    {{413, 179}, 138, 48, 128, "Feedback filter gain", "100%"},
    {{543, 179}, 64, 49, 64, "Output panning", "50% right"},
    {{543, 238}, -138, 50, 0, "Output volume", "0%"},
    {kToNext, 64, 51, 64, "To next delay", "50%"},
};

TEST_F(Editor, EveryKnobTellsTheHostAndThenSetsItsParameterOfTheShownBank) {
  editor.Click(BankTab(kBank));
  Patch expected = editor.SavedPatch();
  // Called while the host is being told, when the parameter must still hold its old value.
  host.OnEdit = [&](Edit edit) { EXPECT_NE(editor.Get(edit.Index), edit.Value) << "already set"; };

  for (const KnobCase& knob : kKnobs) {
    SCOPED_TRACE(knob.Name);
    editor.PointAt(knob.Place);
    EXPECT_TRUE(Hinted(std::string("^b^a") + knob.Name)) << host.LastHint();

    host.Edits.clear();
    editor.DragUp(knob.Place, knob.Drag);
    EXPECT_EQ(host.Edits, std::vector{(Edit{1, knob.Index, knob.Value})});
    EXPECT_EQ(host.LastHint(), knob.Text);
    EXPECT_EQ(editor.Get(knob.Index), knob.Value);
    expected.Params[knob.Index] = knob.Value;
    // The whole patch is compared, so a knob that moves something else as well fails at its own
    // row.
    ASSERT_EQ(editor.SavedPatch(), expected);
  }
}

// One control that is no host parameter. Change does to the expected bank what the drag should do
// in the engine, and a null Text means that no further hint is checked.
struct SettingCase {
  TPoint Place;
  int Drag;  // 0 for a click
  void (*Change)(BankSettings& bank);
  const char* Name;
  const char* Text = nullptr;
  int Locks = 1;  // outermost holds of the processing lock
};

// The order matters. The first row shows Off because the filter type is set only by the next one,
// and the second row for the grain division starts from the 4 that the first one left, 64 pixels
// above 0.
constexpr SettingCase kSettings[] = {
    {{410, 106},
     0,
     [](auto& bank) { bank.FbFilter.Mode = 1; },
     "Feedback filter mode: dual",
     "Off"},
    {kFbFilterType, 8, [](auto& bank) { bank.FbFilter.Type = FilterType::LowPass; },
     "^dFeedback filter type", "Low pass filter"},
    {kInFilterType, 24, [](auto& bank) { bank.InFilter.Type = FilterType::Notch; },
     "^dInput filter type", "Notch filter"},
    {{171, 107},
     0,
     [](auto& bank) { bank.InFilter.Mode = 2; },
     "Input filter mode: triple",
     "Notch filter"},
    {{96, 180},
     0,
     [](auto& bank) { bank.InFilterPost = true; },
     "Pre / post delay",
     "Notch filter"},
    {{230, 98}, 0, [](auto& bank) { bank.FbMode = DelayMode::Off; }, "Feedback mode: off"},
    {{230, 115},
     0,
     [](auto& bank) { bank.FbMode = DelayMode::Inverted; },
     "Feedback mode: inverted"},
    {{290, 115},
     0,
     [](auto& bank) { bank.FbMode = DelayMode::PingPong; },
     "Feedback mode: ping-pong"},
    {{186, 98}, 0, [](auto& bank) { bank.FirstEcho = true; }, "Process / leave first echo"},
    {{200, 115}, 0, [](auto& bank) { bank.TempoSync = false; }, "Tempo-based time"},
    {{461, 195}, 64, [](auto& bank) { bank.GrainDivision = 4; }, "Grain division", "4"},
    {{495, 195}, -64, [](auto& bank) { bank.GrainShape = -64; }, "Grain shape", "-50%"},
    {{461, 195}, -64, [](auto& bank) { bank.GrainDivision = 0; }, "Grain division", "Off"},
    // The switch itself is written unlocked; the bank is then reset and recomputed, each in a
    // hold of its own.
    {EnableButton(kBank), 0, [](auto& bank) { bank.Enabled = true; },
     "^dEnable unit (Right-click to solo)", nullptr, 2},
};

TEST_F(Editor, EverySwitchSetsItsStateOfTheShownBankUnderItsLocks) {
  editor.Click(BankTab(kBank));
  Patch expected = editor.SavedPatch();

  for (const SettingCase& setting : kSettings) {
    SCOPED_TRACE(setting.Name);
    host.Hints.clear();
    // The empty spot clears the hint, so that the one awaited next comes from entering this
    // control.
    editor.PointAt(kEmptySpot);
    ASSERT_TRUE(Hinted(""));
    editor.PointAt(setting.Place);
    EXPECT_TRUE(Hinted(setting.Name)) << host.LastHint();

    host.OuterLocks = 0;
    editor.DragUp(setting.Place, setting.Drag);
    EXPECT_EQ(host.OuterLocks, setting.Locks);
    EXPECT_TRUE(!setting.Text || Hinted(setting.Text)) << host.LastHint();
    setting.Change(expected.Banks[kBank]);
    ASSERT_EQ(editor.SavedPatch(), expected);
  }

  editor.Click({325, 41});
  expected.Oversampling = true;
  EXPECT_EQ(editor.SavedPatch(), expected);
  EXPECT_TRUE(host.Edits.empty()) << "none of them is a parameter";
}

TEST_F(Editor, FreeTimeHasNoPauses) {
  editor.Click({194, 115});
  // 34 pixels at 20 each turn 1440 into 2120. With tempo sync on, the same drag stops at 1920.
  editor.DragUp({194, 195}, 34);
  EXPECT_EQ(editor.Get(12), 1440 + 34 * 20);
}

TEST_F(Editor, EnableButtonsStartFromTheEngineAndTheRightButtonMovesTheSolo) {
  editor.Click(EnableButton(0));
  EXPECT_FALSE(editor.SavedPatch().Banks[0].Enabled);

  // A right click on bank 4 solos it, one on 7 moves the solo there, and a second on 7 ends it.
  // The clicked bank stays disabled throughout.
  for (const auto& [bank, solo] : {std::pair{4, 4}, {7, 7}, {7, kNoBank}}) {
    editor.Click(EnableButton(bank), mbRight);
    EXPECT_EQ(editor.SavedPatch().SoloBank, solo);
    EXPECT_FALSE(editor.SavedPatch().Banks[bank].Enabled);
  }
}

TEST_F(Editor, TheWheelTurnsAKnobOrElseLeafsRoundTheBanks) {
  // A notch up goes one bank back, modulo 8: from 0 to 7, then two down to 9, which is 1, then 19
  // up to -18, which is 6. The index of the input volume shows which bank was reached.
  for (const auto& [notches, bank] : {std::pair{1, 7}, {-2, 1}, {19, 6}}) {
    editor.PointAt(kEmptySpot);
    TurnWheel(notches);
    editor.PointAt(kInVolume);
    TurnWheel(1);
    ASSERT_FALSE(host.Edits.empty());
    EXPECT_EQ(host.Edits.back(), (Edit{1, 16 * bank + 5, 136}));
  }
}

TEST_F(Editor, TheLastBankHasNoSend) {
  editor.Click(BankTab(7));
  editor.DragUp(kToNext, 20);
  EXPECT_TRUE(host.Edits.empty());
  editor.Click(BankTab(6));
  editor.DragUp(kToNext, 20);
  EXPECT_EQ(host.Edits, std::vector{(Edit{1, 115, 20})});
}

TEST_F(Editor, ControlsGoOnFromWhereAStateOrAutomationPutThem) {
  // Starts at 500, below the first window, which ends at 350, so the mouse can reach both.
  OpenEditor other(host, 2, TRect::Sized(50, 500, 600, 300));
  other.Click(BankTab(kBank));
  const Picture untouched = other.Shown();

  // Whatever is done to one instance by hand, its state does to the picture of another.
  editor.Click(BankTab(kBank));
  for (const KnobCase& knob : kKnobs) editor.DragUp(knob.Place, knob.Drag);
  for (const SettingCase& setting : kSettings) editor.DragUp(setting.Place, setting.Drag);
  for (const TPoint place : {EnableButton(kBank + 1), TPoint{325, 41}}) editor.Click(place);
  editor.Click(EnableButton(5), mbRight);
  EXPECT_EQ(other.SavedPatch(), InitialPatch());
  EXPECT_EQ(other.Shown().Difference(untouched), TRect{});

  host.Edits.clear();
  other.Load(FakeStream(editor.State()));
  PumpUntil([&] { return other.Shown().Difference(editor.Shown()) == TRect{}; }, 2000);
  EXPECT_EQ(other.Shown().Difference(editor.Shown()), TRect{});

  other.Set(37, 10);
  other.Set(53, 99);  // of a bank that is not shown
  EXPECT_TRUE(host.Edits.empty());
  // Goes on from the 10 set above to 15, which is 12% of 128 after rounding.
  other.DragUp(kInVolume, 5);
  EXPECT_EQ(host.Edits, std::vector{(Edit{2, 37, 15})});
  EXPECT_EQ(host.Hints.back(), FakeHost::Hint(2, "12%"));
  EXPECT_EQ(editor.Get(37), 160);
}

TEST_F(Editor, TheHostMayHideOrReleaseItInTheMiddleOfAGesture) {
  host.OnEdit = [&](Edit) { editor.ShowEditor(nullptr); };
  // The knob still takes its value, 128 + 10, although its window is taken away in the middle of
  // the drag.
  editor.DragUp(kInVolume, 10);
  EXPECT_EQ(editor.Get(5), 138);
  EXPECT_FALSE(GetCapture());

  editor.ShowEditor(editor.Window.Handle());
  host.OnEdit = [&](Edit) { editor.Release(); };
  editor.DragUp(kToNext, 10);
  EXPECT_EQ(host.Edits.size(), 2u);
  EXPECT_FALSE(GetCapture());

  OpenEditor held(host, 2, TRect::Sized(50, 500, 600, 300));
  held.Click({230, 98});  // starts a fade
  held.PointAt(EnableButton(1));
  PressMouse();
  // The mouse button goes up only after the instance has been released; no hold of the lock may be
  // left over.
  held.Release();
  ReleaseMouse();
  EXPECT_EQ(host.LockDepth, 0);
}

}  // namespace
}  // namespace tidewell
