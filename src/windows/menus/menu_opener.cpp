#include "windows/menus/menu_opener.h"

namespace tidewell {

MenuOpener::MenuOpener(TComponent* component)
    : component_(component), existed_(component != nullptr) {}

bool MenuOpener::Gone() const { return existed_ && !component_; }

}  // namespace tidewell
