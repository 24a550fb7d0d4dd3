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
std::wstring GetShortHint(std::wstring_view hint);
std::wstring GetLongHint(std::wstring_view hint);

// Our side of the program that we live in: its windows, its hint line and its idle moments. It also
// owns the forms that nobody else does.
class TApplication : public TComponent {
 public:
  const std::wstring& Hint() const { return hint_; }
  void SetHint(std::wstring hint);  // fires OnHint when it differs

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

  // Hides the windows that Handle owns, or brings them back. Calls nest.
  void DoShowOwnedPopups_Alt(bool show);

  HWND MainFormHandle() const;
  void HelpContext(int context) { Fire(OnHelp, context); }

  // Has the form perform CM_RELEASE after the messages now waiting.
  void PostRelease(TCustomForm& form);

  // A hidden window for the idle timer, released forms and menu commands.
  HWND UtilityWindow();

  HWND Handle = nullptr;  // the host's window, which owns our top-level ones
  Weak<TCustomForm> MainForm;
  Weak<TControl> HintControl;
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

  std::wstring hint_;
  std::vector<HWND> ownedWindows_;
  std::vector<Weak<TCustomForm>> releasedForms_;
  std::unordered_map<UINT, TMenuItem*> commands_;
  UINT lastCommand_ = 0;
  HWND utilityWindow_ = nullptr;
  int modalLevel_ = 0;
  int popupLevel_ = 0;
  bool idleRequested_ = false;
};

// Exists between StartGui() and StopGui(), as do all controls and menus.
TApplication& Application();

void StartGui();
void StopGui();

// Destroys what the application owns. It comes before the layers that those forms use are stopped.
void FreeApplicationForms();

}  // namespace tidewell
