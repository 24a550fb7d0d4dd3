#pragma once

// Input as a user gives it: through the system's queue, and delivered by the time each call
// returns. The Send functions only queue it, for a control that runs a message loop of its own.

#include "platform/gui/control.h"
#include "support/message_pump.h"

namespace tidewell {

// Long enough for the display server to have its say.
inline void Settle() {
  PumpFor(25);
  PumpUntil([] { return HIWORD(GetQueueStatus(QS_INPUT | QS_POSTMESSAGE | QS_PAINT)) == 0; }, 500);
}

inline void SendMouse(DWORD flags, DWORD data = 0, TPoint by = {}) {
  INPUT input{.type = INPUT_MOUSE, .mi = {by.X, by.Y, data, flags}};
  SendInput(1, &input, sizeof input);
}

inline void SendMouseTo(TPoint screenPos) {
  // The system wants 65536ths of the screen; this is the middle of the pixel.
  const auto normalized = [](int at, int metric) {
    return (2 * at + 1) * 32768 / GetSystemMetrics(metric);
  };
  SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, 0,
            {normalized(screenPos.X, SM_CXSCREEN), normalized(screenPos.Y, SM_CYSCREEN)});
}

inline void SendButton(TMouseButton button, bool down) {
  constexpr DWORD kDown[] = {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_MIDDLEDOWN,
                             MOUSEEVENTF_XDOWN, MOUSEEVENTF_XDOWN};
  constexpr DWORD kUp[] = {MOUSEEVENTF_LEFTUP, MOUSEEVENTF_RIGHTUP, MOUSEEVENTF_MIDDLEUP,
                           MOUSEEVENTF_XUP, MOUSEEVENTF_XUP};
  constexpr DWORD kExtra[] = {0, 0, 0, XBUTTON1, XBUTTON2};
  SendMouse(down ? kDown[button] : kUp[button], kExtra[button]);
}

inline void SendKey(int key, bool down) {
  INPUT input{.type = INPUT_KEYBOARD,
              .ki = {.wVk = static_cast<WORD>(key),
                     .wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC)),
                     .dwFlags = down ? 0 : DWORD{KEYEVENTF_KEYUP}}};
  SendInput(1, &input, sizeof input);
}

inline TPoint CenterOf(const TControl& control) {
  return control.ClientToScreen({control.Width() / 2, control.Height() / 2});
}

inline void MoveMouse(TPoint screenPos) {
  SendMouseTo(screenPos);
  Settle();
}

inline void PressMouse(TMouseButton button = mbLeft) {
  SendButton(button, true);
  Settle();
}

inline void ReleaseMouse(TMouseButton button = mbLeft) {
  SendButton(button, false);
  Settle();
}

// Two in a row at one place make a double click.
inline void ClickMouse(TPoint screenPos, TMouseButton button = mbLeft) {
  MoveMouse(screenPos);
  PressMouse(button);
  ReleaseMouse(button);
}

inline void DragMouse(TPoint from, TPoint to, TMouseButton button = mbLeft) {
  MoveMouse(from);
  PressMouse(button);
  MoveMouse(to);
  ReleaseMouse(button);
}

// Positive is away from the user.
inline void TurnWheel(int notches) {
  SendMouse(MOUSEEVENTF_WHEEL, static_cast<DWORD>(notches * WHEEL_DELTA));
  Settle();
}

// A key that is down for a scope.
class HeldKey {
 public:
  explicit HeldKey(int key) : key_(key) {
    SendKey(key, true);
    Settle();
  }
  HeldKey(const HeldKey&) = delete;
  HeldKey& operator=(const HeldKey&) = delete;
  ~HeldKey() {
    SendKey(key_, false);
    Settle();
  }

 private:
  int key_;
};

inline void TypeKey(int key) { const HeldKey held(key); }

}  // namespace tidewell
