/*
 * Checks a round knob control: its ruler, mouse zones, arcs, colours and repaint areas. The Knob
 * fixture holds one knob of 45 by 45 pixels with the range -128 to 128, whose centre is pixel (22,
 * 22). Events() gives the values reported since it was last read, with a dot for a release. Looks
 * are changed through Restyle, and stage.Update() comes before a repaint is measured, so that
 * earlier changes do not count.
 */
#include "controls/knobs/vector_wheel.h"

#include <set>
#include <vector>

#include "core/base/rect.h"
#include "support/repeat_steps.h"
#include "support/selector_stage.h"

namespace tidewell {
namespace {

constexpr float kPi = TKnobLook::kPi;

// Hundredths rounded to whole numbers can be compared exactly: 0.55 reads as 55, and the sign is
// kept.
std::vector<float> SizesOf(const std::vector<TRulerTick>& ticks) {
  std::vector<float> sizes;
  for (const TRulerTick& tick : ticks) sizes.push_back(static_cast<float>(Round(tick.Size * 100)));
  return sizes;
}

TEST(Ruler, HasBigAndSmallTicksInAnyShape) {
  using Sizes = std::vector<float>;
  EXPECT_EQ(SizesOf(MakeRuler(0, -1)), Sizes{});
  EXPECT_EQ(SizesOf(MakeRuler(2, 2)), (Sizes{-100, 100, -100, 100, -100}));
  EXPECT_EQ(SizesOf(MakeRuler(2, 0)), (Sizes{-100, -100, -100}));
  EXPECT_EQ(SizesOf(MakeRuler(0, 2, RulerShape::Growing)), (Sizes{10, 55, 100}));
  EXPECT_EQ(SizesOf(MakeRuler(1, 4, RulerShape::Waisted)), (Sizes{-100, 55, 10, 55, -100}));
}

class Knob : public SelectorStage<TVectorWheel> {
 protected:
  Knob() : SelectorStage(45, 45) { knob.SetMinMax(-128, 128); }

  void Restyle(auto change) {
    TKnobLook look = knob.Look();
    change(look);
    knob.SetLook(look);
  }

