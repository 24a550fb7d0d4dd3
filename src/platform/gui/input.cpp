#include "platform/gui/input.h"

#include "platform/gui/messages.h"

namespace tidewell {
namespace {

// How the system signs the extra information of a mouse message that it made from pen or touch.
constexpr std::uint32_t kSourceMask = 0xFFFFFF80;
constexpr std::uint32_t kTouchSignature = 0xFF515780;
constexpr std::uint32_t kPenSignature = 0xFF515700;
constexpr std::uint32_t kPenExtraBit = 0x1;

}  // namespace

UINT AsSinglePress(UINT msg) {
  switch (msg) {
    case WM_LBUTTONDBLCLK: return WM_LBUTTONDOWN;
    case WM_RBUTTONDBLCLK: return WM_RBUTTONDOWN;
    case WM_MBUTTONDBLCLK: return WM_MBUTTONDOWN;
    case WM_XBUTTONDBLCLK: return WM_XBUTTONDOWN;
    default: return msg;
  }
}

bool IsRelease(UINT msg) {
  return msg == WM_LBUTTONUP || msg == WM_RBUTTONUP || msg == WM_MBUTTONUP || msg == WM_XBUTTONUP;
}

std::optional<TMouseButton> ButtonOf(UINT msg, WPARAM keys) {
  switch (AsSinglePress(msg)) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: return mbLeft;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: return mbRight;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP: return mbMiddle;
    case WM_XBUTTONDOWN:
    case WM_XBUTTONUP:
      if (GET_XBUTTON_WPARAM(keys) == XBUTTON1) return mbX1;
      if (GET_XBUTTON_WPARAM(keys) == XBUTTON2) return mbX2;
  }
  return std::nullopt;
}

TShiftState KeyboardShiftState() {
  return TShiftState{}
      .With(ssShift, GetKeyState(VK_SHIFT) < 0)
      .With(ssCtrl, GetKeyState(VK_CONTROL) < 0)
      .With(ssAlt, GetKeyState(VK_MENU) < 0);
}

TShiftState MessageSourceShiftState() {
  const auto info = static_cast<std::uint32_t>(GetMessageExtraInfo());
  switch (info & kSourceMask) {
    case kTouchSignature: return ssTouch;
    case kPenSignature: return TShiftState{ssPen}.With(ssCommand, info & kPenExtraBit);
    default: return {};
  }
}

TShiftState KeysToShiftState(WPARAM keys) {
  const TShiftState shift = TShiftState{}
                                .With(ssShift, keys & MK_SHIFT)
                                .With(ssCtrl, keys & MK_CONTROL)
                                .With(ssAlt, GetKeyState(VK_MENU) < 0)
                                .With(ssLeft, keys & MK_LBUTTON)
                                .With(ssRight, keys & MK_RBUTTON)
                                .With(ssMiddle, keys & MK_MBUTTON);
  if (keys & kKeysFromTouch) return shift.With(ssTouch);
  if (keys & kKeysFromPen) return shift.With(ssPen).With(ssCommand, keys & kKeysFromPenExtra);
  return shift | MessageSourceShiftState();
}

TWheelEvent ToWheelEvent(WPARAM wParam, LPARAM lParam) {
  return {KeysToShiftState(GET_KEYSTATE_WPARAM(wParam)), GET_WHEEL_DELTA_WPARAM(wParam),
          UnpackPoint(lParam)};
}

}  // namespace tidewell
