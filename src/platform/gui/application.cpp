#include "platform/gui/application.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/base/scope_guard.h"
#include "platform/gui/form.h"
#include "platform/gui/menus.h"
#include "platform/gui/pointer.h"
#include "platform/gui/screen.h"
#include "platform/gui/window_class.h"

namespace tidewell {
namespace {

constexpr wchar_t kHintDivider = L'|';
constexpr UINT_PTR kIdleTimer = 1;

constinit std::unique_ptr<TApplication> application;
constinit std::unique_ptr<TScreen> screen;

bool IsOfThisProcess(HWND window) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  return process == GetCurrentProcessId();
}

// The hovered control, or its nearest parent, that has a hint to show.
TControl* HoveredHintControl() {
  TControl* control = HoverControl();
  while (control && (control->Hint.empty() || !control->ShowHint())) control = control->Parent();
  return control;
}

}  // namespace

std::wstring GetLongHint(std::wstring_view hint) {
  const std::size_t divider = hint.find(kHintDivider);
  return std::wstring(divider == hint.npos ? hint : hint.substr(divider + 1));
}

bool THintAction::Execute() const {
  TControl* const source = Application().FHintControl.get();
  const Weak<TWinControl> trees[] = {source ? source->RootControl() : nullptr,
                                     Screen().ActiveCustomForm(), Application().MainForm.get()};
  return std::ranges::any_of(trees, [this](const Weak<TWinControl>& tree) {
    return tree && tree->Perform(CM_ACTIONEXECUTE, 0, reinterpret_cast<LPARAM>(this));
  });
}

void TApplication::SetHint(std::wstring hint) {
  if (hint == hint_) return;
  hint_ = std::move(hint);
  if (OnHint) {
    Fire(OnHint, *this);
  } else {
    THintAction{hint_}.Execute();
  }
}

void TApplication::DirectHint(TControl* sender, std::wstring hint) {
  const ScopedValue keep(hint_, hint_);
  FHintControl = sender;
  SetHint(std::move(hint));
}

bool TApplication::Idle() {
  if (std::exchange(idleRequested_, false)) KillTimer(utilityWindow_, kIdleTimer);
  if (!SuppressIdleHint) {
    FHintControl = HoveredHintControl();
    SetHint(FHintControl ? GetLongHint(FHintControl->Hint) : L"");
  }
  bool done = true;
  Fire(OnIdle, done);
  return done;
}

// A timer's message is made only when nothing else is waiting, which is just what idle means.
void TApplication::RequestIdle() {
  if (idleRequested_) return;
  idleRequested_ = SetTimer(UtilityWindow(), kIdleTimer, USER_TIMER_MINIMUM, nullptr) != 0;
}

bool TApplication::HandleMessage() {
  MSG message{};
  if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (Idle()) WaitMessage();
    return true;
  }
  if (message.message == WM_QUIT) {
    PostQuitMessage(static_cast<int>(message.wParam));  // it is meant for the host's loop
    return false;
  }
  bool handled = false;
  Fire(OnMessage, message, handled);
  if (!handled) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return true;
}

void TApplication::ModalStarted() {
  if (++modalLevel_ > 1) return;
  DoShowOwnedPopups_Alt(false);
  Fire(OnModalBegin, *this);
}

void TApplication::ModalFinished() {
  if (--modalLevel_ > 0) return;
  DoShowOwnedPopups_Alt(true);
  Fire(OnModalEnd, *this);
}

void TApplication::DoShowOwnedPopups_Alt(bool show) {
  if (!Handle) return;
  if (!show) {
    if (FPopupLevel++ > 0) return;
    CollectOwnedWindows();
    ShowOwnedWindows(SW_HIDE);
  } else if (FPopupLevel > 0 && --FPopupLevel == 0) {
    ShowOwnedWindows(SW_SHOWNOACTIVATE);
    FOwnedAppWnds.clear();
    FPopupOwners.clear();
  }
}

