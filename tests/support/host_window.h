#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include "core/base/handles.h"
#include "platform/gui/messages.h"
#include "support/real_input.h"

namespace tidewell {

// Someone else's window, as a host would give it: borderless, grey, active, and keeping a record of
// the messages that reach it.
class HostWindow {
 public:
  explicit HostWindow(const TRect& bounds = TRect::Sized(100, 100, 900, 600)) {
    Create(bounds);
    Settle();
  }
  HostWindow(const HostWindow&) = delete;
  HostWindow& operator=(const HostWindow&) = delete;

  HWND Handle() const { return window_.get(); }
  void Destroy() { window_.reset(); }

  // Makes it anew, without running the message loop.
  void Create(const TRect& bounds) {
    const WNDCLASSW windowClass{.lpfnWndProc = Procedure,
                                .hInstance = ThisModule(),
                                .hCursor = LoadCursorW(nullptr, IDC_ARROW),
                                .hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)),
                                .lpszClassName = L"TestHost"};
    RegisterClassW(&windowClass);
    window_.reset(CreateWindowExW(
        0, windowClass.lpszClassName, L"", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, bounds.Left,
        bounds.Top, bounds.Width(), bounds.Height(), nullptr, nullptr, ThisModule(), nullptr));
    SetWindowLongPtrW(Handle(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetForegroundWindow(Handle());
  }

  auto Count(UINT msg) const { return std::ranges::count(Received, msg, &TMessage::Msg); }
  auto Count(UINT msg, WPARAM wParam) const {
    return std::ranges::count_if(
        Received, [=](const TMessage& seen) { return seen.Msg == msg && seen.WParam == wParam; });
  }

  std::vector<TMessage> Received;
  std::function<void(UINT msg)> OnMessage;

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (auto* self = reinterpret_cast<HostWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
      self->Received.push_back({msg, wParam, lParam});
      if (self->OnMessage) self->OnMessage(msg);
    }
    // Alt would open the system menu's loop, from which a test does not come back.
    if (msg == WM_SYSCOMMAND && wParam == SC_KEYMENU) return 0;
    return DefWindowProcW(window, msg, wParam, lParam);
  }

  OwnedWindow window_;
};

// The colour at a screen point, read from the top-level window that lies there.
inline TColor ScreenPixel(TPoint screenPos) {
  const HWND window = GetAncestor(WindowFromPoint(ToWin32(screenPos)), GA_ROOT);
  RECT bounds{};
  GetWindowRect(window, &bounds);
  const HDC dc = GetDCEx(window, nullptr, DCX_WINDOW | DCX_CACHE);
  const COLORREF color = GetPixel(dc, screenPos.X - bounds.left, screenPos.Y - bounds.top);
  ReleaseDC(window, dc);
  return TColor{color};
}

}  // namespace tidewell
