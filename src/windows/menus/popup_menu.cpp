#include "windows/menus/popup_menu.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "controls/base/quick_input.h"
#include "graphics/dib/dibmp.h"
#include "graphics/env/gui_settings.h"
#include "platform/gui/application.h"
#include "windows/menus/menu_tracker.h"
#include "windows/menus/menu_window.h"

namespace tidewell {
namespace {

// The keys that a host's navigation code stands for, by the sign of its value.
struct NavigationKeys {
  int Code;
  int Positive;
  int Negative = 0;
};

constexpr NavigationKeys kNavigation[] = {
    {0, VK_DOWN, VK_UP}, {1, VK_DOWN, VK_UP}, {3, VK_DOWN, VK_UP}, {7, VK_DOWN, VK_UP},
    {10, VK_RETURN},     {11, VK_ESCAPE},     {13, VK_UP},         {14, VK_DOWN},
    {40, VK_UP},         {41, VK_DOWN},       {42, VK_LEFT},       {43, VK_RIGHT},
};

constinit Weak<TControl> nextMenuBar;

// The host shows hints large, for those who find the menu hard to read. Every enabled, visible item
// of the tree gets one, also below a parent that is disabled or hidden now but may not be later.
void CaptionsToHints(const TMenuItem& parent) {
  for (TMenuItem* item : parent.Items()) {
    const bool shows = item->Enabled && item->Visible;
    if (shows && item->Hint.empty() && item->Caption.size() > 1 &&
        !item->Caption.starts_with(L'-')) {
      item->Hint = item->Caption;
      std::erase(item->Hint, L'&');
    }
    CaptionsToHints(*item);
  }
}

// Fires OnPopup of the menu that holds what is about to show. False when that must not open.
bool Announce(TQuickPopupMenu& menu, TMenuItem* item) {
  const Weak root(item ? item : &menu.Items());
  if (auto* home = dynamic_cast<TQuickPopupMenu*>(root->GetParentMenu())) {
    home->PopupComponent = menu.PopupComponent;
    home->DoPopup();
  }
  return root && (!item || item->Enabled);
}

void RunPopup(TQuickPopupMenu& menu, TPoint at, TMenuItem* item, const TButtonPopup& wishes) {
  const Weak alive(&menu);
  const Weak root(item ? item : &menu.Items());
  const MenuOpener opener(menu.PopupComponent.get());
  CloseOpenMenu();
  if (!alive || !root || opener.Gone()) return;

  menu.PopupPoint = at;
  if (!Announce(menu, item) || !alive || opener.Gone()) return;
  if (HighVisibility) CaptionsToHints(*root);
  MenuTracker(menu, nextMenuBar.get(), wishes).Run(*root);
}

bool RefusesGesture(TWinControl& window) {
  return QuickMenuIsOpen() && !dynamic_cast<TQuickPopupMenuWindow*>(window.ParentForm()) &&
         !CloseQuickMenu();
}

MenuTracker* TrackerOf(const TQuickPopupMenu& menu) {
  MenuTracker* tracker = MenuTracker::Current();
  return tracker && &tracker->Menu() == &menu ? tracker : nullptr;
}

}  // namespace

TQuickPopupMenu::TQuickPopupMenu() = default;

TQuickPopupMenu::~TQuickPopupMenu() {
  if (MenuTracker* tracker = TrackerOf(*this)) tracker->Close();
  Destroying();
}

void TQuickPopupMenu::SetOptions(TQuickPopupOptions options) {
  options_ = options;
  if (MenuTracker* tracker = TrackerOf(*this)) tracker->UpdateWindowAlphas();
}

void TQuickPopupMenu::Popup(int x, int y) { PopupQuickMenu(*this, x, y, nullptr, nullptr); }

void TQuickPopupMenu::PopupForButton(int x, int y, const TButtonPopup& wishes) {
  RunPopup(*this, {x, y}, nullptr, wishes);
}

void TQuickPopupMenu::DoPopup() {
  dragImage_.reset();
  // Kept until the menu goes, one closed window for each drag would pile up in it.
  if (dragSource_) dragSource_->Release();
  dragSource_ = nullptr;
  TPopupMenu::DoPopup();
}

void TQuickPopupMenu::PostMenuCommand(TMenuItem& item) {
  commandOpener_ = MenuOpener(PopupComponent.get());
  PostMessageW(Application().UtilityWindow(), WM_COMMAND, item.Command(), 0);
}

// A host loop that takes input first may reopen the menu for another control before this comes
// out, and the handler would then work on that one.
void TQuickPopupMenu::DispatchCommand(TMenuItem& item) {
  if (!commandOpener_.Gone() && PopupComponent == commandOpener_.Component()) item.Click();
}

void TQuickPopupMenu::BeginDrag(std::unique_ptr<TDIBmp> image, TPoint grabOffset,
                                TQuickPopupMenuWindow& source) {
  dragImage_ = std::move(image);
  grabOffset_ = grabOffset;
  dragSource_ = &source;
}

void PopupQuickMenu(TQuickPopupMenu& menu, int x, int y, TControl* menuBar, TMenuItem* item) {
  if (menuBar) menu.PopupComponent = menuBar;
  RunPopup(menu, {x, y}, item, {.Align = menu.PopupAlign});
}

bool QuickMenuIsOpen() { return MenuTracker::Current() != nullptr; }

bool CloseQuickMenu() {
  const MenuTracker* tracker = MenuTracker::Current();
  return tracker && tracker->Options().Has(poClickAnyOutside) && CloseOpenMenu();
}

bool CloseOpenMenu() {
  MenuTracker* tracker = MenuTracker::Current();
  if (tracker) tracker->Close();
  return tracker != nullptr;
}

int QuickMenuNavigate(int code, int value) {
  MenuTracker* tracker = MenuTracker::Current();
  const auto keys = std::ranges::find(kNavigation, code, &NavigationKeys::Code);
  if (!tracker || keys == std::end(kNavigation)) return 0;
  const int key = value > 0 ? keys->Positive : value < 0 ? keys->Negative : 0;
  if (key != 0) tracker->MenuKeyMessage(WM_KEYDOWN, key);
  return 1;
}

void SetMenuBar(TControl* bar) { nextMenuBar = bar; }

void InitQuickPopup() {
  CreateDefaultMenuLook();
  MenuRefusesGesture = RefusesGesture;
}

void DoneQuickPopup() {
  CloseOpenMenu();
  MenuRefusesGesture = nullptr;
  FreeDefaultMenuLook();
}

}  // namespace tidewell
