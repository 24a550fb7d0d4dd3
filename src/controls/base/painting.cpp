#include "controls/base/painting.h"

#include <cstddef>

#include "controls/base/quick_canvas.h"
#include "core/base/rect.h"
#include "core/base/scope_guard.h"
#include "graphics/dib/dib.h"
#include "graphics/dib/scratch_pool.h"

namespace tidewell {
namespace {

// Where painting goes. With a bitmap, the device context is the bitmap's, and the two share their
// origin. The context's clip is exact; the bitmap's is the box around it, which is enough because
// controls are painted from the bottom up.
struct Surface {
  HDC DC = nullptr;
  TDIB* Bitmap = nullptr;
};

// Moves a surface's origin and narrows its clip until the scope ends.
class [[nodiscard]] SurfaceScope {
 public:
  explicit SurfaceScope(Surface surface)
      : surface_(surface),
        savedState_(SaveDC(surface.DC)),
        savedClip_(surface.Bitmap ? surface.Bitmap->GetClipRect() : TRect{}) {}
  SurfaceScope(const SurfaceScope&) = delete;
  SurfaceScope& operator=(const SurfaceScope&) = delete;

  ~SurfaceScope() {
    RestoreDC(surface_.DC, savedState_);
    if (!surface_.Bitmap) return;
    surface_.Bitmap->OffsetOrigin(-moved_.X, -moved_.Y);
    surface_.Bitmap->SetClip(savedClip_);
  }

  void MoveOrigin(TPoint to) {
    OffsetWindowOrgEx(surface_.DC, -to.X, -to.Y, nullptr);
    if (surface_.Bitmap) surface_.Bitmap->OffsetOrigin(to.X, to.Y);
    moved_ = moved_ + to;
  }

  // Both answer whether anything is left.
  bool Clip(const TRect& rect) {
    if (RectIsEmpty(rect)) return false;
    IntersectClipRect(surface_.DC, rect.Left, rect.Top, rect.Right, rect.Bottom);
    return FollowClip();
  }
  bool Clip(const Region& region) {
    region.NarrowClip(surface_.DC);
    return FollowClip();
  }

 private:
  bool FollowClip() {
    const TRect box = ClipBoxOf(surface_.DC);
    return surface_.Bitmap ? surface_.Bitmap->IntersectClip(box) : !RectIsEmpty(box);
  }

  Surface surface_;
  int savedState_;
  TRect savedClip_;
  TPoint moved_;
};

// Calls `paint` with a surface on `bitmap` whose (0, 0) is the bitmap's `origin`.
void PaintOnBitmap(TDIB& bitmap, TPoint origin, auto paint) {
  const TRect clip = bitmap.GetClipRect();
  const Surface surface{bitmap.GetCanvas().Handle(), &bitmap};
  bitmap.SetClip(clip);  // making the pixels a section resets it

  SurfaceScope scope(surface);
  SetWindowOrgEx(surface.DC, -bitmap.Origin().X, -bitmap.Origin().Y, nullptr);
  if (!scope.Clip(clip)) return;
  scope.MoveOrigin(origin);
  paint(surface);
}

// Calls `paint` with a pooled bitmap that stands for `area` of `dc`, and copies the result there.
void PaintBuffered(HDC dc, const Region& area, auto paint) {
  const TRect box = area.Box();
  if (RectIsEmpty(box)) return;
  const ScratchDIB buffer = GetScratchDIB(box.Width(), box.Height());
  PaintOnBitmap(*buffer, TPoint{} - box.TopLeft(), [&](Surface surface) {
    if (SurfaceScope scope(surface); scope.Clip(area)) paint(surface);
  });
  buffer->CopyRectToDC(dc, box.Left, box.Top, TRect::Sized(0, 0, box.Width(), box.Height()));
}

// Lends a surface to a control's canvas until the scope ends, or the control does.
class [[nodiscard]] CanvasBinding {
 public:
  CanvasBinding(TControl& control, Surface surface, bool overlay = false)
      : control_(&control), canvas_(QuickCanvasOf(control)) {
    if (!canvas_) return;
    saved_ = {canvas_->BoundHandle(), canvas_->Bitmap()};
    savedOverlay_ = canvas_->PaintingOverlay;
    if (surface.Bitmap && canvas_->QuickFlags.Has(qfNoCanvasDC)) surface.DC = nullptr;
    Bind(surface, overlay);
  }
  CanvasBinding(const CanvasBinding&) = delete;
  CanvasBinding& operator=(const CanvasBinding&) = delete;

