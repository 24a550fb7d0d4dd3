#include "platform/gui/window_class.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <utility>
#include <vector>

namespace tidewell {
namespace {

constinit std::vector<std::wstring> registeredClasses;

// An earlier load at this address may have had to leave the class behind. Its name shows that it
// has our procedure, so it serves as it is.
bool Register(const WNDCLASSW& windowClass) {
  return RegisterClassW(&windowClass) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace

std::wstring WindowClass(WNDPROC procedure, UINT style) {
  std::wstring name = L"Tidewell." + std::to_wstring(reinterpret_cast<std::uintptr_t>(procedure)) +
                      L'.' + std::to_wstring(style);
  if (std::ranges::count(registeredClasses, name) == 0 &&
      Register({.style = style,
                .lpfnWndProc = procedure,
                .hInstance = ThisModule(),
                .lpszClassName = name.c_str()})) {
    registeredClasses.push_back(name);
  }
  return name;
}

void UnregisterWindowClasses() {
  for (const std::wstring& name : std::exchange(registeredClasses, {})) {
    UnregisterClassW(name.c_str(), ThisModule());
  }
}

bool IsOfThisThread(HWND window) {
  return GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId();
}

void DisposeOfWindow(HWND window) {
  if (IsOfThisThread(window)) {
    DestroyWindow(window);
    return;
  }
  // Asked for by name, since our own address for it may be a stub inside this module.
  const FARPROC systemProcedure = GetProcAddress(GetModuleHandleW(L"user32.dll"), "DefWindowProcW");
  SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(systemProcedure));
  PostMessageW(window, WM_CLOSE, 0, 0);
}

void ReportCurrentException() noexcept {
  try {
    throw;
  } catch (const std::exception& error) {
    OutputDebugStringA(error.what());
  } catch (...) {
    OutputDebugStringA("Unknown exception in a window procedure");
  }
}

}  // namespace tidewell
