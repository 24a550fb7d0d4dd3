#pragma once

#include <string>

#include <windows.h>

namespace tidewell {

// The host's one window: room for the editor, and a line for its hints beneath.
class EditorWindow {
 public:
  EditorWindow();
  EditorWindow(const EditorWindow&) = delete;
  EditorWindow& operator=(const EditorWindow&) = delete;
  ~EditorWindow();

  HWND Handle() const { return window_; }
  void SetHint(const std::wstring& text) { SetWindowTextW(hintLine_, text.c_str()); }

  // Appears around an editor of this size, and returns when the user closes it. The window itself
  // stays, so that the editor can be taken out of it first.
  void Run(SIZE editor);

 private:
  HWND window_ = nullptr;
  HWND hintLine_ = nullptr;
  HFONT font_ = nullptr;
  int fontHeight_ = 0;
};

}  // namespace tidewell
