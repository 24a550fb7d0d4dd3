/*
 * Checks how resolutions become scales and line widths, and how the stored settings reach the
 * global metrics. The plain metrics tests use an object of their own. The GuiSettings tests write
 * to a private registry, reload or set the globals and read them back, so values must be stored
 * before the call that loads them. Since those globals are shared by all tests, the fixture
 * reloads them at the end, and ScopedValue puts back the others that a test replaces.
 */
#include "graphics/env/disp_metrics.h"

#include <map>

#include <gtest/gtest.h>

#include "core/base/optional_functions.h"
#include "core/base/scope_guard.h"
#include "graphics/env/gui_settings.h"
#include "support/private_registry.h"

namespace tidewell {
namespace {

TEST(DispMetrics, ScalesInStepsAndDerivesLineWidths) {
  const struct {
    int Asked, Flags, PPI, Line, ThinLine;
    float HalfLine;
    int IntScale;
  } cases[] = {
      {50, 1, 96, 1, 1, 1, 1},     {100, 1, 96, 1, 1, 1, 1},  {110, 1, 120, 1, 1, 1, 1},
      {168, 1, 168, 1, 1, 1, 1},   {180, 1, 192, 2, 1, 1, 2}, {216, 1, 192, 2, 1, 1, 2},
      {264, 1, 288, 3, 1, 1.5, 3}, {500, 1, 384, 4, 2, 2, 4}, {192, 0, 192, 1, 1, 1, 2},
      {384, 0, 384, 2, 1, 1, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Asked);
    // Must be in place before SetUniformPPI, which derives the line widths from it.
    const ScopedValue flags(PPIFlags, c.Flags);
    TDispMetrics metrics;
    metrics.SetUniformPPI(c.Asked);
    EXPECT_EQ(metrics.PPI, c.PPI);
    EXPECT_EQ(metrics.Scale * 96, c.PPI);
    EXPECT_EQ(metrics.TruePPI, c.Asked);
    EXPECT_EQ(metrics.LineWidth, c.Line);
    EXPECT_EQ(metrics.ThinLineWidth, c.ThinLine);
    EXPECT_EQ(metrics.HalfLineScale, c.HalfLine);
    EXPECT_EQ(metrics.IntScale, c.IntScale);
  }
}

// Halves go down, so that a size never grows past what its scale allows.
TEST(DispMetrics, RoundsScaledSizesWithHalvesDown) {
  TDispMetrics metrics;
  metrics.SetPPI(120, 144);
  const struct {
    float Size;
    int Scaled, TrueScaled;
  } cases[] = {{2, 2, 3}, {3, 3, 4}, {4, 5, 6}, {-2, -3, -3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Size);
    EXPECT_EQ(metrics.ScaleRound(c.Size), c.Scaled);
    EXPECT_EQ(metrics.TrueScaleRound(c.Size), c.TrueScaled);
    EXPECT_EQ(metrics.TrueScaleRoundEx(c.Size), c.TrueScaled);
  }
}

class GuiSettings : public testing::Test {
 protected:
  ~GuiSettings() override {
    // The member registry is still alive while this body runs, so an empty one has to take its
    // place before the globals are read again.
    const PrivateRegistry empty;
    InitDispMetrics();
  }

  void Store(const std::map<std::wstring, int>& values) {
    for (const auto& [name, value] : values) {
      registry_.Set(L"Software\\Halvorn\\Shared\\General", name.c_str(), value);
    }
  }

