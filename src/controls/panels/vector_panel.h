#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "controls/panels/num_bar.h"

namespace tidewell {

// Only the sober styles have a border, a caption and a collapse arrow.
enum TVectorPanelStyle : std::uint8_t { psDefault, psSober, psSoberFocus, psNoPaint, psPaintBg };

enum TQuickScrollBoxOption : std::uint32_t {
  sbScrollChildren = 1 << 0,
  sbInvalidate = 1 << 1,  // scrolling repaints instead of moving pixels
  sbPan = 1 << 2,         // with the middle and the extra buttons
  sbAutoHMax = 1 << 3,    // the extent follows the children
  sbAutoVMax = 1 << 4,
  sbPages = 1 << 5,
  sbEndless = 1 << 6,  // the last page leads to the first
  sbElastic = 1 << 7,
  sbInertia = 1 << 8,
  sbCollapsible = 1 << 9,
  sbCollapseArrowOnly = 1 << 10,  // otherwise a press anywhere expands it
  sbCollapseNoMoveChildren = 1 << 11,
  sbCollapseNoHideChildren = 1 << 12,  // no effect
  sbFullCaption = 1 << 13,             // the caption spans the width
  sbAutoPadding = 1 << 14,             // Padding follows the caption, scrollers and collapse
  sbFormSizer = 1 << 15,               // the bottom right corner sizes the form
  sbCaptionParentCol = 1 << 16,
  sbParentAlpha = 1 << 17,       // takes on the form's opacity
  sbParentAlphaAlt = 1 << 18,    // Alpha leads from the form's opacity to full
  sbSolidBorder = 1 << 19,       // the caption leaves the border around it whole
  sbForwardKeys = 1 << 20,       // refuses the focus, and shows keys to the parent first
  sbReversedPosition = 1 << 21,  // the scrollers lie at the top and the left
};
using TQuickScrollBoxOptions = Flags<TQuickScrollBoxOption>;

struct TVectorPanelLook {
  TColor GradColor = clNone;  // the bottom of a vertical gradient
  TColor FocusColor = clWhite;
  int CaptionDarken = -23;  // negative is darker than the background
  int BorderDarken = 60;
};

// A panel's own scroll bar. It takes neither gestures nor context menus.
class TQuickScrollBoxScroller : public TNumBar {
 public:
  TQuickScrollBoxScroller() { SetTabletOptions({toTouchUIForceOff, toFlickFallbackKeys}); }

 protected:
  void WndProc(TMessage& message) override {
    if (message.Msg != WM_CONTEXTMENU) TNumBar::WndProc(message);
  }
};

using TOnAdjustScroller = std::function<void(TComponent& sender, TNumBar& scroller)>;

// A container that can show a caption, collapse to it, and scroll its children. Its border and its
// focus glow lie outside its bounds.
//
// The implementation is split by topic; each heading below names its file.
class TCustomVectorPanel : public TExtraQuickCustomControl {
 public:
  static constexpr int kNoScroller = -1;
  static constexpr int kDefaultScrollerSize = 17;

  TCustomVectorPanel();

  // Looks, caption and collapse (vector_panel.cpp)

  TVectorPanelStyle Style() const { return style_; }
  void SetStyle(TVectorPanelStyle style);
  TQuickBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TQuickBorderStyle style);
  const TVectorPanelLook& Look() const { return look_; }
  void SetLook(const TVectorPanelLook& look);
  int Alpha() const { return FillAlpha; }  // of the background
  void SetAlpha(int alpha);
  TQuickScrollBoxOptions ScrollOptions() const { return options_; }
  void SetScrollOptions(TQuickScrollBoxOptions options);

  int TextLeft() const { return textLeft_; }
  void SetTextLeft(int indent);
  int CaptionHeight() const { return captionHeight_; }  // 0 follows the font
  void SetCaptionHeight(int height);
  const TRect& CaptionRect() const { return captionRect_; }

  bool Collapsed() const { return collapsed_; }
  void SetCollapsed(bool collapsed);

  void Paint() override;
  TColor GetBackColor() const override { return backColor_; }
  TRect GetRect_Opacity() const override;
  TRect GetRect_Outside() const override;

  // Scrolling (vector_panel_scrolling.cpp)

  // How far the content reaches. A scroller exists while this is not negative, and shows while
  // there is something to scroll.
  int HMax() const { return horizontal_.Max; }
  int VMax() const { return vertical_.Max; }
  void SetHMax(int max) { SetExtent(horizontal_, max); }
  void SetVMax(int max) { SetExtent(vertical_, max); }
  int HPos() const { return horizontal_.Pos; }
  int VPos() const { return vertical_.Pos; }
  void SetHPos(int pos) { SetScrollerPos(horizontal_, pos); }
  void SetVPos(int pos) { SetScrollerPos(vertical_, pos); }
  TNumBar* HScroller() const { return horizontal_.Bar.get(); }
  TNumBar* VScroller() const { return vertical_.Bar.get(); }

  // Their thickness. At 0 they are hidden and still scroll.
  int HScrollerSize() const { return horizontal_.Size; }
  int VScrollerSize() const { return vertical_.Size; }
  int ScrollerSize() const { return HScrollerSize(); }
  void SetHScrollerSize(int size) { SetScrollerSetting(horizontal_.Size, size, Relayout::Before); }
  void SetVScrollerSize(int size) { SetScrollerSetting(vertical_.Size, size, Relayout::Before); }
  void SetScrollerSize(int size);
  TColor ScrollerColor() const { return scrollerColor_; }
  void SetScrollerColor(TColor color) {
    SetScrollerSetting(scrollerColor_, color, Relayout::Never);
  }
  TBtnFrameStyle ScrollerBtnStyle() const { return scrollerBtnStyle_; }
  void SetScrollerBtnStyle(TBtnFrameStyle style) {
    SetScrollerSetting(scrollerBtnStyle_, style, Relayout::After);
  }
  TQuickScrollerStyle ScrollerStyle() const { return scrollerStyle_; }
  void SetScrollerStyle(TQuickScrollerStyle style) {
    SetScrollerSetting(scrollerStyle_, style, Relayout::After);
  }

