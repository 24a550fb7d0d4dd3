// What the editor does when the user works a control.

#include <algorithm>
#include <string>

#include "controls/base/animation.h"
#include "core/base/text.h"
#include "core/dsp/value_text.h"
#include "editor/filter_names.h"
#include "editor/synth_editor_form.h"

namespace tidewell {
namespace {

constexpr float kFadeStep = 20;  // in each frame

bool IsDown(const TCustomSelector& button) { return button.Value() != 0; }

std::string FilterHint(FilterType type) {
  const std::string name = ToUtf8(kFilterNames[static_cast<int>(type)].Long);
  return type == FilterType::Off ? name : name + " filter";
}

}  // namespace

void TSynthEditorForm::BindEdits() {
  using Form = TSynthEditorForm;
  const auto to = [this](void (Form::*handler)(const TCustomSelector&)) {
    return [this, handler](TComponent& sender) {
      (this->*handler)(static_cast<TCustomSelector&>(sender));
    };
  };

  for (TCustomWheel* knob : controls_.Knobs) knob->OnChange = to(&Form::CutoffWheelChange);
  controls_.Knob(ParamKind::ToNext).OnChange = to(&Form::ToNextWheelChange);
  for (const FilterControls& filter : {controls_.InFilter, controls_.FbFilter}) {
    filter.TypeSelect->OnChange = to(&Form::InFTypeSelectChange);
    filter.ModeSelect->OnChange = to(&Form::InFTypeSelectChange);
  }
  controls_.InFPostBtn->OnClick = to(&Form::InFTypeSelectChange);
  controls_.DelaySelect->OnChange = to(&Form::DelaySelectChange);
  controls_.DelModeSelect->OnChange = to(&Form::DelModeSelectChange);
  controls_.DelTempoBtn->OnClick = to(&Form::DelTempoBtnClick);
  controls_.PostFirstBtn->OnClick = to(&Form::PostFirstBtnClick);
  controls_.GrainDivWheel->OnChange = to(&Form::GrainDivWheelChange);
  controls_.GrainShapeWheel->OnChange = to(&Form::GrainDivWheelChange);
  controls_.OversampleBtn->OnClick = to(&Form::OversampleBtnClick);

  for (TVectorCheckBox* button : controls_.EnableBank) {
    button->OnMouseUp = [this](TControl& sender, const TMouseEvent& event) {
      // A button that is held is let go as its window closes.
      if (!IsDestroying()) EnableBankMouseUp(static_cast<int>(sender.Tag), event.Button);
    };
  }
  controls_.SynthPanel->OnMouseWheel = [this](TControl&, const TWheelEvent& event) {
    return SynthPanelMouseWheel(event);
  };
}

void TSynthEditorForm::CutoffWheelChange(const TCustomSelector& knob) {
  // The host may release the instance as it hears of the edit, and then there is none to set.
  const Weak alive(this);
  const int index = ParamIndexOf(knob);
  const int value = knob.Value();
  Plug.ParamEdited(index, value);
  if (alive) engine_.AccessParameter(index, value, {PA_SET, PA_HINT});
}

void TSynthEditorForm::ToNextWheelChange(const TCustomSelector& knob) {
  const Weak alive(this);
  CutoffWheelChange(knob);
  if (alive) UpdateRoutingIndicators();
}

void TSynthEditorForm::DelaySelectChange(const TCustomSelector& selector) {
  engine_.ShowBank(selector.Value());
}

// Wherever no control wants the wheel, it leafs through the banks.
bool TSynthEditorForm::SynthPanelMouseWheel(const TWheelEvent& event) {
  if (GetCapture()) return false;
  TCustomSelector& banks = *controls_.DelaySelect;
  const int count = banks.Max() + 1;
  // Whole turns are taken off first: a turn of more notches than there are banks would otherwise
  // ask for a bank below the first.
  const int back = event.Delta / WHEEL_DELTA % count;
  banks.SetValue((banks.Value() + count - back) % count, true);
  return true;
}

void TSynthEditorForm::InFTypeSelectChange(const TCustomSelector& sender) {
  const FilterSettings inFilter = controls_.InFilter.Settings();
  const FilterSettings fbFilter = controls_.FbFilter.Settings();
  engine_.SetFilters(ShownBank(), inFilter, IsDown(*controls_.InFPostBtn), fbFilter);
  // Told once the lock is given back: the host may release the instance as it shows the hint, and
  // a lock taken through the instance could then never be given back.
  Plug.PostHintText(FilterHint(sender.Tag == kFbFilterTag ? fbFilter.Type : inFilter.Type));
}

void TSynthEditorForm::DelModeSelectChange(const TCustomSelector& selector) {
  engine_.SetDelayMode(ShownBank(), static_cast<DelayMode>(selector.Value()));
  if (&selector == controls_.DelModeSelect) StartModeFade();  // a change by the user
}

void TSynthEditorForm::DelTempoBtnClick(const TCustomSelector& button) {
  engine_.SetTempoSync(ShownBank(), IsDown(button));
  LoadBankControls();  // for the time slider's pause steps
}

void TSynthEditorForm::PostFirstBtnClick(const TCustomSelector& button) {
  engine_.SetFirstEcho(ShownBank(), IsDown(button));
}

void TSynthEditorForm::GrainDivWheelChange(const TCustomSelector& slider) {
  const int division = controls_.GrainDivWheel->Value();
  const int shape = controls_.GrainShapeWheel->Value();
  engine_.SetGrain(ShownBank(), division, shape);
  if (&slider == controls_.GrainShapeWheel) {
    Plug.PostHintText(PercentToText(UnityFraction(shape)));
  } else {
    Plug.PostHintText(division == 0 ? "Off" : std::to_string(division));
  }
}

void TSynthEditorForm::OversampleBtnClick(const TCustomSelector& button) {
  engine_.SetOversampling(IsDown(button));
}

void TSynthEditorForm::EnableBankMouseUp(int bank, TMouseButton button) {
  if (button == mbLeft) {
    engine_.SetEnabled(bank, IsDown(*controls_.EnableBank[bank]));
    RepaintBankSelector();
    UpdateRoutingIndicators();
  } else if (button == mbRight) {
    engine_.SetSoloBank(engine_.CurrentPatch().SoloBank == bank ? kNoBank : bank);
  }
}

void TSynthEditorForm::StartModeFade() {
  const TMethod<> tick = MethodOf<&TSynthEditorForm::OnFX_Timer>(this);
  if (FadeRunning) UnregisterAnimCallback(tick);
  FadeRunning = true;
  FadeAmount = 0;
  // Where nothing can be animated, the light is lit at once.
  if (!RegisterAnimCallback(tick, true)) {
    FadeRunning = false;
    FadeAmount = kFullyLit;
  }
}

void TSynthEditorForm::OnFX_Timer() {
  FadeAmount += kFadeStep;
  if (FadeAmount > kFullyLit) {
    FadeAmount = kFullyLit;
    UnregisterAnimCallback(MethodOf<&TSynthEditorForm::OnFX_Timer>(this));
    FadeRunning = false;
  }
  controls_.DelModeSelect->Invalidate();
}

}  // namespace tidewell
