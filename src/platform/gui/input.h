#pragma once

// What the mouse and the keyboard tell a control.

#include <cstdint>
#include <optional>

#include "core/base/win32.h"

#include "abi/flags.h"

namespace tidewell {

enum TShiftKey : std::uint16_t {
  ssShift = 0x001,
  ssAlt = 0x002,
  ssCtrl = 0x004,
  ssLeft = 0x008,
  ssRight = 0x010,
  ssMiddle = 0x020,
  ssDouble = 0x040,
  ssTouch = 0x080,
  ssPen = 0x100,
  ssCommand = 0x200,
};
using TShiftState = Flags<TShiftKey>;

enum TMouseButton : std::uint8_t { mbLeft, mbRight, mbMiddle, mbX1, mbX2 };

struct TMouseEvent {
  TMouseButton Button = mbLeft;  // means nothing in a move
  TShiftState Shift;
  TPoint Pos;  // client coordinates
};

struct TWheelEvent {
  TShiftState Shift;
  int Delta = 0;  // WHEEL_DELTA a notch, positive away from the user
  TPoint ScreenPos;
};

// A handler consumes the key by setting it to 0.
struct TKeyEvent {
  int Key = 0;  // a virtual-key code; in KeyPress, a character
  TShiftState Shift;
};

// A mouse message that is posted again has lost its source, so it carries it in these key flags.
inline constexpr WPARAM kKeysFromTouch = 0x4000;
inline constexpr WPARAM kKeysFromPen = 0x8000;
inline constexpr WPARAM kKeysFromPenExtra = 0x10000;

// Where WM_CONTEXTMENU points when it comes from the keyboard.
inline constexpr TPoint kContextMenuByKey{-1, -1};

// The press that a double click stands for; any other message stays as it is.
UINT AsSinglePress(UINT msg);

// The button that a message presses or releases, if it is such a message.
std::optional<TMouseButton> ButtonOf(UINT msg, WPARAM keys);
bool IsRelease(UINT msg);  // of any mouse button

// Shift, Ctrl and Alt as they were at the current message.
TShiftState KeyboardShiftState();

// ssTouch or ssPen when the system made the current mouse message from such input. The pen's extra
// bit adds ssCommand.
TShiftState MessageSourceShiftState();

// The MK_ flags of a mouse message, together with Alt and the message's source.
TShiftState KeysToShiftState(WPARAM keys);

TWheelEvent ToWheelEvent(WPARAM wParam, LPARAM lParam);

}  // namespace tidewell