  // What scrolls, and what of that no scroller lies over.
  virtual TRect GetScrollRect() const;
  TRect GetVisibleScrollRect() const;

  // Input (vector_panel_input.cpp)

  // Lets a press on the panel, or on a child, start panning.
  void HandlePanMouse(const TControl& source, TMouseEvent event);

  void MouseDown(const TMouseEvent& event) override;
  void MouseMove(const TMouseEvent& event) override;
  void MouseUp(const TMouseEvent& event) override;
  bool MouseWheel(const TWheelEvent& event) override;

  TOnAdjustScroller OnAdjustScroller;  // after each layout of a scroller

 protected:
  void WndProc(TMessage& message) override;
  void Loaded() override;
  void Resize() override;
  void AlignControls() override;
  void FitToChildren() override;
  void ChangeScale(int multiplier, int divisor) override;
  void SetDisabledLevel(float level) override;
  void OfferTouchTarget(TouchHitTest& test) const override;

  virtual void ScrollerChanged(TNumBar& scroller);
  virtual void UpdateScrollers();
  virtual void UpdateCaptionRect();

 private:
  static constexpr UINT kMoveOnly = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;

  struct Axis {
    TTrackBarOrientation Orientation;
    Weak<TNumBar> Bar{};
    int Size = kDefaultScrollerSize;
    int Pos = 0;
    int Max = kNoScroller;

    bool CanMove() const { return Bar && Bar->MoveMax() > Bar->MoveMin(); }
    bool Shown() const { return Bar && Bar->Visible(); }
  };

  struct Placement {
    TRect Bounds;
    int Range = 0;
  };

  // Calls `action` with each axis that has a scroller. False when that has destroyed the panel.
  bool ForEachScroller(auto action) {
    const Weak alive(this);
    if (horizontal_.Bar) action(horizontal_);
    if (alive && vertical_.Bar) action(vertical_);
    return static_cast<bool>(alive);
  }

  // A new size is laid out before the scrollers take it; a new look is laid out after, for the
  // knob's border has a say; a new colour is not laid out at all.
  enum class Relayout : std::uint8_t { Before, Never, After };
  template <class Setting>
  void SetScrollerSetting(Setting& setting, Setting value, Relayout relayout) {
    setting = value;
    const Weak alive(this);
    if (relayout == Relayout::Before) UpdateScrollers();
    if (!alive || !ForEachScroller([this](Axis& axis) { ConfigureScroller(axis); })) return;
    if (relayout == Relayout::After) UpdateScrollers();
  }

  bool IsSober() const { return style_ == psSober || style_ == psSoberFocus; }
  int BorderLines() const { return BorderWidthFromEx(BorderStyleToEx(borderStyle_)); }
  TColor ColorBehind();
  void UpdateColors();
  void UpdateBorderWidth();
  TRect MeasureCaption();
  std::optional<TPoint> ChildrenEnd() const;
  void HandOnFocus();
  void CollapseTick();
  void SetCollapseLevel(float level);
  int CollapseShift(float level) const;
  void FocusTick();
  void MessageHandled(const TMessage& message);

  const Axis& Other(const Axis& axis) const;
  void SetExtent(Axis& axis, int max);
  void SetScrollerPos(Axis& axis, int pos);
  void CreateScroller(Axis& axis);
  void ConfigureScroller(Axis& axis);
  int ScrollerOverlap() const;
  TRect ScrollerArea() const;
  Placement PlacementOf(const Axis& axis) const;
  void PlaceScroller(Axis& axis);
  TMargins ScrollerMargins(bool hiddenToo) const;
  void UpdatePadding();
  void RaiseScrollers();
  bool MustRepaintToScroll() const;

  bool OverCollapseArrow(TPoint pos) const;
  bool OverFormSizer(TPoint pos) const;
  void ShowCursorOf(TCursor cursor);

  TVectorPanelLook look_;
  TQuickScrollBoxOptions options_ = sbScrollChildren;
  TVectorPanelStyle style_ = psDefault;
  TQuickBorderStyle borderStyle_ = bsSingle;
  int borderWidth_ = 0;  // the glow included
  TColor backColor_;
  TColor gradientColor_;
  TColor captionColor_;
  float focusLevel_ = 0;

  TRect captionRect_;
  int textLeft_ = 3;
  int captionHeight_ = 0;
  bool collapsed_ = false;
  float collapseLevel_ = 0;  // from 0, expanded, to 1
  int expandedHeight_ = 0;

  Axis horizontal_{trHorizontal};
  Axis vertical_{trVertical};
  TColor scrollerColor_ = Color();
  TBtnFrameStyle scrollerBtnStyle_ = FS_VectorTransparent;
  TQuickScrollerStyle scrollerStyle_ = ssSimple;

  TCursor ownCursor_ = crDefault;    // which it goes back to from the arrow's or the sizer's
  std::optional<TPoint> panOrigin_;  // the point of the content that the pointer holds
};

class TVectorPanel : public TCustomVectorPanel {};

}  // namespace tidewell
