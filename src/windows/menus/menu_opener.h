#pragma once

#include "core/base/win32.h"

#include "platform/gui/component.h"

namespace tidewell {

// What a menu was opened for, as it was at that moment. Menus are shared by all instances and run
// the host's messages while they are open, so the control may be hidden or freed at any time.
class MenuOpener {
 public:
  MenuOpener() = default;
  explicit MenuOpener(TComponent* component);

  TComponent* Component() const { return component_.get(); }
  HWND Window() const { return window_; }  // where it showed, if it did

  // Destroyed since, or no longer showing in that window. Never true of a menu without an opener.
  bool Gone() const;

 private:
  Weak<TComponent> component_;
  HWND window_ = nullptr;
  bool existed_ = false;
};

}  // namespace tidewell
