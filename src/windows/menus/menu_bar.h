#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "controls/base/quick_custom_control.h"
#include "platform/gui/menus.h"

namespace tidewell {

// Only the transparent style looks different.
enum TNewMenuStyle : std::uint8_t { CS_Normal, CS_OwnerDraw, CS_Sober, CS_Transparent };

// A menu bar. It spreads the top-level items of another menu over its width and, if that is a
// TQuickPopupMenu, opens their sub-items. Opening is always asked for by a posted message, so that
// the loop of one menu has returned before that of the next begins.
class TNewMenu : public TQuickCustomControl {
 public:
  static constexpr UINT kOpenEntry = WM_USER + 333;  // WParam: the entry's index
  static constexpr int kNoEntry = -1;

  struct Entry {
    Weak<TMenuItem> Item;
    std::wstring Caption;
    bool IsLine = false;
    int Left = 0;
    int Right = 0;
  };

  TNewMenu();

  // Set it again after changing its top-level items.
  TMenu* MirrorMenu() const { return mirrorMenu_.get(); }
  void SetMirrorMenu(TMenu* menu);
  const std::vector<Entry>& Entries() const { return entries_; }

  TNewMenuStyle Style() const { return style_; }
  void SetStyle(TNewMenuStyle style);

  int HotIndex() const { return hotIndex_; }
  bool SetHotIndex(int index);  // false for the hot entry, and for a line

  void Paint() override;
  void MouseDown(const TMouseEvent& event) override;
  void MouseMove(const TMouseEvent& event) override;
  void KeyDown(TKeyEvent& event) override;

  TColor ExtraColor = clBlack;  // of the hot entry's caption
  TNotifyEvent OnPopup;         // a press is about to open a menu
  TNotifyEvent OnPaint;         // for the owner's use: the bar never fires it

 protected:
  void WndProc(TMessage& message) override;
  void Resize() override;

 private:
  int Count() const { return static_cast<int>(entries_.size()); }
  void LayOutEntries();
  bool SwitchTo(int index);
  void RunEntry(int index);
  void OpenHotMenu();

  Weak<TMenu> mirrorMenu_;
  std::vector<Entry> entries_;
  TNewMenuStyle style_ = CS_Normal;
  int hotIndex_ = kNoEntry;
  bool running_ = false;  // one of its menus is open
};

}  // namespace tidewell
