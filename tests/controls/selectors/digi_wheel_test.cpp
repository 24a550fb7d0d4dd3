/*
 * Drives a digit wheel on a test stage with simulated mouse, keys and clock, and checks the
 * values, captions and pixels that come out. The fixture loads one wheel with the range -1 to 200,
 * while tests of fresh wheels or of many looks make their own. Events returns a log and empties
 * it: a change adds the value and a space, a release a full stop.
 */
#include "controls/selectors/digi_wheel.h"

#include <set>
#include <vector>

#include "core/base/rect.h"
#include "graphics/env/windows_helpers.h"
#include "support/pictures.h"
#include "support/repeat_steps.h"
#include "support/selector_stage.h"
#include "support/specimen.h"

namespace tidewell {
namespace {

void Dress(TVectorDigiWheel& wheel) {
  wheel.SetColor(TColor{0x908880});
  wheel.QuickFont().SetName(L"P_DigitWheel");
  wheel.QuickFont().SetColor(clWhite);
}

class DigiWheel : public SelectorStage<TVectorDigiWheel> {
 protected:
  DigiWheel() : SelectorStage(60, 20) {
    wheel.Load([&] {
      wheel.SetMinMax(-1, 200);
      wheel.MoveSpeed = 2;
      Dress(wheel);
    });
  }

