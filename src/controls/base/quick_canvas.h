#pragma once

#include <memory>

#include "controls/base/paint_list.h"
#include "controls/base/quick_flags.h"
#include "graphics/env/disp_metrics.h"
#include "platform/gui/canvas.h"

namespace tidewell {

class TDIB;

// What a control paints with. During Paint(), and only then, it lends a bitmap whose origin is the
// control's corner and whose clip is what needs painting; unless the control has qfNoCanvasDC, the
// canvas's device context draws on the same pixels.
class TQuickControlCanvasEx : public TCanvas {
 public:
  // Null when the control is painted straight to a window, which qfNoFlicker rules out.
  TDIB* Bitmap() const { return bitmap_; }
  void SetBitmap(TDIB* bitmap) { bitmap_ = bitmap; }

  const TDispMetrics& Metrics() const { return *metrics_; }
  void SetMetrics(const TDispMetrics& metrics) { metrics_ = &metrics; }

  TQuickPaintList* PaintList() const { return paintList_.get(); }
  TQuickPaintList& NeedPaintList();

  TQuickFlags QuickFlags;        // a copy of the control's
  bool PaintingOverlay = false;  // this Paint() goes over the children

 private:
  TDIB* bitmap_ = nullptr;
  const TDispMetrics* metrics_ = &DefaultDispMetrics;
  std::unique_ptr<TQuickPaintList> paintList_;
};

// Gives a control a new quick canvas with these flags.
TQuickControlCanvasEx& InstallQuickCanvas(TControl& control, TQuickFlags flags);
// Null for a control that has another kind of canvas, or none.
TQuickControlCanvasEx* QuickCanvasOf(const TControl& control);

// The flags of a control's quick canvas; none without one.
TQuickFlags GetQuickFlags(const TControl& control);
// Does nothing unless the control is a TQuickFlagsOwner.
void SetQuickFlagsOf(TControl& control, TQuickFlags flags);

// The default metrics for a control without a quick canvas.
const TDispMetrics& GetDispMetrics(const TControl& control);
// Reaches all children too. It resizes nothing, and `metrics` must outlive them.
void AssignDispMetrics(TControl& control, const TDispMetrics& metrics);
// Takes a tree that was laid out for 96 pixels per inch to the main scale, once.
void ApplyMainDispMetrics(TWinControl& form);

}  // namespace tidewell
