#include "controls/base/paint_list.h"

#include <algorithm>
#include <utility>

#include "controls/base/quick_canvas.h"
#include "core/base/rect.h"

namespace tidewell {
namespace {

TRect OutsideInParent(const TControl& child) {
  return child.GetRect_Outside().Offset(child.Left(), child.Top());
}

// Fills one window's list from the top down. Whatever an opaque control hides is taken out of
// `remaining`, the area in which the controls further down can still be seen.
class ListBuilder {
 public:
  // `remaining` and `clip` are in the owner's coordinates, and the owner lies at `offsetInRoot`.
  // `selfPainted` collects the windows that the root must keep off; without it, none are looked
  // for.
  ListBuilder(TWinControl& owner, Region& remaining, const TRect& clip, Region* selfPainted,
              TPoint offsetInRoot)
      : owner_(owner),
        list_(QuickCanvasOf(owner)->NeedPaintList()),
        remaining_(remaining),
        clip_(clip),
        box_(Intersection(owner.GetSizeRect(), clip)),
        selfPainted_(selfPainted),
        offsetInRoot_(offsetInRoot) {}

  void Build() {
    list_.Entries.clear();
    list_.BaseClip.reset();
    list_.Valid = true;

    const TQuickFlags flags = GetQuickFlags(owner_);
    if (flags.Has(qfOverlay)) Add(owner_, {}, box_, PaintRole::Overlay);
    std::vector<TControl*> children = owner_.Controls();
    std::ranges::reverse(children);
    for (TControl* child : children) {
      if (TWinControl* window = child->AsWinControl()) {
        AddWindow(*window);
      } else if (!GetQuickFlags(*child).Has(qfNoSelfPaint)) {
        Add(*child, child->BoundsRect().TopLeft(), box_, PaintRole::Child);
      }
    }
    if (!flags.Has(qfNoSelfPaint)) Add(owner_, {}, clip_, PaintRole::Background);
  }

 private:
  bool Shows(const TControl& control) const {
    return owner_.Visible() && control.Visible() && !control.IsDestroying();
  }

  void Add(TControl& control, TPoint offset, const TRect& clip, PaintRole role) {
    const TRect rect = Intersection(control.GetRect_Outside().Offset(offset.X, offset.Y), clip);
    if (!Shows(control) || !remaining_.Touches(rect)) return;

    Region visible(rect);
    visible.Intersect(remaining_);
    TPaintEntry entry{&control, offset, visible.Box(), std::nullopt, role};
    if (!visible.IsRect()) entry.Shape = std::move(visible);
    list_.Entries.push_back(std::move(entry));

    // A child window hides what it hides through its own entries.
    if (role == PaintRole::Window || role == PaintRole::Overlay) return;
    const TRect opaque = Intersection(control.GetRect_Opacity().Offset(offset.X, offset.Y), rect);
    if (!RectIsEmpty(opaque)) remaining_.Subtract(Region(opaque));
  }

  // A window is listed whether or not it has a handle yet: else a tree painted into a bitmap
  // before it is shown would come out without its child windows.
  void AddWindow(TWinControl& child) {
    const TRect rect = Shows(child) ? Intersection(OutsideInParent(child), box_) : TRect{};
    if (IsParentPainted(child)) {
      Add(child, child.BoundsRect().TopLeft(), box_, PaintRole::Window);
      BuildChildList(child, rect);
    } else if (selfPainted_) {
      Region bounds(Intersection(child.BoundsRect(), rect));
      remaining_.Subtract(bounds);
      bounds.Move(offsetInRoot_);
      selfPainted_->Unite(bounds);
    }
  }

  void BuildChildList(TWinControl& child, const TRect& rect) {
    // Nothing in a translucent window hides what lies under that window.
    std::optional<Region> copy;
    if (child.FPaintAlpha < TControl::kOpaqueAlpha) copy = remaining_.Copy();
    Region& remaining = copy ? *copy : remaining_;

    const TPoint offset = child.BoundsRect().TopLeft();
    remaining.Move(TPoint{} - offset);
    ListBuilder(child, remaining, rect.Offset(-offset.X, -offset.Y), selfPainted_,
                offsetInRoot_ + offset)
        .Build();
    remaining.Move(offset);
  }

