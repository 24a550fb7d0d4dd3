#include "windows/forms/embedding.h"

#include "controls/base/quick_input.h"
#include "core/base/scope_guard.h"
#include "platform/gui/system_colors.h"

namespace tidewell {
namespace {

bool IsKeyAnnouncement(UINT msg) { return msg >= CN_KEYDOWN && msg <= CN_KEYLAST; }

}  // namespace

void EmbedInParentWindow(TWinControl& control, HWND window) {
  const Weak alive(&control);
  if (!window) control.Hide();
  if (alive) AttachToOwnWindow(control, window, nullptr);
  if (alive && window) control.Show();
}

void AttachToOwnWindow(TWinControl& control, HWND window, TWinControl* owner) {
  const Weak alive(&control);
  if (owner) window = owner->Handle();
  if (alive) control.SetParent(nullptr);
  if (alive) control.SetParentWindow(window);
}

template <class Base>
void TEmbeddable<Base>::MouseWheelHandler(TMessage& message) {
  if (message.Result) return;
  const Weak alive(this);
  if (!GetCapture()) {
    ForwardMouseWheel(*this, message, false);
    if (alive && !message.Result) Base::MouseWheelHandler(message);
  }
  message.Result = 1;
}

// A wheel that the control under the pointer declines climbs back here, and is then left alone.
template <class Base>
void TEmbeddable<Base>::OfferWheel(TMessage& message) {
  if (message.Result || offeringWheel_) return;
  if (!GetCapture()) {
    const Weak alive(this);
    const ScopeExit done([&] {
      if (alive) offeringWheel_ = false;
    });
    offeringWheel_ = true;
    ForwardMouseWheel(*this, message, true);
    if (alive && !message.Result) this->MouseWheel(ToWheelEvent(message.WParam, message.LParam));
  }
  message.Result = 1;
}

template <class Base>
void TEmbeddable<Base>::WndProc(TMessage& message) {
  if (message.Msg == CM_MOUSEWHEEL) return OfferWheel(message);

  const Weak alive(this);
  Base::WndProc(message);
  if (alive && !message.Result && (message.Msg == CN_KEYDOWN || message.Msg == CN_KEYUP)) {
    message.Result = this->DoKey(message);
  }
}

template class TEmbeddable<TWPControl>;
template class TEmbeddable<TCustomWPForm>;

void TWPControlForm::WndProc(TMessage& message) {
  switch (message.Msg) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP: return DeliverAndPassOn(message);
  }
  // A key that the panel passes on to its editor form comes straight back: the form announces it
  // to the focused control, which is the panel. Taken, that announcement would fire the key's
  // events and shortcuts a second time, so while the panel delivers a key it drops them.
  if (deliveringKey_ && IsKeyAnnouncement(message.Msg)) return;
  TEmbeddable::WndProc(message);
}

// Delivers a key, and passes on what the handlers left of it. A foreign window gets it from the
// class library, which leaves no code in the message; a parent form gets it here.
void TWPControlForm::DeliverAndPassOn(TMessage& message) {
  const Weak alive(this);
  const ScopeExit done([&] {
    if (alive) deliveringKey_ = false;
  });
  deliveringKey_ = true;
  TEmbeddable::WndProc(message);
  if (alive && message.WParam && Parent()) {
    SendMessageW(Parent()->WindowHandle(), message.Msg, message.WParam, message.LParam);
  }
}

TPluginSupportForm::TPluginSupportForm() {
  const int largest = Metrics().ScaleRound(kMaxInnerSize);
  SetMinMax({0, 0, largest, largest});
  SetBorderStyle(TFormBorderStyle::None);
}

void TPluginSupportForm::SetFocus() {
  if (ParentWindow() && !ActiveControl()) {
    ::SetFocus(ParentWindow());
  } else {
    TEmbeddable::SetFocus();
  }
}

void TPluginSupportForm::Paint() {
  if (TDIB* bitmap = Canvas().Bitmap()) {
    bitmap->FillRectAlpha(GetSizeRect(), SolidPixel(ColorToRGB(Color())));
  }
}

void TPluginSupportForm::WndProc(TMessage& message) {
  // Tab and the arrows are the host's, so they move no focus.
  if (message.Msg == CM_DIALOGKEY) return Broadcast(message);

  const Weak alive(this);
  if (IsKeyAnnouncement(message.Msg)) {
    if (TWinControl* focused = FindControl(GetFocus()); focused && focused != this) {
      message.Result = focused->Perform(message.Msg, message.WParam, message.LParam);
      if (message.Result || !alive) return;
    }
  }
  TEmbeddable::WndProc(message);
}

}  // namespace tidewell