void TApplication::CollectOwnedWindows() {
  const HWND main = MainFormHandle();
  for (const HWND window : TopLevelWindows()) {
    const HWND owner = GetWindow(window, GW_OWNER);
    if (owner == Handle) {
      if (window != main && IsWindowVisible(window)) FOwnedAppWnds.push_back(window);
    } else if (IsOfThisProcess(owner) && std::ranges::count(FPopupOwners, owner) == 0) {
      FPopupOwners.push_back(owner);
    }
  }
}

void TApplication::ShowOwnedWindows(int command) {
  if (!MainForm || !MainFormOnTaskBar) return;
  for (const HWND window : std::vector(FOwnedAppWnds.rbegin(), FOwnedAppWnds.rend())) {
    ShowWindow(window, command);
  }
}

void TApplication::Minimize() {
  if (!Handle || std::exchange(minimized_, true)) return;
  DoShowOwnedPopups_Alt(false);
  for (const HWND owner : std::vector(FPopupOwners)) ShowOwnedPopups(owner, FALSE);
  ShowWindow(TaskBarWindow(), SW_MINIMIZE);
}

void TApplication::Restore() {
  if (!std::exchange(minimized_, false)) return;
  ShowWindow(TaskBarWindow(), SW_RESTORE);
  for (const HWND owner : std::vector(FPopupOwners)) ShowOwnedPopups(owner, TRUE);
  DoShowOwnedPopups_Alt(true);
}

HWND TApplication::TaskBarWindow() const {
  const HWND main = MainFormOnTaskBar ? MainFormHandle() : nullptr;
  return main ? main : Handle;
}

HWND TApplication::MainFormHandle() const {
  if (const HWND given = OnGetMainFormHandle ? OnGetMainFormHandle() : nullptr) return given;
  return MainForm ? MainForm->WindowHandle() : nullptr;
}

void TApplication::PostRelease(TCustomForm& form) {
  releasedForms_.emplace_back(&form);
  PostMessageW(UtilityWindow(), CM_RELEASE, 0, 0);
}

HWND TApplication::UtilityWindow() {
  // It dies with its thread, which the host may end while we stay loaded.
  if (!IsWindow(utilityWindow_)) {
    utilityWindow_ = CreateWindowExW(0, WindowClass(UtilityProc, 0).c_str(), nullptr, 0, 0, 0, 0, 0,
                                     HWND_MESSAGE, nullptr, ThisModule(), nullptr);
  }
  return utilityWindow_;
}

LRESULT CALLBACK TApplication::UtilityProc(HWND window, UINT msg, WPARAM wParam,
                                           LPARAM lParam) noexcept {
  try {
    Application().HandleUtilityMessage(msg, wParam);
  } catch (...) {
    ReportCurrentException();
  }
  return DefWindowProcW(window, msg, wParam, lParam);
}

void TApplication::HandleUtilityMessage(UINT msg, WPARAM wParam) {
  if (msg == WM_TIMER && idleRequested_) {
    if (!Idle()) RequestIdle();
  } else if (msg == WM_COMMAND) {
    const auto command = commands_.find(static_cast<UINT>(wParam));
    if (command == commands_.end()) return;
    TMenuItem& item = *command->second;
    TMenu* menu = item.GetParentMenu();
    menu ? menu->DispatchCommand(item) : item.Click();
  } else if (msg == CM_RELEASE && !releasedForms_.empty()) {
    const Weak form = releasedForms_.front();
    releasedForms_.erase(releasedForms_.begin());
    if (form) form->Perform(CM_RELEASE);
  }
}

TApplication& Application() { return *application; }
TScreen& Screen() { return *screen; }

void StartGui() {
  application = std::make_unique<TApplication>();
  screen = std::make_unique<TScreen>();
}

void FreeApplicationForms() { application->DestroyComponents(); }

void StopGui() {
  FreeApplicationForms();
  SetCaptureControl(nullptr);
  TWinControl::AbandonAllWindows();
  if (application->utilityWindow_) DisposeOfWindow(application->utilityWindow_);
  UnregisterWindowClasses();
  screen.reset();
  application.reset();
}

}  // namespace tidewell