  ~CanvasBinding() {
    GdiFlush();  // the next control may go straight to the pixels
    if (canvas_ && control_) Bind(saved_, savedOverlay_);
  }

 private:
  void Bind(Surface surface, bool overlay) {
    canvas_->SetHandle(surface.DC);
    canvas_->SetBitmap(surface.Bitmap);
    canvas_->PaintingOverlay = overlay;
  }

  Weak<TControl> control_;
  TQuickControlCanvasEx* canvas_;
  Surface saved_;
  bool savedOverlay_ = false;
};

void PaintAlone(TControl& control, Surface surface, bool overlay = false) {
  const CanvasBinding binding(control, surface, overlay);
  control.Paint();
}

void PaintBackground(TWinControl& window, Surface surface) {
  const CanvasBinding binding(window, surface);
  window.PaintWindow(surface.DC);
}

// Calls `paint` once, or for each rectangle of the clip if the control asks for that.
void ForEachClipRect(TControl& control, Surface surface, auto paint) {
  if (!surface.Bitmap || !GetQuickFlags(control).Has(qfPerClipRect)) return paint();
  const Weak alive(&control);
  for (const TRect& rect : Region::ClipOf(surface.DC).Rects()) {
    if (SurfaceScope scope(surface); alive && scope.Clip(rect)) paint();
  }
}

void PaintTree(TWinControl& window, Surface surface);

void PaintInRole(TControl& control, PaintRole role, Surface surface) {
  if (role == PaintRole::Window) {
    PaintTree(*control.AsWinControl(), surface);
  } else {
    PaintAlone(control, surface, role == PaintRole::Overlay);
  }
}

// A translucent control paints over a copy of what lies under it, which is then mixed back in. A
// window's own entries need none of that: the window is mixed in as a whole.
void PaintControlBuffered(TControl& control, PaintRole role, Surface surface) {
  const bool ownEntry = role == PaintRole::Background || role == PaintRole::Overlay;
  const int alpha = ownEntry ? TControl::kOpaqueAlpha : control.FPaintAlpha;
  if (alpha <= 0) return;
  if (alpha >= TControl::kOpaqueAlpha || !surface.Bitmap) {
    return PaintInRole(control, role, surface);
  }

  const TRect box = surface.Bitmap->GetClipRect();
  const ScratchDIB layer = GetScratchDIB(box.Width(), box.Height());
  surface.Bitmap->CopyRectTo(*layer, 0, 0, box);
  PaintOnBitmap(*layer, TPoint{} - box.TopLeft(),
                [&](Surface onLayer) { PaintInRole(control, role, onLayer); });
  layer->DrawAlphaTo(*surface.Bitmap, box.Left, box.Top,
                     TRect::Sized(0, 0, box.Width(), box.Height()), -alpha);
}

void PaintEntry(const TPaintEntry& entry, Surface surface) {
  TControl* control = entry.Control.get();
  if (!control || !QuickCanvasOf(*control)) return;
  SurfaceScope scope(surface);
  if (!(entry.Shape ? scope.Clip(*entry.Shape) : scope.Clip(entry.Rect))) return;
  scope.MoveOrigin(entry.Offset);

  // Each piece keeps the entry's role, so that an overlay painted piecewise is still an overlay.
  const PaintRole role = entry.Role;
  const auto paint = [&] { PaintControlBuffered(*control, role, surface); };
  role == PaintRole::Window ? paint() : ForEachClipRect(*control, surface, paint);
}

// A paint handler may do anything to the tree, so nothing of the list is trusted across one: a
// rebuild under this loop would leave it reading freed entries.
void PaintEntries(TWinControl& window, const TQuickPaintList& list, Surface surface) {
  const Weak alive(&window);
  const PaintListLock lock(window);
  const TRect box = ClipBoxOf(surface.DC);
  for (std::size_t index = list.Entries.size(); alive && index-- > 0;) {
    if (index < list.Entries.size() && RectsIntersect(list.Entries[index].Rect, box)) {
      PaintEntry(list.Entries[index], surface);
    }
  }
}

// Without a list: the window, then each windowless child.
void PaintInPlainOrder(TWinControl& window, Surface surface) {
  const auto children = Snapshot(window.GraphicControls());
  Flags<TControlStyleFlag> hiding = csOpaque;
  if (!surface.Bitmap) hiding.Set(csQuickTransparent);  // those fetch their background themselves

  Region background(ClipBoxOf(surface.DC));
  for (const auto& child : children) {
    if (child && child->Visible() && child->ControlStyle.HasAny(hiding)) {
      background.Subtract(Region(child->BoundsRect()));
    }
  }
  if (SurfaceScope scope(surface); scope.Clip(background)) PaintBackground(window, surface);

  for (const auto& child : children) {
    SurfaceScope scope(surface);
    if (!child || !child->Visible() || !scope.Clip(child->BoundsRect())) continue;
    scope.MoveOrigin(child->BoundsRect().TopLeft());
    child->Perform(WM_PAINT, reinterpret_cast<WPARAM>(surface.DC),
                   reinterpret_cast<LPARAM>(surface.Bitmap));
  }
}

void PaintTree(TWinControl& window, Surface surface) {
  if (window.IsDestroying()) return;
  const TQuickPaintList* list = PaintListOf(window);
  if (list && !window.ControlState.Has(csPaintCopy)) {
    PaintEntries(window, *list, surface);
  } else {
    PaintInPlainOrder(window, surface);
  }
}

void PaintWindowOn(TWinControl& window, HDC dc) {
  const TQuickPaintList* list = PaintListOf(window);
  if (!list && !GetQuickFlags(window).Has(qfNoFlicker)) return PaintTree(window, {dc});

  EnsurePaintList(*FindPaintRoot(window).Window);
  SurfaceScope scope({dc});
  if (list && list->BaseClip && !scope.Clip(*list->BaseClip)) return;
  PaintBuffered(dc, Region::ClipOf(dc), [&](Surface surface) { PaintTree(window, surface); });
}

}  // namespace

void PaintQuickWindow(TWinControl& window, HDC dc, TDIB* bitmap) {
  if (dc && bitmap) {
    const Surface surface{dc, bitmap};
    if (SurfaceScope scope(surface); scope.Clip(bitmap->GetClipRect())) PaintTree(window, surface);
    return;
  }
  if (dc) return PaintWindowOn(window, dc);

  const HWND handle = window.WindowHandle();
  if (!handle) return;
  if (FindPaintRoot(window).Window != &window) {
    ValidateRgn(handle, nullptr);
    return;
  }
  const Region pending = Region::UpdateAreaOf(handle);  // BeginPaint keeps its shape to itself
  PAINTSTRUCT paint{};
  if (!BeginPaint(handle, &paint)) return;
  const ScopeExit end([&] { EndPaint(handle, &paint); });
  if (SurfaceScope scope({paint.hdc}); scope.Clip(pending)) PaintWindowOn(window, paint.hdc);
}

void PaintGraphicControl(TControl& control, HDC dc, TDIB* bitmap) {
  if (!dc || control.IsDestroying()) return;
  const TQuickFlags flags = GetQuickFlags(control);
  if (!flags.Has(qfNoFlicker)) return PaintAlone(control, {dc});

  const auto paint = [&](Surface surface) {
    if (SurfaceScope scope(surface); scope.Clip(control.GetSizeRect())) {
      ForEachClipRect(control, surface, [&] { PaintAlone(control, surface); });
    }
  };
  if (bitmap) return paint({dc, bitmap});

  Region area = Region::ClipOf(dc);
  area.Intersect(Region(control.GetSizeRect()));
  PaintBuffered(dc, area, [&](Surface surface) {
    if (flags.Has(qfTransparent) && control.Parent()) {
      SurfaceScope scope(surface);
      scope.MoveOrigin(TPoint{} - control.BoundsRect().TopLeft());
      PaintBackground(*control.Parent(), surface);
    }
    paint(surface);
  });
}

void PaintControlToDIB(TControl& control, TDIB& bitmap, int x, int y) {
  TWinControl* window = control.AsWinControl();
  const PaintRoot root = window ? FindPaintRoot(*window) : ParentPaintRoot(control);
  if (!root.Window) return;
  EnsurePaintList(*root.Window);
  PaintOnBitmap(bitmap, TPoint{x, y} - root.Offset,
                [&](Surface surface) { PaintTree(*root.Window, surface); });
}

void PaintControlTo(TControl& control, TDIB& bitmap, int x, int y) {
  PaintOnBitmap(bitmap, {x, y}, [&](Surface surface) {
    SurfaceScope scope(surface);
    if (!scope.Clip(control.GetRect_Outside())) return;
    const Weak alive(&control);
    const bool wasCopying = control.ControlState.Has(csPaintCopy);
    const ScopeExit restore([&] {
      if (alive) control.ControlState.Set(csPaintCopy, wasCopying);
    });
    control.ControlState.Set(csPaintCopy);
    PaintAlone(control, surface);
  });
}

}  // namespace tidewell
