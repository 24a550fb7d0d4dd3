#include "platform/gui/control.h"

#include <limits>
#include <stdexcept>
#include <utility>

#include "platform/gui/canvas.h"
#include "platform/gui/form.h"
#include "platform/gui/menus.h"
#include "platform/gui/pointer.h"
#include "platform/gui/system_colors.h"

namespace tidewell {

TControl::TControl() : color_(clWindow) {}

TControl::~TControl() {
  Destroying();
  if (parent_) parent_->RemoveChild(*this);
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  if (TWinControl* self = AsWinControl(); self && self->ContainsControl(parent)) {
    throw std::invalid_argument("A control cannot lie inside itself");
  }
  const Weak alive(this);
  const Weak newParent(parent);
  if (parent_) parent_->RemoveChild(*this);
  if (alive && newParent) newParent->InsertChild(*this);
}

TWinControl* TControl::HostControl() {
  TWinControl* self = AsWinControl();
  return self ? self : parent_;
}

TWinControl* TControl::RootControl() { return parent_ ? parent_->RootControl() : AsWinControl(); }

TCustomForm* TControl::ParentForm() { return dynamic_cast<TCustomForm*>(RootControl()); }

TPoint TControl::ClientOrigin() const {
  return parent_ ? parent_->ClientToScreen(bounds_.TopLeft()) : bounds_.TopLeft();
}

void TControl::SetZOrder(bool topMost) {
  SetZOrderPosition(topMost ? std::numeric_limits<int>::max() : 0);
}

void TControl::SetZOrderPosition(int position) {
  if (!parent_) return;
  parent_->MoveChild(*this, position);
  InvalidateControl();
  if (align_ != alNone) RequestAlign();
}

void TControl::SetVisible(bool visible) {
  if (visible == visible_) return;
  const Weak alive(this);
  visible_ = visible;
  if (!visible) TakeMouseFrom(*this);
  if (alive) Perform(CM_VISIBLECHANGED);
  if (alive) RequestAlign();
}

void TControl::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  const Weak alive(this);
  enabled_ = enabled;
  if (!enabled) TakeMouseFrom(*this);
  if (alive) Perform(CM_ENABLEDCHANGED);
}

void TControl::SetCaption(std::wstring caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  Perform(CM_TEXTCHANGED);
}

void TControl::SetCursor(TCursor cursor) {
  if (std::exchange(cursor_, cursor) != cursor) Perform(CM_CURSORCHANGED);
}

void TControl::SetColor(TColor color) {
  parentColor_ = false;
  if (std::exchange(color_, color) != color) Perform(CM_COLORCHANGED);
}

void TControl::SetParentColor(bool follow) {
  if (std::exchange(parentColor_, follow) != follow && parent_) Perform(CM_PARENTCOLORCHANGED);
}

void TControl::FollowParentColor(bool backColor) {
  if (!parentColor_ || !parent_) return;
  StoreColor(backColor ? parent_->GetBackColor() : parent_->Color());
}

void TControl::StoreColor(TColor color) {
  if (std::exchange(color_, color) != color) Perform(CM_COLORCHANGED);
}

const TFont& TControl::Font() const { return font_ ? *font_ : Screen().DefaultFont; }

void TControl::SetFont(const TFont& font) {
  font_ = std::make_shared<TFont>(font);
  parentFont_ = false;
  Perform(CM_FONTCHANGED);
}

void TControl::SetParentFont(bool follow) {
  if (std::exchange(parentFont_, follow) != follow && parent_) Perform(CM_PARENTFONTCHANGED);
}

void TControl::FollowParentFont() {
  if (!parentFont_ || !parent_ || font_ == parent_->font_) return;
  font_ = parent_->font_;
  Perform(CM_FONTCHANGED);
}

void TControl::SetTabletOptions(TTabletOptions options) {
  parentTabletOptions_ = false;
  if (std::exchange(tabletOptions_, options) != options) Perform(CM_TABLETOPTIONSCHANGED);
}

void TControl::SetParentTabletOptions(bool follow) {
  parentTabletOptions_ = follow;
  FollowParentTabletOptions();
}

void TControl::FollowParentTabletOptions() {
  if (!parentTabletOptions_ || !parent_ || tabletOptions_ == parent_->tabletOptions_) return;
  tabletOptions_ = parent_->tabletOptions_;
  Perform(CM_TABLETOPTIONSCHANGED);
}

void TControl::FollowParent() {
  const Weak alive(this);
  Perform(CM_PARENTCOLORCHANGED);
  if (alive) Perform(CM_PARENTFONTCHANGED);
  if (alive) FollowParentTabletOptions();
}

bool TControl::ShowHint() const {
  return ParentShowHint && parent_ ? parent_->ShowHint() : showHint_;
}

void TControl::SetShowHint(bool show) {
  showHint_ = show;
  ParentShowHint = false;
}

void TControl::SetPopupMenu(TPopupMenu* menu) { popupMenu_ = menu; }

LRESULT TControl::Perform(UINT msg, WPARAM wParam, LPARAM lParam) {
  TMessage message{msg, wParam, lParam};
  Dispatch(message);
  return message.Result;
}

void TControl::WndProc(TMessage& message) {
  switch (message.Msg) {
    case WM_PAINT:
      if (message.WParam) PaintOn(reinterpret_cast<HDC>(message.WParam));
      break;
    case CM_VISIBLECHANGED: InvalidateControl(); break;
    case CM_ENABLEDCHANGED:
    case CM_COLORCHANGED:
    case CM_FONTCHANGED: Invalidate(); break;
    case CM_PARENTCOLORCHANGED: FollowParentColor(message.WParam != 0); break;
    case CM_PARENTFONTCHANGED: FollowParentFont(); break;
    default:
      if (!HandleMouse(message)) DefaultHandler(message);
  }
}

void TControl::PaintOn(HDC dc) {
  const Weak alive(this);
  if (FCanvas) FCanvas->SetHandle(dc);
  Paint();
  if (alive && FCanvas) FCanvas->SetHandle(nullptr);
}

void TControl::InvalidateControl() {
  if (!parent_ || !parent_->HandleAllocated()) return;
  const RECT area = ToWin32(bounds_);
  InvalidateRect(parent_->WindowHandle(), &area, TRUE);
}

void TControl::Update() {
  if (parent_) parent_->Update();
}

void TControl::Repaint() {
  Invalidate();
  Update();
}

TRect TControl::GetRect_Opacity() const {
  return ControlStyle.Has(csOpaque) && FPaintAlpha >= kOpaqueAlpha ? GetSizeRect() : TRect{};
}

TRect TControl::GetRect_Outside() const { return GetSizeRect(); }

OwnedRegion TControl::GetRgn_BaseClip() const {
  const RECT outside = ToWin32(GetRect_Outside());
  return OwnedRegion(CreateRectRgnIndirect(&outside));
}

void TControl::SetControlCanvas(std::unique_ptr<TCanvas> canvas) { FCanvas = std::move(canvas); }

TColor GetParentBackColor(const TControl& control) {
  return control.Parent() ? control.Parent()->GetBackColor() : clBlack.Opaque();
}

}  // namespace tidewell
