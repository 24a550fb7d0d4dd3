#include <array>

#include "controls/base/quick_canvas.h"
#include "controls/base/relative_drag.h"
#include "controls/sliders/slider_fixture.h"
#include "platform/gui/pointer.h"
#include "support/real_input.h"

namespace tidewell {
namespace {

TEST(SliderDefaults, AreThoseOfAFader) {
  const TVectorSlider slider;
  EXPECT_EQ(slider.Orientation, trVertical);
  EXPECT_EQ(slider.FXWhen, FX_OnDemand);
  EXPECT_EQ(slider.FXBlink, FX_NoBlink);
  EXPECT_EQ(slider.RailRingColor(), clNone);
  EXPECT_EQ(slider.VectorOptions(), (TVectorWheelOptions{vwSnapRuler, vwSnapHandle, vwFillRail}));
  for (const TQuickFlag flag : {qfNoFlicker, qfNoCanvasDC, qfTransparent}) {
    EXPECT_TRUE(GetQuickFlags(slider).Has(flag)) << flag;
  }

  const TSliderLook& look = slider.Look();
  EXPECT_EQ(look.HandleColor, TColor{0x978E8B});
  EXPECT_EQ(look.HandlePressedColor, clNone);
  EXPECT_EQ((std::array{look.RailSize, look.RailPressedSize, look.HandleSize}),
            (std::array{2, 2, 30}));
  EXPECT_EQ((std::array{look.RailOutline, look.HandleSizeAspect, look.HandleMiddle,
                        look.HandleCornerAspect, look.ShadowSize, look.RulerPan}),
            (std::array{1.0f, 0.6f, 0.7f, 1.0f, 0.2f, 0.0f}));
  EXPECT_EQ((std::array{look.HandlePinch, look.HandleBorder, look.HandleCornerSize}),
            (std::array{0.0f, 0.0f, 0.0f}));
  EXPECT_EQ(look.PauseStepStyle, VSPS_Dot);
  EXPECT_EQ(look.RulerStyle, VSRU_RulerOut);
  EXPECT_EQ(look.RailStyle, VSR_Line);
  EXPECT_EQ(look.HandleStyle, VSH_Classic);
  EXPECT_EQ(look.PointerStyle, VSP_CarvedLine);
}

TEST_F(Slider, HandleTravelsUpwardOrToTheRight) {
  EXPECT_EQ(slider.HandleRect(0), (TRectF{16, 100, 24, 115}));
  EXPECT_EQ(slider.HandleRect(1), (TRectF{16, 0, 24, 15}));
  EXPECT_EQ(slider.GetRect_Outside(), (TRect{0, 0, 40, 118}));

  slider.Orientation = trHorizontal;
  EXPECT_EQ(slider.HandleRect(1), (TRectF{16, 0, 24, 15})) << "until the next layout";
  LayFlat();
  EXPECT_EQ(slider.HandleRect(0), (TRectF{0, 16, 15, 24}));
  EXPECT_EQ(slider.HandleRect(1), (TRectF{100, 16, 115, 24}));
  EXPECT_EQ(slider.GetRect_Outside(), slider.GetSizeRect());
}

TEST_F(Slider, PanMovesTheRailAsFarAsTheHandleAllows) {
  look.HandleSizeAspect = 1.2f;  // 18 wide, which leaves 11 on each side
  const struct {
    float Pan;
    bool Alt;
    float RailCenter, RulerLeft, RulerRight;
  } cases[] = {{0, false, 20, 0, 40},     {-1, false, 9, 40, 40},   {1, false, 31, 0, 0},
               {-0.4f, false, 14, 6, 40}, {0.4f, false, 26, 0, 34}, {0.4f, true, 20, 0, 34}};
  for (const auto& [pan, alt, center, left, right] : cases) {
    look.RulerPan = pan;
    slider.SetLook(look);
    slider.SetVectorOptions(TVectorWheelOptions{}.With(vwAltRulerPan, alt));
    EXPECT_EQ(slider.Layout().RailCenter(), center) << pan;
    EXPECT_EQ(slider.Layout().RulerLeft, left) << pan;
    EXPECT_EQ(slider.Layout().RulerRight, right) << pan;
  }
}

// The marks stand one pixel off the ruler and reach as far as their style's size beyond it.
TEST_F(Slider, PauseMarksTakeRoomOnTheRulerSidesOnlyWhenShown) {
  const struct {
    bool Steps;
    TVectorSliderPauseStepStyle Style;
    float Pan;
    PauseStepMode Mode;
    int Left, Right;
  } cases[] = {
      {false, VSPS_Dot, 0, PauseStepMode::None, 0, 40},
      {true, VSPS_InRuler, 0, PauseStepMode::None, 0, 40},
      {true, VSPS_None, 0, PauseStepMode::None, 0, 40},
      {true, VSPS_Dot, 0, PauseStepMode::Active, -4, 44},
      {true, VSPS_HorseShoe, 0.5f, PauseStepMode::Active, -4, 40},
      {true, VSPS_Bar, -0.5f, PauseStepMode::Active, 0, 42},
      {true, VSPS_Ruler, 1, PauseStepMode::Active, -3, 40},
  };
  for (const auto& [steps, style, pan, mode, left, right] : cases) {
    look.PauseStepStyle = style;
    look.RulerPan = pan;
    slider.SetLook(look);
    slider.SetPauseSteps(steps ? std::vector{30, 70} : std::vector<int>{});
    EXPECT_EQ(slider.GetPauseStepMode(), mode) << style;
    EXPECT_EQ(slider.GetRect_Outside(), (TRect{left, 0, right, 118})) << style << " " << pan;
  }
}

// The handle's size and style lay it out; its colours and pointer repaint it; the rest of its look
// waits for the next layout or paint.
TEST_F(Slider, OnlyItsHandleLaysItOutAndOnlyColoursAndThePointerRepaintIt) {
  stage.ShowOnScreen();
  const auto pendingAfter = [&](auto change) {
    stage.Update();
    change(look);
    slider.SetLook(look);
    return !RectIsEmpty(stage.PendingArea());
  };
  EXPECT_FALSE(pendingAfter([](TSliderLook& changed) {
    changed.RailSize = 6;
    changed.RulerStyle = VSRU_InterFill;
    changed.HandleSizeAspect = 1;
  }));
  EXPECT_EQ(slider.Layout().RailLeft, 19);  // (40 - 2) / 2, as before
  for (const auto change :
       {+[](TSliderLook& changed) { changed.FillColor = TColor{0x0000FF}; },
        +[](TSliderLook& changed) { changed.HandlePressedColor = TColor{0x0000FF}; },
        +[](TSliderLook& changed) { changed.PointerStyle = VSP_Grid; }}) {
    EXPECT_TRUE(pendingAfter(change));
  }
  EXPECT_EQ(slider.Layout().RailLeft, 19);

  // 21 long and, with the new aspect, 21 across but even like the breadth: 20.
  EXPECT_TRUE(pendingAfter([](TSliderLook& changed) { changed.HandleSize = 21; }));
  EXPECT_EQ(slider.HandleRect(0), (TRectF{10, 94, 30, 115}));
  EXPECT_EQ(slider.Layout().RailLeft, 17);  // (40 - 6) / 2
}

TEST_F(Slider, SizesKeepTheirParity) {
  look.HandleSize = 14;
  slider.SetLook(look);
  EXPECT_EQ(slider.Look().HandleSize, 15);

  slider.SetWidth(27);
  stage.SetScale(2);
  EXPECT_EQ(slider.Width(), 55);
  EXPECT_EQ(slider.Look().HandleSize, 28 + slider.Metrics().ThinLineWidth % 2);
  EXPECT_EQ(slider.Look().RailSize, 4);
  EXPECT_EQ(slider.HandleRect(0).Width(), 17);
}

TEST_F(Slider, AutoSizeFitsTheTravelToTheRuler) {
  slider.SetOptions(wwAutoSize);
  slider.BuildRuler(4, 4);  // 6.25 pixels apart, which becomes 6
  EXPECT_EQ(slider.BoundsRect(), TRect::Sized(30, 32, 40, 111));
  slider.BuildRuler(100, 4);  // too dense for any pitch
  EXPECT_EQ(slider.Height(), 111);
}

TEST_F(Slider, RightClickJumpsToThePointerAndClampsBeyondTheTravel) {
  stage.ShowOnScreen();
  const auto click = [&](int x, int y) {
    ClickMouse(slider.ClientToScreen({x, y}), mbRight);
    return slider.Value();
  };
  EXPECT_EQ(click(20, 37), 70);
  EXPECT_EQ(click(20, 2), 100);
  EXPECT_EQ(click(20, 113), 0);
  LayFlat();
  EXPECT_EQ(click(37, 20), 30);
  EXPECT_EQ(click(107, 20), 100);
  slider.SetWidth(10);  // shorter than its handle
  EXPECT_EQ(click(3, 20), 0);
}

TEST_F(Slider, PointerReappearsOnTheHandleAfterADrag) {
  stage.ShowOnScreen();
  const auto drag = [&](TPoint from, TPoint by) {
    slider.SetValue(50);
    MoveMouse(slider.ClientToScreen(from));
    PressMouse();
    MoveMouse(slider.ClientToScreen(from + by));
    ReleaseMouse();
    EXPECT_EQ(slider.Value(), 70);
    return slider.ScreenToClient(CursorPos());
  };
  EXPECT_EQ(drag({10, 90}, {3, -10}), (TPoint{10, 37}));
  LayFlat();
  EXPECT_EQ(drag({20, 30}, {10, 3}), (TPoint{77, 30}));
  slider.SetOptions(wwNoMouseRelocation);
  EXPECT_EQ(drag({40, 10}, {10, 0}), (TPoint{40, 10}));
}

TEST_F(Slider, PressBesideTheHandleStepsUntilItReachesThePointer) {
  stage.ShowOnScreen();
  slider.SetOptions(wwSliderIncMode);
  for (const int value : {71, 48}) {  // an odd number away, in steps of 2
    MoveMouse(slider.ClientToScreen({20, 107 - value}));
    PressMouse();
    EXPECT_TRUE(PumpUntil([&] { return slider.Value() == value; }, 5000));
    PumpFor(100);
    ReleaseMouse();
    EXPECT_EQ(slider.Value(), value);
  }
  ClickMouse(slider.ClientToScreen({20, 107 - 48 + 9}));
  EXPECT_EQ(slider.Value(), 48) << "just beside the handle still counts as on it";
}

TEST_F(Slider, InvalidateHandleRepaintsOnlyTheStretchThatTheHandleCrosses) {
  stage.ShowOnScreen();
  slider.SetOptions(wwInvalidateHandle);
  stage.Update();
  slider.SetValue(60);
  EXPECT_EQ(stage.PendingArea(), (TRect{0, 40, 40, 68}.Offset(30, 30)));
  LayFlat();
  stage.Update();
  slider.SetValue(50);
  EXPECT_EQ(stage.PendingArea(), (TRect{50, 0, 75, 40}.Offset(30, 30)));
}

TEST_F(Slider, HandlersMayDestroyIt) {
  stage.ShowOnScreen();
  slider.SetOptions(wwSliderIncMode);
  const Weak stepping(&slider);
  slider.OnChange = [](TComponent& sender) { sender.Free(); };
  ClickMouse(slider.ClientToScreen({20, 10}));
  EXPECT_FALSE(stepping);

  auto& other = stage.Place<TVectorSlider>(TRect::Sized(30, 30, 40, 115));
  other.OnAdjustFilling = [](TComponent& sender, TSliderFilling&) { sender.Free(); };
  EXPECT_EQ(stage.RenderedAt(50, 80), ControlStage::kBackColor);

  auto& dragged = stage.Place<TVectorSlider>(TRect::Sized(30, 30, 40, 115));
  const Weak dragging(&dragged);
  dragged.SetMax(100);
  dragged.OnChange = [](TComponent& sender) { sender.Free(); };
  MoveMouse(dragged.ClientToScreen({20, 60}));
  PressMouse();
  MoveMouse(dragged.ClientToScreen({20, 40}));
  EXPECT_FALSE(dragging);
  EXPECT_FALSE(IsRelativeDragActive()) << "the pointer is let go with the slider";
  ReleaseMouse();
  PumpFor(50);
}

}  // namespace
}  // namespace tidewell
