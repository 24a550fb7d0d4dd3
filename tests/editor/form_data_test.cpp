// The editor's form data and its own state, read off a form that stands alone, without a host.

#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls/knobs/vector_wheel.h"
#include "editor/synth_editor_form.h"
#include "editor/synth_res_module.h"
#include "support/animation_steps.h"

namespace tidewell {
namespace {

// The engine and the little of the instance that the editor reaches.
struct Stand final : ProcessingLock, EngineEditor, EditorPlug {
  void LockProcessing() override { ++LockDepth; }
  void UnlockProcessing() override { --LockDepth; }

  DelayEngine& Engine() override { return engine; }
  void ParamEdited(int, int) override {}
  void PostHintText(std::string_view text) override {
    Hints.emplace_back(text);
    LockDepthAtHint = LockDepth;
  }
  void FillHostMenuItems(TMenuItem&, int, int, const TNotifyEvent&) const override {}
  void HostMenuItemClicked(int, int) override {}

  int LockDepth = 0;
  int LockDepthAtHint = -1;
  std::vector<std::string> Hints;
  DelayEngine engine{*this, *this};
};

class FormData : public testing::Test {
 protected:
  template <class T = TControl>
  T& Find(const std::wstring& name) const {
    auto* control = dynamic_cast<T*>(form.FindComponent(name));
    if (!control) throw std::runtime_error("no such control");
    return *control;
  }

  // As the first instance would have made them.
  static void SetUpTestSuite() { CreateSynthResModule(); }

  Stand stand;
  TSynthEditorForm form{stand};
};

TEST_F(FormData, KnobsSweepBetweenTheGivenSinglesAndNotTheirSinglePrecisionProducts) {
  for (const wchar_t* name : {L"DryWheel", L"FBMulWheel", L"InPanWheel", L"ToNextWheel"}) {
    const TKnobLook& look = Find<TVectorWheel>(name).Look();
    EXPECT_EQ(look.StartAngle, 3.926990747451782f);
    EXPECT_EQ(look.EndAngle, 5.497786998748779f);
  }
  // What (1.5 ∓ 0.25) × π gives when worked in singles: a unit in the last place away.
  EXPECT_NE(3.926990747451782f, (1.5f - 0.25f) * std::numbers::pi_v<float>);
}

TEST_F(FormData, OnlyTheBankSelectorOfTheCellSelectorsPaintsThroughABitmapOfItsOwn) {
  EXPECT_TRUE(Find<TQuickGraphicControl>(L"DelaySelect").NoFlicker());
  for (const wchar_t* name : {L"DelModeSelect", L"InFModeSelect", L"FBFModeSelect"}) {
    EXPECT_FALSE(Find<TQuickGraphicControl>(name).NoFlicker()) << name;
  }
}

TEST_F(FormData, AHandShowsOverTheSwitchesAndSlidersButNotOverTheEnableButtonsOrKnobs) {
  for (const wchar_t* name : {L"OversampleBtn", L"InFPostBtn", L"PostFirstBtn", L"DelTempoBtn",
                              L"DelTimeWheel", L"GrainShapeWheel"}) {
    EXPECT_EQ(Find(name).Cursor(), crHandPoint) << name;
  }
  for (int bank = 1; bank <= kBankCount; ++bank) {
    EXPECT_EQ(Find(L"EnableBank" + std::to_wstring(bank)).Cursor(), crDefault) << bank;
  }
  EXPECT_EQ(Find(L"InVolWheel").Cursor(), crDefault);
}

TEST_F(FormData, PlacesTheGradientTheArrowsAndTheBracketsAsGiven) {
  EXPECT_EQ(Find(L"VectorGradient1").BoundsRect(), TRect::Sized(2, 0, 580, 280));
  for (int bank = 1; bank < kBankCount; ++bank) {
    const std::wstring name =
        L"RoutingIndicator" + std::to_wstring(bank) + std::to_wstring(bank + 1);
    EXPECT_EQ(Find(name).BoundsRect(), TRect::Sized(21 + 28 * (bank - 1), 11, 16, 18)) << bank;
  }
  for (const wchar_t* name : {L"RightVolWheelLine", L"QuickLabel1"}) {
    auto& bracket = Find<TQuickLabel>(name);
    EXPECT_EQ(bracket.Options(), (TQuickLabelOptions{loAutoSize, loTransparent})) << name;
    EXPECT_EQ(bracket.QuickFont().Aspect(), 1.1f) << name;
  }
}

TEST_F(FormData, TheEnableButtonsAreFoundByName) {
  form.SetEnableBankButton(3, true);
  EXPECT_TRUE(Find<TCustomQuickBtn>(L"EnableBank4").Down());
  form.SetEnableBankButton(3, false);
  EXPECT_FALSE(Find<TCustomQuickBtn>(L"EnableBank4").Down());
}

TEST_F(FormData, TheKnobMenuNamesItsItems) {
  const auto& items = SynthResModule().WheelMenu.Items().Items();
  ASSERT_GE(items.size(), 2u);
  EXPECT_EQ(items[0]->Name, L"ResetMenu");
  EXPECT_EQ(items[1]->Name, L"N19");
  EXPECT_TRUE(items[1]->IsLine());
}

TEST_F(FormData, AUserChangeOfTheDelayModeFadesItsLightUpInThirteenTicks) {
  const StoppedAnimClock stopped;
  EXPECT_FALSE(form.FadeRunning);
  EXPECT_EQ(form.FadeAmount, 256);

  auto& modes = Find<TCustomSelector>(L"DelModeSelect");
  modes.SetValue(3);  // as a state would: no fade
  EXPECT_FALSE(form.FadeRunning);
  modes.SetValue(0, true);
  std::vector<float> amounts{form.FadeAmount};
  for (int tick = 0; tick < 20 && form.FadeRunning; ++tick) {
    StepAnimations();
    amounts.push_back(form.FadeAmount);
  }
  // The first step is taken at once; then 20 a tick, until 260 is cut back to 256.
  const std::vector<float> expected{20, 40, 60, 80, 100, 120, 140, 160, 180, 200, 220, 240, 256};
  EXPECT_EQ(amounts, expected);
  EXPECT_FALSE(form.FadeRunning);
}

TEST_F(FormData, AFilterHintIsPostedOnceTheLockIsGivenBack) {
  // The host may release the instance as it shows the hint; a lock still held through the
  // instance could then never be given back.
  Find<TCustomSelector>(L"FBFTypeSelect").SetValue(static_cast<int>(FilterType::LowPass));
  Find<TCustomSelector>(L"FBFModeSelect").SetValue(1, true);
  ASSERT_FALSE(stand.Hints.empty());
  EXPECT_EQ(stand.Hints.back(), "Low pass filter");
  EXPECT_EQ(stand.LockDepthAtHint, 0);
  EXPECT_EQ(stand.LockDepth, 0);
}

}  // namespace
}  // namespace tidewell