  TVectorWheel& knob = control;
};

TEST_F(Knob, RulerTicksBecomePauseSteps) {
  using Steps = std::vector<int>;
  knob.SetOptions(wwRulerPauses);
  knob.BuildRuler(6, 2);
  // Big ticks stand a sixth of 256 apart: -128 + 256 / 6 = -85.3 becomes -85, and the two ends
  // give no step. The tick itself moves to the rounded value, so its position is (-85 + 128) / 256
  // = 43 / 256.
  EXPECT_EQ(knob.PauseSteps(), (Steps{-85, -43, 0, 43, 85}));
  EXPECT_EQ(knob.RulerTicks()[2].Position, 43.0f / 256);

  knob.SetMinMax(0, 7);
  knob.SetOptions({wwRulerPauses_Small, wwEndless});
  knob.BuildRuler(2, 2);
  // An endless wheel counts 0..7 as eight values, so the four intervals are two values each, and
  // the last tick falls on 0 again and adds no step.
  EXPECT_EQ(knob.PauseSteps(), (Steps{0, 2, 4, 6}));
  // 33 ticks on three values: a tick at i / 32 lies on round(3i / 32), so the first six lie on 0
  // and the next ten on 1; each of them is a step of its own, and lengthens that pause.
  knob.SetMax(2);
  knob.BuildRuler(8, 4);
  EXPECT_EQ(knob.PauseSteps(), (Steps{0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));

  // Without a span, every tick lies on the first value, and none is a step.
  for (const int max : {-1, -2}) {
    knob.SetMax(max);
    knob.BuildRuler(2, 2);
    EXPECT_EQ(knob.PauseSteps(), Steps{});
    for (const TRulerTick& tick : knob.RulerTicks()) EXPECT_EQ(tick.Position, 0) << max;
  }
}

TEST(KnobRuler, StartsEmptyAndIsBuiltAtTheEndOfLoading) {
  TVectorWheel knob;
  EXPECT_TRUE(knob.RulerTicks().empty());
  knob.Load([] {});
  EXPECT_EQ(knob.RulerTicks().size(), 33u);
}

TEST_F(Knob, ARightClickTurnsItThere) {
  Restyle([](TKnobLook& look) { look.SetAngleGap(0.25f); });
  // With a gap of 0.25 the scale runs clockwise from 1.25 half turns to -0.25. The left side is at
  // 1, and (1.25 - 1) / 1.5 = 1/6 of the range gives -85; the corner (44, 0) at 0.25 gives 2/3,
  // which is 43. The bottom lies in the gap and gives the maximum.
  for (const TPoint pos : {TPoint{0, 22}, {22, 0}, {44, 0}, {22, 44}}) {
    ClickMouse(knob.ClientToScreen(pos), mbRight);
  }
  EXPECT_EQ(Events(), "-85 .0 .43 .128 .");
  knob.SetOptions(wwNoRightClick);
  ClickMouse(knob.ClientToScreen({22, 0}), mbRight);
  EXPECT_EQ(Events(), "");
}

TEST_F(Knob, ThePreciseHitTestIsRound) {
  const auto hits = [&](TPoint pos) {
    return stage.ControlAtPos(pos + knob.BoundsRect().TopLeft(), false) == &knob;
  };
  EXPECT_TRUE(hits({0, 0}));
  knob.SetPreciseHitTest(true);
  // (5, 5) is 24.0 pixels from the centre and (6, 6) is 22.6, so the round edge passes between
  // them.
  EXPECT_FALSE(hits({5, 5}));
  EXPECT_TRUE(hits({6, 6}));
  knob.SetHotSideX(6);
  EXPECT_TRUE(hits({0, 6}));
  EXPECT_FALSE(hits({-1, 5}));
}

TEST_F(Knob, ItsZonesLieInItsSquare) {
  knob.SetOptions(wwIncMode);
  knob.SetHeight(90);
  // The square is the top 45 rows of the 90. Row 4 steps up by 2 and row 40 down; rows 5 and 39 do
  // nothing, not even a release.
  for (const int y : {4, 5, 39, 40, 40}) {
    Send(WM_LBUTTONDOWN, {22, y});
    Send(WM_LBUTTONUP, {22, y});
  }
  EXPECT_EQ(Events(), "2 .0 .-2 .");
}

TEST_F(Knob, ARepeatStopsOnceWhereTheLastDragBegan) {
  knob.SetOptions(wwIncMode);
  knob.MoveSpeed = 64;  // steps of four
  knob.SetValue(2);
  PressMouse();
  MoveBy(0, 5);
  ReleaseMouse();
  EXPECT_EQ(knob.Value(), 22);
  knob.SetValue(23);
  Events();

  Send(WM_LBUTTONDOWN, {22, 40});
  StepRepeat(6);
  Send(WM_LBUTTONUP, {22, 40});
  // The press gives 19 and the six repeats the rest. A full step from 3 would pass 2, where the
  // drag began, so it is cut short there; the next one goes on to -2.
  EXPECT_EQ(Events(), "19 15 11 7 3 2 -2 .");
}

TEST_F(Knob, TheFilledArcStartsWhereTheOptionsSay) {
  struct Case {
    TWheelOptions Options;
    float Gap, From, To;  // in half turns
  };
  // At 0.25 of the scale the value stands at 1.25 - 0.25 * 1.5 = 0.875. The arc joins it to the
  // scale's beginning, its middle 0.5 or its end -0.25, and From is the larger angle. The endless
  // wheel's value is at 1.5 - 0.25 * 2 = 1, with 0.1 to each side.
  for (const Case& with : {Case{{}, 0.25f, 1.25f, 0.875f},
                           {wwCentered, 0.25f, 0.875f, 0.5f},
                           {wwRight, 0.25f, 0.875f, -0.25f},
                           {wwEndless, 0, 1.1f, 0.9f}}) {
    knob.SetOptions(with.Options);
    Restyle([&](TKnobLook& look) { look.SetAngleGap(with.Gap); });
    const TKnobArc arc = knob.GetArcAngles(0.25f, 0.1f * kPi);
    EXPECT_NEAR(arc.From / kPi, with.From, 1e-5);
    EXPECT_NEAR(arc.To / kPi, with.To, 1e-5);
  }
}

TEST_F(Knob, SetsItsFiveColoursByIndexAndKeepsTheGearOpaque) {
  const TColor outline = knob.GearOutColor();
  for (int index = 0; index < 5; ++index) knob.SetColorByIndex(index, TColor(0x40000001 + index));
  knob.SetColorByIndex(5, clWhite);
  const TKnobLook& look = knob.Look();
  EXPECT_EQ(look.FillColor, TColor{0x40000001});
  EXPECT_EQ(look.FillPressedColor, TColor{0x40000002});
  EXPECT_EQ(look.GearColor, TColor{0xFF000003});
  EXPECT_EQ(look.CapColor, TColor{0x40000004});
  EXPECT_EQ(look.CapPressedColor, TColor{0x40000005});
  EXPECT_EQ(knob.GearOutColor(), outline);
}

TEST_F(Knob, DerivesItsRailAndOutlineColours) {
  knob.SetColor(TColor{0x808080});
  EXPECT_EQ(knob.GearOutColor(), TColor{0xFF585858});
  EXPECT_EQ(knob.GearOutLightColor(), TColor{0xFF7E7E7E});

  // The automatic colours follow the parent's colour, and nothing else.
  knob.SetVectorOptions({vwAutoRailColor, vwAutoGearOutColor});
  EXPECT_EQ(knob.RailColor(), TColor{0x808080});
  stage.SetColor(clWhite);
  EXPECT_EQ(knob.RailColor(), TColor{0xF8F8F8});
  EXPECT_EQ(knob.GearOutColor(), TColor{0xFF626262});  // 60/256 darker than the cap
  Restyle([](TKnobLook& look) { look.GearStyle = VWG_Cog; });
  knob.SetRailColor(TColor{0x808080});
  EXPECT_EQ(knob.GearOutColor(), TColor{0xFF626262});
  // This message works both colours out afresh: it replaces the rail colour set by hand and, with
  // the cog, takes the outline from the gear.
  knob.Perform(CM_PARENTCOLORCHANGED);
  EXPECT_EQ(knob.RailColor(), TColor{0xF8F8F8});
  EXPECT_EQ(knob.GearOutColor(), TColor{0xFF4E4E4E});  // 100/256 darker than the gear
}

TEST_F(Knob, PauseMarksReachOutsideAndAreCleanedUp) {
  Restyle([](TKnobLook& look) { look.CapShadowSize = 0; });
  EXPECT_EQ(knob.GetRect_Outside(), knob.GetSizeRect());
  TRect outside;
  knob.Load([&] {
    knob.SetPauseSteps({0});
    outside = knob.GetRect_Outside();  // also while loading
  });
  EXPECT_EQ(knob.GetRect_Outside(), outside);
  EXPECT_TRUE(RectContainsRect(outside, knob.GetSizeRect().Inflated(3, 3)));

  stage.Update();
  Send(WM_LBUTTONDOWN, {22, 22}, MK_SHIFT);
  EXPECT_EQ(knob.GetPauseStepMode(), PauseStepMode::Inactive);
  Send(WM_LBUTTONUP, {22, 22});
  EXPECT_EQ(knob.GetPauseStepMode(), PauseStepMode::Active);

  stage.Update();
  Restyle([](TKnobLook& look) { look.PauseStepStyle = VWPS_None; });
  EXPECT_EQ(knob.GetRect_Outside(), knob.GetSizeRect());
  // The area to repaint is the old outside rectangle; the new, smaller one would leave the outer
  // parts of the marks on the stage.
  EXPECT_EQ(stage.PendingArea(), outside.Offset(150, 150));

  Restyle([](TKnobLook& look) { look.PauseStepStyle = VWPS_Dot; });
  stage.Update();
  knob.Free();
  EXPECT_EQ(stage.PendingArea(), outside.Offset(150, 150));
}

TEST_F(Knob, KeepsItsParityWhenScaledAndItsCapRisesToTheFullWidth) {
  knob.SetBounds(0, 0, 41, 41);
  knob.SetVectorOptions(vwRaiseCap);
  Restyle([](TKnobLook& look) { look.CapSize = 0.8f; });
  EXPECT_FLOAT_EQ(knob.Look().DentSize, 0.1f);  // a look keeps its own until the next resize
  stage.SetScale(1.5f);
  // 41 * 1.5 = 61.5 becomes 63, odd like 41. The cap takes 0.8 of that, or 50 whole pixels, and
  // the other 13 over 50 make the negative dent.
  EXPECT_EQ(knob.GetSizeRect(), (TRect{0, 0, 63, 63}));
  EXPECT_FLOAT_EQ(knob.Look().DentSize, -13.0f / 50);
}

TEST_F(Knob, RandomLooksAreUsable) {
  std::set<int> caps;
  for (int turn = 0; turn < 1000; ++turn) {
    knob.RandomizeLook();
    const TKnobLook& look = knob.Look();
    caps.insert(look.CapStyle);
    ASSERT_NE(look.RailStyle, VWR_None);
    ASSERT_TRUE(look.RailStyle != VWR_RulerInVesko || look.CapStyle == VWC_BevelledVesko);
    ASSERT_TRUE(RectContainsRect(knob.GetSizeRect().Inflated(45, 45), knob.GetRect_Outside()));
  }
  // The set is sorted, so its ends show that both limits are reached and neither is passed.
  EXPECT_EQ(*caps.begin(), VWC_SoftBump);
  EXPECT_EQ(*caps.rbegin(), VWC_Flat);
}

}  // namespace
}  // namespace tidewell
