#pragma once

#include <functional>
#include <string>
#include <vector>

#include "controls/base/quick_win_control.h"

namespace tidewell {

class TouchHitTest;

// A windowed control that paints: panels, scroll bars, the menu bar. Its window only takes input;
// the picture comes from the paint root around it, unless SetOwnPaintBuffer() makes it one itself.
class TQuickCustomControl : public TQuickWinControl {
 public:
  TQuickCustomControl() : canvas_(InstallQuickCanvas(*this, QuickFlags())) {}

  TQuickControlCanvasEx& Canvas() const { return canvas_; }
  const TDispMetrics& Metrics() const { return canvas_.Metrics(); }

  void PaintWindow(HDC dc) override;

 protected:
  void WndProc(TMessage& message) override;

  // Shows a touch hit test what of the control itself attracts a finger; the children follow.
  virtual void OfferTouchTarget(TouchHitTest& test) const;

 private:
  TQuickControlCanvasEx& canvas_;
};

using TOnDropFilesEvent =
    std::function<void(const std::vector<std::wstring>& fileList, TPoint dropPoint)>;

// Also takes files that are dropped on it, for as long as it has a handler for them.
class TExtraQuickCustomControl : public TQuickCustomControl {
 public:
  const TOnDropFilesEvent& OnDropFiles() const { return onDropFiles_; }
  void SetOnDropFiles(TOnDropFilesEvent handler);

  int FillAlpha = kOpaqueAlpha;  // of a plain background, for subclasses that paint one

 protected:
  void WndProc(TMessage& message) override;
  void CreateWnd() override;

 private:
  TOnDropFilesEvent onDropFiles_;
};

}  // namespace tidewell
