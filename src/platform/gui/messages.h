#pragma once

#include <cstdint>

#include "core/base/win32.h"

namespace tidewell {

// Two signed 16-bit coordinates in one message parameter.
constexpr LPARAM PackPoint(TPoint point) { return MAKELPARAM(point.X, point.Y); }
constexpr TPoint UnpackPoint(LPARAM packed) {
  return {static_cast<std::int16_t>(LOWORD(packed)), static_cast<std::int16_t>(HIWORD(packed))};
}

// A message of Windows, or one of ours below, on its way through a control.
struct TMessage {
  UINT Msg = 0;
  WPARAM WParam = 0;
  LPARAM LParam = 0;
  LRESULT Result = 0;

  TPoint Point() const { return UnpackPoint(LParam); }

  // What LParam points at.
  template <class T>
  T* Pointer() const {
    return reinterpret_cast<T*>(LParam);
  }
};

// The class library's own messages. Those without a remark have no parameters.
enum : UINT {
  CM_ACTIVATE = 0xB000,
  CM_DEACTIVATE,
  CM_ENTER,  // the focus has come into the control or one of its children
  CM_EXIT,
  CM_DIALOGKEY = 0xB005,  // as WM_KEYDOWN, offered to the whole tree; non-zero takes it
  CM_DIALOGCHAR,          // as WM_CHAR, likewise
  CM_HITTEST,             // LParam: a client point; non-zero takes the mouse there
  CM_MOUSEENTER,          // LParam: the child that was entered, or 0 for the control itself
  CM_MOUSELEAVE,          // likewise
  CM_VISIBLECHANGED,
  CM_SHOWINGCHANGED,
  CM_ENABLEDCHANGED,
  CM_TEXTCHANGED,
  CM_CURSORCHANGED,
  CM_COLORCHANGED,
  CM_PARENTCOLORCHANGED,  // WParam 1: follow the parent's GetBackColor() and not its Color()
  CM_FONTCHANGED,
  CM_PARENTFONTCHANGED,
  CM_TABLETOPTIONSCHANGED,
  CM_CONTROLCHANGE,  // WParam: a child; LParam: 1 as it comes, 0 as it goes
  CM_RECREATEWND,
  CM_RELEASE,
  CM_ACTIONEXECUTE,        // LParam: a THintAction, offered to the whole tree; non-zero takes it
  CM_MOUSEWHEEL = 0xB043,  // as WM_MOUSEWHEEL; climbs the parents until one answers non-zero
};

// A key message is announced to its window under these numbers before it is delivered. A non-zero
// answer consumes the key.
enum : UINT {
  CN_BASE = 0xBC00,
  CN_KEYDOWN = CN_BASE + WM_KEYDOWN,
  CN_KEYUP = CN_BASE + WM_KEYUP,
  CN_CHAR = CN_BASE + WM_CHAR,
  CN_SYSKEYDOWN = CN_BASE + WM_SYSKEYDOWN,
  CN_SYSCHAR = CN_BASE + WM_SYSCHAR,
  CN_KEYLAST = CN_KEYDOWN + 9,
};

}  // namespace tidewell
