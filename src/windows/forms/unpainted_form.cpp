#include "windows/forms/unpainted_form.h"

#include "core/base/scope_guard.h"
#include "platform/gui/application.h"

namespace tidewell {
namespace {

// Closing a modal form only sets its result, so nothing here can throw.
LRESULT CALLBACK CancelOnFrameRightClick(int code, WPARAM msg, LPARAM details) noexcept {
  if (code == HC_ACTION && msg == WM_NCRBUTTONDOWN) {
    auto* form = dynamic_cast<TUnpaintedWPForm*>(Screen().ActiveCustomForm());
    if (form && form->IsModal()) form->Close();
  }
  return CallNextHookEx(nullptr, code, msg, details);
}

}  // namespace

TModalResult TUnpaintedWPForm::ShowModal() {
  const Weak alive(this);
  const ScopeExit unhook([&] {
    if (alive) cancelHook_.reset();
  });
  SetFormStyle(fsNormal);
  return TCustomWPForm::ShowModal();
}

void TUnpaintedWPForm::SetFocus() {
  const Weak alive(this);
  if (!Active() && HandleAllocated() && Parent()) ::SetFocus(WindowHandle());
  if (alive) TCustomWPForm::SetFocus();
}

void TUnpaintedWPForm::GetTabOrderList(std::vector<TWinControl*>& list) {
  if (!Parent() || Screen().ActiveControl() != this) TCustomWPForm::GetTabOrderList(list);
}

void TUnpaintedWPForm::WndProc(TMessage& message) {
  const bool outermostModal = IsModal() && Application().ModalLevel() == 1;
  switch (message.Msg) {
    case WM_MOUSEACTIVATE:
      if (!Active()) FocusIfShown();
      return;
    case CM_ACTIVATE:
      if (outermostModal && !cancelHook_) {
        cancelHook_.reset(
            SetWindowsHookExW(WH_MOUSE, CancelOnFrameRightClick, nullptr, GetCurrentThreadId()));
      }
      break;
    case CM_DEACTIVATE:
      if (outermostModal) cancelHook_.reset();
      break;
  }
  TCustomWPForm::WndProc(message);
}

void TUnpaintedWPForm::DoShow() {
  const Weak alive(this);
  TCustomWPForm::DoShow();
  if (!alive || QuickFlags().Has(qfNoAutoFocus)) return;
  FocusIfShown();
  if (alive) BecomeActiveControl();
}

void TUnpaintedWPForm::DoHide() {
  const Weak alive(this);
  TCustomWPForm::DoHide();
  if (alive) FocusTopSibling();
}

void TUnpaintedWPForm::BecomeActiveControl() {
  TCustomForm* outer = Parent() ? ParentForm() : nullptr;
  if (outer) outer->SetActiveControl(this);
}

}  // namespace tidewell
