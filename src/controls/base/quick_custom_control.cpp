/*
 * Sends a painting window's WM_PAINT to the shared painter and answers mouse and touch hit tests
 * from the quick flags; other messages go on to the base class. The derived class registers its
 * window for dropped files while it has a handler, and turns each drop into a list of names and a
 * point.
 */
#include "controls/base/quick_custom_control.h"

#include <utility>

#include "core/base/win32.h"
#include <shellapi.h>

#include "controls/base/painting.h"
#include "controls/base/quick_input.h"

namespace tidewell {
namespace {

// Wide and of any length: a name cut to 259 characters or to the ANSI code page opens no file.
std::vector<std::wstring> DroppedFileNames(HDROP drop) {
  constexpr UINT kAskForCount = 0xFFFFFFFF;
  std::vector<std::wstring> names(DragQueryFileW(drop, kAskForCount, nullptr, 0));
  for (UINT index = 0; index < names.size(); ++index) {
    const UINT length = DragQueryFileW(drop, index, nullptr, 0);
    names[index].resize(length);
    // The length leaves out the terminator but the buffer size counts it: for 5 characters the
    // string is sized to 5 and 6 is passed, the null landing on the string's own terminator.
    DragQueryFileW(drop, index, names[index].data(), length + 1);
  }
  return names;
}

}  // namespace

void TQuickCustomControl::PaintWindow(HDC dc) {
  if (!QuickFlags().Has(qfNoSelfPaint)) PaintOn(dc);
}

void TQuickCustomControl::WndProc(TMessage& message) {
  switch (message.Msg) {
    case WM_PAINT:
      PaintQuickWindow(*this, reinterpret_cast<HDC>(message.WParam), message.Pointer<TDIB>());
      break;
    // HTTRANSPARENT lets the hit fall through to a window of the same thread underneath.
    case WM_NCHITTEST: message.Result = Solid() ? HTCLIENT : HTTRANSPARENT; break;
    case WM_TOUCHHITTESTING: {
      TouchHitTest test(message);
      OfferTouchTarget(test);
      test.ConsiderChildren(*this);
      message.Result = test.Result();
      break;
    }
    default: TQuickWinControl::WndProc(message);
  }
}

void TQuickCustomControl::OfferTouchTarget(TouchHitTest& test) const {
  if (QuickFlags().Has({qfSolid, qfTouchTarget})) test.Consider(*this, GetSizeRect());
}

void TExtraQuickCustomControl::SetOnDropFiles(TOnDropFilesEvent handler) {
  onDropFiles_ = std::move(handler);
  // Without a window yet, the registration is left to CreateWnd().
  if (HandleAllocated()) DragAcceptFiles(WindowHandle(), onDropFiles_ != nullptr);
}

void TExtraQuickCustomControl::WndProc(TMessage& message) {
  if (message.Msg != WM_DROPFILES) return TQuickCustomControl::WndProc(message);

  {
    // The inner scope releases the drop handle before the base class sees the message. The names
    // are copies and don't depend on it.
    const Owned<HDROP, DragFinish> drop(reinterpret_cast<HDROP>(message.WParam));
    const std::vector<std::wstring> names = DroppedFileNames(drop.get());
    POINT point{};
    DragQueryPoint(drop.get(), &point);
    if (!names.empty()) Fire(onDropFiles_, names, FromWin32(point));
  }
  message.Result = 0;
  TQuickCustomControl::WndProc(message);
}

void TExtraQuickCustomControl::CreateWnd() {
  const Weak alive(this);
  TQuickCustomControl::CreateWnd();
  // Acceptance belongs to the window and not to the control, so each newly created window must be
  // registered again.
  if (alive && onDropFiles_) DragAcceptFiles(WindowHandle(), TRUE);
}

}  // namespace tidewell
