/*
 * Creates a fixed-size window with a line of text at its foot, and runs the message loop until the
 * user closes it. The constructor makes everything invisible and without size; Run fits the window
 * around the editor and shows it. Closing merely ends the loop, and the destructor removes the
 * window.
 */
#include "host/editor_window.h"

#include <cstdlib>
#include <stdexcept>

namespace tidewell {
namespace {

constexpr wchar_t kClassName[] = L"TidewellHost";
constexpr DWORD kStyle = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr COLORREF kBackground = RGB(0x26, 0x2B, 0x30);
constexpr COLORREF kText = RGB(0xD5, 0xDC, 0xE2);

// Colors the device context and returns the stock brush that follows its brush color. Stock
// objects are not deleted, so the caller has nothing to free.
HBRUSH UseColors(HDC dc) {
  SetTextColor(dc, kText);
  SetBkColor(dc, kBackground);
  SetDCBrushColor(dc, kBackground);
  return static_cast<HBRUSH>(GetStockObject(DC_BRUSH));
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Valid for the two drawing messages below, which carry a device context in wParam. The other
  // cases do not use it.
  const auto dc = reinterpret_cast<HDC>(wParam);
  switch (message) {
    // Handled here because DefWindowProcW would destroy the window. The quit message makes
    // GetMessageW return 0 in Run.
    case WM_CLOSE: PostQuitMessage(0); return 0;
    case WM_CTLCOLORSTATIC: return reinterpret_cast<LRESULT>(UseColors(dc));
    case WM_ERASEBKGND: {
      RECT client;
      GetClientRect(window, &client);
      // FillRect returns non-zero on success, which tells Windows that the background is done. The
      // class has no brush that could do it.
      return FillRect(dc, &client, UseColors(dc));
    }
    default: return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

EditorWindow::EditorWindow() {
  const HINSTANCE program = GetModuleHandleW(nullptr);
  const WNDCLASSW windowClass{.lpfnWndProc = WindowProc,
                              .hInstance = program,
                              .hCursor = LoadCursorW(nullptr, IDC_ARROW),
                              .lpszClassName = kClassName};
  RegisterClassW(&windowClass);
  window_ = CreateWindowExW(0, kClassName, L"Tidewell", kStyle, CW_USEDEFAULT, CW_USEDEFAULT, 0, 0,
                            nullptr, nullptr, program, nullptr);
  if (!window_) throw std::runtime_error("cannot open a window");
  hintLine_ =
      CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_CENTERIMAGE | SS_NOPREFIX, 0, 0,
                      0, 0, window_, nullptr, program, nullptr);

  NONCLIENTMETRICSW metrics{.cbSize = sizeof metrics};
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  font_ = CreateFontIndirectW(&metrics.lfStatusFont);
  // The height is negative when it stands for the character height, hence the absolute value.
  fontHeight_ = std::abs(metrics.lfStatusFont.lfHeight);
  SendMessageW(hintLine_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
}

EditorWindow::~EditorWindow() {
  // Takes the hint line, a child window, along with it. The font goes afterwards, once no control
  // uses it.
  DestroyWindow(window_);
  DeleteObject(font_);
}

void EditorWindow::Run(SIZE editor) {
  // With a font height of 12 and an editor of 580 x 280, the line is 556 x 24 at (12, 280), and
  // the client area is 580 x 304.
  const int margin = fontHeight_;
  const int lineHeight = 2 * fontHeight_;
  MoveWindow(hintLine_, margin, editor.cy, editor.cx - 2 * margin, lineHeight, FALSE);

  RECT frame{0, 0, editor.cx, editor.cy + lineHeight};
  AdjustWindowRect(&frame, kStyle, FALSE);
  // AdjustWindowRect moves the left and top edges below zero, so the size is the difference of the
  // edges. SWP_NOMOVE ignores the zero position.
  SetWindowPos(window_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_SHOWWINDOW);

  MSG message;
  // GetMessageW returns -1 on an error, so the comparison ends the loop then too.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace tidewell
