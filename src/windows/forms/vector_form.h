#pragma once

#include <cstdint>

#include "controls/panels/panel_host.h"
#include "windows/forms/unpainted_form.h"
#include "windows/forms/vector_form_painter.h"

namespace tidewell {

enum TVectorFormStyle : std::uint8_t { fsSober, fsFlat };  // with and without a shine at the top

// A form's background on its way between the active look and the inactive one.
struct TFocusColor {
  TColor Color;
  int Amount = TControl::kOpaqueAlpha;  // its opacity, in 256ths
};

// What a press at some point of a vector form starts: a move, unless it says otherwise.
struct TSizingZone {
  SizingEdge Edge = SizingEdge::None;
  bool Grip = false;   // the bottom right corner, which also restores a captionized form
  bool Inert = false;  // nothing at all

  friend bool operator==(const TSizingZone&, const TSizingZone&) = default;
};

// A form that is all client area. It paints its frame itself, keeps its children inside it by its
// padding, and moves and sizes itself under the mouse. Its colour fades with its activation, its
// frame lights up while it is sized, and a light can sweep across it as it appears.
class TVectorForm : public TUnpaintedWPForm, public TPanelHost {
 public:
  TVectorForm();
  ~TVectorForm() override;

  // The frame and the look (vector_form.cpp)

  TRect ClientRect() const override { return GetSizeRect(); }
  TRect GetInnerRect() const override { return ShrunkBy(GetSizeRect(), NCBorder()); }
  void SetWindowBorder(const TMargins& border) override;
  void SetMaximized(bool maximized) override;

  void Paint() override;
  TFocusColor GetFocusColorAndAmount() const;
  int FormOpacity() const override { return GetFocusColorAndAmount().Amount; }
  TColor GetBackColor() const override { return GetFocusColorAndAmount().Color; }

  void Activate() override;
  void Deactivate() override;
  void SetFocusState(bool lit);  // the frame's highlight
  void StartBorderFade();        // the sweep of light
  void NotifyFocusFX();          // tells the children and OnFocusFX of a new back colour

  // Lets the desktop show through where that is possible and wanted; `force` overrules the user's
  // wish for no effects.
  void UpdateGlassFrame(bool force);

  // Dragging (vector_form_drag.cpp). Positions are in the client coordinates of `control`, which is
  // the form or a child that lends itself as a handle.

  virtual TSizingZone GetSizingZone(TPoint pos) const;
  void BeginDragMoveSize(TControl& control, TShiftState shift, TPoint pos, TSizingZone zone);
  void BeginCornerSizing(TControl& control, const TMouseEvent& press) override;
  virtual void DragMoveSize(TControl& control, TShiftState shift, TPoint pos);
  void EndDragMoveSize();

  void MouseDown(const TMouseEvent& event) override;
  void MouseMove(const TMouseEvent& event) override;
  void MouseUp(const TMouseEvent& event) override;
  bool Gesture(const TGestureEvent& event) override;

  TVectorFormStyle Style = fsSober;
  int ColorStep = 4;          // how much lighter the inactive form is
  bool SheetOfGlass = false;  // the glass frame covers the whole window
  TNotifyEvent OnFocusFX;

 protected:
  void WndProc(TMessage& message) override;
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  void ChangeScale(int multiplier, int divisor) override;
  void UpdateFrame() override {}
  void SelectBorder(bool hasFrame) override;
  void SaveRestoreSize() override;

  // Only a form that paints premultiplied pixels all over may be composed with the desktop.
  virtual bool SupportsGlass() const { return false; }

  // For a subclass that has had the system blur behind it; UpdateGlassFrame() ends that.
  bool BlurResetPending = false;

 private:
  enum class Drag { Idle, Armed, Moving, Sizing };

  void StartFocusFade();
  void UpdateFocusFade();
  void InvalidateFrame();
  void ActivationChanged();
  void FollowShowing();
  void SizeTo(TPoint corner, bool square);
  void Pan(const TGestureEvent& event);
  void TwoFingerTap(int distance);
  bool ShowZoneCursor(const TMessage& message);
  bool OwnsGesturesAt(TPoint physicalPos);

  VectorFormLights lights_;  // of the colour
  Drag drag_ = Drag::Idle;
  SizingEdge dragEdge_ = SizingEdge::None;  // outlasts the drag, while its highlight fades
  TPoint grabOffset_;                       // from the dragged corner to the pointer
  TPoint clientOffset_;                     // by which the children have been moved off the frame
  float focusLevel_ = 0;                    // 0..1: the frame's highlight,
  float activeLevel_ = 0;                   // the active look,
  float borderFade_ = 1;                    // and how far the sweep has come
  bool focusTarget_ = false;
  bool glassExtended_ = false;
};

// A vector form that can live among others in a parent, where only one of them is active.
class TChildVectorForm : public TVectorForm {
 public:
  TChildVectorForm();

 protected:
  void WndProc(TMessage& message) override;

 private:
  void ActivateAmongSiblings();
};

}  // namespace tidewell