  TVectorDigiWheel& wheel = control;
};

TEST_F(DigiWheel, DragsWheelsAndStepsByOnes) {
  PressMouse();
  // At speed 2 it takes 8 pixels to move by one, so 24 pixels lead from 0 to 3.
  EXPECT_EQ(ValueAfter(0, 24), 3);
  ReleaseMouse();
  Events();

  wheel.MoveSpeed = 64;
  wheel.SetPauseSteps({6});
  // From 3, a plain notch and one with Ctrl add 1 each, whatever the raised speed. Shift adds 2
  // and goes from 5 to 7 past the pause step 6, where the turn back then lands.
  for (const int key : {0, VK_CONTROL, VK_SHIFT}) TurnWheelWith(key, 1);
  TurnWheel(-1);
  EXPECT_EQ(Events(), "4 .5 .7 .6 .");

  wheel.MoveSpeed = 2;
  PointAt({30, 3});
  Send(WM_LBUTTONDOWN, {30, 3});
  EXPECT_EQ(RepeatInterval(), 240);  // as slow as a small range's, though this one is large
  StepRepeat();
  EXPECT_EQ(RepeatInterval(), 60);
  Send(WM_LBUTTONUP, {30, 3});
  EXPECT_EQ(Events(), "7 8 .");
}

TEST_F(DigiWheel, TakesDigitsOnlyWhileHeld) {
  const auto typeWhileHeld = [&](std::string_view keys) {
    PressMouse();
    for (const char key : keys) TypeKey(key);
    ReleaseMouse();
    return Events();
  };
  stage.SetFocus();
  TypeKey('5');
  EXPECT_EQ(typeWhileHeld("1A2"), "1 12 .");
  EXPECT_EQ(wheel.Caption(), L"12");
  wheel.SetDefaultValue(40);
  // A new hold starts a new number, so the first 9 replaces 12. 999 is held to the maximum 200,
  // and more nines log nothing until, at the end, the number is too long for an int and the wheel
  // takes its default 40.
  EXPECT_EQ(typeWhileHeld("99999999999"), "9 99 200 40 .");
  wheel.SetOptions(wwNoPress);
  EXPECT_EQ(typeWhileHeld("3"), "");
}

TEST_F(DigiWheel, TheOwnerMayReplaceTheText) {
  wheel.SetValue(-1);
  EXPECT_EQ(wheel.Caption(), std::wstring{NullValueChar});
  wheel.SetNullValue(9);
  EXPECT_EQ(wheel.Caption(), L"-1");
  wheel.OnGetText = [](TComponent&, int value, std::wstring& text) {
    text += value < 0 ? L"!" : L"?";
  };
  // The value is -1 already, yet setting it again builds the text anew. The handler gets the
  // finished text and adds to it.
  wheel.SetValue(-1);
  EXPECT_EQ(wheel.Caption(), L"-1!");
}

TEST(DigiWheelText, ComesWithLoadingOrAValueAndNotBefore) {
  TVectorDigiWheel loaded;
  TVectorDigiWheel set;
  EXPECT_EQ(loaded.Caption(), L"");
  loaded.Load([] {});
  set.SetValue(0);
  EXPECT_EQ(loaded.Caption(), L"0");
  EXPECT_EQ(set.Caption(), L"0");
}

TEST_F(DigiWheel, TheOwnerMayPaintBesideTheArrows) {
  TRectD room;
  wheel.OnPaint = [&](TComponent&, const TRectD& rect) { room = rect; };
  wheel.QuickFont().SetItalic(0);
  struct Case {
    TVectorDigiWheelArrowStyle Arrows;
    TTextAlign Align;
    TRectD Room;
  };
  // Default arrows take 9 pixels from the side the text is aligned to: 1 to 59 becomes 10 to 59 or
  // 1 to 50. With centred text the hollow ones take 6 on the right.
  for (const Case& with : {Case{VDWA_None, ttaLeft, {3, 0, 57, 20}},
                           {VDWA_Default, ttaLeft, {10, 1, 59, 19}},
                           {VDWA_Default, ttaRight, {1, 1, 50, 19}},
                           {VDWA_Hollow, ttaCenter, {1, 1, 53, 19}}}) {
    wheel.SetLook({.Style = VDWS_Transparent, .ArrowStyle = with.Arrows, .TextAlign = with.Align});
    stage.Render();
    EXPECT_EQ(room, with.Room);
  }
}

TEST(DigiWheelLook, EveryLookDiffersAndStaysInside) {
  struct Case {
    TDigiWheelLook Look;
    int Value = 42;
    bool Lit = false;
  };
  const Case cases[] = {{},
                        {.Value = -1},
                        {.Lit = true},
                        {.Look{.Style = VDWS_Simple}, .Lit = true},
                        {{.Style = VDWS_Transparent}},
                        {{.ArrowStyle = VDWA_None}},
                        {{.ArrowStyle = VDWA_Hollow}},
                        {.Look{.ArrowStyle = VDWA_Hollow}, .Lit = true},
                        {{.BorderStyleEx = bsxDouble}},
                        {{.Corners = AllCorners(BC_Rounded_Medium)}},
                        {{.TextAlign = ttaLeft}},
                        {{.TextAlign = ttaCenter}}};
  // Kept across both scales, so a picture must also differ from those at the other scale.
  std::set<std::vector<std::uint32_t>> seen;
  for (const float scale : {1.0f, 2.0f}) {
    for (const Case& with : cases) {
      SCOPED_TRACE(testing::Message() << "case " << &with - cases << " at " << scale);
      ControlStage stage(70, 30);
      auto& wheel = stage.Place<TVectorDigiWheel>(TRect::Sized(5, 5, 60, 20));
      Dress(wheel);
      wheel.SetMin(-1);
      wheel.SetValue(with.Value);
      wheel.SetLook(with.Look);
      wheel.SetFX(with.Lit);
      stage.SetScale(scale);

      const Specimen picture(wheel);
      EXPECT_TRUE(RectContainsRect(wheel.GetSizeRect(), picture.Ink()));
      const auto colors = ColorsOf(*stage.Render());
      EXPECT_GT(std::set(colors.begin(), colors.end()).size(), 6u);
      EXPECT_TRUE(seen.insert(colors).second);

      // A width of 0 need only render without failing. It comes last, as the checks above need the
      // full bounds.
      wheel.SetBounds(5, 5, 0, 1);
      stage.Render();
    }
  }
}

}  // namespace
}  // namespace tidewell
