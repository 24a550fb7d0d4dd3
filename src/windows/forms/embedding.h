#pragma once

// A plug-in's editor is a form that is never shown, around a panel that moves into the host's
// window and back.

#include "windows/forms/custom_wp_form.h"
#include "windows/forms/wp_control.h"

namespace tidewell {

// Shows a control in a foreign window. Without a window, it is left hidden and nowhere.
void EmbedInParentWindow(TWinControl& control, HWND window);

// Moves a control into the window of `owner`, or into `window` when there is no owner. It stays as
// visible as it was.
void AttachToOwnWindow(TWinControl& control, HWND window, TWinControl* owner);

// The top of a tree that lives in someone else's window. It sees keys as soon as they are
// announced, and gives the wheel to the control under the pointer, wherever the focus is. The wheel
// never goes on to the host, which would scroll the editor away from under the pointer.
template <class Base>
class TEmbeddable : public Base {
 public:
  void MouseWheelHandler(TMessage& message) override;

 protected:
  void WndProc(TMessage& message) override;

 private:
  void OfferWheel(TMessage& message);

  bool offeringWheel_ = false;  // a CM_MOUSEWHEEL that comes back meanwhile is left alone
};

extern template class TEmbeddable<TWPControl>;
extern template class TEmbeddable<TCustomWPForm>;

// The panel that the host sees. It is a paint root, and passes on the keys that it has no use for,
// so the host keeps its shortcuts. While it delivers a key it takes no key announcements (CN_*):
// those are its own key coming back from its form.
class TWPControlForm : public TEmbeddable<TWPControl> {
 public:
  TWPControlForm() { SetOwnPaintBuffer(*this, true); }

 protected:
  void WndProc(TMessage& message) override;

 private:
  void DeliverAndPassOn(TMessage& message);

  bool deliveringKey_ = false;  // from the key message until it has been passed on
};

// The base of an editor form: borderless, plainly filled, and free to lie anywhere.
class TPluginSupportForm : public TEmbeddable<TCustomWPForm> {
 public:
  TPluginSupportForm();

  void SetFocus() override;
  void Paint() override;
  TPoint ClampFormPosition(const TRect& bounds) const override { return bounds.TopLeft(); }

 protected:
  void WndProc(TMessage& message) override;
};

}  // namespace tidewell
