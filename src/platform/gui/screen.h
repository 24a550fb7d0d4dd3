#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/base/handles.h"
#include "platform/gui/component.h"
#include "platform/gui/font.h"

namespace tidewell {

class TCustomForm;
class TWinControl;

// A place in the screen's table of cursors. Positive numbers are free for cursors of our own.
using TCursor = std::int16_t;
enum : TCursor {
  crDefault = 0,
  crNone = -1,
  crArrow = -2,
  crCross = -3,
  crIBeam = -4,
  crSizeNESW = -6,
  crSizeNS = -7,
  crSizeNWSE = -8,
  crSizeWE = -9,
  crUpArrow = -10,
  crHourGlass = -11,
  crDrag = -12,
  crNoDrop = -13,
  crHSplit = -14,
  crVSplit = -15,
  crMultiDrag = -16,
  crNo = -18,
  crAppStart = -19,
  crHelp = -20,
  crHandPoint = -21,
  crSizeAll = -22,
};

using OwnedCursor = Owned<HCURSOR, DestroyCursor>;

// The screen's table of cursors by number. It owns the cursors set in it.
class TScreenCursors {
 public:
  // The cursor set under a number, else the system's for it, else the default one. Only crNone
  // gives none.
  HCURSOR operator[](TCursor cursor) const;

  // An empty handle clears the place, which brings the system's cursor back.
  void Set(TCursor cursor, OwnedCursor handle);
  void Clear(TCursor cursor) { Set(cursor, nullptr); }

 private:
  std::map<TCursor, OwnedCursor> cursors_;
};

// What all our windows share: the cursors, the monitors and the keyboard focus.
class TScreen {
 public:
  TScreenCursors Cursors;

  // Anything but crDefault overrules the cursors of all controls.
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor cursor);

  TRect WorkAreaRect() const;  // of the primary monitor
  std::vector<TRect> MonitorWorkAreas() const;
  bool HasFont(const std::wstring& family) const;

  // The control with the keyboard focus, when it is one of ours.
  TWinControl* ActiveControl() const { return activeControl_.get(); }
  TCustomForm* ActiveCustomForm() const { return activeForm_.get(); }

  TFont DefaultFont;  // of controls that neither name nor inherit one

 private:
  friend class TCustomForm;
  friend class TWinControl;

  TCursor cursor_ = crDefault;
  Weak<TWinControl> activeControl_;
  Weak<TCustomForm> activeForm_;
};

// Of all programs, the topmost first.
std::vector<HWND> TopLevelWindows();

// Exists between StartGui() and StopGui().
TScreen& Screen();

}  // namespace tidewell
