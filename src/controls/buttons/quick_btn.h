#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "controls/buttons/button_fx.h"
#include "controls/buttons/button_options.h"
#include "controls/selectors/selector.h"
#include "graphics/dib/dibmp_list.h"
#include "graphics/dib/round_rect_path.h"
#include "platform/gui/menus.h"

namespace tidewell {

// May move the point, in client coordinates, at which the menu is about to open.
using TBeforePopup = std::function<void(TComponent& sender, TPoint& point)>;

// A selector whose value is its Down state. It shows a frame, a glyph out of a strip, a caption and
// a drop-down arrow, each optional, and can open a menu at its side.
//
// A press toggles Down at once and takes that back if the pointer leaves before the release, so
// Down is what the button shows, and OnClick says when the user has made up their mind.
//
// The implementation is split by topic; each heading below names its file.
class TCustomQuickBtn : public TCustomSelector {
 public:
  static constexpr wchar_t kNoAccelKey = 255;

  TCustomQuickBtn();

  // State, look and effect (quick_btn.cpp)

  bool Down() const { return Value() != 0; }
  virtual void SetDown(bool down);
  void SetDownAndClick(bool down, bool click);
  void SetValue(int value, bool notify = false) override;

  TTransBtnOptions Options() const { return options_; }
  void SetOptions(TTransBtnOptions options);

  // A new Style also decides anew whether the button is Transparent.
  const TButtonLook& Look() const { return look_; }
  void SetLook(const TButtonLook& look);
  TBtnFrameStyle Style() const { return look_.Style; }
  void SetStyle(TBtnFrameStyle style);
  // The frame's four corners, each in a style of its own.
  TBtnCornerStyle TopLeftCorner() const { return look_.Corners[kTopLeft]; }
  TBtnCornerStyle TopRightCorner() const { return look_.Corners[kTopRight]; }
  TBtnCornerStyle BottomRightCorner() const { return look_.Corners[kBottomRight]; }
  TBtnCornerStyle BottomLeftCorner() const { return look_.Corners[kBottomLeft]; }
  void SetTopLeftCorner(TBtnCornerStyle style) { SetCornerStyle(kTopLeft, style); }
  void SetTopRightCorner(TBtnCornerStyle style) { SetCornerStyle(kTopRight, style); }
  void SetBottomRightCorner(TBtnCornerStyle style) { SetCornerStyle(kBottomRight, style); }
  void SetBottomLeftCorner(TBtnCornerStyle style) { SetCornerStyle(kBottomLeft, style); }
  void SetAllCorners(TBtnCornerStyle style);
  TQuickBorderStyle BorderStyle() const { return BorderStyleFromEx(look_.BorderStyleEx); }
  void SetBorderStyle(TQuickBorderStyle style);  // ignores bsUnknown

  TFXType FXType() const { return fxType_; }
  void SetFXType(TFXType type);
  const ButtonFX& FX() const { return fx_; }
  // Fades the effect in or out; with `blink`, there and back.
  void StartFX(bool on, bool blink = false);
  void StartPressFlash() { StartFlash(fx_.PressFlash); }
  void StartSecondFlash() { StartFlash(fx_.SecondFlash); }  // FS_Pad shows this one
  void SetHighVisibility(THighVisibilityMode mode) override;

  // How far the content has sunk.
  TPoint PressedOffset() const;
  void Paint() override;

  // The glyph (quick_btn_glyph.cpp)

  // The strip is the source button's, else the list's, else the button's own, made on first use.
  TDIBmp& Glyph();
  void SetGlyph(TDIBmp* glyph) { OwnStrip().Assign(glyph); }
  TDIBmpList* BmpList() const { return bmpList_.get(); }
  void SetBmpList(TDIBmpList* list);
  int NumGlyphs() const;
  void SetNumGlyphs(int count) { OwnStrip().SetQVCount(count); }

  TPoint GlyphSize() const { return glyphSize_; }
  TRect GlyphRect(const TRect& content) const;

  // Input and the menu (quick_btn_input.cpp, quick_btn_popup.cpp)

