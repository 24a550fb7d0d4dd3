#pragma once

#include <memory>

#include "controls/panels/num_bar.h"
#include "windows/forms/glass_form.h"
#include "windows/menus/menu_painter.h"

namespace tidewell {

class MenuTracker;

// One level of an open menu: the sub-items of one item, in columns. It never takes the activation,
// and leaves all input but its scroll bar's to the tracker that opened it.
//
// The window in which an item is chosen may outlive the menu, as a fading copy of that item.
//
// The implementation is split by topic; each heading below names its file.
class TQuickPopupMenuWindow : public TBaseGlassForm {
 public:
  TQuickPopupMenuWindow(MenuTracker& tracker, TMenuItem& parentItem, int level);
  ~TQuickPopupMenuWindow() override;

  // Layout, highlight and painting (menu_window.cpp)

  TMenuItem* ParentItem() const { return parentItem_.get(); }
  int Level() const { return level_; }  // 0 for the first window
  const MenuLayout& Layout() const { return layout_; }
  TNumBar& ScrollBar() const { return scrollBar_; }

  // Measures the items, and places the window at a screen point as far as the monitor allows.
  void LayoutMenuWindow(int x, int y, TPopupAlignment alignment);
  void CloseMenuWindow();

  TRect InnerRect() const;
  TMenuItem* ItemAt(TPoint clientPos) const;
  TRect ItemRect(const TMenuItem* item) const;  // as scrolled; empty for a stranger
  TRect ItemScreenRect(const TMenuItem* item) const;
  void InvalidateItem(const TMenuItem* item);

  TMenuItem* Highlighted() const { return highlighted_.get(); }
  // With `notify` the window also becomes the menu's hot one.
  void HighlightItem(TMenuItem* item, bool scrollIntoView, bool notify);

  void Paint() override;
  std::unique_ptr<TDIBmp> RenderItemImage(const TMenuItem& item);
  // The item being measured or painted, for its handlers; null in between.
  TMenuItem* CurrentItem() const { return currentItem_.get(); }

  // The scroll bar's and the form's handlers
  void ScrollBarChange();
  void ScrollBarSetKnobWidth(int& knobWidth) const;
  bool FormGesture(const TGestureEvent& event);  // a pan scrolls the columns
  bool Gesture(const TGestureEvent& event) override { return FormGesture(event); }

  // Animation (menu_window_animation.cpp)

  void StartAnimating();
  void SetWindowAlpha(int target);
  void RestartHover(const TMenuItem& item);
  void WiggleArrow(const TMenuItem& item);

  // Turns the window into the fading copy, where the desktop can show one. It then frees itself.
  void FlashChosenItem(const TMenuItem& item);
  bool IsFadingCopy() const { return flashImage_ != nullptr; }

  TQuickMenuProp Look;
  Weak<TMenuItem> OpenItem;   // whose submenu is open
  MenuItemColors ItemColors;  // for a handler that is drawing an item

 protected:
  void WndProc(TMessage& message) override;
  void CreateParams(TCreateParams& params) override;

 private:
  void SetUpScrollBar();
  bool MeasureItems(TQuickPopupOptions options);
  TextSize MeasureMenuItem(TMenuItem& item);
  void OfferScrolling(int range);
  void ScrollIntoView(const TRect& unscrolled);
  void ShowItemHint();
  void PaintMenuItem(TDIB& bitmap, const MenuRow& row, const TRect& rect);
  void OwnerDraw(TMenuItem& item, const TRect& content);

  MenuRow* StartHoverAnim(const TMenuItem* item);
  void Animate();
  void AnimateRow(MenuRow& row, int frames);
  void AnimateAlpha(int frames);
  void AnimateFlash(int frames);

  Weak<MenuTracker> tracker_;  // while the window is part of the menu
  Weak<TMenuItem> parentItem_;
  int level_;
  TNumBar& scrollBar_;
  MenuLayout layout_;
  Weak<TMenuItem> highlighted_;
  Weak<TMenuItem> currentItem_;
  int scrollX_ = 0;
  int panStart_ = 0;

  bool animating_ = false;
  float slide_ = 0;
  double alpha_ = 0;
  int alphaTarget_ = 0;

  std::unique_ptr<TDIBmp> flashImage_;
  TRect flashRect_;
  int flashFrames_ = 0;
};

// The window that an item's measuring or drawing handler is working for.
TQuickPopupMenuWindow* LastMenuWindow();

}  // namespace tidewell
