#include "windows/menus/popup_menu.h"

#include <utility>

#include "graphics/dib/dibmp.h"
#include "platform/gui/application.h"
#include "windows/menus/menu_look.h"

namespace tidewell {

TQuickPopupMenu::TQuickPopupMenu() = default;
TQuickPopupMenu::~TQuickPopupMenu() = default;

void TQuickPopupMenu::SetOptions(TQuickPopupOptions options) { options_ = options; }

void TQuickPopupMenu::Popup(int, int) { DoPopup(); }

void TQuickPopupMenu::DoPopup() {
  dragImage_.reset();
  TPopupMenu::DoPopup();
}

void TQuickPopupMenu::DispatchCommand(TMenuItem& item) {
  if (!commandOpener_.Gone()) item.Click();
}

bool QuickMenuIsOpen() { return false; }
bool CloseOpenMenu() { return false; }
int QuickMenuNavigate(int, int) { return 0; }

void InitQuickPopup() { CreateDefaultMenuLook(); }
void DoneQuickPopup() { FreeDefaultMenuLook(); }

}  // namespace tidewell
