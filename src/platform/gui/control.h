#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "abi/color.h"
#include "abi/flags.h"
#include "core/base/handles.h"
#include "platform/gui/component.h"
#include "platform/gui/font.h"
#include "platform/gui/gestures.h"
#include "platform/gui/input.h"
#include "platform/gui/layout.h"
#include "platform/gui/messages.h"
#include "platform/gui/screen.h"

namespace tidewell {

class TCanvas;
class TCustomForm;
class TPopupMenu;
class TWinControl;

enum TControlStyleFlag : std::uint32_t {
  csAcceptsControls = 1 << 0,
  csCaptureMouse = 1 << 1,       // holds the mouse while the left button is down
  csClickEvents = 1 << 2,        // a left press and release inside is a Click()
  csDoubleClicks = 1 << 3,       // without it a double click is two presses
  csOpaque = 1 << 4,             // paints every pixel of its bounds
  csNoStdEvents = 1 << 5,        // gets no mouse or key hooks
  csTouch = 1 << 24,             // takes part in touch input
  csQuickTransparent = 1 << 25,  // shows its parent through its own painting
};

enum TControlStateFlag : std::uint8_t {
  csClicked = 0x1,    // a left press may still become a Click()
  csAligning = 0x2,   // is being moved by a layout, which leaves its anchors as they are
  csPaintCopy = 0x4,  // is being painted somewhere other than its window
};

using TMouseHandler = std::function<void(TControl& sender, const TMouseEvent& event)>;

// A rectangle in a parent's window that paints itself and takes the mouse. It has no window of its
// own unless it is a TWinControl.
//
// A subclass reacts to input by overriding the hooks, and to messages by overriding WndProc() with
// a switch that falls to its base class.
class TControl : public TComponent {
 public:
  static constexpr int kOpaqueAlpha = 256;

  TControl();
  ~TControl() override;

  // The tree. A parent shows its children but need not own them.
  TWinControl* Parent() const { return parent_; }
  void SetParent(TWinControl* parent);
  virtual TWinControl* AsWinControl() { return nullptr; }
  TWinControl* HostControl();  // whose window it lies in: itself or its parent
  TWinControl* RootControl();  // the outermost windowed control
  TCustomForm* ParentForm();   // the root, when that is a form
  void BringToFront() { SetZOrder(true); }
  void SendToBack() { SetZOrder(false); }

  // Bounds, in the parent's client coordinates.
  int Left() const { return bounds_.Left; }
  int Top() const { return bounds_.Top; }
  int Width() const { return bounds_.Width(); }
  int Height() const { return bounds_.Height(); }
  const TRect& BoundsRect() const { return bounds_; }
  TRect GetSizeRect() const { return {0, 0, Width(), Height()}; }
  virtual void SetBounds(int left, int top, int width, int height);
  void SetBoundsRect(const TRect& bounds);
  void SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
  void SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
  void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
  void SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }
  void UpdateBounds(const TRect& bounds);  // stores them and tells nobody

  // The area that takes the mouse. A windowless control may let it reach beyond its bounds.
  virtual TRect ClientRect() const { return GetSizeRect(); }
  int ClientWidth() const { return ClientRect().Right; }
  int ClientHeight() const { return ClientRect().Bottom; }
  void SetClientSize(int width, int height);
  virtual TPoint ClientOrigin() const;
  TPoint ClientToScreen(TPoint point) const { return point + ClientOrigin(); }
  TPoint ScreenToClient(TPoint point) const { return point - ClientOrigin(); }

  // Layout.
  TAlign Align() const { return align_; }
  void SetAlign(TAlign align);
  TAnchors Anchors() const { return anchors_; }
  void SetAnchors(TAnchors anchors);
  const TMargins& Margins() const { return margins_; }
  void SetMargins(const TMargins& margins);
  bool AlignWithMargins() const { return alignWithMargins_; }
  void SetAlignWithMargins(bool on);
  TRect BoundsWithMargins() const;              // the margins count only when it aligns with them
  void SetBoundsAligning(const TRect& bounds);  // under csAligning
  void ScaleBy(int multiplier, int divisor);

