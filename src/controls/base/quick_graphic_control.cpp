#include "controls/base/quick_graphic_control.h"

#include "controls/base/invalidation.h"
#include "controls/base/painting.h"
#include "core/base/rect.h"
#include "platform/gui/pointer.h"

namespace tidewell {
namespace {

// The control on which the right button went down. No other opens a menu when it comes up.
constinit Weak<TControl> armedForContextMenu;

}  // namespace

TQuickGraphicControl::TQuickGraphicControl()
    : TQuickControl({qfSolid, qfTouchTarget}), canvas_(InstallQuickCanvas(*this, QuickFlags())) {}

void TQuickGraphicControl::SetSolid(bool on) {
  TQuickControl::SetSolid(on);
  ControlStyle.Set(csNoStdEvents, !on);
}

void TQuickGraphicControl::SetHotMargins(bool on) {
  ChangeQuickFlags(qfHotMargins, on);
  UpdateHotRect();
}

// The new area is invalidated once the hot rectangle and the layout have followed the bounds.
void TQuickGraphicControl::SetBounds(int left, int top, int width, int height) {
  CanResize(width, height);
  const TRect bounds = TRect::Sized(left, top, width, height);
  if (bounds == BoundsRect()) return;

  const Weak alive(this);
  if (Visible()) InvalidateControlArea(*this);
  UpdateBounds(bounds);
  Perform(WM_WINDOWPOSCHANGED);
  if (alive) RequestAlign();
  if (!alive) return;
  if (TWinControl* parent = Parent()) {
    InvalidatePaintList(*parent);
    if (Visible()) InvalidateControlArea(*this);
  }
  if (alive && !IsLoading()) Resize();
}

void TQuickGraphicControl::Invalidate() { InvalidateGraphicRect(*this, kEverywhere); }

void TQuickGraphicControl::WndProc(TMessage& message) {
  switch (message.Msg) {
    case WM_PAINT:
      PaintGraphicControl(*this, reinterpret_cast<HDC>(message.WParam), message.Pointer<TDIB>());
      return;
    case CM_HITTEST: message.Result = Solid(); return;
    case WM_CONTEXTMENU:
      if (armedForContextMenu == this) break;
      message.Result = 1;
      return;
    case WM_RBUTTONDOWN: ArmContextMenu(); break;
    case WM_WINDOWPOSCHANGED: UpdateHotRect(); break;
    case CM_CURSORCHANGED:
      if (const TControl* captor = GetCaptureControl();
          captor ? captor == this : HoverControl() == this) {
        ::SetCursor(Screen().Cursors[Cursor()]);
      }
      return;
  }
  TQuickControl::WndProc(message);
}

// The system makes a right click of a finger held still, which on a touch control is just a press.
void TQuickGraphicControl::ArmContextMenu() {
  const bool heldFinger = ControlStyle.Has(csTouch) && MessageSourceShiftState().Has(ssTouch);
  // Disarms rather than leaving the last armed one: that may be this control, which a finger held
  // still would then open the menu of.
  armedForContextMenu = heldFinger ? nullptr : this;
}

void TQuickGraphicControl::Loaded() {
  TQuickControl::Loaded();
  if (!ExistingQuickFont()) return;
  if (ParentFont()) {
    Perform(CM_PARENTFONTCHANGED);
  } else {
    QuickFont().SyncWithPlatformFont(&Font());
  }
}

void TQuickGraphicControl::RequestAlign() {
  const Weak alive(this);
  TQuickControl::RequestAlign();
  if (alive) UpdateHotRect();
}

void TQuickGraphicControl::ChangeScale(int multiplier, int divisor) {
  TMargins reach{-HotRect.Left, -HotRect.Top, HotRect.Right - Width(), HotRect.Bottom - Height()};
  ScaleRect(reach, multiplier, divisor);
  const Weak alive(this);
  TQuickControl::ChangeScale(multiplier, divisor);
  if (alive) HotRect = GrownBy(GetSizeRect(), reach);
}

void TQuickGraphicControl::UpdateHotRect() {
  HotRect = HotMargins() ? GrownBy(GetSizeRect(), Margins()) : GetSizeRect();
}

}  // namespace tidewell
