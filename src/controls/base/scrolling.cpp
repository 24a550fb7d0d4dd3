/*
 * Moves pixels in the window that really paints them, which FindPaintRoot() names, and moves child
 * controls in one deferred batch. ScrollQuickWindow() clips its rectangle in the window's own
 * coordinates, shifts it to the root's, and then invalidates or scrolls it. ScrollChildControls()
 * holds the paint list and alignment lock while the bounds change.
 */
#include "controls/base/scrolling.h"

#include <climits>

#include "controls/base/invalidation.h"
#include "controls/base/quick_canvas.h"
#include "controls/base/quick_win_control.h"
#include "core/base/rect.h"

namespace tidewell {
namespace {

bool MayScrollChild(const TControl& child) {
  return !GetQuickFlags(child).Has(qfNoScroll) && child.Align() == alNone;
}

void ScrollKeepingPending(HWND window, const TRect& rect, int dx, int dy) {
  Region pending = Region::UpdateAreaOf(window);
  Region upToDate(rect);
  upToDate.Subtract(pending);
  // All of it is waiting to be painted already, so no pixel is worth moving.
  if (upToDate.Empty()) return;

  const RECT area = ToWin32(rect);
  // Pending rows 10 to 20 scrolled by -5 are due at 5 to 15. The old area is validated before the
  // scroll, and the shifted one is invalidated after it.
  pending.Move({dx, dy});
  pending.Intersect(Region(rect));
  ValidateRect(window, &area);

  const Region uncovered;
  // With no flags the system invalidates nothing itself. What the scroll uncovers comes back in
  // the region and joins the pending area.
  ScrollWindowEx(window, dx, dy, &area, &area, uncovered.Handle(), nullptr, 0);
  pending.Unite(uncovered);
  InvalidateRgn(window, pending.Handle(), FALSE);
}

}  // namespace

void ScrollQuickWindow(TWinControl& window, TRect rect, int dx, int dy, Flags<ScrollFlag> flags) {
  if ((dx == 0 && dy == 0) || !window.Visible() || !IsWindowVisible(window.WindowHandle())) return;
  if (!flags.Has(ScrollFlag::Unclipped)) rect = ClipRectToPaintEntry(window, rect);
  if (flags.Has(ScrollFlag::Repaint) && dynamic_cast<TQuickWinControl*>(&window)) {
    return InvalidateQuickWinRect(window, rect);
  }

  const PaintRoot root = FindPaintRoot(window);
  const HWND handle = root.Window->WindowHandle();
  rect = rect.Offset(root.Offset.X, root.Offset.Y);
  if (flags.Has(ScrollFlag::Repaint)) {
    const RECT area = ToWin32(rect);
    InvalidateRect(handle, &area, FALSE);
    return;
  }
  if (flags.Has(ScrollFlag::KeepPending)) return ScrollKeepingPending(handle, rect, dx, dy);
  const RECT area = ToWin32(rect);
  ScrollWindowEx(handle, dx, dy, &area, &area, nullptr, nullptr, SW_INVALIDATE);
}

TRect ClipRectToPaintEntry(TWinControl& window, const TRect& rect) {
  TWinControl& root = *FindPaintRoot(window).Window;
  if (&root == &window || !IsPaintListReady(root)) return rect;
  const TQuickPaintList* list = PaintListOf(*window.Parent());
  if (!list) return rect;
  const TPaintEntry* entry = list->Find(window);
  // A list that lacks the window shows nothing of it, so the result is empty. The earlier exits
  // had no list to judge by and leave the rectangle whole.
  if (!entry) return {};

  // Entries are in the parent's coordinates. For a window at 50, columns 0 to 100 become 50 to
  // 150; an entry from 80 to 200 leaves 80 to 150, which goes back as 30 to 100.
  Region visible(Intersection(rect.Offset(window.Left(), window.Top()), entry->Rect));
  if (entry->Shape) visible.Intersect(*entry->Shape);
  return visible.Box().Offset(-window.Left(), -window.Top());
}

int ScrollChildControls(TWinControl& window, int dx, int dy, UINT swpFlags) {
  if (dx == 0 && dy == 0) return 0;
  const PaintListAndAlignLock lock(window);
  HDWP batch = BeginDeferWindowPos(static_cast<int>(window.WinControls().size()));
  int moved = 0;
  for (TControl* child : window.Controls()) {
    if (!MayScrollChild(*child)) continue;
    ++moved;
    // Must come before DeferWindowPos(), which reads the new place from the control.
    child->UpdateBounds(child->BoundsRect().Offset(dx, dy));
    const TWinControl* childWindow = child->AsWinControl();
    if (!batch || !childWindow || !childWindow->HandleAllocated()) continue;
    // A null window to insert after means the top of the z-order, so `swpFlags` needs SWP_NOZORDER
    // if the children are to keep theirs.
    batch = DeferWindowPos(batch, childWindow->WindowHandle(), nullptr, child->Left(), child->Top(),
                           child->Width(), child->Height(),
                           swpFlags | (IsParentPainted(*child) ? SWP_NOREDRAW : 0));
  }
  if (moved > 0) {
    window.Realign();
    InvalidatePaintList(window);
  }
  if (batch) EndDeferWindowPos(batch);
  return moved;
}

TRect GetChildExtent(const TWinControl& window, ExtentFloor floor) {
  // The box starts inside out, so that the first child sets its left and top. A lone child from
  // -50 to -10 gives a right edge of 0 with the origin as floor, and -10 without.
  const int least = floor == ExtentFloor::Origin ? 0 : -INT_MAX;
  TRect extent{INT_MAX, INT_MAX, least, least};
  for (const TControl* child : window.Controls()) {
    if (!child->Visible() || GetQuickFlags(*child).Has(qfNoScroll)) continue;
    extent = Enclosure(extent, child->BoundsWithMargins());
  }
  return extent;
}

}  // namespace tidewell
