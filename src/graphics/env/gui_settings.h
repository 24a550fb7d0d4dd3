#pragma once

// The user's preferences, shared with the maker's other programs through the registry. They are
// read once, at start-up, and belong to the GUI thread. Change those that have a setter through it.

namespace tidewell {

enum class InputDevice { Mouse, Pen, Touch };

inline constinit InputDevice InputDeviceType = InputDevice::Mouse;
inline constinit int SmoothingFactor = 128;  // about the milliseconds a smoothed value takes
inline constinit int FancyAnimations = 2;    // 0 is none; each level adds effects
inline constinit bool MenuTransparency = true;
inline constinit bool HighVisibility = false;

// Resolutions in pixels per inch. Anything below 96 means automatic.
inline constinit int MainPPI = 0;
inline constinit int PopupsPPI = 0;
inline constinit int ToolbarsPPI = 0;
inline constinit int CursorsPPI = 0;
inline constinit int RoundedPPI = 0;
inline constinit int MonitorTruePPI = 0;  // measured; 0 when unknown

// How the layers above follow a change. Each fills in its own when it starts and clears them when
// it stops.
struct GuiSettingsEvents {
  void (*OnSmoothingChange)() = nullptr;       // the smoothing coefficient is out of date
  void (*OnMenuFadeChange)() = nullptr;        // so is the menus' fade mode,
  void (*OnAnimationLevelChange)() = nullptr;  // the margins of the default menu look,
  void (*OnMenuDefaultsChange)() = nullptr;    // or all of that look
};

inline constinit GuiSettingsEvents SettingsEvents;

void SetInputDeviceType(InputDevice type, bool keepCursors);
void SetSmoothingFactor(int factor);
void SetFancyAnimations(int level);
void SetMenuTransparency(bool transparent);

// Wishes in pixels per inch; anything below 96 means automatic.
struct GuiScaling {
  int Main = 0;
  int Popups = 0;
  int Toolbars = 0;
  int Rounded = 0;
  int True = 0;
};

// Sets the display metrics, as far as the desktop has room for them.
void ApplyGuiScaling(GuiScaling scaling);

void ReadGuiSettings();
void ReadHighVisibility();

// Measures the display and reads the settings.
void InitDispMetrics();
void FreeDispMetrics();

}  // namespace tidewell
