#pragma once

#include "controls/base/quick_control.h"

namespace tidewell {

// The base of the windowed controls. It keeps the paint lists in step with its children, and has no
// canvas; TQuickCustomControl adds one.
class TQuickWinControl : public TQuickControl<TWinControl> {
 public:
  TQuickWinControl() : TQuickControl(qfSolid) {}

  void SetQuickFlags(TQuickFlags flags) override;
  // Makes it transparent, and solid or not.
  void SetSolidTransparent(bool solid);

  void SetBounds(int left, int top, int width, int height) override;
  void Invalidate() override;
  void Update() override;

 protected:
  void WndProc(TMessage& message) override;
  void CreateWnd() override;
  void AlignControls() override;
  TRect GetControlExtents() const override;

  virtual void UpdateWindowStyle();

 private:
  void ChildChanged(TControl& child, bool inserted);
  void WindowMoved(TMessage& message);
};

// Sets or clears bits of a window's GWL_STYLE or GWL_EXSTYLE, and writes only what has changed.
void ChangeWindowStyle(HWND window, int index, LONG bits, bool on);

}  // namespace tidewell
