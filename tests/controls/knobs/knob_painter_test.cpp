#include <algorithm>
#include <cfenv>
#include <cmath>
#include <functional>
#include <numbers>

#include <gtest/gtest.h>

#include "controls/knobs/vector_wheel.h"
#include "core/base/scope_guard.h"
#include "graphics/dib/renderer_factory.h"
#include "support/specimen.h"

namespace tidewell {
namespace {

constexpr TColor kFill{0x30A8FF};
constexpr TColor kRail{0xA0A0A0};
constexpr TColor kInk{0x6E6E6E};  // the rail, less 80/256 of its luminance

// 100 pixels wide. Its sweep is three quarters of a circle, and its range 270, so that each value
// is a degree: 0 at the lower left, 45 at the left, 135 at the top.
class KnobPainting : public testing::Test {
 protected:
  KnobPainting() {
    look.SetAngleGap(0.25f);
    look.GearSize = 0.6f;
    knob.SetLook(look);
    knob.SetRailColor(kRail);
    knob.SetMax(270);
    knob.SetValue(135);
  }

  Specimen Picture() {
    knob.SetLook(look);
    return Specimen(knob);
  }
  static TColor At(const Specimen& picture, double radius, double value) {
    const double angle = (225 - value) * std::numbers::pi / 180;
    return picture.At(static_cast<int>(std::floor(50 + radius * std::cos(angle))),
                      static_cast<int>(std::floor(50 - radius * std::sin(angle))));
  }
  TColor At(double radius, double value) { return At(Picture(), radius, value); }

