#include "windows/forms/wp_control.h"

#include <algorithm>

#include "core/base/arithmetic.h"
#include "windows/forms/custom_wp_form.h"
#include "windows/forms/drawing_lock.h"

namespace tidewell {
namespace {

struct Axis {
  std::int32_t TRect::*Low;
  std::int32_t TRect::*High;
  TWPControlOption Stretch;
  SizingEdge LowEdge;
};

constexpr Axis kAcross{&TRect::Left, &TRect::Right, wpSnapHResize, SizingEdge::Left};
constexpr Axis kDown{&TRect::Top, &TRect::Bottom, wpSnapVResize, SizingEdge::Top};

// Where a child form belongs along one axis once its container's length has changed.
TRect Attached(TCustomWPForm& form, TRect bounds, const Axis& axis, int oldLength, int newLength) {
  const bool stretches =
      form.IsSizable() && !form.GetCaptionized() && form.Options.Has(axis.Stretch);
  if (bounds.*axis.Low == 0 && stretches) {
    bounds.*axis.High += newLength - oldLength;
  } else if (bounds.*axis.High == oldLength) {
    if (stretches) {
      bounds.*axis.High = newLength;
      bounds = form.SnapFormBounds(axis.LowEdge, bounds);
    }
    bounds.*axis.Low += newLength - bounds.*axis.High;
    bounds.*axis.High = newLength;
  }
  return bounds;
}

// The next inner length down that the form's grid and limits allow. The grid is at least 1: a grid
// of 0 would be a modulo by zero.
int AllowedLength(int length, int minimum, int maximum, int grid) {
  return std::min(std::max(length - (length - minimum) % std::max(grid, 1), minimum), maximum);
}

// A captionized form keeps its size: held to its limits, it would unfold.
TRect WithAllowedSize(const TCustomWPForm& form, const TRect& bounds) {
  if (form.GetCaptionized()) return bounds;
  const TRect inner = ShrunkBy(bounds, form.NCBorder());
  const TRect& limits = form.MinMax();
  const int width = AllowedLength(inner.Width(), limits.Left, limits.Right, form.SizingSnap.X);
  const int height = AllowedLength(inner.Height(), limits.Top, limits.Bottom, form.SizingSnap.Y);
  return GrownBy(TRect::Sized(inner.Left, inner.Top, width, height), form.NCBorder());
}

}  // namespace

TWPControl::TWPControl() {
  ControlStyle.Set({csAcceptsControls, csOpaque});
  SetShowHint(true);
  wallPaper_.OnChange = [this] { Invalidate(); };
}

void TWPControl::SetWindowBorder(const TMargins& border) {
  windowBorder_ = border;
  tiling_.Origin = TPoint{} - border.TopLeft();
}

void TWPControl::Paint() {
  if (OnPaint) {
    Fire(OnPaint, *this);
  } else if (TDIB* bitmap = Canvas().Bitmap()) {
    DrawWallPaperDIB(tiling_, *bitmap, Width(), Height(), FillAlpha);
  } else {
    DrawWallPaperDC(tiling_, Canvas().Handle(), Width(), Height());
  }
}

void TWPControl::WndProc(TMessage& message) {
  switch (message.Msg) {
    case WM_ERASEBKGND: message.Result = 1; return;
    case WM_NCCALCSIZE: return ReserveFrame(message, windowBorder_);
    case WM_NCPAINT:
      if (windowBorder_ != TMargins{}) PaintWPFrame(*this, message.WParam, tiling_, 1);
      return;
  }

  const Weak alive(this);
  const TPoint oldSize{Width(), Height()};
  TExtraQuickCustomControl::WndProc(message);
  if (alive && message.Msg == WM_MOVE) Fire(OnMove, *this);
  // After the change, not while it is on its way: until then the client size is the old one, and
  // a child form moved to the new edge would be clamped back within the old.
  if (alive && message.Msg == WM_WINDOWPOSCHANGED) CarryChildForms(oldSize);
}

void TWPControl::CarryChildForms(TPoint oldSize) {
  const TPoint newSize{Width(), Height()};
  if (!Options.Has(wpSnapChildren) || newSize == oldSize) return;

  const HWND window = WindowHandle();
  DrawingLock lock;
  auto children = Snapshot(WinControls());
  std::ranges::reverse(children);
  for (const auto& child : children) {
    auto* form = dynamic_cast<TCustomWPForm*>(child.get());
    if (!form || !form->ScreenSnap || form->Align() != alNone || form->GetMaximized()) continue;

    TRect bounds = Attached(*form, form->BoundsRect(), kAcross, oldSize.X, newSize.X);
    bounds = Attached(*form, bounds, kDown, oldSize.Y, newSize.Y);
    if (bounds == form->BoundsRect()) continue;
    if (!lock && form->Options.Has(wpNoFlickerSizing)) lock = LockDrawing(window);
    form->SetBoundsRect(WithAllowedSize(*form, bounds));
  }
}

// The paper is anchored at the top left, so a change of size need not repaint all of it.
void TWPControl::CreateParams(TCreateParams& params) {
  TExtraQuickCustomControl::CreateParams(params);
  params.ClassStyle &= ~UINT{CS_HREDRAW | CS_VREDRAW};
}

void TWPControl::ChangeScale(int multiplier, int divisor) {
  if (multiplier != divisor && !wallPaper_.GetEmpty()) {
    wallPaper_.SetDPI(Metrics().PPI);
    ScaleRect(tiling_.Border, multiplier, divisor);
    tiling_.Origin = {MulDivInt(tiling_.Origin.X, multiplier, divisor),
                      MulDivInt(tiling_.Origin.Y, multiplier, divisor)};
  }
  TExtraQuickCustomControl::ChangeScale(multiplier, divisor);
}

}  // namespace tidewell
