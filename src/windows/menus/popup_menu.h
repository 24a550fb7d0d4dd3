#pragma once

// Popup menus in windows of our own. At most one is open at a time, on the GUI thread.

#include <cstdint>
#include <functional>
#include <memory>

#include "windows/menus/menu_item.h"
#include "windows/menus/menu_opener.h"

namespace tidewell {

class TControl;
class TDIBmp;
class TQuickPopupMenuWindow;

enum TQuickPopupOption : std::uint8_t {
  poHideGutter = 0x01,          // the column of marks is narrow in a window that has none,
  poHideSubArrows = 0x02,       // and so is that of submenu arrows
  poMultiAlphaBlend = 0x04,     // the levels behind the one under the mouse grow fainter
  poSingleColumn = 0x08,        // one column shows, and a scroll bar leads to the others
  poScrollOnMouseWheel = 0x10,  // the wheel works the deepest window
  poClickAnyOutside = 0x20,     // gestures close the menu, and its opener gets the closing click
  poEatClicks = 0x40,           // nothing gets the closing click
};
using TQuickPopupOptions = Flags<TQuickPopupOption>;

using TOnOpenWindow = std::function<void(TComponent& sender, TQuickPopupMenuWindow& window)>;
using TOnSelectItem = std::function<void(TComponent& sender, TMenuItem* item)>;
using TOnCloseMenu = TNotifyEvent;

// Popup() returns when the menu has closed; the chosen item is clicked after that, by a posted
// command. When the PopupComponent is destroyed, the menu closes by itself and that command is
// dropped, so an item's handler can rely on finding the component.
class TQuickPopupMenu : public TPopupMenu {
 public:
  TQuickPopupMenu();
  ~TQuickPopupMenu() override;

  TQuickPopupOptions Options() const { return options_; }
  void SetOptions(TQuickPopupOptions options);

  // An item that the menu owns, and that is not listed yet.
  TQuickMenuItem& CreateMenuItem() { return Add<TQuickMenuItem>(); }

  void Popup(int x, int y) override;
  void PopupForButton(int x, int y, const TButtonPopup& wishes) override;
  void DoPopup() override;

  void PostMenuCommand(TMenuItem& item);
  void DispatchCommand(TMenuItem& item) override;

  // Until the next popup: whether the item was chosen by dragging it out, its picture, where in
  // that picture the pointer holds it, and the window it came from, which closes but stays.
  bool Dragging() const { return dragImage_ != nullptr; }
  TDIBmp* DragImage() const { return dragImage_.get(); }
  TPoint GrabOffset() const { return grabOffset_; }
  TQuickPopupMenuWindow* DragSourceWindow() const { return dragSource_.get(); }
  void BeginDrag(std::unique_ptr<TDIBmp> image, TPoint grabOffset, TQuickPopupMenuWindow& source);

  TPopupAlign PopupAlign = Popup_Normal;  // Left and Top put the menu on that side of its point

  TOnOpenWindow OnOpenWindow;  // before the layout, so it may change the window's look
  TOnOpenWindow OnCloseWindow;
  TOnSelectItem OnSelectItem;  // the highlight has moved; no item as the menu closes
  TOnCloseMenu OnCloseMenu;

 private:
  TQuickPopupOptions options_{poMultiAlphaBlend, poScrollOnMouseWheel};
  MenuOpener commandOpener_;
  std::unique_ptr<TDIBmp> dragImage_;
  TPoint grabOffset_;
  Weak<TQuickPopupMenuWindow> dragSource_;
};

// Opens a menu at a screen point. A menu bar names itself and the item whose children to show.
void PopupQuickMenu(TQuickPopupMenu& menu, int x, int y, TControl* menuBar, TMenuItem* item);

bool QuickMenuIsOpen();

// Both answer whether they closed a menu; the first closes only one with poClickAnyOutside.
bool CloseQuickMenu();
bool CloseOpenMenu();

// Steers the open menu for the host. Answers 1 when there is one and the code is known, else 0.
int QuickMenuNavigate(int code, int value);

// Names the bar that gets the keys and mouse moves which the next menu has no use for.
void SetMenuBar(TControl* bar);

void InitQuickPopup();
void DoneQuickPopup();

}  // namespace tidewell
