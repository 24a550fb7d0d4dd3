#pragma once

// The user's preferences, shared between products through the registry. They are
// read once, at start-up, and belong to the GUI thread. Change those that have a setter through it.

namespace tidewell {

enum class InputDevice { Mouse, Pen, Touch };

inline constexpr int kDefaultSmoothingFactor = 128;
inline constexpr int kDefaultAnimationLevel = 2;

inline constinit InputDevice InputDeviceType = InputDevice::Mouse;
inline constinit int SmoothingFactor = kDefaultSmoothingFactor;  // roughly in ms; 0 is none
inline constinit int FancyAnimations = kDefaultAnimationLevel;   // 0 is none; more adds effects
inline constinit bool MenuTransparency = true;
inline constinit bool HighVisibility = false;

// Resolutions in pixels per inch. Anything below 96 means automatic.
inline constinit int MainPPI = 0;
inline constinit int PopupsPPI = 0;
inline constinit int ToolbarsPPI = 0;
inline constinit int CursorsPPI = 0;
inline constinit int RoundedPPI = 0;
inline constinit int MonitorTruePPI = 0;  // measured; 0 when unknown

// How those who build on the settings follow a change. Each fills in its own when it starts and
// clears them when it stops.
struct GuiSettingsEvents {
  void (*OnCursorsChange)() = nullptr;         // the glyph cursors are out of date,
  void (*OnSmoothingChange)() = nullptr;       // or the smoothing coefficient,
  void (*OnMenuFadeChange)() = nullptr;        // the menus' fade mode,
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
// Puts all five contexts back to 96 pixels per inch.
void FreeDispMetrics();

}  // namespace tidewell
