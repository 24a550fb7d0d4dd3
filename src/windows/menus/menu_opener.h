#pragma once

#include "platform/gui/component.h"

namespace tidewell {

// What a menu was opened for, as it was at that moment. Menus are shared by all instances and run
// the host's messages while they are open, so the control may be hidden or freed at any time.
class MenuOpener {
 public:
  MenuOpener() = default;
  explicit MenuOpener(TComponent* component);

  TComponent* Component() const { return component_.get(); }

  // Destroyed since. Never true of a menu without an opener. One that is only hidden, or has lost
  // its window, still takes the menu's choice.
  bool Gone() const;

 private:
  Weak<TComponent> component_;
  bool existed_ = false;
};

}  // namespace tidewell
