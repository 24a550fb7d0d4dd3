#include "platform/gui/window_class.h"

#include <cstdint>
#include <exception>
#include <string>
#include <utility>
#include <vector>

namespace tidewell {
namespace {

struct RegisteredClass {
  WNDPROC Procedure;
  UINT Style;
  ATOM Atom;

  LPCWSTR Name() const { return reinterpret_cast<LPCWSTR>(std::uintptr_t{Atom}); }
};

constinit std::vector<RegisteredClass> registeredClasses;

ATOM Register(WNDPROC procedure, UINT style) {
  const std::wstring name = L"Tidewell." +
                            std::to_wstring(reinterpret_cast<std::uintptr_t>(procedure)) + L'.' +
                            std::to_wstring(style);
  // An earlier load at this address may have had to leave its class behind.
  UnregisterClassW(name.c_str(), ThisModule());
  const WNDCLASSW windowClass{.style = style,
                              .lpfnWndProc = procedure,
                              .hInstance = ThisModule(),
                              .lpszClassName = name.c_str()};
  return RegisterClassW(&windowClass);
}

}  // namespace

LPCWSTR WindowClass(WNDPROC procedure, UINT style) {
  for (const RegisteredClass& known : registeredClasses) {
    if (known.Procedure == procedure && known.Style == style) return known.Name();
  }
  const RegisteredClass added{procedure, style, Register(procedure, style)};
  if (added.Atom) registeredClasses.push_back(added);
  return added.Name();
}

void UnregisterWindowClasses() {
  for (const RegisteredClass& known : std::exchange(registeredClasses, {})) {
    UnregisterClassW(known.Name(), ThisModule());
  }
}

void DisposeOfWindow(HWND window) {
  if (GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId()) {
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
