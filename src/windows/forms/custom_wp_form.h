#pragma once

#include <climits>
#include <cstdint>

#include "controls/base/quick_canvas.h"
#include "platform/gui/form.h"
#include "windows/forms/drawing_lock.h"
#include "windows/forms/sizing_edge.h"
#include "windows/forms/wp_options.h"

namespace tidewell {

void InitSkinnedForms();

// Measures the box around the work areas of all monitors, within which top-level forms are kept.
void UpdateDesktopWorkArea();

enum TDragKind : std::uint8_t { dkDrag, dkDock };

struct TInnerPlacement {
  TRect Bounds;  // the inner area when it is neither maximized nor captionized
  TWindowState State = wsNormal;
};

// The base of all our windows: a form of which the system draws nothing. It has a frame of its own,
// limits its size, snaps to its neighbours and stays within reach. It is a paint root.
//
// "Inner" sizes and positions leave out the frame. With a Parent() it is a child form, and its
// parent's client area stands in for the desktop.
class TCustomWPForm : public TCustomForm, public TQuickFlagsOwner {
 public:
  static constexpr int kMaxInnerSize = 8192;  // before scaling
  static constexpr int kKeep = INT_MAX;       // as a coordinate: stay there

  TCustomWPForm();

  // Painting (custom_wp_form.cpp)

  TQuickControlCanvasEx& Canvas() const { return canvas_; }
  const TDispMetrics& Metrics() const { return canvas_.Metrics(); }
  TQuickFlags QuickFlags() const final { return canvas_.QuickFlags; }
  void SetQuickFlags(TQuickFlags flags) final { SetPaintFlags(flags); }
  void SetPaintFlags(TQuickFlags flags);

  // These two spare the children that hide the form.
  void InvalidateFormRect(const TRect& rect);
  void InvalidateForm();

  // Showing, the focus and the wheel

  void ShowNoActivate();
  virtual bool IsShowing() const { return Visible(); }
  // These three concern child forms only.
  virtual void FocusIfShown();
  void FocusTopSibling();
  void DeactivateChildForm();

  void MouseWheelHandler(TMessage& message) override;

  // The frame and the inner area (custom_wp_form_bounds.cpp)

  // Setting it keeps the inner size.
  const TMargins& WindowBorder() const { return windowBorder_; }
  virtual void SetWindowBorder(const TMargins& border);
  // The frame in effect: none while the form is maximized or minimized.
  const TMargins& NCBorder() const { return ncBorder_; }

  TRect ClientRect() const override;
  virtual TRect GetInnerRect() const { return ClientRect(); }  // in client coordinates
  TRect GetInnerScreenRect() const;                            // in those of BoundsRect()
  void SetInnerBounds(int x, int y, int width, int height);
  TInnerPlacement GetInnerPlacement() const;
  void SetInnerPlacement(int x, int y, int width, int height);

  // The smallest inner size in Left and Top, the largest in Right and Bottom. SetMinMax() caps the
  // largest, and makes the smallest the CaptionSize.
  const TRect& MinMax() const { return minMax_; }
  void SetMinMax(const TRect& limits);
  void SetDirectMinMax(const TRect& limits) { minMax_ = limits; }
  bool IsSizable() const { return !GetMaximized() && !(HasFixedWidth() && HasFixedHeight()); }

  // Collapsed to CaptionSize.
  bool GetCaptionized() const;
  void SetCaptionized(bool captionized) { ChangeCaptionized(captionized, false); }
  virtual void ChangeCaptionized(bool captionize, bool keepRight);

  bool GetMaximized() const { return WindowState() == wsMaximized; }
  virtual void SetMaximized(bool maximized);
  bool IsPlacementMaximized() const;  // the window, which follows the form only once it is shown

  // Moving and sizing (custom_wp_form_sizing.cpp)

  // Corrects the bounds that a drag proposes by the limits, the neighbours and the grid. Without an
  // edge the form is being moved. Holding Alt keeps the neighbours out of it.
  TRect SnapFormBounds(SizingEdge edge, TRect bounds);
  TPoint SnapFormPosition(TPoint position);

  // The nearest position at which enough of the form shows to take hold of it.
  virtual TPoint ClampFormPosition(const TRect& bounds) const;

  TWPControlOptions Options{wpPlainBackground, wpMovable};
  TPoint SizingSnap{1, 1};      // the grid of inner sizes
  TPoint CaptionSize;           // the inner size when captionized, and the smallest of all
  int SnapBuffer = 8;           // how near a neighbour attracts, in pixels
  TDragKind DragKind = dkDrag;  // under dkDock, a child form's client area covers its frame
  bool ScreenSnap = false;      // it snaps, and is snapped to
  bool NoActivateShow = false;  // it is shown and raised without being activated

 protected:
  void WndProc(TMessage& message) override;
  void CreateWnd() override;
  void AlignControls() override;
  void InvalidateControl() override;
  void SetZOrder(bool topMost) override;
  void ChangeScale(int multiplier, int divisor) override;
  void CanResize(int& width, int& height) override;

  virtual void UpdateFrame();
  virtual void SelectBorder(bool hasFrame);
  virtual void UpdateWindowStyles();
  virtual bool IsHitOpaque() const { return QuickFlags().Has(qfSolid); }
  virtual void SaveRestoreSize();

  // Takes a new frame and leaves the window's bounds as they are.
  void StoreWindowBorder(const TMargins& border);
  bool HasFrame() const { return hasFrame_; }
  bool HasFixedWidth() const { return minMax_.Left == minMax_.Right; }
  bool HasFixedHeight() const { return minMax_.Top == minMax_.Bottom; }
  bool HasSizingFrame() const { return IsSizable() && ncBorder_ != TMargins{}; }
  bool IsRescaling() const { return ControlState.Has(csPaintCopy); }

  TPoint RestoreSize;         // the inner size that the form returns to from being captionized
  bool FramePending = false;  // it has just appeared on the desktop with a frame

 private:
  TPoint FrameSize() const;
  TMargins NonClientWidths() const;
  TRect ContainerOf(const TRect& bounds) const;
  TRect SnapToNeighbours(SizingEdge edge, const TRect& bounds) const;
  TRect SnapToGrid(SizingEdge edge, const TRect& bounds) const;
  SizingEdge EdgeAt(TPoint screenPos) const;
  LRESULT HitTestTouch(const TMessage& message) const;
  void Sizing(TMessage& message);
  void SizingDone();
  void LimitTracking(MINMAXINFO& info) const;
  void CorrectPosition(WINDOWPOS& pos);
  void PositionChanged(TMessage& message);
  void ChangeShowing(TMessage& message);
  void ChooseBlockedCursor(TMessage& message);

  TQuickControlCanvasEx& canvas_;
  TMargins windowBorder_;
  TMargins ncBorder_;
  TRect minMax_{0, 0, kMaxInnerSize, kMaxInnerSize};
  DrawingLock sizingLock_;
  bool hasFrame_ = true;
};

void DeactivateOtherChildForms(TWinControl& parent, const TControl* except);

// Posted by a child form to itself, to arrive after the step of sizing that is under way.
inline constexpr UINT kSizingDoneMessage = WM_USER + 364;

}  // namespace tidewell
