#pragma once

// A window with qfOwnBuffer is a paint root: it paints itself and everything in it, child windows
// too, into one bitmap. What to paint where is worked out once and kept in paint lists, one for the
// root and one for each window that it paints, until something moves.

#include <cstdint>
#include <optional>
#include <vector>

#include "controls/base/region.h"
#include "platform/gui/win_control.h"

namespace tidewell {

enum class PaintRole : std::uint8_t {
  Child,       // a windowless child
  Window,      // a child window, which has a list of its own
  Background,  // the list's owner, under its children
  Overlay,     // the list's owner, over them
};

// The part of a control that no opaque control above it hides, in the list owner's coordinates.
struct TPaintEntry {
  Weak<TControl> Control;
  TPoint Offset;
  TRect Rect;
  std::optional<Region> Shape;  // only when that part is not the whole of Rect
  PaintRole Role = PaintRole::Child;
};

struct TQuickPaintList {
  // The first entry of a control; none when nothing of it can be seen.
  const TPaintEntry* Find(const TControl& control) const;

  std::vector<TPaintEntry> Entries;  // topmost first
  std::optional<Region> BaseClip;    // the root less the windows that paint themselves, if any do
  bool Valid = false;
  int RebuildLocks = 0;  // while above 0, invalidating goes by plain rectangles
};

struct PaintRoot {
  TWinControl* Window = nullptr;
  TPoint Offset;  // of the control that was asked about, in that window
};

// The nearest paint root from `window` outward, or `window` itself when there is none.
PaintRoot FindPaintRoot(TWinControl& window);
// The same from the parent outward; no window without a parent.
PaintRoot ParentPaintRoot(const TControl& control);

bool IsOwnPaintBuffer(const TControl& control);
bool IsParentPainted(const TControl& control);
void SetOwnPaintBuffer(TWinControl& window, bool own);

// A window's own list, if it has one.
TQuickPaintList* PaintListOf(const TWinControl& window);

// Call it when a control's place, order, overhang or opacity has changed. Rebuilding waits until
// the lists are next needed.
void InvalidatePaintList(TControl& control);

// Rebuilds the lists of a root if they are stale.
void EnsurePaintList(TWinControl& root);
// The same, unless it has no list or the list is locked; then the answer is false.
bool IsPaintListReady(TWinControl& root);

// Keeps a run of changes from rebuilding the lists at every step.
class [[nodiscard]] PaintListLock {
 public:
  explicit PaintListLock(TWinControl& window);
  PaintListLock(const PaintListLock&) = delete;
  PaintListLock& operator=(const PaintListLock&) = delete;
  ~PaintListLock();

 private:
  Weak<TWinControl> root_;
};

// The same, and the window's children are laid out only once, at the end.
class [[nodiscard]] PaintListAndAlignLock {
 public:
  explicit PaintListAndAlignLock(TWinControl& window) : list_(window), window_(&window) {
    window.DisableAlign();
  }
  ~PaintListAndAlignLock() {
    if (window_) window_->EnableAlign();
  }

 private:
  PaintListLock list_;
  Weak<TWinControl> window_;
};

}  // namespace tidewell
