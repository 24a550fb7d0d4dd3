// The menu's own message loop, and the hooks that show it what no loop gets to see.

#include <algorithm>

#include "core/base/scope_guard.h"
#include "platform/gui/application.h"
#include "windows/menus/menu_tracker.h"
#include "windows/menus/menu_window.h"

namespace tidewell {
namespace {

constexpr UINT kHelpKeyMessage = 0x4D;  // what the system posts for F1

bool IsFramePress(UINT msg) {
  return msg == WM_NCLBUTTONDOWN || msg == WM_NCRBUTTONDOWN || msg == WM_NCMBUTTONDOWN;
}

void Deliver(const MSG& message) {
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

}  // namespace

// WM_ACTIVATEAPP is sent straight to a window procedure, so PeekMessageW() never returns it to the
// loop. The hook sees it on the way and closes the menu when the application gains or loses
// activation.
LRESULT CALLBACK MenuTracker::SentMessageHook(int code, WPARAM wParam, LPARAM lParam) noexcept {
  const LRESULT result = CallNextHookEx(nullptr, code, wParam, lParam);
  if (MenuTracker* tracker = Current(); tracker && code == HC_ACTION) {
    const auto& sent = *reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (sent.message == WM_ACTIVATEAPP) tracker->Close();
  }
  return result;
}

LRESULT CALLBACK MenuTracker::MouseHook(int code, WPARAM wParam, LPARAM lParam) noexcept {
  const LRESULT result = CallNextHookEx(nullptr, code, wParam, lParam);
  // For a mouse hook, wParam is the message itself. A press on a title bar or window border closes
  // the menu even if another loop fetches it.
  if (code >= 0 && IsFramePress(static_cast<UINT>(wParam))) CloseOpenMenu();
  return result;
}

void MenuTracker::RunMenuLoop() {
  const DWORD thread = GetCurrentThreadId();
  sentMessageHook_.reset(SetWindowsHookExW(WH_CALLWNDPROC, SentMessageHook, nullptr, thread));
  mouseHook_.reset(SetWindowsHookExW(WH_MOUSE, MouseHook, nullptr, thread));
  // Hiding a caret is cumulative, so it is shown again just when the hiding succeeded; an
  // unmatched ShowCaret() would upset the count of its owner.
  const ScopeExit showCaret([hidden = HideCaret(nullptr)] {
    if (hidden) ShowCaret(nullptr);
  });

  while (IsOpen() && !LostItsGround()) {
    if (MSG message{}; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      HandleMessage(message);
    } else {
      Idle();
    }
  }
}

// The windows of a menu go down with the host's window, which owns them.
bool MenuTracker::LostItsGround() const {
  return opener_.Gone() || !std::ranges::all_of(windows_, &Window::HandleAllocated);
}

void MenuTracker::Idle() {
  bool done = true;
  Fire(Application().OnIdle, done);
  // The idle handler may have closed the menu. Waiting then would keep RunMenuLoop() from
  // returning until more input came. A handler that clears `done` is called again without a wait.
  if (done && IsOpen() && !LostItsGround()) {
    // MWMO_INPUTAVAILABLE also ends the wait for input that an earlier peek has seen but left in
    // the queue.
    MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
}

void MenuTracker::HandleMessage(const MSG& message) {
  const UINT msg = message.message;
  bool handled = false;
  Fire(Application().OnMessage, message, handled);
  if (handled) return;

  if (msg == WM_QUIT) {
    // Closing comes before posting the message again, or this loop would fetch it once more.
    Close();
    return PostQuitMessage(static_cast<int>(message.wParam));  // it is meant for the host's loop
  }
  if (msg == WM_CLOSE || IsFramePress(msg)) Close();
  if (!IsOpen()) {
    // The press that closed the menu still reaches its window, so one click both closes the menu
    // and works the frame.
    Deliver(message);
  } else if (msg == kHelpKeyMessage) {
    ShowHelp();
  } else if (msg >= WM_KEYFIRST && msg <= WM_KEYLAST) {
    // Keys skip TranslateMessage(), so no WM_CHAR arises and nothing is typed into the control
    // that has the focus.
    MenuKeyMessage(msg, static_cast<int>(message.wParam));
  } else if (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) {
    MenuMouseMessage(message);
  } else {
    Deliver(message);
  }
}

void MenuTracker::ShowHelp() {
  if (!KeyboardShiftState().Empty()) return;
  const Window& window = *windows_.back();
  // Climbs from the highlighted item, or the item that opened the deepest window, to the nearest
  // one with a help context. An item without one thus shows the help of its parent, and in the end
  // that of the whole menu.
  const TMenuItem* item = window.Highlighted() ? window.Highlighted() : window.ParentItem();
  while (item && item->HelpContext == 0) item = item->Parent();
  const int context = item ? item->HelpContext : menu_.HelpContext;
  if (context != 0) Application().HelpContext(context);
}

}  // namespace tidewell
