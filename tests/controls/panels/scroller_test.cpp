#include <cmath>
#include <numbers>

#include "controls/panels/num_bar.h"
#include "core/base/scope_guard.h"
#include "graphics/env/gui_settings.h"
#include "platform/gui/system_colors.h"
#include "scroller_stage.h"

namespace tidewell {
namespace {

class Scroller : public ScrollerStage {
 protected:
  // Lets go of a drag that took 40 ms.
  void Flick(double from, double to) {
    bar.ChangePosition(from, true, kDragMove);
    bar.Time += 40;
    bar.ChangePosition(to, true, kDragMove);
    bar.Release();
  }
};

TEST_F(Scroller, KeepsThePositionInItsRange) {
  const struct {
    TNumBarOptions Options;
    double Given, Stored;
  } cases[] = {
      {{}, -1, 0},          {{}, 100.5, 100},      {{}, 12.25, 12.25},    {nbInteger, 12.6, 13},
      {nbEndless, -1, 100}, {nbEndless, 100.5, 0}, {nbEndless, 100, 100},
  };
  for (const auto& [options, given, stored] : cases) {
    bar.SetPosition(0);
    bar.SetOptions(options | nbHideArrows);
    bar.SetPosition(given);
    EXPECT_EQ(bar.Position(), stored) << given;
  }
  EXPECT_EQ(changes, 0);

  bar.SetMoveMin(20);
  bar.SetMoveMax(70);
  bar.ChangePosition(90, true, ScrollMove::WithinReach);
  EXPECT_EQ(bar.MoveMin(), 20);
  EXPECT_EQ(bar.Position(), 70);
  EXPECT_EQ(bar.Knob().BoundsRect().Right, 222);
  EXPECT_EQ(changes, 1);

  bar.SetMax(-5);
  EXPECT_FALSE(bar.Enabled());
  EXPECT_FALSE(bar.Knob().Visible());
  bar.SetMax(5);
  EXPECT_TRUE(bar.Enabled());
  EXPECT_TRUE(bar.Knob().Visible());
}

TEST_F(Scroller, ASelectionIsOrderedAndNeverTooShort) {
  bar.SetSelection(30, 50);
  EXPECT_EQ(bar.SelLength(), 0);

  AddOptions(nbCanSelect);
  bar.SetSelMin(10);
  const struct {
    double From, To, Position, Length;
  } cases[] = {{70, 30, 30, 40}, {49, 51, 45, 10}, {0, 2, 0, 10}, {99, 300, 90, 10}};
  for (const auto& [from, to, position, length] : cases) {
    bar.SetSelection(from, to);
    EXPECT_EQ(bar.Position(), position) << from;
    EXPECT_EQ(bar.SelLength(), length) << from;
  }
}

TEST_F(Scroller, SizesItsKnob) {
  const struct {
    TNumBarOptions Options;
    double Max;
    int Left, Width;
  } cases[] = {
      {nbHideArrows, 100, 0, 22},
      {nbHideArrows, 2, 0, 74},
      {{nbHideArrows, nb1To1KnobWidth}, 100, 0, 122},
      {{nbHideArrows, nbSnapKnobWidth}, 2, 0, 73},
      {{nbHideArrows, nbReversed}, 100, 0, 2},
      {{}, 1, 22, 89},
      // Four pages of 17 pixels; the knob is a page, but no less than the least size: 22, since
      // 2 / 3 of the 68 pixels of travel is more.
      {nbPages, 30, (222 - 4 * 17) / 2 - 1, 22},
      // Thirteen pages fill all but a pixel, which leaves the arrows no width: the bordered knob
      // starts its track at 0 and stands a line before it.
      {nbPages, 120, -1, 22},
  };
  for (const auto& [options, max, left, width] : cases) {
    bar.SetMax(max);
    bar.SetOptions(options);
    EXPECT_EQ(bar.Knob().BoundsRect(), TRect::Sized(left, 0, width, 17)) << options.Bits();
  }

  bar.OnSetKnobWidth = [](TComponent&, int& width) { width = 1000; };
  bar.SetOptions({nbHideArrows, nbShowNumber});
  bar.SetPosition(12.4);
  EXPECT_EQ(bar.Knob().Width(), 222);
  EXPECT_EQ(bar.Text(), L"12");

  // With no room to travel, a drag goes nowhere.
  DragMouse(At(20), At(90));
  EXPECT_EQ(bar.Position(), 12.4);
}

// A number bar is whole from the start, and every setting of Options keeps it so.
TEST_F(Scroller, ANumberBarIsWhole) {
  auto& numbers = stage.Place<TNumBar>({0, 0, 100, 17});
  EXPECT_EQ(numbers.Options(), (TNumBarOptions{nbInteger, nbHideArrows, nbSlideKnob}));
  numbers.ChangePosition(7.7);
  EXPECT_EQ(numbers.TQuickScroller::Position(), 8);

  numbers.SetOptions(nbCanSelect);
  EXPECT_EQ(numbers.Options(), TNumBarOptions{nbInteger});
  numbers.ChangePosition(7.7);
  EXPECT_EQ(numbers.GetShownPosition(), 8);

  // The link is one field under two names, whatever kind of bar it holds.
  numbers.LinkedScroller = &bar;
  EXPECT_EQ(numbers.LinkedNumBar(), &bar);
  numbers.SetLinkedNumBar(nullptr);
  EXPECT_EQ(numbers.LinkedScroller.get(), nullptr);
}

// A bar is laid out once it has a window, and not before.
TEST(ScrollerLayout, WaitsForAWindow) {
  ControlStage stage;
  auto& bar = stage.Place<TQuickScroller>(TRect::Sized(10, 10, 222, 17));
  bar.SetOptions({});
  const TRect arrow = TRect::Sized(199, 0, 23, 17);
  EXPECT_NE(bar.EndArrow().BoundsRect(), arrow);
  stage.ShowOnScreen();
  EXPECT_EQ(bar.EndArrow().BoundsRect(), arrow);
}

// Pages are counted up to Max as it reads, the rubber band's room included.
TEST_F(Scroller, CountsItsPagesUpToMax) {
  bar.SetPageSize(100);
  bar.SetOptions({nbPages, nbAutoElastic});
  bar.SetRange(0, 100);
  ASSERT_EQ(bar.Max(), 400);      // 300 pixels of room beyond each end
  bar.SetOptions(bar.Options());  // a new range is laid out at the next layout
  EXPECT_EQ(bar.ArrowsWidth(), (222 - 5 * 17) / 2);
}

TEST_F(Scroller, ScalesItsArrowsAndTheRoomForNumbersWithTheDisplay) {
  bar.SetOptions({nbHideArrows, nbShowNumber});
  bar.SetRange(-250, 100);
  const int digits = bar.QuickFont().MeasureText(L"250").Width;
  EXPECT_EQ(bar.Knob().Width(), digits + 16);

  bar.SetOptions(nbArrowsOnly);
  stage.SetScale(2);
  ASSERT_EQ(bar.Metrics().LineWidth, 2);
  // The arrows less a line are scaled, and the new line is added back.
  EXPECT_EQ(bar.ArrowsWidth(), 2 * (111 - 2) + 2);
  EXPECT_EQ(bar.Width(), 2 * bar.ArrowsWidth() - 2);

  bar.SetOptions({nbHideArrows, nbShowNumber});
  const int scaledDigits = bar.QuickFont().MeasureText(L"250").Width;
  EXPECT_EQ(bar.Knob().Width(), 2 * (scaledDigits + 16));
}

// A system colour is kept as the colour that it stands for, also while the bar follows its parent.
TEST_F(Scroller, KeepsItsColourAsRGB) {
  bar.SetColor(clBtnFace);
  EXPECT_EQ(bar.Color(), ColorToRGB(clBtnFace));
  EXPECT_FALSE(bar.ParentColor());
  stage.SetColor(clWindow);
  bar.SetParentColor(true);
  EXPECT_EQ(bar.Color(), ColorToRGB(clWindow));
  EXPECT_TRUE(bar.ParentColor());
  stage.SetColor(clMenu);
  EXPECT_EQ(bar.Color(), ColorToRGB(clMenu));
}

// A move repaints where the knob was and where it is, and the default track the line beyond.
TEST_F(Scroller, RepaintsTheKnobWhereItWasAndIs) {
  for (const auto& [style, edge] : {std::pair{ssDefault, 1}, {ssSoberOpaque, 0}, {ssSober, 0}}) {
    bar.SetStyle(style);
    bar.SetPosition(20);
    const TRect before = bar.Knob().BoundsRect();
    stage.Update();
    bar.SetPosition(30);
    const TRect knobs = Enclosure(before, bar.Knob().BoundsRect()).Offset(50, 40);
    EXPECT_EQ(stage.PendingArea(), knobs.Inflated(edge, 0)) << style;
  }
}

// What glides is what the bar scrolls, which may show while the bar does not.
TEST_F(Scroller, GlidesAndCoastsWhileHidden) {
  const ScopedValue factor(SmoothingFactor, 256);
  stage.Hide();
  bar.SetSmoothingTime(320);
  bar.ChangePosition(100);
  EXPECT_LT(bar.GetShownPosition(), 100);
  FinishAnimations();
  EXPECT_EQ(bar.GetShownPosition(), 100);

  bar.SetSmoothingTime(0);
  bar.SetRange(0, 1e6);
  bar.SetInertiaTime(1600);
  Flick(300, 400);
  EXPECT_GT(bar.Position(), 400);
  FinishAnimations();
}

TEST_F(Scroller, TheShownPositionGlides) {
  const ScopedValue factor(SmoothingFactor, 256);
  FinishAnimations();
  bar.SetSmoothingTime(320);
  bar.ChangePosition(100);
  EXPECT_EQ(bar.Knob().Left(), 200);
  EXPECT_EQ(changes, 1);

  // Two stages, each of which leaves 1 % after 20 / √2 frames.
  const double decay = std::pow(0.01, std::numbers::sqrt2 / 20);
  const auto after = [&](int frames) {
    return 100 * (1 - std::pow(decay, frames) * (1 + frames * (1 - decay)));
  };
  EXPECT_NEAR(bar.GetShownPosition(), after(1), 1e-6);
  StepAnimations(1, 4);
  EXPECT_NEAR(bar.GetShownPosition(), after(5), 1e-6);
  EXPECT_EQ(changes, 2);
  EXPECT_LT(FinishAnimations(), 100);
  EXPECT_EQ(bar.GetShownPosition(), 100);

  bar.ChangePosition(0);
  bar.ChangePosition(10, true, {});
  EXPECT_EQ(bar.GetShownPosition(), 10);
  EXPECT_FALSE(IsAnimating());

  AddOptions(nbCanSelect);
  bar.SetSelection(10, 30);
  EXPECT_EQ(bar.GetShownSelLength(), 20);
  bar.SetSmoothingTime(-320);
  bar.SetSelection(10, 70);
  EXPECT_NEAR(bar.GetShownSelLength(), 20 + 0.4 * after(1), 1e-6);
}

TEST_F(Scroller, TheRubberBandStretchesAndSpringsBack) {
  AddOptions({nbElastic, nbAutoElastic});
  bar.SetRange(0, 50);
  bar.SetMax(100);
  EXPECT_EQ(bar.Min(), -300);
  EXPECT_EQ(bar.MoveMin(), 0);

  MoveMouse(At(10));
  PressMouse();
  MoveMouse(At(10 + 2 * 150));
  EXPECT_EQ(bar.Position(), 150);
  EXPECT_DOUBLE_EQ(bar.GetShownPosition(), 100 + 37.5 * std::atan(4 * 50 / 300.0));
  ReleaseMouse();
  EXPECT_EQ(bar.GetShownPosition(), 100);

  bar.SetPosition(-1000);
  EXPECT_DOUBLE_EQ(bar.GetShownPosition(), -37.5 * std::atan(4));
}

TEST(FlickMeter, MeasuresTheLastStretchAndForgetsItInAPause) {
  FlickMeter meter;
  EXPECT_EQ(meter.Speed(10, 1000), 0);
  const std::uint32_t start = 0xFFFFFFF0;
  meter.Record(0, start);
  EXPECT_EQ(meter.Speed(10, start + 23), 0);
  meter.Record(20, start + 30);
  meter.Record(70, start + 40);  // too soon to count
  meter.Record(80, start + 60);
  EXPECT_DOUBLE_EQ(meter.Speed(100, start + 70), 80 / 40.0);
  EXPECT_DOUBLE_EQ(meter.Speed(100, start + 180), 80 / 1250.0);
}

TEST_F(Scroller, AFlickCoastsAndDiesAway) {
  bar.SetRange(0, 1e6);
  bar.SetInertiaTime(1600);
  Flick(100, 200);
  const double first = bar.Position() - 200;
  EXPECT_NEAR(first, 100.0 / 40 * kTestFramePeriod * std::pow(0.01, 0.01), 1e-9);
  StepAnimations(1);
  EXPECT_NEAR(bar.Position() - 200 - first, first * std::pow(0.01, 0.01), 1e-9);
  EXPECT_LT(FinishAnimations(), 1000);

  Flick(500, 400);
  EXPECT_LT(bar.Position(), 400);
  bar.ChangePosition(300);
  EXPECT_FALSE(IsAnimating());

  const ScopedValue still(FancyAnimations, 0);
  Flick(100, 200);
  EXPECT_EQ(bar.Position(), 200);
}

TEST_F(Scroller, CoastingEndsWithinReachAndOnAPage) {
  AddOptions({nbElastic, nbAutoElastic, nbSnapToPage});
  bar.SetRange(0, 98);
  bar.SetInertiaTime(1500);
  Flick(10, 120);
  EXPECT_TRUE(IsAnimating());
  FinishAnimations();
  EXPECT_EQ(bar.Position(), 98);

  bar.SetPosition(36);
  EXPECT_TRUE(bar.Release());
  EXPECT_EQ(bar.Position(), 40);
  bar.SetPageSize(0);
  EXPECT_FALSE(bar.Release());
}

}  // namespace
}  // namespace tidewell
