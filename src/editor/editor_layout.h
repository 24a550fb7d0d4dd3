#pragma once

#include <array>

#include "controls/buttons/vector_check_box.h"
#include "controls/decor/quick_label.h"
#include "controls/selectors/cell_selector.h"
#include "controls/selectors/digi_wheel.h"
#include "core/engine/patch.h"
#include "windows/forms/embedding.h"

namespace tidewell {

// A control's Tag is the ParamKind that it shows, an enable button's its bank, and otherwise one of
// these.
inline constexpr int kNoParamTag = -1;
inline constexpr int kFbFilterTag = -2;

struct FilterControls {
  FilterSettings Settings() const {
    return {static_cast<FilterType>(TypeSelect->Value()), ModeSelect->Value()};
  }
  void Show(FilterSettings settings) const {
    TypeSelect->SetValue(static_cast<int>(settings.Type));
    ModeSelect->SetValue(settings.Mode);
  }

  TVectorDigiWheel* TypeSelect = nullptr;
  TPaintBoxSelector* ModeSelect = nullptr;
};

// The controls that do something or change, as opposed to the decoration.
struct EditorControls {
  TCustomWheel& Knob(ParamKind kind) const { return *Knobs[static_cast<int>(kind)]; }

  TWPControlForm* SynthPanel = nullptr;
  std::array<TCustomWheel*, kKindCount> Knobs{};  // three of them are sliders

  TPaintBoxSelector* DelaySelect = nullptr;
  std::array<TVectorCheckBox*, kBankCount> EnableBank{};
  std::array<TControl*, kBankCount - 1> RoutingIndicator{};  // each leads to the next bank
  TVectorCheckBox* OversampleBtn = nullptr;

  FilterControls InFilter;
  FilterControls FbFilter;
  TVectorCheckBox* InFPostBtn = nullptr;
  TPaintBoxSelector* DelModeSelect = nullptr;
  TQuickBtn* PostFirstBtn = nullptr;
  TQuickBtn* DelTempoBtn = nullptr;
  TCustomWheel* GrainDivWheel = nullptr;
  TCustomWheel* GrainShapeWheel = nullptr;
  TControl* ToNextWheelLabel = nullptr;
  TControl* OutBevel = nullptr;  // behind the send, which only seven banks have
};

// Fills a form that is loading with the editor's panel and controls, at 96 pixels per inch and
// without handlers. The form owns them all.
EditorControls BuildEditorLayout(TCustomForm& form);

// Takes them to the user's scale, once they are loaded.
void ScaleEditorLayout(const EditorControls& controls);

}  // namespace tidewell
