/*
 * Gives a control a canvas that carries its quick flags, display metrics and paint list, and finds
 * that canvas again by a dynamic cast. Readers fall back to no flags or the default metrics when
 * the cast fails, so they work on a control of any kind.
 */
#include "controls/base/quick_canvas.h"

namespace tidewell {

TQuickPaintList& TQuickControlCanvasEx::NeedPaintList() {
  if (!paintList_) paintList_ = std::make_unique<TQuickPaintList>();
  return *paintList_;
}

TQuickControlCanvasEx& InstallQuickCanvas(TControl& control, TQuickFlags flags) {
  // The new canvas starts with the default metrics and no paint list, whatever an earlier one
  // held.
  control.SetControlCanvas(std::make_unique<TQuickControlCanvasEx>());
  TQuickControlCanvasEx& canvas = *QuickCanvasOf(control);
  canvas.QuickFlags = flags;
  return canvas;
}

TQuickControlCanvasEx* QuickCanvasOf(const TControl& control) {
  return dynamic_cast<TQuickControlCanvasEx*>(control.ControlCanvas());
}

TQuickFlags GetQuickFlags(const TControl& control) {
  const TQuickControlCanvasEx* canvas = QuickCanvasOf(control);
  return canvas ? canvas->QuickFlags : TQuickFlags{};
}

void SetQuickFlagsOf(TControl& control, TQuickFlags flags) {
  if (auto* owner = dynamic_cast<TQuickFlagsOwner*>(&control)) owner->SetQuickFlags(flags);
}

// A control without a quick canvas gets the defaults, where it would otherwise be read through
// none.
const TDispMetrics& GetDispMetrics(const TControl& control) {
  const TQuickControlCanvasEx* canvas = QuickCanvasOf(control);
  return canvas ? canvas->Metrics() : DefaultDispMetrics;
}

void AssignDispMetrics(TControl& control, const TDispMetrics& metrics) {
  if (auto* canvas = QuickCanvasOf(control)) canvas->SetMetrics(metrics);
  if (const TWinControl* window = control.AsWinControl()) {
    for (TControl* child : window->Controls()) AssignDispMetrics(*child, metrics);
  }
}

void ApplyMainDispMetrics(TWinControl& form) {
  // Compares addresses, not values: a canvas that already points at MainDispMetrics marks a tree
  // that was scaled before. At a main scale of 144, ScaleBy(144, 96) turns 100 pixels into 150.
  if (&GetDispMetrics(form) == &MainDispMetrics) return;
  AssignDispMetrics(form, MainDispMetrics);
  if (MainDispMetrics.PPI == kDesignPPI) return;
  const PaintListAndAlignLock lock(form);
  form.ScaleBy(MainDispMetrics.PPI, kDesignPPI);
}

}  // namespace tidewell