  bool Hovered() const { return hovered_; }
  void UpdateHover(bool on);

  void MouseDown(const TMouseEvent& event) override;
  void MouseMove(const TMouseEvent& event) override;
  void MouseUp(const TMouseEvent& event) override;
  void DoTouch() override;
  bool ContextPopup(TPoint pos) override;
  TPopupMenu* GetPopupMenu() override;

  // Both return when the menu has closed. With `matchWidth` it is at least as wide as the side of
  // the button that it joins.
  void ShowPopup(TPopupMenu* menu, TPopupAlign align, bool matchWidth = false);
  void PopupAt(TPopupMenu& menu, TPoint screenPos, TMouseButton button,
               std::optional<int> minWidth = {});

  TTransBtnOptions2 Options2 = tbStayDown;
  TFXSpeed FXAttack = ButtonFX::kUsualAttack;
  TFXSpeed FXRelease = ButtonFX::kUsualRelease;
  TFXWhen FXWhen = FX_OnPress;
  TFXBlink FXBlink = FX_NoBlink;
  TPopupAlign PopupAlign = Popup_Right;
  TMouseButton PopupButton = mbRight;
  wchar_t AccelKey = kNoAccelKey;      // without one, the caption's accelerator is off too
  Weak<TCustomQuickBtn> SourceButton;  // whose glyph this one shares, from the end of loading

  TNotifyEvent OnPaint;         // the button has painted itself
  TNotifyEvent OnPaintCaption;  // in place of the caption
  TBeforePopup BeforePopup;
  TOnVectorDigiGetText OnGetText;  // the caption for each state

 protected:
  void WndProc(TMessage& message) override;
  void Loaded() override;
  void ChangeScale(int multiplier, int divisor) override;
  void UpdateHotRect() override;

  virtual void DrawGlyph(const TRect& rect);
  void SetGlyphSize(TPoint size) { glyphSize_ = size; }

  // For constructors: the fields alone, without what their setters update or repaint.
  void StoreLook(const TButtonLook& look) { look_ = look; }
  void StoreOptions(TTransBtnOptions options) { options_ = options; }

 private:
  void UpdateCaption();
  void SetCornerStyle(CornerIndex corner, TBtnCornerStyle style);
  void UpdateTransparency();
  void ComeUpDisabled();
  void StartFlash(float& flash);
  void ApplyHighVisibility();
  bool CanShowFX();
  void FXTick();

  TDIBmp* Strip() const;
  TDIBmp& OwnStrip();
  void ShareSourceGlyph();
  void UpdateGlyphLayout();
  bool CanTrimToGlyph() const;
  void TrimToGlyph();

  bool OpensPopupOn(TMouseButton button) const;
  void Press(TShiftState shift);
  void ClickWithBlink(TShiftState shift);
  void AbandonPress();
  void LetGoOfFinger();
  bool TakeAccelerator(const TMessage& message);

  void FlattenCornersToward(TPopupAlign align);
  TButtonPopup::Colors PreparePopupLook();

  TButtonLook look_;
  TTransBtnOptions options_{tbHasDownGlyph, tbAutoSize};
  ButtonFX fx_;
  TFXType fxType_ = FX_None;

  std::unique_ptr<TDIBmp> ownStrip_;
  Weak<TDIBmpList> bmpList_;
  Weak<TCustomQuickBtn> glyphOwner_;  // the end of the chain of source buttons
  TPoint glyphSize_;
  bool hotRectFrozen_ = false;

  std::optional<bool> downBeforePress_;  // while leaving the button would still undo a press
  bool mayClick_ = false;                // the left button went down here and is still down
  bool hovered_ = false;
};

class TQuickBtn : public TCustomQuickBtn {
 public:
  bool StayDown() const { return Options2.Has(tbStayDown); }
  void SetStayDown(bool on) { Options2.Set(tbStayDown, on); }
};

class TQuickCheckBox : public TCustomQuickBtn {
 public:
  TQuickCheckBox();

  bool Checked() const { return Down(); }
  void SetChecked(bool checked) { SetDown(checked); }
};

}  // namespace tidewell
