#include "platform/gui/form.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/base/scope_guard.h"
#include "platform/gui/application.h"
#include "platform/gui/canvas.h"
#include "platform/gui/pointer.h"
#include "platform/gui/system_colors.h"
#include "platform/gui/window_class.h"

namespace tidewell {
namespace {

constexpr TRect kInitialBounds{0, 0, 320, 240};

// Keeps input from the thread's visible top-level windows for as long as it lives.
class OtherWindowsDisabled {
 public:
  OtherWindowsDisabled() {
    std::erase_if(windows_, [](HWND window) {
      return !IsOfThisThread(window) || !IsWindowVisible(window) || !IsWindowEnabled(window);
    });
    for (const HWND window : windows_) EnableWindow(window, FALSE);
  }
  OtherWindowsDisabled(const OtherWindowsDisabled&) = delete;
  OtherWindowsDisabled& operator=(const OtherWindowsDisabled&) = delete;
  ~OtherWindowsDisabled() {
    for (const HWND window : windows_) EnableWindow(window, TRUE);
  }

 private:
  std::vector<HWND> windows_ = TopLevelWindows();
};

// A modal loop that is waiting for a message has to look at its form again.
void WakeModalLoop() { PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0); }

}  // namespace

TCustomForm::TCustomForm() {
  ControlStyle.Set(csAcceptsControls);
  SetControlCanvas(std::make_unique<TCanvas>());
  UpdateBounds(kInitialBounds);
  SetColor(clBtnFace);
  Hide();
}

TCustomForm::~TCustomForm() {
  Destroying();
  Fire(OnDestroy, *this);
  if (modal_) WakeModalLoop();
  TearDown();
}

void TCustomForm::Loaded() {
  const Weak alive(this);
  TWinControl::Loaded();
  if (alive) Fire(OnCreate, *this);
}

void TCustomForm::Paint() { Fire(OnPaint, *this); }
void TCustomForm::DoShow() { Fire(OnShow, *this); }
void TCustomForm::DoHide() { Fire(OnHide, *this); }
void TCustomForm::Activate() { Fire(OnActivate, *this); }
void TCustomForm::Deactivate() { Fire(OnDeactivate, *this); }

void TCustomForm::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  params.ClassStyle = CS_DBLCLKS;
  if (borderStyle_ == TFormBorderStyle::Sizeable) {
    params.Style |= WS_THICKFRAME;
    if (borderIcons_.Has(biSystemMenu)) params.Style |= WS_SYSMENU;
    if (borderIcons_.Has(biMinimize)) params.Style |= WS_MINIMIZEBOX;
    if (borderIcons_.Has(biMaximize)) params.Style |= WS_MAXIMIZEBOX;
  }
  if (!IsTopLevel()) return;

  params.Style = (params.Style & ~WS_CHILD) | WS_POPUP;
  params.WndParent = OwnerWindow();
  if (formStyle_ == fsStayOnTop) params.ExStyle |= WS_EX_TOPMOST;
}

HWND TCustomForm::OwnerWindow() const {
  const TApplication& application = Application();
  const TCustomForm* active = Screen().ActiveCustomForm();
  if (modal_ && application.ModalPopupMode == pmAuto && active && active != this) {
    return active->WindowHandle();
  }
  if (application.MainFormOnTaskBar) {
    if (application.MainForm == this) return nullptr;
    if (const HWND main = application.MainFormHandle(); IsWindow(main)) return main;
  }
  return IsWindow(application.Handle) ? application.Handle : nullptr;
}

void TCustomForm::SetBorderStyle(TFormBorderStyle style) {
  if (std::exchange(borderStyle_, style) != style) RecreateWnd();
}

void TCustomForm::SetBorderIcons(Flags<TBorderIcon> icons) {
  if (std::exchange(borderIcons_, icons) != icons) RecreateWnd();
}

