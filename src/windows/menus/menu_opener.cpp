#include "windows/menus/menu_opener.h"

#include "platform/gui/win_control.h"

namespace tidewell {
namespace {

HWND WindowShowing(TComponent* component) {
  auto* control = dynamic_cast<TControl*>(component);
  const TWinControl* host = control && control->Visible() ? control->HostControl() : nullptr;
  return host && IsWindowVisible(host->WindowHandle()) ? host->WindowHandle() : nullptr;
}

}  // namespace

MenuOpener::MenuOpener(TComponent* component)
    : component_(component), window_(WindowShowing(component)), existed_(component != nullptr) {}

bool MenuOpener::Gone() const {
  return existed_ && (!component_ || (window_ && WindowShowing(component_.get()) != window_));
}

}  // namespace tidewell
