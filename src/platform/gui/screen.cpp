/*
 * Turns cursor numbers into handles and answers questions about monitors, fonts and windows. The
 * enumerations pass the address of a local result through LPARAM, and their callbacks fill it
 * before the enumerating call returns. TScreen::SetCursor() and TScreenCursors::Set() also update
 * the cursor on show, as no mouse movement may follow to do it.
 */
#include "platform/gui/screen.h"

#include <utility>

#include "platform/gui/pointer.h"
#include "platform/gui/win_control.h"

namespace tidewell {
namespace {

LPCWSTR SystemCursorName(TCursor cursor) {
  // Some numbers share a system cursor. Those not listed, such as crDrag, give null, and the table
  // then falls back to crDefault.
  switch (cursor) {
    case crCross: return IDC_CROSS;
    case crIBeam: return IDC_IBEAM;
    case crSizeNESW: return IDC_SIZENESW;
    case crSizeNS:
    case crVSplit: return IDC_SIZENS;
    case crSizeNWSE: return IDC_SIZENWSE;
    case crSizeWE:
    case crHSplit: return IDC_SIZEWE;
    case crUpArrow: return IDC_UPARROW;
    case crHourGlass: return IDC_WAIT;
    case crNoDrop:
    case crNo: return IDC_NO;
    case crAppStart: return IDC_APPSTARTING;
    case crHelp: return IDC_HELP;
    case crHandPoint: return IDC_HAND;
    case crSizeAll: return IDC_SIZEALL;
    default: return nullptr;
  }
}

BOOL CALLBACK AddWorkArea(HMONITOR monitor, HDC, RECT*, LPARAM areas) {
  MONITORINFO info{.cbSize = sizeof info};
  if (GetMonitorInfoW(monitor, &info)) {
    reinterpret_cast<std::vector<TRect>*>(areas)->push_back(FromWin32(info.rcWork));
  }
  // Goes on to the next monitor even if this one gave no information.
  return TRUE;
}

BOOL CALLBACK AddWindow(HWND window, LPARAM windows) {
  reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
  return TRUE;
}

int CALLBACK NoteFont(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  // Zero stops the enumeration, as a single match settles the question.
  return 0;
}

}  // namespace

HCURSOR TScreenCursors::operator[](TCursor cursor) const {
  // Comes before the table, so a cursor set under crNone is never used.
  if (cursor == crNone) return nullptr;
  if (const auto own = cursors_.find(cursor); own != cursors_.end()) return own->second.get();
  if (const LPCWSTR name = SystemCursorName(cursor)) return LoadCursorW(nullptr, name);
  // Recurs once at most, because crDefault itself ends at the arrow. A cursor of our own set under
  // crDefault therefore also serves the numbers that have none.
  return cursor == crDefault ? LoadCursorW(nullptr, IDC_ARROW) : (*this)[crDefault];
}

void TScreenCursors::Set(TCursor cursor, OwnedCursor handle) {
  // Extracting the old entry keeps its cursor alive until the function returns. By then the line
  // at the end has put the replacement on show, if the old one was visible.
  const auto old = cursors_.extract(cursor);
  if (handle) cursors_.emplace(cursor, std::move(handle));
  // A cursor cannot be destroyed while it is on show.
  if (old && old.mapped().get() == GetCursor()) ::SetCursor((*this)[cursor]);
}

void TScreen::SetCursor(TCursor cursor) {
  // The new value is stored even as it is compared. On a return to crDefault the control under the
  // pointer supplies the cursor, and with none there the one on show remains.
  if (std::exchange(cursor_, cursor) == cursor) return;
  if (cursor != crDefault) {
    ::SetCursor(Cursors[cursor]);
  } else if (const TControl* under = FindDragTarget(CursorPos(), false)) {
    ::SetCursor(Cursors[under->Cursor()]);
  }
}

TRect TScreen::WorkAreaRect() const {
  // Stays an empty rectangle if the call fails.
  RECT area{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  return FromWin32(area);
}

std::vector<TRect> TScreen::MonitorWorkAreas() const {
  std::vector<TRect> areas;
  EnumDisplayMonitors(nullptr, nullptr, AddWorkArea, reinterpret_cast<LPARAM>(&areas));
  return areas;
}

bool TScreen::HasFont(const std::wstring& family) const {
  LOGFONTW wanted{.lfCharSet = DEFAULT_CHARSET};
  // Copies at most 31 characters, and the zeroed structure supplies the terminator. A longer name
  // is thus looked up by its first 31.
  family.copy(wanted.lfFaceName, LF_FACESIZE - 1);
  bool found = false;
  EnumFontFamiliesExW(BorrowedDC().get(), &wanted, NoteFont, reinterpret_cast<LPARAM>(&found), 0);
  return found;
}

std::vector<HWND> TopLevelWindows() {
  std::vector<HWND> windows;
  EnumWindows(AddWindow, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

}  // namespace tidewell
