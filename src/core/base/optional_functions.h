#pragma once

// System functions that some versions of Windows lack. Go through a wrapper, which has a fixed
// answer for that case, or test the pointer before each use.

#include "core/base/win32.h"
#include <dwmapi.h>

namespace tidewell {

struct TOptionalFunctions {
  HRESULT (*DwmEnableBlurBehindWindow)(HWND, const DWM_BLURBEHIND*) = nullptr;
  HRESULT (*DwmExtendFrameIntoClientArea)(HWND, const MARGINS*) = nullptr;
  HRESULT (*DwmIsCompositionEnabled)(BOOL*) = nullptr;
  HRESULT (*DwmGetCompositionTimingInfo)(HWND, DWM_TIMING_INFO*) = nullptr;

  BOOL (*IsProcessDPIAware)() = nullptr;
  BOOL (*LogicalToPhysicalPoint)(HWND, POINT*) = nullptr;
  BOOL (*PhysicalToLogicalPoint)(HWND, POINT*) = nullptr;
  BOOL (*GetPhysicalCursorPos)(POINT*) = nullptr;
  BOOL (*SetPhysicalCursorPos)(int x, int y) = nullptr;

  decltype(&::GetTouchInputInfo) GetTouchInputInfo = nullptr;
  decltype(&::CloseTouchInputHandle) CloseTouchInputHandle = nullptr;
  decltype(&::RegisterTouchHitTestingWindow) RegisterTouchHitTestingWindow = nullptr;
  decltype(&::EvaluateProximityToRect) EvaluateProximityToRect = nullptr;
  decltype(&::PackTouchHitTestingProximityEvaluation) PackTouchHitTestingProximityEvaluation =
      nullptr;

  HRESULT (*GetDpiForMonitor)(HMONITOR, int dpiType, UINT* dpiX, UINT* dpiY) = nullptr;
};

// A test stands in for another system by putting its own functions here.
inline constinit TOptionalFunctions OptionalFunctions;

void BindOptionalFunctions();
void UnbindOptionalFunctions();

bool HasDwmApi();
bool IsDwmCompositionEnabled();

// False when there is no composition or the system refuses. A region of none, or the 1 by which
// window messages mean the whole window, blurs behind all of it.
bool EnableWindowBlurEx(HWND window, bool enable, bool transitionOnMaximized, HRGN region);
bool EnableWindowBlur(HWND window, bool enable);

// Has the desktop show through a window within these widths from its sides. False when there is no
// composition or the system refuses.
bool ExtendGlassFrame(HWND window, const TRect& widths);
inline constexpr TRect kSheetOfGlass{-1, -1, -1, -1};  // all of the window

// Sets the record's size itself. A window of none means the desktop. E_NOTIMPL when missing.
HRESULT GetDwmTimingInfo(HWND window, DWM_TIMING_INFO& info);

TPoint LogicalToPhysical(HWND window, TPoint point);

}  // namespace tidewell
