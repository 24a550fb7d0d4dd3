#pragma once

#include "windows/menus/popup_menu.h"

namespace tidewell {

// The editor's two popup menus. All instances share them, so a menu finds its editor through the
// control that opened it, and is set up anew at each opening.
class TSynthResModule {
 public:
  TSynthResModule();

  TQuickPopupMenu WheelMenu;  // Reset, then the host's items for the knob's parameter
  TQuickPopupMenu FTypeMenu;  // the filter types

 private:
  void SynthResModuleCreate();
  void WheelMenuPopup();
  void ResetMenuClick();
  void EditEventsMenuClick(const TComponent& item);
  void FTypeMenuPopup();
  void FTypeItemMenuClick(const TComponent& item);
};

// Made by the first instance, before anything else of it, which also gives every menu of the
// process the editor's colours. It lives until unload.
void CreateSynthResModule();  // once
TSynthResModule& SynthResModule();
bool HasSynthResModule();
void FreeSynthResModule();

}  // namespace tidewell
