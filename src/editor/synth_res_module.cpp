/*
 * Builds the two shared popup menus and carries out their clicks for whichever control opened
 * them. OpenerOf finds that control and EditorOf goes on to the form that owns it; without them a
 * menu action does nothing. Opening the wheel menu stores the parameter index in the root item's
 * Tag, where a later click on a host item finds it.
 */
#include "editor/synth_res_module.h"

#include <memory>

#include "editor/filter_names.h"
#include "editor/synth_editor_form.h"
#include "windows/menus/menu_look.h"

namespace tidewell {
namespace {

constexpr TColor kMenuBackground{0xCCC0B5};
constexpr TColor kMenuHighlight{0x776B60};
// Must match the number of items that the constructor adds to WheelMenu. With 1, the first opening
// would replace the separator too.
constexpr int kOwnWheelItems = 2;  // Reset and a separator

// Null from compile time on, so HasSynthResModule can be asked even during static initialisation.
constinit std::unique_ptr<TSynthResModule> resModule;

TCustomSelector* OpenerOf(const TPopupMenu& menu) {
  return dynamic_cast<TCustomSelector*>(menu.PopupComponent.get());
}

TSynthEditorForm* EditorOf(const TPopupMenu& menu) {
  const TCustomSelector* opener = OpenerOf(menu);
  return opener ? dynamic_cast<TSynthEditorForm*>(opener->Owner()) : nullptr;
}

}  // namespace

TSynthResModule::TSynthResModule() {
  WheelMenu.AutoLineReduction = maManual;
  WheelMenu.OnPopup = [this](TComponent&) { WheelMenuPopup(); };
  AddQuickMenuItem(WheelMenu.Items(), -1, L"&Reset", [this](TComponent&) {
    ResetMenuClick();
  }).Name = L"ResetMenu";
  AddQuickMenuItem(WheelMenu.Items(), -1, L"-").Name = L"N19";

  FTypeMenu.OnPopup = [this](TComponent&) { FTypeMenuPopup(); };

  SynthResModuleCreate();
}

void TSynthResModule::SynthResModuleCreate() {
  DefaultMenuLook().SetColors(kMenuBackground, kMenuHighlight, TQuickMenuProp::ColorMode::Tinted);

  const auto choose = [this](TComponent& item) { FTypeItemMenuClick(item); };
  // The Tag is the wheel's value for that type: "Notch", fourth in the table, gets 3.
  for (int type = 0; type < kFilterTypeCount; ++type) {
    AddQuickMenuItem(FTypeMenu.Items(), -1, kFilterNames[type].Long, choose).Tag = type;
  }
}

void TSynthResModule::WheelMenuPopup() {
  const TSynthEditorForm* editor = EditorOf(WheelMenu);
  if (!editor) return;
  const int index = editor->ParamIndexOf(*OpenerOf(WheelMenu));
  editor->Plug.FillHostMenuItems(WheelMenu.Items(), index, kOwnWheelItems,
                                 [this](TComponent& item) { EditEventsMenuClick(item); });
  // A click uses the index from the moment of opening, even if the editor shows another bank by
  // then.
  WheelMenu.Items().Tag = index;
}

void TSynthResModule::ResetMenuClick() {
  if (TCustomSelector* knob = OpenerOf(WheelMenu)) knob->ResetToDefault();
}

void TSynthResModule::EditEventsMenuClick(const TComponent& item) {
  if (const TSynthEditorForm* editor = EditorOf(WheelMenu)) {
    editor->Plug.HostMenuItemClicked(static_cast<int>(WheelMenu.Items().Tag),
                                     static_cast<int>(item.Tag));
  }
}

void TSynthResModule::FTypeMenuPopup() {
  const TCustomSelector* wheel = OpenerOf(FTypeMenu);
  if (!wheel) return;
  // Sets or clears the mark on each item, since another wheel may have opened the menu last.
  for (TMenuItem* item : FTypeMenu.Items().Items()) item->SetDefault(item->Tag == wheel->Value());
}

void TSynthResModule::FTypeItemMenuClick(const TComponent& item) {
  if (TCustomSelector* wheel = OpenerOf(FTypeMenu))
    wheel->SetValue(static_cast<int>(item.Tag), true);
}

void CreateSynthResModule() {
  if (!resModule) resModule = std::make_unique<TSynthResModule>();
}

TSynthResModule& SynthResModule() { return *resModule; }
bool HasSynthResModule() { return resModule != nullptr; }

// After this SynthResModule must not be called until CreateSynthResModule has run again.
void FreeSynthResModule() { resModule.reset(); }

}  // namespace tidewell
