/*
 * Sets up one editor's controls and copies the engine's state into them. Construction builds the
 * layout before FormCreate binds handlers, painters and menus, because the binding dereferences
 * the controls. The painters bound here look up bank status and fade when they run, so a change of
 * either needs just a repaint. Knobs carry their parameter kind in Tag, which together with the
 * shown bank gives the parameter index.
 */
#include "editor/synth_editor_form.h"

#include <string>
#include <vector>

#include "controls/base/animation.h"
#include "editor/cell_painters.h"
#include "editor/synth_res_module.h"

namespace tidewell {
namespace {

// Every whole step inside the time slider's range.
std::vector<int> SyncedTimePauses() {
  std::vector<int> pauses;
  // Starts one step above zero and stops short of Max, so Max is not listed even if it is a whole
  // number of steps.
  for (int time = kTimeUnitsPerStep; time < InfoOf(ParamKind::Time).Max;
       time += kTimeUnitsPerStep) {
    pauses.push_back(time);
  }
  return pauses;
}

BankStatus StatusOf(const Patch& patch, int bank) {
  // Solo is tested first, so a soloed bank shows as soloed even while it is disabled.
  if (patch.SoloBank == bank) return BankStatus::Soloed;
  return patch.Banks[bank].Enabled ? BankStatus::Enabled : BankStatus::Disabled;
}

}  // namespace

TSynthEditorForm::TSynthEditorForm(EditorPlug& plug) : Plug(plug), engine_(plug.Engine()) {
  Load([this] { controls_ = BuildEditorLayout(*this); });
  FormCreate();
}

TSynthEditorForm::~TSynthEditorForm() {
  RemoveAnimControl(this);
  Destroying();
  // Done in the body because the controls' callbacks use engine_ and controls_, and members are
  // destroyed only after it.
  DestroyComponents();
}

void TSynthEditorForm::FormCreate() {
  controls_.DelaySelect->SetNoFlicker(true);
  FadeRunning = false;
  // At rest GetCellFade therefore gives 256 for a level other than 0, and 0 for level 0.
  FadeAmount = kFullyLit;
  BindEdits();
  BindPainters();
  BindMenus();
  ScaleEditorLayout(controls_);
}

void TSynthEditorForm::BindPainters() {
  controls_.DelaySelect->OnPaintCell = [this](TComponent&, int bank, float level,
                                              const TRect& rect) {
    DelaySelectPaintCell(*controls_.DelaySelect, {bank, level, rect},
                         StatusOf(engine_.CurrentPatch(), bank));
  };
  controls_.DelModeSelect->OnPaintCell = [this](TComponent&, int mode, float level,
                                                const TRect& rect) {
    DelModeSelectPaintCell(*controls_.DelModeSelect, {mode, level, rect}, GetCellFade(level));
  };
  for (const FilterControls& filter : {controls_.InFilter, controls_.FbFilter}) {
    // The capture is a copy: the list that the loop runs over is gone by the time a cell is
    // painted.
    filter.ModeSelect->OnPaintCell = [filter](TComponent&, int mode, float level,
                                              const TRect& rect) {
      InFModeSelectPaintCell(*filter.ModeSelect, {mode, level, rect});
    };
  }
  controls_.DelTempoBtn->OnPaint = [this](TComponent&) {
    DelTempoBtnPaint(*controls_.DelTempoBtn);
  };
  controls_.PostFirstBtn->OnPaint = [this](TComponent&) {
    PostFirstBtnPaint(*controls_.PostFirstBtn);
  };
}

void TSynthEditorForm::BindMenus() {
  // The shared module must exist by now, since SynthResModule dereferences it without a test.
  TSynthResModule& menus = SynthResModule();
  for (TCustomWheel* knob : controls_.Knobs) knob->SetPopupMenu(&menus.WheelMenu);
  controls_.InFilter.TypeSelect->SetPopupMenu(&menus.FTypeMenu);
  controls_.FbFilter.TypeSelect->SetPopupMenu(&menus.FTypeMenu);
}

HWND TSynthEditorForm::ShowIn(HWND hostWindow) {
  TWPControlForm& panel = *controls_.SynthPanel;
  if (hostWindow) {
    EmbedInParentWindow(panel, hostWindow);
  } else {
    AttachToOwnWindow(panel, nullptr, this);
  }
  return panel.Handle();
}

int TSynthEditorForm::ParamIndexOf(const TComponent& knob) const {
  // The same knob gives another index once another bank is shown, so don't keep the result across
  // a change of bank.
  return ParamIndex(static_cast<ParamKind>(knob.Tag), ShownBank());
}

void TSynthEditorForm::SetKnobValue(ParamKind kind, int value) {
  controls_.Knob(kind).SetValue(value);
}

void TSynthEditorForm::SetOversamplingButton(bool down) { controls_.OversampleBtn->SetDown(down); }

void TSynthEditorForm::LoadBankControls() {
  const BankSettings& bank = engine_.Settings(ShownBank());
  controls_.InFilter.Show(bank.InFilter);
  controls_.FbFilter.Show(bank.FbFilter);
  controls_.InFPostBtn->SetDown(bank.InFilterPost);
  controls_.PostFirstBtn->SetDown(bank.FirstEcho);
  controls_.DelTempoBtn->SetDown(bank.TempoSync);
  // Set in both cases, because the slider may still have the stops of a synced bank that was shown
  // before.
  controls_.Knob(ParamKind::Time)
      .SetPauseSteps(bank.TempoSync ? SyncedTimePauses() : std::vector<int>());
  controls_.GrainDivWheel->SetValue(bank.GrainDivision);
  controls_.GrainShapeWheel->SetValue(bank.GrainShape);

  controls_.DelModeSelect->SetValue(static_cast<int>(bank.FbMode));
  controls_.DelModeSelect->Invalidate();  // its lights reach beyond their cells

  // A bank without a ToNext parameter has nothing for the knob to edit, so knob and label are
  // hidden.
  const bool hasNext = IsParamIndex(ParamIndex(ParamKind::ToNext, ShownBank()));
  controls_.Knob(ParamKind::ToNext).SetVisible(hasNext);
  controls_.ToNextWheelLabel->SetVisible(hasNext);
  controls_.OutBevel->Invalidate();
}

void TSynthEditorForm::UpdateEnableButtons() {
  for (int bank = 0; bank < kBankCount; ++bank)
    SetEnableBankButton(bank, engine_.Settings(bank).Enabled);
}

void TSynthEditorForm::SetEnableBankButton(int bank, bool down) {
  // Names count from 1, so bank 0 is "EnableBank1". A name that is not found, or belongs to
  // another type, is passed over.
  const std::wstring name = L"EnableBank" + std::to_wstring(bank + 1);
  if (auto* button = dynamic_cast<TVectorCheckBox*>(FindComponent(name))) button->SetDown(down);
}

void TSynthEditorForm::UpdateRoutingIndicators() {
  // The number of indicators sets the limit here, not kBankCount.
  for (int bank = 0; bank < std::ssize(controls_.RoutingIndicator); ++bank) {
    controls_.RoutingIndicator[bank]->SetVisible(engine_.FeedsNextBank(bank));
  }
}

// The cell painter asks StatusOf anew for each cell, so there is no value to pass along.
void TSynthEditorForm::RepaintBankSelector() { controls_.DelaySelect->Invalidate(); }

}  // namespace tidewell