void TCustomForm::SetFormStyle(TFormStyle style) {
  if (std::exchange(formStyle_, style) == style || !HandleAllocated() || !IsTopLevel()) return;
  SetWindowPos(WindowHandle(), style == fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TCustomForm::SetZOrder(bool topMost) {
  if (Parent()) {
    TWinControl::SetZOrder(topMost);
  } else if (HandleAllocated()) {
    SetWindowPos(WindowHandle(), topMost ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE);
  }
}

void TCustomForm::WndProc(TMessage& message) {
  const Weak alive(this);
  switch (message.Msg) {
    case WM_CLOSE: return Close();
    case WM_ACTIVATE: return WindowActivated(message);
    case CM_RELEASE: return Free();
    case CM_ACTIVATE: return Activate();
    case CM_DEACTIVATE: return Deactivate();
    case CM_SHOWINGCHANGED: return ShowingChanged();
    case WM_SIZE: ReadWindowState(); break;
    case WM_SETFOCUS:
      if (TWinControl& target = FocusTarget(); &target != this) return target.SetFocus();
      break;
    case CM_ENTER:
    case CM_EXIT:
      if (!IsTopLevel()) Perform(WM_ACTIVATE, message.Msg == CM_ENTER ? WA_ACTIVE : WA_INACTIVE);
      if (!alive) return;
      break;
    case CM_DIALOGKEY:
      message.Result = NavigateByKey(message.WParam);
      if (message.Result) return;
      break;
  }
  TWinControl::WndProc(message);
}

void TCustomForm::ShowingChanged() {
  const Weak alive(this);
  const bool onScreen = GetWindowLongW(WindowHandle(), GWL_STYLE) & WS_VISIBLE;
  if (Showing() == onScreen) return;
  if (Showing()) {
    DoShow();
    if (alive && Showing()) ApplyWindowState();
  } else {
    DoHide();
    if (alive && !Showing()) ShowWindow(WindowHandle(), SW_HIDE);
  }
}

void TCustomForm::SetWindowState(TWindowState state) {
  if (std::exchange(windowState_, state) != state && Showing()) ApplyWindowState();
}

void TCustomForm::ApplyWindowState() {
  const int normal = IsTopLevel() ? SW_SHOWNORMAL : SW_SHOWNOACTIVATE;
  ShowWindow(WindowHandle(), windowState_ == wsMaximized   ? SW_SHOWMAXIMIZED
                             : windowState_ == wsMinimized ? SW_SHOWMINNOACTIVE
                                                           : normal);
}

// A window that is still hidden has not been given the form's state yet.
void TCustomForm::ReadWindowState() {
  const LONG style = GetWindowLongW(WindowHandle(), GWL_STYLE);
  if (!(style & WS_VISIBLE)) return;
  windowState_ = style & WS_MINIMIZE ? wsMinimized : style & WS_MAXIMIZE ? wsMaximized : wsNormal;
}

void TCustomForm::WindowActivated(TMessage& message) {
  const Weak alive(this);
  const bool active = LOWORD(message.WParam) != WA_INACTIVE;
  const bool changed = std::exchange(active_, active) != active;
  if (IsTopLevel()) {
    if (active || Screen().activeForm_ == this) Screen().activeForm_ = active ? this : nullptr;
    DefaultHandler(message);  // takes the focus
  }
  if (alive && changed) Perform(active ? CM_ACTIVATE : CM_DEACTIVATE);
}

TWinControl* TCustomForm::ActiveControl() const {
  return ContainsControl(activeControl_.get()) ? activeControl_.get() : nullptr;
}

void TCustomForm::SetActiveControl(TWinControl* control) {
  activeControl_ = control == this ? nullptr : control;
  if (Showing() && ContainsControl(Screen().ActiveControl())) TCustomForm::SetFocus();
}

TWinControl& TCustomForm::FocusTarget() {
  TWinControl* control = ActiveControl();
  return control && control->Showing() && control->CanFocus() ? *control : *this;
}

void TCustomForm::SetFocus() { FocusTarget().TWinControl::SetFocus(); }

void TCustomForm::SelectNext(bool forward) {
  std::vector<TWinControl*> order;
  GetTabOrderList(order);
  if (!forward) std::ranges::reverse(order);
  if (const auto current = std::ranges::find(order, ActiveControl()); current != order.end()) {
    std::ranges::rotate(order, current + 1);
  }
  const auto next = std::ranges::find_if(
      order, [](const TWinControl* control) { return control->TabStop && control->CanFocus(); });
  if (next != order.end()) (*next)->SetFocus();
}

bool TCustomForm::NavigateByKey(WPARAM key) {
  const TShiftState shift = KeyboardShiftState();
  if (shift.HasAny({ssAlt, ssCtrl})) return false;
  if (key == VK_TAB) {
    SelectNext(!shift.Has(ssShift));
    return true;
  }
  const bool isArrow = key >= VK_LEFT && key <= VK_DOWN;
  if (!isArrow || !ActiveControl()) return false;
  SelectNext(key == VK_RIGHT || key == VK_DOWN);
  return true;
}

void TCustomForm::MouseWheelHandler(TMessage& message) {
  TWinControl* first = ActiveControl() ? ActiveControl() : this;
  message.Result = first->Perform(CM_MOUSEWHEEL, message.WParam, message.LParam);
}

// None also when a handler has destroyed the form.
TCloseAction TCustomForm::AskToClose() {
  const Weak alive(this);
  bool canClose = true;
  Fire(OnCloseQuery, *this, canClose);
  TCloseAction action = TCloseAction::Hide;
  if (alive && canClose) Fire(OnClose, *this, action);
  return alive && canClose ? action : TCloseAction::None;
}

void TCustomForm::Close() {
  if (modal_) {
    ModalResult = mrCancel;
    return WakeModalLoop();
  }
  const TCloseAction action = AskToClose();
  if (action == TCloseAction::Free) Release();
  if (action != TCloseAction::None) Hide();
}

// Not posted to the form's own window, which may be gone before the message is read.
void TCustomForm::Release() { Application().PostRelease(*this); }

TModalResult TCustomForm::ShowModal() {
  if (Visible() || !IsTopLevel()) {
    throw std::logic_error("Only a hidden top-level form can be modal");
  }
  const Weak alive(this);
  const HWND activeBefore = GetActiveWindow();
  CancelCapture();
  Application().ModalStarted();
  const ScopeExit finish([&] {
    if (IsWindow(activeBefore)) SetActiveWindow(activeBefore);
    if (alive) Hide();
    if (alive) modal_ = false;
    Application().ModalFinished();
  });
  return alive ? RunModalLoop() : mrCancel;
}

TModalResult TCustomForm::RunModalLoop() {
  const Weak alive(this);
  modal_ = true;
  ModalResult = mrNone;
  DestroyHandle();  // a modal form has another owner window
  const OtherWindowsDisabled others;
  if (alive) Show();

  while (alive && Showing() && Application().HandleMessage()) {
    if (!alive || ModalResult == mrNone) continue;
    const TCloseAction action = AskToClose();
    if (action == TCloseAction::Free) Release();
    if (action != TCloseAction::None) break;
    if (alive) ModalResult = mrNone;
  }
  return alive && ModalResult != mrNone ? ModalResult : mrCancel;
}

}  // namespace tidewell
