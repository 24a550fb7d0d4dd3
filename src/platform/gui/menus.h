#pragma once

// The model of a menu. No menu of Windows stands behind it: a subclass of TPopupMenu shows it.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "abi/color.h"
#include "platform/gui/component.h"
#include "platform/gui/input.h"

namespace tidewell {

class TCanvas;
class TMenu;

enum TMenuBreak : std::uint8_t { mbNone, mbBreak, mbBarBreak };
enum TMenuAutoFlag : std::uint8_t { maAutomatic, maManual };
enum TPopupAlignment : std::uint8_t { paLeft, paRight, paCenter };
enum TTrackButton : std::uint8_t { tbRightButton, tbLeftButton };
enum TOwnerDrawFlag : std::uint8_t { odSelected = 0x1, odDisabled = 0x2, odDefault = 0x4 };

struct TShortCut {
  int Key = 0;  // a virtual-key code; 0 for no shortcut
  TShiftState Shift;

  explicit operator bool() const { return Key != 0; }
  friend bool operator==(const TShortCut&, const TShortCut&) = default;
};

std::wstring ShortCutToText(TShortCut shortCut);  // "Ctrl+Shift+S"

// In a caption "&" marks the next character as the accelerator, and "&&" stands for itself.
wchar_t AcceleratorOf(std::wstring_view caption);  // 0 for none
bool IsAccel(wchar_t character, std::wstring_view caption);

class TMenuItem : public TComponent {
 public:
  TMenuItem();
  ~TMenuItem() override;

  // The sub-items. Listing an item does not own it: parent.Insert(-1, parent.Add<TMenuItem>()).
  const std::vector<TMenuItem*>& Items() const { return items_; }
  int Count() const { return static_cast<int>(items_.size()); }
  TMenuItem& Item(int index) const { return *items_.at(index); }
  void Insert(int index, TMenuItem& item);  // a negative index appends
  void Remove(TMenuItem& item);
  void Delete(int index);  // removes and frees

  TMenuItem* Parent() const { return parent_; }
  int MenuIndex() const;  // -1 without a parent
  TMenu* GetParentMenu() const;

  // Among siblings there is one default item, and one checked radio item of each group.
  bool Checked() const { return checked_; }
  void SetChecked(bool checked);
  bool Default() const { return default_; }
  void SetDefault(bool isDefault);

  virtual bool IsLine() const { return Caption.starts_with(L'-'); }
  virtual void Click();

  // Posted as WM_COMMAND to the application's UtilityWindow(), it clicks this item if it still
  // exists by then.
  UINT Command() const { return command_; }

  // Under automatic line reduction, hides the plain separators that separate nothing.
  void RethinkLines();

  // The item, this one or below it, that a shortcut would click.
  TMenuItem* FindShortCut(TShortCut shortCut);

  std::wstring Caption;
  std::wstring Hint;
  TShortCut ShortCut;
  int ImageIndex = -1;
  int HelpContext = 0;
  int GroupIndex = 0;
  TMenuBreak Break = mbNone;
  bool Enabled = true;
  bool Visible = true;
  bool RadioItem = false;
  bool AutoCheck = false;

  TNotifyEvent OnClick;
  std::function<void(TMenuItem& sender, TCanvas& canvas, int& width, int& height)> OnMeasureItem;
  std::function<void(TMenuItem& sender, TCanvas& canvas, const TRect& rect, bool selected)>
      OnDrawItem;
  std::function<void(TMenuItem& sender, TCanvas& canvas, const TRect& rect,
                     Flags<TOwnerDrawFlag> state)>
      OnAdvancedDrawItem;

 protected:
  // By default only while the item and all its parents are visible and enabled.
  virtual bool ShortCutWorks() const;

 private:
  friend class TMenu;

  std::vector<TMenuItem*> items_;
  TMenuItem* parent_ = nullptr;
  TMenu* menu_ = nullptr;  // of a root item
  UINT command_;
  bool checked_ = false;
  bool default_ = false;
  bool reduced_ = false;  // hidden by RethinkLines()
};

class TMenu : public TComponent {
 public:
  TMenu() { items_.menu_ = this; }

  // The root, whose sub-items are the menu's top level.
  TMenuItem& Items() { return items_; }

  // The posted command of one of its items has arrived.
  virtual void DispatchCommand(TMenuItem& item) { item.Click(); }

  TMenuAutoFlag AutoLineReduction = maAutomatic;

 private:
  TMenuItem items_;
};

// The side of a button on which its menu opens. Popup_Normal is at the pointer, as a context menu.
enum TPopupAlign : std::uint8_t { Popup_Right, Popup_Bottom, Popup_Normal, Popup_Left, Popup_Top };

// What a button asks of the menu that it opens, for that one time.
struct TButtonPopup {
  struct Colors {
    TColor Base;  // the menu derives its own from these two
    TColor Highlight;
    std::optional<int> Dimming;  // the 256ths of their contrast that its texts keep
  };

  TPopupAlign Align = Popup_Normal;
  std::optional<int> MinWidth;
  std::optional<Colors> OwnColors;
};

class TPopupMenu : public TMenu {
 public:
  // Shows the menu at a screen point and returns when it has closed.
  virtual void Popup(int x, int y) = 0;
  // The same for a button. A menu that has a look of its own overrides this to grant the wishes.
  virtual void PopupForButton(int x, int y, const TButtonPopup& /*wishes*/) { Popup(x, y); }
  virtual void DoPopup() { Fire(OnPopup, *this); }

  Weak<TComponent> PopupComponent;  // what the menu was last opened for
  TPoint PopupPoint;
  TPopupAlignment Alignment = paLeft;
  TTrackButton TrackButton = tbRightButton;
  int HelpContext = 0;
  bool AutoPopup = true;  // opens as its control's context menu

  TNotifyEvent OnPopup;
};

}  // namespace tidewell
