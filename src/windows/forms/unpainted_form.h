#pragma once

#include <vector>

#include "windows/forms/custom_wp_form.h"

namespace tidewell {

// A skinned form with manners. As a child form it takes the focus when it is shown or clicked, and
// hands it to a sibling when it is hidden. As a modal form it is cancelled by a right click on any
// frame or title bar of the thread.
class TUnpaintedWPForm : public TCustomWPForm {
 public:
  TModalResult ShowModal() override;
  void SetFocus() override;
  void GetTabOrderList(std::vector<TWinControl*>& list) override;

 protected:
  void WndProc(TMessage& message) override;
  void DoShow() override;
  void DoHide() override;

  // Makes a child form the active control of the form around it.
  void BecomeActiveControl();

 private:
  Owned<HHOOK, UnhookWindowsHookEx> cancelHook_;
};

}  // namespace tidewell
