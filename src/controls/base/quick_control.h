#pragma once

#include <memory>

#include "controls/base/quick_canvas.h"
#include "controls/base/quick_flags.h"
#include "graphics/fonts/quick_font.h"
#include "platform/gui/win_control.h"

namespace tidewell {

// What our controls have in common, with or without a window: quick flags, a vector font and a fade
// to the disabled look. Derive from TQuickGraphicControl or TQuickCustomControl, not from this.
//
// A control that is destroyed loses its animation callbacks and ends its relative drag.
template <class Base>
class TQuickControl : public Base, public TQuickFlagsOwner {
 public:
  ~TQuickControl() override;

  TQuickFlags QuickFlags() const final { return flags_; }
  void SetQuickFlags(TQuickFlags flags) override;

  bool NoFlicker() const { return flags_.Has(qfNoFlicker); }
  void SetNoFlicker(bool on) { ChangeQuickFlags(qfNoFlicker, on); }
  bool Transparent() const { return flags_.Has(qfTransparent); }
  void SetTransparent(bool on) { ChangeQuickFlags(qfTransparent, on); }
  bool NoScroll() const { return flags_.Has(qfNoScroll); }
  void SetNoScroll(bool on) { ChangeQuickFlags(qfNoScroll, on); }
  bool PreciseHitTest() const { return flags_.Has(qfPreciseHitTest); }
  void SetPreciseHitTest(bool on) { ChangeQuickFlags(qfPreciseHitTest, on); }
  bool Solid() const { return flags_.Has(qfSolid); }
  virtual void SetSolid(bool on) { ChangeQuickFlags(qfSolid, on); }

  // The font is made on first use. Changing it sends CM_FONTCHANGED and, except while loading, ends
  // ParentFont, under which it is a copy of the parent's.
  TQuickFont& QuickFont();
  const TQuickFont* ExistingQuickFont() const { return font_.get(); }
  void NeedQuickFont() { QuickFont(); }
  virtual void SetQuickFont(const TQuickFont& font);

  // Fades the control to 100/256 of its opacity, or back. It has no bearing on input.
  bool ShowDisabled() const { return disabledLevel_ > 0; }
  void SetShowDisabled(bool disabled);

 protected:
  explicit TQuickControl(TQuickFlags flags);

  void WndProc(TMessage& message) override;
  void ChangeScale(int multiplier, int divisor) override;
  void InvalidateControl() override;

  // From 0, the normal look, to 1; negated while it fades back.
  float ShowDisabledLevel() const { return disabledLevel_; }
  virtual void SetDisabledLevel(float level);
  virtual void AnimateShowDisabled();

 private:
  void QuickFontChanged();
  void FollowParentQuickFont();

  TQuickFlags flags_;
  std::unique_ptr<TQuickFont> font_;
  float disabledLevel_ = 0;
  bool followingParent_ = false;
};

extern template class TQuickControl<TControl>;
extern template class TQuickControl<TWinControl>;

// True when nobody would see an animation of this control, or nothing could drive one. The change
// is then applied at once.
bool CannotAnimate(TControl& control);

// For controls that size themselves. While the parent's layout is held back, the change leaves the
// control's anchors as they are.
void SetBoundsKeepAlign(TControl& control, int left, int top, int width, int height);

}  // namespace tidewell
