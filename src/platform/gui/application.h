#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/base/win32.h"

#include "platform/gui/component.h"

namespace tidewell {

class TControl;
class TCustomForm;
class TMenuItem;

// Under pmAuto a modal form is owned by the form that was active before it.
enum TPopupMode : std::uint8_t { pmNone, pmAuto };

// A hint is "short|long"; one without the bar is both.
std::wstring GetLongHint(std::wstring_view hint);

// Carries a hint to a control that shows hints, such as a status bar.
struct THintAction {
  // Offers itself as CM_ACTIONEXECUTE to the tree of the hint's control, the active form and the
  // main form. True when a control has taken it.
  bool Execute() const;

  std::wstring Hint;
};

// Our side of the program that we live in: its windows, its hint line and its idle moments. It also
// owns the forms that nobody else does.
class TApplication : public TComponent {
 public:
  const std::wstring& Hint() const { return hint_; }
  // A hint that differs fires OnHint or, without a handler, executes a THintAction.
  void SetHint(std::wstring hint);

  // Publishes a hint for a control and leaves the stored one as it was.
  void DirectHint(TControl* sender, std::wstring hint);

  // Publishes the hint under the pointer, unless suppressed, and fires OnIdle. True when there is
  // nothing left to do. Our own loops call it when they run dry; in the host's loop it runs once
  // after each burst of input, which asks for it with RequestIdle().
  bool Idle();
  void RequestIdle();

  // One turn of a message loop of our own. False when the program is quitting.
  bool HandleMessage();

  int ModalLevel() const { return modalLevel_; }
  void ModalStarted();
  void ModalFinished();

  // Hides the windows that Handle owns, or brings them back. Calls nest, also with those that
  // Minimize() and Restore() make.
  void DoShowOwnedPopups_Alt(bool show);

  // Of the window that stands on the task bar. The popups of other windows go and come with it.
  void Minimize();
  void Restore();

  HWND MainFormHandle() const;
  void HelpContext(int context) { Fire(OnHelp, context); }

  // Has the form perform CM_RELEASE after the messages now waiting.
  void PostRelease(TCustomForm& form);

  // A hidden window for the idle timer, released forms and menu commands.
  HWND UtilityWindow();

  HWND Handle = nullptr;  // the host's window, which owns our top-level ones
  Weak<TCustomForm> MainForm;
  Weak<TControl> FHintControl;  // the control that the current hint belongs to
  TPopupMode ModalPopupMode = pmNone;
  bool MainFormOnTaskBar = false;
  bool SuppressIdleHint = false;

  TNotifyEvent OnHint, OnModalBegin, OnModalEnd;
  std::function<void(bool& done)> OnIdle;
  std::function<void(const MSG& message, bool& handled)> OnMessage;  // in our own loops only
  std::function<void(int context)> OnHelp;
  std::function<HWND()> OnGetMainFormHandle;

 private:
  friend class TMenuItem;
  friend void StopGui();

  static LRESULT CALLBACK UtilityProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) noexcept;
  void HandleUtilityMessage(UINT msg, WPARAM wParam);
  void CollectOwnedWindows();
  void ShowOwnedWindows(int command);
  HWND TaskBarWindow() const;

  std::wstring hint_;
  std::vector<HWND> FOwnedAppWnds;  // Handle's visible windows, when they were first asked to hide
  std::vector<HWND> FPopupOwners;   // the process's other windows that owned any then
  std::vector<Weak<TCustomForm>> releasedForms_;
  std::unordered_map<UINT, TMenuItem*> commands_;
  UINT lastCommand_ = 0;
  HWND utilityWindow_ = nullptr;
  int modalLevel_ = 0;
  int FPopupLevel = 0;  // hide requests for the owned windows that are still open
  bool idleRequested_ = false;
  bool minimized_ = false;
};

// Exists between StartGui() and StopGui(), as do all controls and menus.
TApplication& Application();

void StartGui();
void StopGui();

// Destroys what the application owns. It comes before the layers that those forms use are stopped.
void FreeApplicationForms();

}  // namespace tidewell
