#include "controls/base/invalidation.h"

#include <utility>

#include "controls/base/paint_list.h"
#include "core/base/rect.h"

namespace tidewell {
namespace {

constexpr UINT kRootOnly = RDW_INVALIDATE | RDW_NOCHILDREN;

bool IsOnScreen(const PaintRoot& root) {
  return root.Window && root.Window->HandleAllocated() && root.Window->Visible();
}

void InvalidateInRoot(const PaintRoot& root, const TRect& rect) {
  if (!IsOnScreen(root) || RectIsEmpty(rect)) return;
  const RECT area = ToWin32(rect.Offset(root.Offset.X, root.Offset.Y));
  RedrawWindow(root.Window->WindowHandle(), &area, nullptr, kRootOnly);
}

void InvalidateInParent(TControl& control, const TRect& rect) {
  if (!control.Parent()) return;
  const TRect own = Intersection(rect, control.GetRect_Outside());
  InvalidateChildArea(*control.Parent(), control, own.Offset(control.Left(), control.Top()));
}

}  // namespace

void InvalidateControlArea(const TControl& control) {
  InvalidateInRoot(ParentPaintRoot(control), control.GetRect_Outside());
}

void InvalidateChildArea(TWinControl& window, const TControl& child, TRect rect) {
  const PaintRoot root = FindPaintRoot(window);
  if (!IsOnScreen(root)) return;

  const TQuickPaintList* list = PaintListOf(window);
  if (list && !root.Window->ControlState.Has(csPaintCopy) && IsPaintListReady(*root.Window)) {
    const TPaintEntry* entry = list->Find(child);
    if (!entry) return;
    rect = Intersection(rect, entry->Rect);
    if (entry->Shape) {
      Region area(rect);
      area.Intersect(*entry->Shape);
      area.Move(root.Offset);
      RedrawWindow(root.Window->WindowHandle(), nullptr, area.Handle(), kRootOnly);
      return;
    }
  }
  InvalidateInRoot(root, rect);
}

void InvalidateGraphicRect(TControl& control, const TRect& rect) {
  InvalidateInParent(control, rect);
}

void InvalidateQuickWinRect(TWinControl& window, const TRect& rect) {
  if (!window.HandleAllocated()) return;
  // With no root around it, a window without a buffer of its own paints itself: invalidating only
  // its parent would leave it stale.
  if (IsParentPainted(window) && FindPaintRoot(window).Window != &window) {
    return InvalidateInParent(window, rect);
  }
  const RECT area = ToWin32(Intersection(rect, window.GetRect_Outside()));
  RedrawWindow(window.WindowHandle(), &area, nullptr, RDW_INVALIDATE);
}

void InvalidateQuickWindowRect(TWinControl& window, const TRect& rect) {
  if (!window.HandleAllocated()) return;
  InvalidateChildArea(window, window, Intersection(rect, window.GetRect_Outside()));
}

void SetPaintAlpha(TControl& control, int alpha) {
  const int before = std::exchange(control.FPaintAlpha, alpha);
  if (before == alpha) return;
  // Any window counts: its opacity decides whether its children hide what lies under it, and a
  // list that missed that would paint under them or leave holes.
  const bool hidesOthers = control.ControlStyle.HasAny({csOpaque, csAcceptsControls});
  const bool crossesOpaque =
      (before >= TControl::kOpaqueAlpha) != (alpha >= TControl::kOpaqueAlpha);
  const bool crossesHidden = (before > 0) != (alpha > 0);
  if ((crossesOpaque || crossesHidden) && (hidesOthers || control.AsWinControl())) {
    InvalidatePaintList(control);
  }
  InvalidateControlArea(control);
}

void InvalidateChangedChild(TWinControl& window, const TControl& child) {
  // A child that is being destroyed no longer knows its overhang, but its entry does: without it,
  // what the child painted beyond its bounds would stay on the screen.
  if (const TQuickPaintList* list = PaintListOf(window)) {
    for (const TPaintEntry& entry : list->Entries) {
      if (!entry.Control) InvalidateInRoot(FindPaintRoot(window), entry.Rect);
    }
  }
  InvalidateControlArea(child);
  InvalidatePaintList(window);
}

}  // namespace tidewell
