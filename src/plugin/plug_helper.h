#pragma once

#include <string>

#include "core/base/win32.h"

#include "core/base/quick_list.h"

namespace tidewell {

class TNativeNolvoPlug;

// The host owns the message loop and the windows, and there is one application object for all
// instances. The helper stands between the two: it knows the instances, and passes the
// application's hints, idle moments and progress reports to the host through the right one.
class TPlugHelper {
 public:
  TPlugHelper();
  TPlugHelper(const TPlugHelper&) = delete;
  TPlugHelper& operator=(const TPlugHelper&) = delete;
  ~TPlugHelper();

  void Add(TNativeNolvoPlug& instance);
  // Also hands the progress reports to the first instance that remains.
  void Remove(TNativeNolvoPlug& instance);
  static void ReportProgressThrough(TNativeNolvoPlug* instance);  // or through none

  // The newest instance's host windows serve the whole application. The application shows its main
  // form on the task bar before the host is asked for the main window.
  void UseHostWindows(TNativeNolvoPlug& instance, HWND ownerWindow);

  // Hints are tracked while any editor is shown.
  void SetEditorShown(TNativeNolvoPlug& instance, bool shown);

  const std::wstring PlugFolder;  // of this library's file
  HWND MainWindow = nullptr;      // the host's answer, the application's main form

 private:
  void TrackHint();
  void ApplicationHint();
  void ApplicationIdle();

  TQuickList<TNativeNolvoPlug> instances_{ListOrder::Unordered};
  TQuickList<TNativeNolvoPlug> visibleEditors_{ListOrder::Unordered};
};

// Exists between these two.
TPlugHelper& PlugHelper();
void CreatePlugHelper();
void FreePlugHelper();

}  // namespace tidewell