  TWinControl& owner_;
  TQuickPaintList& list_;
  Region& remaining_;
  TRect clip_;  // limits the owner, overhang included
  TRect box_;   // limits its children
  Region* selfPainted_;
  TPoint offsetInRoot_;
};

// Also without a window: a tree painted into a bitmap before it is shown would go by a stale list.
void RebuildPaintList(TWinControl& root) {
  const TRect outside = root.GetRect_Outside();
  Region remaining(outside);
  Region selfPainted;
  ListBuilder(root, remaining, outside, IsOwnPaintBuffer(root) ? &selfPainted : nullptr, {})
      .Build();
  if (!IsOwnPaintBuffer(root)) return;

  Region baseClip(root.GetRgn_BaseClip());
  baseClip.Subtract(selfPainted);
  if (!baseClip.IsRect() || baseClip.Box() != outside) {
    PaintListOf(root)->BaseClip = std::move(baseClip);
  }
}

void MarkStale(TWinControl* window) {
  if (!window) return;
  if (auto* canvas = QuickCanvasOf(*FindPaintRoot(*window).Window)) {
    canvas->NeedPaintList().Valid = false;
  }
}

}  // namespace

const TPaintEntry* TQuickPaintList::Find(const TControl& control) const {
  const auto entry = std::ranges::find_if(
      Entries, [&](const TPaintEntry& candidate) { return candidate.Control == &control; });
  return entry == Entries.end() ? nullptr : &*entry;
}

PaintRoot FindPaintRoot(TWinControl& window) {
  TPoint offset;
  for (TWinControl* ancestor = &window; ancestor; ancestor = ancestor->Parent()) {
    if (IsOwnPaintBuffer(*ancestor)) return {ancestor, offset};
    offset = offset + ancestor->BoundsRect().TopLeft();
  }
  return {&window, {}};
}

PaintRoot ParentPaintRoot(const TControl& control) {
  PaintRoot root = control.Parent() ? FindPaintRoot(*control.Parent()) : PaintRoot{};
  root.Offset = root.Offset + control.BoundsRect().TopLeft();
  return root;
}

bool IsOwnPaintBuffer(const TControl& control) { return GetQuickFlags(control).Has(qfOwnBuffer); }

bool IsParentPainted(const TControl& control) {
  return QuickCanvasOf(control) && !IsOwnPaintBuffer(control);
}

void SetOwnPaintBuffer(TWinControl& window, bool own) {
  const TQuickFlags flags = GetQuickFlags(window);
  const TQuickFlags wanted =
      own ? flags.With({qfOwnBuffer, qfNoFlicker}) : flags.Without(qfOwnBuffer);
  if (wanted == flags) return;
  // The root that listed the window before, and the one that lists it now.
  InvalidatePaintList(window);
  SetQuickFlagsOf(window, wanted);
  InvalidatePaintList(window);
}

TQuickPaintList* PaintListOf(const TWinControl& window) {
  TQuickControlCanvasEx* canvas = QuickCanvasOf(window);
  return canvas ? canvas->PaintList() : nullptr;
}

// A windowless control is listed by the root of its parent.
void InvalidatePaintList(TControl& control) {
  TWinControl* window = control.AsWinControl();
  MarkStale(window ? window : control.Parent());
}

void EnsurePaintList(TWinControl& root) {
  const TQuickPaintList* list = PaintListOf(root);
  if (list && !list->Valid && !root.IsDestroying()) RebuildPaintList(root);
}

bool IsPaintListReady(TWinControl& root) {
  const TQuickPaintList* list = PaintListOf(root);
  if (!list || list->RebuildLocks > 0) return false;
  EnsurePaintList(root);
  return true;
}

PaintListLock::PaintListLock(TWinControl& window) {
  TWinControl* root = FindPaintRoot(window).Window;
  if (TQuickPaintList* list = PaintListOf(*root)) {
    ++list->RebuildLocks;
    root_ = root;
  }
}

PaintListLock::~PaintListLock() {
  if (TQuickPaintList* list = root_ ? PaintListOf(*root_) : nullptr) --list->RebuildLocks;
}

}  // namespace tidewell
