#pragma once

#include "core/engine/delay_engine.h"
#include "editor/editor_layout.h"
#include "editor/editor_plug.h"
#include "windows/forms/embedding.h"

namespace tidewell {

// The editor of one instance. The form itself is never shown: it owns the controls, and the panel
// that holds them moves into the host's window.
//
// One set of bank controls serves all eight banks, so it stands for whichever the engine calls
// shown. The editor keeps no state of its own but a light's fade: the handlers
// (editor_handlers.cpp) pass edits to the engine, and the controls are refreshed from there.
class TSynthEditorForm final : public TPluginSupportForm {
 public:
  static constexpr float kFullyLit = 256;

  // The controls show the engine's state once it has been asked to refresh them.
  explicit TSynthEditorForm(EditorPlug& plug);
  ~TSynthEditorForm() override;

  // Moves the panel into a window of the host's, or with none back out of sight. Answers the
  // panel's own window.
  HWND ShowIn(HWND hostWindow);

  // The parameter that one of the knobs or sliders stands for at the moment.
  int ParamIndexOf(const TComponent& knob) const;

  // For the engine. None of them counts as an edit.
  void SetKnobValue(ParamKind kind, int value);
  void SetOversamplingButton(bool down);
  void LoadBankControls();
  void UpdateEnableButtons();
  void UpdateRoutingIndicators();
  void RepaintBankSelector();
  // Finds the bank's enable button by its name.
  void SetEnableBankButton(int bank, bool down);

  EditorPlug& Plug;
  // The light of a newly chosen delay mode, in 256ths, while it comes up.
  float FadeAmount = kFullyLit;
  bool FadeRunning = false;

 private:
  void FormCreate();
  void BindEdits();
  void BindPainters();
  void BindMenus();
  int ShownBank() const { return engine_.ShownBank(); }

  void CutoffWheelChange(const TCustomSelector& knob);
  void ToNextWheelChange(const TCustomSelector& knob);
  void DelaySelectChange(const TCustomSelector& selector);
  bool SynthPanelMouseWheel(const TWheelEvent& event);
  void InFTypeSelectChange(const TCustomSelector& sender);
  void DelModeSelectChange(const TCustomSelector& selector);
  void DelTempoBtnClick(const TCustomSelector& button);
  void PostFirstBtnClick(const TCustomSelector& button);
  void GrainDivWheelChange(const TCustomSelector& slider);
  void OversampleBtnClick(const TCustomSelector& button);
  void EnableBankMouseUp(int bank, TMouseButton button);

  // The light of a newly chosen delay mode comes up gradually.
  void StartModeFade();
  void OnFX_Timer();
  int GetCellFade(float cellValue) const { return cellValue != 0 ? Round(FadeAmount) : 0; }

  DelayEngine& engine_;
  EditorControls controls_;
};

}  // namespace tidewell
