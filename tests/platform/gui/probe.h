#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/gui/canvas.h"
#include "platform/gui/menus.h"
#include "platform/gui/win_control.h"

namespace tidewell {

// A windowless control in one plain colour.
class Swatch : public TControl {
 public:
  explicit Swatch(const TRect& bounds = {}) {
    SetControlCanvas(std::make_unique<TCanvas>());
    SetBoundsRect(bounds);
  }
  void Paint() override { ControlCanvas()->FillRect(GetSizeRect().Inflated(50, 50), Color()); }
};

// A menu that only notes where it was opened.
class NotingMenu : public TPopupMenu {
 public:
  void Popup(int x, int y) override { PopupPoint = {x, y}; }
};

// What happened, as words in order.
class Log {
 public:
  auto Note(std::string word) {
    return [this, word](auto&&...) { Add(word); };
  }
  void Add(const std::string& word) { text_ += (text_.empty() ? "" : " ") + word; }
  std::string Take() { return std::exchange(text_, {}); }

 private:
  std::string text_;
};

}  // namespace tidewell
