#pragma once

#include <cstdint>
#include <functional>

#include "platform/gui/win_control.h"

namespace tidewell {

enum TWindowState : std::uint8_t { wsNormal, wsMinimized, wsMaximized };
enum TFormStyle : std::uint8_t { fsNormal, fsStayOnTop };
enum TBorderIcon : std::uint8_t { biSystemMenu = 0x1, biMinimize = 0x2, biMaximize = 0x4 };
enum TModalResult : int { mrNone, mrOk, mrCancel };
enum class TFormBorderStyle { None, Sizeable };
enum class TCloseAction { None, Hide, Free };

// A window that can stand on the desktop; with a Parent() it is a child form. It starts hidden. A
// subclass builds its controls in its constructor, inside Load(), which ends by firing OnCreate.
class TCustomForm : public TWinControl {
 public:
  TCustomForm();
  ~TCustomForm() override;

  // Asks OnCloseQuery, then does what OnClose leaves in the action. A modal form is cancelled.
  void Close();

  // Frees the form once the messages now waiting have been handled. It needs an owner for that.
  void Release();

  // Runs a message loop, with the thread's other windows disabled, until ModalResult is set.
  virtual TModalResult ShowModal();
  bool IsModal() const { return modal_; }

  // A top-level form is active as its window is, a child form while the focus is inside it.
  bool Active() const { return active_; }
  virtual void Activate();
  virtual void Deactivate();

  // The control that has the focus, or gets it when the form does.
  TWinControl* ActiveControl() const;
  void SetActiveControl(TWinControl* control);
  void SetFocus() override;
  void SelectNext(bool forward);

  TWindowState WindowState() const { return windowState_; }
  void SetWindowState(TWindowState state);
  TFormStyle FormStyle() const { return formStyle_; }
  void SetFormStyle(TFormStyle style);
  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle style);
  Flags<TBorderIcon> BorderIcons() const { return borderIcons_; }
  void SetBorderIcons(Flags<TBorderIcon> icons);

  void Paint() override;
  void MouseWheelHandler(TMessage& message) override;

  TModalResult ModalResult = mrNone;
  std::uint8_t AlphaBlendValue = 255;  // the opacity from which it fades, if it is one that does
  int PixelsPerInch = 96;   // that its bounds are meant for; nothing scales a form unasked
  bool KeyPreview = false;  // the form sees keys before its controls do

  TNotifyEvent OnCreate, OnDestroy, OnShow, OnHide, OnActivate, OnDeactivate, OnPaint;
  std::function<void(TCustomForm& sender, bool& canClose)> OnCloseQuery;
  std::function<void(TCustomForm& sender, TCloseAction& action)> OnClose;

 protected:
  void WndProc(TMessage& message) override;
  void CreateParams(TCreateParams& params) override;
  bool CanBeTopLevel() const override { return true; }
  void Loaded() override;
  void SetZOrder(bool topMost) override;

  // Run just before the window appears or disappears. A subclass that shows the window itself, on
  // CM_SHOWINGCHANGED, also calls DoShow() itself.
  virtual void DoShow();
  virtual void DoHide();

  void SetActive(bool active) { active_ = active; }  // without notifications

 private:
  friend class TWinControl;

  bool IsTopLevel() const { return !Parent() && !ParentWindow(); }
  HWND OwnerWindow() const;
  TCloseAction AskToClose();
  TModalResult RunModalLoop();
  void ShowingChanged();
  void ApplyWindowState();
  void WindowActivated(TMessage& message);
  void ReadWindowState();
  bool NavigateByKey(WPARAM key);
  TWinControl& FocusTarget();

  Weak<TWinControl> activeControl_;
  TWindowState windowState_ = wsNormal;
  TFormStyle formStyle_ = fsNormal;
  TFormBorderStyle borderStyle_ = TFormBorderStyle::Sizeable;
  Flags<TBorderIcon> borderIcons_{biSystemMenu, biMinimize, biMaximize};
  bool active_ = false;
  bool modal_ = false;
};

}  // namespace tidewell