 private:
  PrivateRegistry registry_;
};

TEST_F(GuiSettings, ComeFromTheRegistryOrTheirDefaults) {
  InitDispMetrics();
  EXPECT_EQ(MainDispMetrics.PPI, 96);
  EXPECT_EQ(FancyAnimations, 2);
  EXPECT_EQ(SmoothingFactor, 128);
  EXPECT_TRUE(MenuTransparency);

  Store({{L"Input device type", 2},
         {L"Fancy animations", 3},
         {L"Smoothing factor", 0},
         {L"Menu transparency", 0},
         {L"Main PPI", 144},
         {L"Toolbars PPI", 192},
         {L"Cursors PPI", 120},
         {L"True PPI", 240},
         {L"PPI flags", 0},
         {L"High Visibility", 5}});
  const ScopedValue visibility(HighVisibility, false);
  ReadGuiSettings();
  ReadHighVisibility();
  EXPECT_EQ(InputDeviceType, InputDevice::Touch);
  EXPECT_EQ(FancyAnimations, 3);
  // A stored 0 is a value of its own here and in the next line, not a sign to use the default.
  EXPECT_EQ(SmoothingFactor, 0);
  EXPECT_FALSE(MenuTransparency);
  EXPECT_TRUE(HighVisibility);
  EXPECT_EQ(CursorsPPI, 120);
  EXPECT_EQ(MainDispMetrics.PPI, 144);
  // No resolution is stored for popups, so they follow the main one.
  EXPECT_EQ(PopupDispMetrics.PPI, 144);
  EXPECT_EQ(ToolbarDispMetrics.PPI, 192);
  // At 192 the line would be 2 wide, but the stored flags of 0 halve it.
  EXPECT_EQ(ToolbarDispMetrics.LineWidth, 1);
  EXPECT_EQ(RoundedDispMetrics.PPI, 192);
  EXPECT_EQ(MainDispMetrics.TrueScale, 2.5f);
  EXPECT_EQ(DragThreshold, 5);
}

TEST_F(GuiSettings, TheDesktopLimitsAllButTheRoundedScale) {
  // The expected limit depends on the height of the desktop, so the test stops here on any other.
  ASSERT_EQ(GetSystemMetrics(SM_CYVIRTUALSCREEN), 1200);  // room for 225 pixels per inch
  ApplyGuiScaling({.Main = 384, .Popups = 300, .Rounded = 384});
  // The limit of 225 ends up on the step 240.
  EXPECT_EQ(MainDispMetrics.PPI, 240);
  EXPECT_EQ(PopupDispMetrics.PPI, 240);
  EXPECT_EQ(RoundedDispMetrics.PPI, 384);
}

TEST_F(GuiSettings, TheRoundedScaleIsTheNearestWholeOne) {
  const struct {
    int Main, Rounded, PPI;
  } cases[] = {{120, 0, 96}, {144, 0, 192}, {96, 200, 192}, {216, 95, 192}, {96, 300, 288}};
  for (const auto& c : cases) {
    ApplyGuiScaling({.Main = c.Main, .Rounded = c.Rounded});
    EXPECT_EQ(RoundedDispMetrics.PPI, c.PPI) << c.Main << " " << c.Rounded;
  }
}

TEST_F(GuiSettings, TheTrueResolutionIsTheMonitorsOrElseTheMainOne) {
  // Static because the replacement below has to be a plain function and cannot capture.
  static UINT rawDpi;
  const ScopedValue monitor(OptionalFunctions.GetDpiForMonitor,
                            [](HMONITOR, int, UINT* x, UINT* y) {
                              *x = *y = rawDpi;
                              return rawDpi ? S_OK : E_FAIL;
                            });
  Store({{L"Main PPI", 120}});
  // The monitor's value is held between 96 and 400. The 0 makes the query fail, which leaves the
  // stored main resolution, 120.
  for (const auto& [raw, truePPI] : {std::pair{72u, 96}, {141, 141}, {600, 400}, {0, 120}}) {
    rawDpi = raw;
    InitDispMetrics();
    EXPECT_EQ(MainDispMetrics.TruePPI, truePPI) << raw;
  }
}

TEST_F(GuiSettings, MenusHearOnlyOfANewAnimationLevel) {
  static int calls;
  // A static keeps its value when the test is repeated in the same process.
  calls = 0;
  const ScopedValue events(SettingsEvents, {.OnMenuFadeChange = [] { ++calls; }});
  SetFancyAnimations(FancyAnimations);
  EXPECT_EQ(calls, 0);
  SetFancyAnimations(FancyAnimations + 1);
  EXPECT_EQ(calls, 1);
}

// The menu look follows every call, the cursors only a new device that they are not kept for.
TEST_F(GuiSettings, ANewInputDeviceRebuildsTheCursorsUnlessTheyAreKept) {
  static int cursors, menus;
  cursors = menus = 0;
  const ScopedValue device(InputDeviceType, InputDevice::Mouse);
  const ScopedValue events(SettingsEvents, {.OnCursorsChange = [] { ++cursors; },
                                            .OnMenuDefaultsChange = [] { ++menus; }});
  const struct {
    InputDevice Type;
    bool Keep;
    int Cursors;
  } calls[] = {{InputDevice::Touch, true, 0},
               {InputDevice::Touch, false, 0},
               {InputDevice::Pen, false, 1},
               {InputDevice::Pen, false, 1}};
  for (const auto& [type, keep, rebuilt] : calls) {
    SetInputDeviceType(type, keep);
    EXPECT_EQ(InputDeviceType, type);
    EXPECT_EQ(cursors, rebuilt);
  }
  EXPECT_EQ(menus, 4);
}

}  // namespace
}  // namespace tidewell
