#include "core/base/optional_functions.h"

#include <cstdint>

#include "core/base/handles.h"

namespace tidewell {
namespace {

static_assert(sizeof(DWM_TIMING_INFO) == 292, "the system accepts no other size");

constinit OwnedModule dwmLibrary;
constinit OwnedModule shellCoreLibrary;

// From the system's folder only: where a library is missing, a search would go on to folders that
// anyone can write to.
OwnedModule LoadSystemLibrary(const wchar_t* name) {
  return OwnedModule(LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
}

constexpr BOOL ToDwmBool(bool value) { return value ? -1 : 0; }

}  // namespace

void BindOptionalFunctions() {
  dwmLibrary = LoadSystemLibrary(L"dwmapi.dll");
  shellCoreLibrary = LoadSystemLibrary(L"SHCore.dll");
  const HMODULE dwm = dwmLibrary.get();
  const HMODULE user = GetModuleHandleW(L"user32.dll");

  TOptionalFunctions& table = OptionalFunctions;
  BindExport(table.DwmEnableBlurBehindWindow, dwm, "DwmEnableBlurBehindWindow");
  BindExport(table.DwmExtendFrameIntoClientArea, dwm, "DwmExtendFrameIntoClientArea");
  BindExport(table.DwmIsCompositionEnabled, dwm, "DwmIsCompositionEnabled");
  BindExport(table.DwmGetCompositionTimingInfo, dwm, "DwmGetCompositionTimingInfo");
  BindExport(table.IsProcessDPIAware, user, "IsProcessDPIAware");
  BindExport(table.LogicalToPhysicalPoint, user, "LogicalToPhysicalPoint");
  BindExport(table.PhysicalToLogicalPoint, user, "PhysicalToLogicalPoint");
  BindExport(table.GetPhysicalCursorPos, user, "GetPhysicalCursorPos");
  BindExport(table.SetPhysicalCursorPos, user, "SetPhysicalCursorPos");
  BindExport(table.GetTouchInputInfo, user, "GetTouchInputInfo");
  BindExport(table.CloseTouchInputHandle, user, "CloseTouchInputHandle");
  BindExport(table.RegisterTouchHitTestingWindow, user, "RegisterTouchHitTestingWindow");
  BindExport(table.EvaluateProximityToRect, user, "EvaluateProximityToRect");
  BindExport(table.PackTouchHitTestingProximityEvaluation, user,
             "PackTouchHitTestingProximityEvaluation");
  BindExport(table.GetDpiForMonitor, shellCoreLibrary.get(), "GetDpiForMonitor");
}

void UnbindOptionalFunctions() {
  OptionalFunctions = {};
  shellCoreLibrary.reset();
  dwmLibrary.reset();
}

bool HasDwmApi() { return OptionalFunctions.DwmIsCompositionEnabled != nullptr; }

bool IsDwmCompositionEnabled() {
  BOOL enabled = FALSE;
  return HasDwmApi() && SUCCEEDED(OptionalFunctions.DwmIsCompositionEnabled(&enabled)) && enabled;
}

bool EnableWindowBlurEx(HWND window, bool enable, bool transitionOnMaximized, HRGN region) {
  if (!OptionalFunctions.DwmEnableBlurBehindWindow || !IsDwmCompositionEnabled()) return false;

  DWM_BLURBEHIND request{.dwFlags = DWM_BB_ENABLE | DWM_BB_TRANSITIONONMAXIMIZED,
                         .fEnable = ToDwmBool(enable),
                         .fTransitionOnMaximized = ToDwmBool(transitionOnMaximized)};
  constexpr std::uintptr_t kWholeWindow = 1;
  if (reinterpret_cast<std::uintptr_t>(region) > kWholeWindow) {
    request.dwFlags |= DWM_BB_BLURREGION;
    request.hRgnBlur = region;
  }
  return SUCCEEDED(OptionalFunctions.DwmEnableBlurBehindWindow(window, &request));
}

bool EnableWindowBlur(HWND window, bool enable) {
  return EnableWindowBlurEx(window, enable, false, nullptr);
}

bool ExtendGlassFrame(HWND window, const TRect& widths) {
  const auto extend = OptionalFunctions.DwmExtendFrameIntoClientArea;
  const MARGINS margins{widths.Left, widths.Right, widths.Top, widths.Bottom};
  return extend && IsDwmCompositionEnabled() && SUCCEEDED(extend(window, &margins));
}

HRESULT GetDwmTimingInfo(HWND window, DWM_TIMING_INFO& info) {
  if (!OptionalFunctions.DwmGetCompositionTimingInfo) return E_NOTIMPL;
  info.cbSize = sizeof info;
  return OptionalFunctions.DwmGetCompositionTimingInfo(window, &info);
}

TPoint LogicalToPhysical(HWND window, TPoint point) {
  POINT physical = ToWin32(point);
  if (const auto convert = OptionalFunctions.LogicalToPhysicalPoint) convert(window, &physical);
  return FromWin32(physical);
}

}  // namespace tidewell
