/*
 * Reads the user's preferences from the registry, keeps them in globals and turns the resolutions
 * among them into the metrics of four display contexts. InitDispMetrics measures the monitor
 * first, because ApplyGuiScaling falls back on that figure when no true resolution is set. The
 * setters store a value before they fire its events, so a handler already sees the new one.
 */
#include "graphics/env/gui_settings.h"

#include <algorithm>
#include <utility>

#include "core/base/optional_functions.h"
#include "core/base/registry.h"
#include "graphics/dib/scratch_pool.h"
#include "graphics/env/disp_metrics.h"

namespace tidewell {
namespace {

constexpr wchar_t kSettingsKey[] = L"Software\\Halvorn\\Shared\\General";

// The desktop must stay at least this high, in design pixels, at any scale.
constexpr int kLeastDesktopHeight = 512;

int ReadSetting(const wchar_t* name, int fallback) {
  return TQuickRegIniFile().ReadInteger(kSettingsKey, name, fallback);
}

void Fire(void (*event)()) {
  if (event) event();
}

int OrAutomatic(int ppi, int automatic) { return ppi >= kDesignPPI ? ppi : automatic; }

int ScreenPPI() { return GetDeviceCaps(BorrowedDC().get(), LOGPIXELSY); }

HMONITOR FirstMonitor() {
  HMONITOR first = nullptr;
  const auto takeOne = [](HMONITOR monitor, HDC, RECT*, LPARAM result) {
    *reinterpret_cast<HMONITOR*>(result) = monitor;
    // Ends the enumeration after one monitor; if there is none, the result stays null.
    return FALSE;
  };
  EnumDisplayMonitors(nullptr, nullptr, takeOne, reinterpret_cast<LPARAM>(&first));
  return first;
}

int MeasureMonitorPPI() {
  constexpr int kRawDpi = 2;
  constexpr int kMaxTruePPI = 400;
  const HMONITOR monitor = FirstMonitor();
  const auto getDpi = OptionalFunctions.GetDpiForMonitor;
  UINT dpiX = 0;
  UINT dpiY = 0;
  if (!monitor || !getDpi || FAILED(getDpi(monitor, kRawDpi, &dpiX, &dpiY))) return 0;
  // Averages the two axes, so 110 and 114 give 112. The 0 returned above means unknown.
  return std::clamp(static_cast<int>(dpiX + dpiY) / 2, kDesignPPI, kMaxTruePPI);
}

}  // namespace

void SetInputDeviceType(InputDevice type, bool keepCursors) {
  const bool changed = std::exchange(InputDeviceType, type) != type;
  if (changed && !keepCursors) Fire(SettingsEvents.OnCursorsChange);
  // Fires even when the type is the same, which ApplyGuiScaling relies on to have the menu look
  // follow a new scale.
  Fire(SettingsEvents.OnMenuDefaultsChange);
}

void SetSmoothingFactor(int factor) {
  SmoothingFactor = factor;
  Fire(SettingsEvents.OnSmoothingChange);
}

void SetFancyAnimations(int level) {
  if (std::exchange(FancyAnimations, level) == level) return;
  Fire(SettingsEvents.OnMenuFadeChange);
  Fire(SettingsEvents.OnAnimationLevelChange);
}

void SetMenuTransparency(bool transparent) {
  MenuTransparency = transparent;
  Fire(SettingsEvents.OnMenuFadeChange);
}

void ApplyGuiScaling(GuiScaling scaling) {
  // A desktop 1080 pixels high allows 1080 * 96 / 512 = 202 PPI. The height is that of all
  // monitors together.
  const int limit = GetSystemMetrics(SM_CYVIRTUALSCREEN) * kDesignPPI / kLeastDesktopHeight;
  const int main = std::min(OrAutomatic(scaling.Main, std::max(ScreenPPI(), kDesignPPI)), limit);
  const int truePPI = OrAutomatic(scaling.True, MonitorTruePPI != 0 ? MonitorTruePPI : main);
  // Adding half of 96 rounds to the nearest whole scale: 120 gives 168 / 96 = 1, and 144 gives 192
  // / 96 = 2.
  const int wholeScale = (OrAutomatic(scaling.Rounded, main) + kDesignPPI / 2) / kDesignPPI;

  MainDispMetrics.SetPPI(main, truePPI);
  PopupDispMetrics.SetPPI(std::min(OrAutomatic(scaling.Popups, main), limit), truePPI);
  ToolbarDispMetrics.SetPPI(std::min(OrAutomatic(scaling.Toolbars, main), limit), truePPI);
  RoundedDispMetrics.SetPPI(wholeScale * kDesignPPI, truePPI);

  SetInputDeviceType(InputDeviceType, false);  // the menu look follows the popup context
  // No scratch bitmap may be on loan at this point, so scaling must not be applied in the middle
  // of a paint that holds one.
  ClearScratchDIBs();                          // their sizes suit the old scale
}

void ReadGuiSettings() {
  SetInputDeviceType(static_cast<InputDevice>(ReadSetting(L"Input device type", 0)), true);
  SetFancyAnimations(ReadSetting(L"Fancy animations", kDefaultAnimationLevel));
  SetSmoothingFactor(ReadSetting(L"Smoothing factor", kDefaultSmoothingFactor));
  SetMenuTransparency(ReadSetting(L"Menu transparency", 1) != 0);
  MainPPI = ReadSetting(L"Main PPI", 0);
  PopupsPPI = ReadSetting(L"Popups PPI", 0);
  ToolbarsPPI = ReadSetting(L"Toolbars PPI", 0);
  CursorsPPI = ReadSetting(L"Cursors PPI", 0);
  RoundedPPI = ReadSetting(L"Rounded PPI", 0);
  const int truePPI = ReadSetting(L"True PPI", 0);
  // Must be set before the scaling is applied, because SetPPI reads it to choose the line scale.
  PPIFlags = ReadSetting(L"PPI flags", kScaleLinesFully);
  ApplyGuiScaling({MainPPI, PopupsPPI, ToolbarsPPI, RoundedPPI, truePPI});
}

void ReadHighVisibility() { HighVisibility = ReadSetting(L"High Visibility", HighVisibility) != 0; }

void InitDispMetrics() {
  MonitorTruePPI = MeasureMonitorPPI();
  const auto isAware = OptionalFunctions.IsProcessDPIAware;
  // Where the system lacks this function, the process is taken to be aware.
  if (!isAware || isAware()) {
    const int screen = ScreenPPI();
    ApplyGuiScaling({screen, screen, screen, screen, screen});
  }
  ReadGuiSettings();
}

void FreeDispMetrics() {
  // Only the contexts go back; DragThreshold and PPIFlags keep their last values.
  MainDispMetrics = PopupDispMetrics = ToolbarDispMetrics = RoundedDispMetrics = DefaultDispMetrics;
}

}  // namespace tidewell