  // Appearance. Setting a colour, a font or tablet options stops following the parent's.
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  const std::wstring& Caption() const { return caption_; }
  void SetCaption(std::wstring caption);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  bool ParentColor() const { return parentColor_; }
  void SetParentColor(bool follow);
  const TFont& Font() const;
  void SetFont(const TFont& font);
  bool ParentFont() const { return parentFont_; }
  void SetParentFont(bool follow);
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor cursor);
  TTabletOptions TabletOptions() const { return tabletOptions_; }
  void SetTabletOptions(TTabletOptions options);
  bool ParentTabletOptions() const { return parentTabletOptions_; }
  void SetParentTabletOptions(bool follow);

  // Whether the application publishes Hint by itself while the pointer rests here.
  bool ShowHint() const;
  void SetShowHint(bool show);
  bool ParentShowHint = true;

  TPopupMenu* PopupMenu() const { return popupMenu_.get(); }
  void SetPopupMenu(TPopupMenu* menu);

  bool MouseCapture() const;
  void SetMouseCapture(bool capture);

  // Messages. Both go the whole way: through a window's routing to its children, then WndProc().
  LRESULT Perform(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
  virtual void Dispatch(TMessage& message);

  // Painting. The rectangles are in the control's own coordinates.
  virtual void Paint() = 0;
  virtual void Invalidate() { InvalidateControl(); }
  virtual void Update();  // paints now whatever is waiting
  void Repaint();
  virtual TRect GetRect_Opacity() const;  // what it hides completely
  virtual TRect GetRect_Outside() const;  // what it paints into, overhang included
  virtual OwnedRegion GetRgn_BaseClip() const;
  TCanvas* ControlCanvas() const { return FCanvas.get(); }
  void SetControlCanvas(std::unique_ptr<TCanvas> canvas);

  // Input hooks. Each fires its event; those that answer say whether the input was handled.
  virtual void MouseDown(const TMouseEvent& event);
  virtual void MouseMove(const TMouseEvent& event);
  virtual void MouseUp(const TMouseEvent& event);
  virtual bool MouseWheel(const TWheelEvent& event);
  virtual void Click();
  virtual void DblClick();
  virtual bool ContextPopup(TPoint pos);
  virtual bool Gesture(const TGestureEvent& event);
  virtual void DoTouch();

  // Finds a taker for WM_MOUSEWHEEL: it asks the form, and without one performs CM_MOUSEWHEEL.
  virtual void MouseWheelHandler(TMessage& message);

  // Answers WM_CONTEXTMENU for this control alone, whatever child lies at the point.
  void ShowContextMenu(TMessage& message);
  virtual TPopupMenu* GetPopupMenu() { return PopupMenu(); }

  Flags<TControlStyleFlag> ControlStyle{csCaptureMouse, csClickEvents, csDoubleClicks};
  Flags<TControlStateFlag> ControlState;
  TTouchManager Touch;
  std::wstring Hint;               // "short|long"
  int FPaintAlpha = kOpaqueAlpha;  // 0..256

  TNotifyEvent OnClick, OnDblClick, OnMouseEnter, OnMouseLeave, OnResize, OnTouch;
  TMouseHandler OnMouseDown, OnMouseMove, OnMouseUp;
  TMouseHandler OnMouseActivate;  // a press is about to activate the window around it
  std::function<bool(TControl& sender, const TWheelEvent& event)> OnMouseWheel;
  std::function<bool(TControl& sender, TPoint pos)> OnContextPopup;
  std::function<bool(TControl& sender, const TGestureEvent& event)> OnGesture;

 protected:
  virtual void WndProc(TMessage& message);
  virtual void DefaultHandler(TMessage& /*message*/) {}  // what the system would do

  void Loaded() override;
  virtual void Resize();
  virtual void RequestAlign();
  virtual void ChangeScale(int multiplier, int divisor);
  virtual void CanResize(int& /*width*/, int& /*height*/) {}  // may correct a proposed size
  virtual void InvalidateControl();                           // its bounds, in the parent
  virtual void SetZOrder(bool topMost);
  virtual void SetZOrderPosition(int position);  // among the siblings of its kind; 0 is lowest

  // Paint() with the canvas, if there is one, bound to `dc`.
  void PaintOn(HDC dc);

  // Replaces the colour as it reads; unlike SetColor(), it leaves ParentColor as it is.
  void StoreColor(TColor color);

  // Kept here for windowless and windowed controls alike; the quick controls put theirs here.
  std::unique_ptr<TCanvas> FCanvas;

 private:
  friend class TWinControl;

  // Where the control was put, and how large its parent was then. Anchoring always starts from
  // here, so it never drifts.
  struct AnchorRule {
    TRect Bounds;
    TPoint ParentSize;
  };

  void UpdateAnchorRule();
  TRect AnchoredBounds(TPoint parentSize) const;
  void FollowParent();
  void FollowParentColor(bool backColor);
  void FollowParentFont();
  void FollowParentTabletOptions();
  void ButtonDown(TMessage& message, TMouseButton button, bool isDouble);
  void ButtonUp(TMessage& message, TMouseButton button);
  void Hover(TMessage& message, const TNotifyEvent& event);
  void RouteWheel(TMessage& message);
  void OfferWheel(TMessage& message);
  bool HandleMouse(TMessage& message);

  TWinControl* parent_ = nullptr;
  TRect bounds_;
  TMargins margins_{3, 3, 3, 3};
  AnchorRule anchorRule_;
  std::wstring caption_;
  std::shared_ptr<const TFont> font_;  // shared with the parent it came from
  Weak<TPopupMenu> popupMenu_;
  TColor color_;
  TCursor cursor_ = crDefault;
  TTabletOptions tabletOptions_{toPressAndHold, toPenTapFeedback, toPenBarrelFeedback, toFlicks};
  TAlign align_ = alNone;
  TAnchors anchors_{akLeft, akTop};
  bool alignWithMargins_ = false;
  bool visible_ = true;
  bool enabled_ = true;
  bool showHint_ = false;
  bool parentColor_ = true;
  bool parentFont_ = true;
  bool parentTabletOptions_ = true;
};

// What lies behind a see-through control.
TColor GetParentBackColor(const TControl& control);

}  // namespace tidewell
