#pragma once

#include "controls/buttons/quick_btn.h"
#include "controls/panels/scroller_painter.h"

namespace tidewell {

class TQuickScroller;

// A knob or an arrow. It belongs to a scroll bar, which styles it and acts on its input.
class TScrollerButton : public TQuickBtn {
 public:
  ScrollerPart Part() const { return static_cast<ScrollerPart>(Tag); }
  virtual void Restyle(const ScrollerLook& look);

 protected:
  explicit TScrollerButton(TQuickScroller& bar);

  TMouseEvent InBar(TMouseEvent event) const;
  ScrollerButtonPose Pose() const;
  // True when the bar has `option` and a handler, which has then painted this button.
  bool PaintedByUser(TNumBarOption option);

  TQuickScroller& bar_;
};

// An arrow. The bar steps for as long as it is down.
class TQuickScrollerBtn : public TScrollerButton {
 public:
  // `direction` is -1 at the start of the bar and +1 at its end.
  TQuickScrollerBtn(TQuickScroller& bar, int direction)
      : TScrollerButton(bar), direction_(direction) {}

  void Restyle(const ScrollerLook& look) override;
  void SetDown(bool down) override;
  void Paint() override;
  void MouseDown(const TMouseEvent& event) override;
  void MouseUp(const TMouseEvent& event) override;

 private:
  int direction_;
};

// The knob. It lights up whenever the pointer is anywhere on the bar.
class TQuickScrollerHandle : public TScrollerButton {
 public:
  explicit TQuickScrollerHandle(TQuickScroller& bar);

  void Paint() override;
  void MouseDown(const TMouseEvent& event) override;
  void MouseMove(const TMouseEvent& event) override;

 protected:
  void WndProc(TMessage& message) override;
};

}  // namespace tidewell