  ControlStage stage;
  TVectorWheel& knob = stage.Place<TVectorWheel>(TRect::Sized(10, 10, 100, 100));
  TKnobLook look;
};

struct Family {
  const char* Name;
  int First;
  int Last;
  std::function<void(TKnobLook&, int)> Choose;
};

template <class Style>
Family Styles(const char* name, Style TKnobLook::*property, Style first, Style last) {
  return {name, first, last, [=](TKnobLook& look, int style) { look.*property = Style(style); }};
}

const std::vector<Family>& Families() {
  static const std::vector<Family> families = {
      Styles("marks", &TKnobLook::PauseStepStyle, VWPS_None, VWPS_Ruler),
      Styles("rail", &TKnobLook::RailStyle, VWR_None, VWR_RulerInVesko),
      Styles("gear", &TKnobLook::GearStyle, VWG_None, VWG_Dented),
      Styles("texture", &TKnobLook::GearTexture, VWGT_Glossy, VWGT_BevelledGlossy),
      Styles("cap", &TKnobLook::CapStyle, VWC_None, VWC_Flat),
      Styles("pointer", &TKnobLook::PointerStyle, VWP_None, VWP_LongLineVesko),
  };
  return families;
}

TEST(KnobStyles, EachHasItsOwnPictureInsideTheOutsideRect) {
  for (const float scale : {1, 2}) {
    ControlStage stage;
    auto& knob = stage.Place<TVectorWheel>(TRect::Sized(10, 10, 48, 48));
    knob.SetVectorOptions(vwPointerOnCap);
    knob.SetRailColor(kRail);
    knob.BuildRuler(4, 2);
    knob.SetPauseSteps({10000, 32768});
    knob.SetValue(40000);
    stage.SetScale(scale);
    for (const bool pressed : {false, true}) {
      ShowPressed(knob, pressed);
      for (const Family& family : Families()) {
        std::vector<Specimen> siblings;
        for (int style = family.First; style <= family.Last; ++style) {
          SCOPED_TRACE(testing::Message() << family.Name << ' ' << style << " at " << scale
                                          << (pressed ? ", pressed" : ""));
          TKnobLook look{.PauseStepStyle = VWPS_None,
                         .RailStyle = VWR_None,
                         .GearStyle = VWG_Smooth,
                         .GearSize = 0.8f};
          if (family.Last == VWR_RulerInVesko) look.GearSize = 0.6f;
          family.Choose(look, style);
          knob.SetLook(look);
          const Specimen picture(knob);
          EXPECT_GT(picture.Ink().Width(), knob.Width() / 2);
          EXPECT_TRUE(RectContainsRect(knob.GetRect_Outside(), picture.Ink()));
          EXPECT_EQ(std::ranges::count(siblings, picture), 0);
          siblings.push_back(picture);
        }
      }
    }
  }
}

TEST(KnobStyles, TinyAndEmptyKnobsDrawNothingFarAway) {
  ControlStage stage;
  auto& knob = stage.Place<TVectorWheel>({});
  knob.Paint();  // it has no bitmap
  knob.BuildRuler(8, 4);
  knob.SetMax(0);
  knob.SetPauseSteps({0});
  ShowPressed(knob, true);
  for (const int size : {0, 1, 3, 6}) {
    knob.SetBounds(0, 0, size, size);
    for (const Family& family : Families()) {
      for (int style = family.First; style <= family.Last; ++style) {
        TKnobLook look{.RailStyle = VWR_InterFill, .GearStyle = VWG_Cog};
        family.Choose(look, style);
        knob.SetLook(look);
        const TRect nearby = knob.GetSizeRect().Inflated(8, 8);
        EXPECT_TRUE(RectContainsRect(nearby, Specimen(knob).Ink())) << family.Name << ' ' << style;
        EXPECT_TRUE(RectContainsRect(nearby, knob.GetRect_Outside()))
            << family.Name << ' ' << style;
      }
    }
  }
}

// Without the library the renderer is a stand-in that does no arithmetic of its own, so a division
// by zero or a NaN raised while painting comes from the knob's geometry, on its way to the bitmap.
TEST(KnobStyles, NoSizeOrRangeMakesTheGeometryDivideByZero) {
  UnbindVectorRenderer();
  const ScopeExit rebind(BindVectorRenderer);
  ControlStage stage;
  auto& knob = stage.Place<TVectorWheel>({});
  knob.BuildRuler(8, 4);
  knob.SetPauseSteps({0});
  for (const int max : {0, 100}) {
    knob.SetMax(max);
    for (const int size : {0, 1, 3, 44}) {
      knob.SetBounds(0, 0, size, size);
      for (const bool pressed : {false, true}) {
        ShowPressed(knob, pressed);
        for (const Family& family : Families()) {
          for (int style = family.First; style <= family.Last; ++style) {
            for (const auto gear : {VWG_None, VWG_Smooth, VWG_Cog, VWG_Dented}) {
              TKnobLook look{.RailStyle = VWR_InterFill, .GearStyle = gear};
              family.Choose(look, style);
              knob.SetLook(look);
              std::feclearexcept(FE_ALL_EXCEPT);
              const Specimen picture(knob);
              EXPECT_FALSE(std::fetestexcept(FE_DIVBYZERO | FE_INVALID))
                  << family.Name << ' ' << style << ", gear " << +gear << ", size " << size
                  << ", max " << max << (pressed ? ", pressed" : "");
            }
          }
        }
      }
    }
  }
}

// A solid ruler with seven big ticks, a chrome cap and a long pointer, as the editor's knobs have.
TEST(KnobStyles, ARulerKnobWithoutMarksPaintsInsideItsBounds) {
  for (const float scale : {1, 2}) {
    ControlStage stage;
    auto& knob = stage.Place<TVectorWheel>(TRect::Sized(10, 10, 44, 44));
    knob.SetLook({.PauseStepStyle = VWPS_None,
                  .RailStyle = VWR_SolidRulerOut,
                  .CapStyle = VWC_Chrome6,
                  .PointerStyle = VWP_LongLine});
    knob.BuildRuler(6, 0);
    stage.SetScale(scale);
    EXPECT_EQ(knob.GetRect_Outside(), knob.GetSizeRect());
    for (const bool pressed : {false, true}) {
      ShowPressed(knob, pressed);
      for (const int value : {0, 20000, 65536}) {
        knob.SetValue(value);
        EXPECT_TRUE(RectContainsRect(knob.GetSizeRect(), Specimen(knob).Ink()))
            << scale << ' ' << pressed << ' ' << value;
      }
    }
  }
}

TEST_F(KnobPainting, GaugeFillsFromItsAnchorToTheValue) {
  look.RailStyle = VWR_FlatGauge;
  knob.SetValue(180);
  const struct {
    TWheelOptions Options;
    TColor Low, Middle, High;
  } cases[] = {
      {{}, kFill, kFill, kRail}, {wwCentered, kRail, kFill, kRail}, {wwRight, kRail, kRail, kFill}};
  for (const auto& [options, low, middle, high] : cases) {
    knob.SetOptions(options);
    EXPECT_EQ(At(42, 130), low);
    EXPECT_EQ(At(42, 175), middle);
    EXPECT_EQ(At(42, 185), high);
    EXPECT_EQ(At(42, 315), ControlStage::kBackColor);
  }

  knob.SetOptions(wwShowDisabled);
  EXPECT_NEAR(At(42, 90).Red(), 160 + (255 - 160) * 96 / 255, 1);

  look.StartAngle = look.EndAngle = 1.25f * TKnobLook::kPi;
  knob.SetOptions(wwEndless);
  knob.SetValue(0);
  EXPECT_EQ(At(42, -11), kFill);  // 13.5 degrees on each side
  EXPECT_EQ(At(42, 11), kFill);
  EXPECT_EQ(At(42, 16), kRail);
}

TEST_F(KnobPainting, RulersLightUpAsFarAsTheValueOrOnItsPauseStep) {
  knob.SetOptions(wwRulerPauses);
  knob.BuildRuler(6, 0);
  knob.SetValue(45);
  look.PauseStepStyle = VWPS_InRuler;
  look.RailStyle = VWR_SolidRulerOut;
  EXPECT_EQ(At(42, 20), kInk);
  knob.SetVectorOptions(vwFillRuler);
  EXPECT_EQ(At(42, 20), kFill);
  EXPECT_EQ(At(42, 70), kInk);

  look.RailStyle = VWR_RulerOut;
  const auto tickIsLit = [&](int value) { return At(42, value).Red() > 160; };
  EXPECT_TRUE(tickIsLit(0) && tickIsLit(45) && !tickIsLit(135));
  knob.SetVectorOptions({});
  EXPECT_TRUE(!tickIsLit(0) && tickIsLit(45) && !tickIsLit(135));
  knob.SetOptions(wwShowDisabled);
  EXPECT_FALSE(tickIsLit(45));
}

TEST_F(KnobPainting, PointerFollowsTheValueAndPauseMarksShowWhereItRests) {
  look.PointerStyle = VWP_LongLine;
  knob.SetPauseSteps({45, 225});
  for (const int value : {45, 225}) {
    knob.SetValue(value);
    const int opposite = 270 - value;
    EXPECT_EQ(At(20, value), kFill);
    EXPECT_NE(At(20, opposite), kFill);
    EXPECT_EQ(At(54.5, value), kFill);
    EXPECT_EQ(At(54.5, opposite), kInk);
  }
  EXPECT_EQ(knob.GetRect_Outside(),
            knob.GetSizeRect().Inflated(7, 7));  // a gap of 2 and a dot of 5
  look.PauseStepStyle = VWPS_None;
  knob.SetLook(look);
  EXPECT_EQ(knob.GetRect_Outside(), knob.GetSizeRect());
}

// The stripe keeps the knob's fill colour, where the other pointers take on the pressed one.
TEST_F(KnobPainting, StripeOnTheGearKeepsTheFillColourWhilePressed) {
  constexpr TColor kGreen{0x00FF00};
  look = {.RailStyle = VWR_None,
          .GearStyle = VWG_Dented,
          .GearTexture = VWGT_Plain,
          .FillColor = kFill,
          .FillPressedColor = kGreen,
          .GearSize = 0.6f};
  look.SetAngleGap(0.25f);
  ShowPressed(knob, true);
  for (const auto& [pointer, color] :
       {std::pair{VWP_LongLine, kGreen}, {VWP_LongLineVesko, kFill}}) {
    look.PointerStyle = pointer;
    EXPECT_EQ(At(28, 135), color) << pointer;
  }
}

TEST_F(KnobPainting, TeethAndNotchesShowOnlyWhilePressed) {
  look = {.RailStyle = VWR_None, .GearTexture = VWGT_Plain, .DentSize = 0.3f, .GearShadowSize = 0};
  const auto isRound = [&] {
    const Specimen picture = Picture();
    for (int degrees = 0; degrees < 360; degrees += 3) {
      if (At(picture, 36, degrees) != TKnobLook::kSlate) return false;
    }
    return true;
  };
  look.CapSize = 0.5f;
  look.PointerStyle = VWP_None;
  for (const auto style : {VWG_Cog, VWG_Dented}) {
    look.GearStyle = style;
    ShowPressed(knob, false);
    EXPECT_TRUE(isRound());
    ShowPressed(knob, true);
    EXPECT_FALSE(isRound());
  }
}

// A facet and a glow take their light from the value's angle as it is, not wrapped to one turn: a
// sweep that starts a full turn further round points the same way, in another light.
TEST_F(KnobPainting, FacetsAndGlowsGoByTheAngleAsItIs) {
  look.RailStyle = VWR_None;
  look.PointerStyle = VWP_None;
  look.GearTexture = VWGT_Glow;
  for (const auto& [gear, cap] :
       {std::pair{VWG_None, VWC_Bevelled}, {VWG_Smooth, VWC_GearOutline}}) {
    look.GearStyle = gear;
    look.CapStyle = cap;
    look.SetAngleGap(0.25f);
    const int once = At(25, 135).Red();
    look.StartAngle += 2 * TKnobLook::kPi;
    look.EndAngle += 2 * TKnobLook::kPi;
    EXPECT_GT(std::abs(At(25, 135).Red() - once), 8) << cap;
  }
}

TEST_F(KnobPainting, RaisedCapKeepsItsShadowInsideTheOutsideRect) {
  look = {.RailStyle = VWR_None, .GearSize = 1, .CapSize = 0.7f};
  knob.SetVectorOptions(vwRaiseCap);
  knob.SetBounds(10, 10, 0, 0);
  knob.SetLook(look);
  knob.SetBounds(10, 10, 100, 100);  // the resize fits the dent to the cap
  EXPECT_EQ(Specimen(knob).Ink().Width(), 70);
  ShowPressed(knob, true);
  const TRect ink = Specimen(knob).Ink();
  EXPECT_EQ(ink.Width(), 100);
  EXPECT_TRUE(RectContainsRect(knob.GetRect_Outside(), ink));
}

// A cap's shadow is the lower half of an ellipse, black at alpha 72; a hollow cap hides nothing of
// it, and above the centre there is none.
TEST_F(KnobPainting, HollowCapsShowTheirShadowBelowTheCentre) {
  constexpr TColor kBack = ControlStage::kBackColor;
  look.RailStyle = VWR_None;
  for (const auto cap : {VWC_None, VWC_Nothing, VWC_GearOutline}) {
    look.CapStyle = cap;
    const Specimen picture = Picture();
    const TColor below = At(picture, 15, 315);
    EXPECT_NEAR(below.Red(), kBack.Red() * (255 - 72) / 255.0, 1) << cap;
    EXPECT_NEAR(below.Green(), kBack.Green() * (255 - 72) / 255.0, 1) << cap;
    EXPECT_NEAR(below.Blue(), kBack.Blue() * (255 - 72) / 255.0, 1) << cap;
    EXPECT_EQ(At(picture, 15, 135), kBack) << cap;
  }
}

// A dot is centred 0.975 of its track's length from the centre, less 1.5 line widths and its own
// radius, wherever the track starts. A bevelled cap of radius 30 starts it at 0.71 x 29 = 20.59 and
// ends it at the face's edge, 28.26, so its dot, of radius 1 (drawn 1.5), lies at 4.98.
TEST_F(KnobPainting, ADotLiesByItsTracksLengthFromTheCentre) {
  look.RailStyle = VWR_None;
  look.CapStyle = VWC_BevelledVesko;
  const Specimen picture = Picture();
  EXPECT_GT(picture.At(49, 44).Red(), 160);
  EXPECT_GT(picture.At(50, 45).Red(), 160);
  EXPECT_LT(picture.At(50, 24).Red(), 160);  // 20.59 further out, where the track starts
}

TEST_F(KnobPainting, OwnerRecoloursTheFillAndAddsAGhost) {
  constexpr TColor kGreen{0x00FF00};
  look.RailStyle = VWR_FlatGauge;
  knob.OnAdjustParams = [&](TComponent&, TParams_VectorWheel& params) {
    params.FillColor = kGreen;
  };
  knob.OnGhostVectorCircle = [](TComponent&, TGhostVectorCircle& ghost) {
    ghost.Color = clBlack;
    ghost.Arc = {ghost.ValueAngle, ghost.ValueAngle - 1};
  };
  EXPECT_EQ(At(42, 100), kGreen);
  EXPECT_NEAR(At(42, 160).Red(), 160 * (255 - 32) / 255, 1);
  EXPECT_EQ(At(42, 200), kRail);
}

}  // namespace
}  // namespace tidewell
