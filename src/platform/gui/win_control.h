#pragma once

#include <functional>
#include <vector>

#include "platform/gui/control.h"

namespace tidewell {

struct TCreateParams {
  DWORD Style = 0;
  DWORD ExStyle = 0;
  UINT ClassStyle = 0;  // no class has a cursor or a brush
  HWND WndParent = nullptr;
};

using TKeyHandler = std::function<void(TControl& sender, TKeyEvent& event)>;

// A control with a window, the keyboard focus and children. The window is made when the control is
// first shown or asked for its Handle(), and made anew after every change of parent, so the control
// outlives any number of windows.
//
// Nothing depends on who runs the message loop. A key is announced (CN_KEYDOWN: menu shortcuts,
// then dialog keys), then delivered (KeyDown); if it is still not consumed and the tree lives in a
// foreign window, it is sent on to that window and its code in the message becomes 0.
class TWinControl : public TControl {
 public:
  TWinControl() = default;
  ~TWinControl() override;

  TWinControl* AsWinControl() final { return this; }

  // Adds a component that is also a child.
  template <class T, class... Args>
  T& AddControl(Args&&... args) {
    T& control = Add<T>(std::forward<Args>(args)...);
    control.SetParent(this);
    return control;
  }

  // The children, lowest first. Windows always lie above the windowless ones.
  const std::vector<TControl*>& GraphicControls() const { return graphicControls_; }
  const std::vector<TWinControl*>& WinControls() const { return winControls_; }
  std::vector<TControl*> Controls() const;
  bool ContainsControl(const TControl* control) const;  // itself, or any descendant

  // The topmost visible windowless child that takes the mouse at a client point.
  TControl* ControlAtPos(TPoint pos, bool allowDisabled);

  // Offers a message to each child until one answers non-zero.
  void Broadcast(TMessage& message);
  void NotifyControls(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);

  // The window.
  HWND Handle();
  HWND WindowHandle() const { return handle_; }  // null while there is none
  bool HandleAllocated() const { return handle_ != nullptr; }
  void DestroyHandle();
  void RecreateWnd();
  bool Showing() const { return showing_; }  // visible, and so are all its parents

  // A foreign window to live in while there is no Parent(). It is forgotten when it is destroyed.
  HWND ParentWindow() const { return parentWindow_; }
  void SetParentWindow(HWND window);

  void SetBounds(int left, int top, int width, int height) override;
  TRect ClientRect() const override;
  TPoint ClientOrigin() const override;

  // Layout of the children.
  const TMargins& Padding() const { return padding_; }
  void SetPadding(const TMargins& padding);
  bool AutoSize() const { return autoSize_; }  // the control wraps its children
  void SetAutoSize(bool on);
  void Realign();
  void DisableAlign() { ++alignLocks_; }
  void EnableAlign();
  bool AlignDisabled() const { return alignLocks_ > 0; }

  // The focus.
  bool Focused() const;
  bool CanFocus() const;
  virtual void SetFocus();
  virtual void GetTabOrderList(std::vector<TWinControl*>& list);

  void Dispatch(TMessage& message) final;

  void Paint() override {}
  virtual void PaintWindow(HDC dc) { PaintOn(dc); }  // the control without its children
  void Invalidate() override;
  void Update() override;
  virtual TColor GetBackColor() const { return Color(); }

  virtual void KeyDown(TKeyEvent& event);
  virtual void KeyUp(TKeyEvent& event);
  virtual void KeyPress(TKeyEvent& event);

  // Shows a key message, or its announcement, to a previewing form and then to the hook above, once
  // for each keystroke. True when the key is consumed.
  bool DoKey(TMessage& message);

  // At shut-down: no window may outlive the code that serves it.
  static void AbandonAllWindows();

  bool DockSite = false;  // it places its child forms itself, wherever it likes
  bool TabStop = false;
  int TabOrder = 0;  // equal ones keep the order of WinControls()

  TNotifyEvent OnEnter, OnExit;
  TKeyHandler OnKeyDown, OnKeyUp, OnKeyPress;

  // Places an alCustom child; `free` is what the other alignments have left.
  std::function<void(TControl& child, TRect& bounds, const TRect& free)> OnAlignPosition;

 protected:
  void WndProc(TMessage& message) override;
  void DefaultHandler(TMessage& message) override;

  virtual void CreateParams(TCreateParams& params);
  virtual void CreateWnd();
  virtual bool CanBeTopLevel() const { return false; }

  void Loaded() override;
  void ChangeScale(int multiplier, int divisor) override;
  void SetZOrderPosition(int position) override;
  virtual void AlignControls();
  virtual void FitToChildren();             // after each layout, under AutoSize
  virtual TRect GetControlExtents() const;  // around the visible children

  // Closes the window and lets the children go. It is the first thing that the destructor does.
  void TearDown();

 private:
  friend class TControl;

  static LRESULT CALLBACK WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) noexcept;

  void InsertChild(TControl& child);
  void RemoveChild(TControl& child);
  void MoveChild(TControl& child, int position);
  void UpdateShowing();
  void RestackWindow();
  void WindowGone();
  void AbandonWindow();
  void ReadBounds();
  void RebuildWindow();
  void WindowPosChanging(TMessage& message);
  void WindowPosChanged(TMessage& message);
  void SizeChanged();
  void EraseBackground(TMessage& message);
  void PaintTree(HDC dc);
  void PaintMessage(TMessage& message);

  TControl& ControlOrSelfAt(TPoint screenPos);
  bool HandleInput(TMessage& message);
  void RouteMouse(TMessage& message);
  void TrackHover(TControl& under, TPoint pos);
  void RouteKey(TMessage& message);
  void RouteContextMenu(TMessage& message);
  void PrepareGesture(TMessage& message);
  void RouteGesture(TMessage& message);
  void HitTest(TMessage& message);
  bool ClickShortCut(TMessage& message);
  bool WantsKey(const TMessage& message);
  void AnnounceKey(TMessage& message);
  void DeliverKey(TMessage& message);
  void ChooseCursor(TMessage& message);
  void MouseActivate(TMessage& message);
  static void MoveFocus(TWinControl* to);

  HWND handle_ = nullptr;
  HWND parentWindow_ = nullptr;
  std::vector<TControl*> graphicControls_;
  std::vector<TWinControl*> winControls_;
  Weak<TControl> gestureTarget_;
  TMargins padding_;
  int alignLocks_ = 0;
  bool alignPending_ = false;
  bool autoSize_ = false;
  bool showing_ = false;
  bool closingWindow_ = false;
  bool keyShown_ = false;  // the keystroke being routed has been through DoKey()
  bool passingKeyOn_ = false;
};

// The control that a window belongs to, when it is one of this module's.
TWinControl* FindControl(HWND window);

}  // namespace tidewell
