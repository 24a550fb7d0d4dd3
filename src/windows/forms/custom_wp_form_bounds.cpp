// A skinned form's frame, its inner area, and the states that change them.

#include <algorithm>

#include "controls/base/invalidation.h"
#include "core/base/arithmetic.h"
#include "core/base/rect.h"
#include "core/base/scope_guard.h"
#include "graphics/env/windows_helpers.h"
#include "windows/forms/custom_wp_form.h"

namespace tidewell {
namespace {

WINDOWPLACEMENT PlacementOf(HWND window) {
  WINDOWPLACEMENT placement{.length = sizeof placement};
  GetWindowPlacement(window, &placement);
  return placement;
}

TRect PlacedOrKept(const TRect& old, int x, int y, int width, int height) {
  return TRect::Sized(x == TCustomWPForm::kKeep ? old.Left : x,
                      y == TCustomWPForm::kKeep ? old.Top : y, width, height);
}

}  // namespace

TPoint TCustomWPForm::FrameSize() const {
  return {ncBorder_.Left + ncBorder_.Right, ncBorder_.Top + ncBorder_.Bottom};
}

TMargins TCustomWPForm::NonClientWidths() const {
  const bool docked = Parent() && DragKind == dkDock;
  return docked ? TMargins{} : ncBorder_;
}

void TCustomWPForm::UpdateFrame() {
  if (!HandleAllocated()) return;
  SetWindowPos(WindowHandle(), nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE |
                   SWP_NOSENDCHANGING);
}

void TCustomWPForm::SelectBorder(bool hasFrame) {
  hasFrame_ = hasFrame;
  ncBorder_ = hasFrame ? windowBorder_ : TMargins{};
}

// The new frame passes through WM_WINDOWPOSCHANGED, which would save the size in between as the
// size to return to.
void TCustomWPForm::StoreWindowBorder(const TMargins& border) {
  const Weak alive(this);
  const TPoint restoreSize = RestoreSize;
  windowBorder_ = border;
  SelectBorder(hasFrame_);
  if (alive) UpdateFrame();
  if (alive) RestoreSize = restoreSize;
}

// What the client area loses, the window gains; a docked child form's client area loses nothing.
void TCustomWPForm::SetWindowBorder(const TMargins& border) {
  const Weak alive(this);
  const TRect before = ClientRect();
  StoreWindowBorder(border);
  // A maximized form has no frame in effect, and its placement keeps the size to return to. A
  // rescaling form is sized by the rescaling that follows.
  if (!alive || GetMaximized() || IsRescaling()) return;
  const TRect after = ClientRect();
  const TPoint growth{before.Width() - after.Width(), before.Height() - after.Height()};
  SetBounds(Left() - growth.X / 2, Top() - growth.Y / 2, Width() + growth.X, Height() + growth.Y);
}

TRect TCustomWPForm::ClientRect() const {
  if (HandleAllocated()) return TCustomForm::ClientRect();
  const TRect client = ShrunkBy(GetSizeRect(), NonClientWidths());
  return {0, 0, std::max(client.Width(), 0), std::max(client.Height(), 0)};
}

TRect TCustomWPForm::GetInnerScreenRect() const { return ShrunkBy(BoundsRect(), ncBorder_); }

void TCustomWPForm::SetInnerBounds(int x, int y, int width, int height) {
  SetBoundsRect(GrownBy(PlacedOrKept(GetInnerScreenRect(), x, y, width, height), ncBorder_));
}

bool TCustomWPForm::IsPlacementMaximized() const {
  return HandleAllocated() && PlacementOf(WindowHandle()).showCmd == SW_SHOWMAXIMIZED;
}

TInnerPlacement TCustomWPForm::GetInnerPlacement() const {
  if (IsPlacementMaximized()) {
    const TRect normal = FromWin32(PlacementOf(WindowHandle()).rcNormalPosition);
    return {ShrunkBy(normal, windowBorder_), wsMaximized};
  }
  const TRect inner = GetInnerScreenRect();
  return {GetCaptionized() ? TRect::Sized(inner.Left, inner.Top, RestoreSize.X, RestoreSize.Y)
                           : inner};
}

void TCustomWPForm::SetInnerPlacement(int x, int y, int width, int height) {
  if (IsPlacementMaximized()) {
    const TRect inner = PlacedOrKept(GetInnerPlacement().Bounds, x, y, width, height);
    WINDOWPLACEMENT placement = PlacementOf(WindowHandle());
    placement.rcNormalPosition = ToWin32(GrownBy(inner, windowBorder_));
    placement.showCmd = IsShowing() ? SW_SHOWNA : SW_HIDE;
    SetWindowPlacement(WindowHandle(), &placement);
    return;
  }
  const Weak alive(this);
  const TWindowState state = WindowState();
  if (GetCaptionized()) {
    RestoreSize = {width, height};
    SetInnerBounds(x, y, GetInnerRect().Width(), GetInnerRect().Height());
  } else {
    SetInnerBounds(x, y, width, height);
  }
  if (alive) SetWindowState(state);
}

void TCustomWPForm::SetMinMax(const TRect& limits) {
  const int largest = Metrics().ScaleRound(kMaxInnerSize);
  minMax_ = {limits.Left, limits.Top, std::min(limits.Right, largest),
             std::min(limits.Bottom, largest)};
  CaptionSize = limits.TopLeft();
}

bool TCustomWPForm::GetCaptionized() const {
  return CaptionSize.Y < minMax_.Top && GetInnerRect().Height() <= CaptionSize.Y;
}

void TCustomWPForm::SaveRestoreSize() {
  if (!GetCaptionized()) RestoreSize = {GetInnerRect().Width(), GetInnerRect().Height()};
}

void TCustomWPForm::ChangeCaptionized(bool captionize, bool keepRight) {
  if (captionize == GetCaptionized()) return;
  const Weak alive(this);
  SetMaximized(false);
  if (!alive) return;
  if (captionize) SaveRestoreSize();
  const TPoint size = captionize ? CaptionSize : RestoreSize;
  SetInnerBounds(keepRight ? GetInnerScreenRect().Right - size.X : kKeep, kKeep, size.X, size.Y);
}

void TCustomWPForm::SetMaximized(bool maximized) {
  if (maximized == GetMaximized()) return;
  const Weak alive(this);
  const Weak parent(Visible() ? Parent() : nullptr);
  const TPoint restoreSize = RestoreSize;
  if (parent) DisableRedraw(*parent);
  const ScopeExit finish([&] {
    if (parent) EnableRedraw(*parent, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
    if (alive) RestoreSize = restoreSize;
  });
  SetWindowState(maximized ? wsMaximized : wsNormal);
}

// What the system invalidates in a parent that its root paints is lost, so the root is told of the
// old place and the new.
void TCustomWPForm::PositionChanged(TMessage& message) {
  const Weak alive(this);
  const auto* pos = message.Pointer<WINDOWPOS>();
  constexpr UINT kStill = SWP_NOMOVE | SWP_NOSIZE;
  const bool moved = pos && (pos->flags & kStill) != kStill;
  if (moved) InvalidateControl();
  TCustomForm::WndProc(message);
  if (!alive) return;
  if (moved) InvalidateControl();
  // Saved after the inherited handling, which takes in the new bounds; before it the old size
  // would be saved. A minimized window has no client area, and would make nothing its restore size.
  if (!IsIconic(WindowHandle())) SaveRestoreSize();
}

// The limits and the frame are scaled before the inherited rescaling: after it, the old limits
// would clamp the new size, and a captionized form scaled down would keep its height and unfold.
void TCustomWPForm::ChangeScale(int multiplier, int divisor) {
  if (multiplier == divisor) return;
  const auto scaled = [=](int length) { return MulDivInt(length, multiplier, divisor); };
  const Weak alive(this);
  const PaintListAndAlignLock lock(*this);
  const ScopeExit finish([&] {
    if (alive) ControlState.Clear(csPaintCopy);
  });
  ControlState.Set(csPaintCopy);

  const TPoint position = BoundsRect().TopLeft();
  const TPoint captionSize = CaptionSize;
  TRect limits = minMax_;
  TMargins border = windowBorder_;
  ScaleRect(limits, multiplier, divisor);
  ScaleRect(border, multiplier, divisor);
  SetMinMax(limits);
  CaptionSize = {scaled(captionSize.X), scaled(captionSize.Y)};
  // A captionized form saves no new one, and must unfold to its old size at the new scale.
  RestoreSize = {scaled(RestoreSize.X), scaled(RestoreSize.Y)};
  SnapBuffer = scaled(SnapBuffer);

  SetWindowBorder(border);
  if (alive) TCustomForm::ChangeScale(multiplier, divisor);
  if (alive) SetBounds(position.X, position.Y, Width(), Height());
  if (alive) SelectBorder(hasFrame_);
}

}  // namespace tidewell
