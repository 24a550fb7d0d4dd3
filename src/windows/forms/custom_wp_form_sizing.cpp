// Where a skinned form can be taken hold of, and where a drag may take it.

#include <algorithm>
#include <vector>

#include "controls/base/quick_input.h"
#include "core/base/rect.h"
#include "graphics/env/windows_helpers.h"
#include "platform/gui/application.h"
#include "windows/forms/custom_wp_form.h"

namespace tidewell {
namespace {

constexpr int kCornerReach = 13;    // how far along a side its corners extend, at most
constexpr int kKeptWidth = 32;      // of a form that is pushed out sideways
constexpr int kTopEdgeLeeway = 16;  // how far its top may rise out, and how near the bottom come

// Beyond every window, and near enough for differences not to overflow.
constexpr int kFar = 0x3FFFFFFF;
constexpr TRect kOutOfReach{-kFar, -kFar, kFar, kFar};

constinit TRect desktop;

// Crossed limits are allowed: the upper one wins.
int Limited(int value, int low, int high) { return std::min(std::max(value, low), high); }

int NearestOnGrid(int length, int base, int grid) {
  grid = std::max(grid, 1);
  return base + std::max((length - base + grid / 2) / grid * grid, 0);
}

// The other forms of the application that share a parent, or the desktop, with this one and snap.
std::vector<const TCustomWPForm*> SnappingPartners(const TCustomWPForm& form) {
  std::vector<const TCustomWPForm*> partners;
  for (const auto& component : Application().Components()) {
    const auto* other = dynamic_cast<const TCustomWPForm*>(component.get());
    if (other && other != &form && other->Parent() == form.Parent() && other->Visible() &&
        !other->GetMaximized() && other->ScreenSnap) {
      partners.push_back(other);
    }
  }
  return partners;
}

}  // namespace

void UpdateDesktopWorkArea() {
  desktop = Screen().WorkAreaRect();
  for (const TRect& area : Screen().MonitorWorkAreas()) desktop = Enclosure(desktop, area);
}

// What the form snaps to from the inside, and fills when it is maximized.
TRect TCustomWPForm::ContainerOf(const TRect& bounds) const {
  if (Parent()) return Parent()->ClientRect();
  const RECT rect = ToWin32(bounds);
  MONITORINFO monitor{.cbSize = sizeof monitor};
  GetMonitorInfoW(MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), &monitor);
  return FromWin32(monitor.rcWork);
}

SizingEdge TCustomWPForm::EdgeAt(TPoint screenPos) const {
  if (!hasFrame_ || Align() != alNone) return SizingEdge::None;
  const auto [x, y] = ScreenToClient(screenPos) + NonClientWidths().TopLeft();
  const TRect inner = ShrunkBy(GetSizeRect(), ncBorder_);

  AxisEnd across = HasFixedWidth() ? AxisEnd::None : EndAt(x < inner.Left, x >= inner.Right);
  AxisEnd down = HasFixedHeight() ? AxisEnd::None : EndAt(y < inner.Top, y >= inner.Bottom);
  if (down != AxisEnd::None && !HasFixedWidth()) {
    const int reach = std::min(Width() / 3, kCornerReach);
    across = EndAt(x < reach, x >= inner.Right + ncBorder_.Left - reach);
  } else if (across != AxisEnd::None && !HasFixedHeight()) {
    const int reach = std::min(Height() / 3, kCornerReach);
    down = EndAt(y < reach, y >= inner.Bottom + ncBorder_.Top - reach);
  }
  return EdgeOf(across, down);
}

LRESULT TCustomWPForm::HitTestTouch(const TMessage& message) const {
  TouchHitTest test(message);
  const TRect inner = GetInnerRect();
  const TRect outer = GrownBy(inner, ncBorder_);
  if (QuickFlags().Has({qfSolid, qfTouchTarget})) {
    test.Consider(*this, outer);
  } else if (HasSizingFrame()) {
    if (!HasFixedHeight()) {
      test.Consider(*this, {outer.Left, outer.Top, outer.Right, inner.Top});
      test.Consider(*this, {outer.Left, inner.Bottom, outer.Right, outer.Bottom});
    }
    if (!HasFixedWidth()) {
      test.Consider(*this, {outer.Left, outer.Top, inner.Left, outer.Bottom});
      test.Consider(*this, {inner.Right, outer.Top, outer.Right, outer.Bottom});
    }
  }
  test.ConsiderChildren(*this);
  return test.Result();
}

void TCustomWPForm::CanResize(int& width, int& height) {
  if (HasFixedWidth() && HasFixedHeight()) return;
  const TPoint frame = FrameSize();
  width = Limited(width - frame.X, CaptionSize.X, minMax_.Right) + frame.X;
  height = Limited(height - frame.Y, CaptionSize.Y, minMax_.Bottom) + frame.Y;
}

void TCustomWPForm::LimitTracking(MINMAXINFO& info) const {
  info.ptMinTrackSize = ToWin32(CaptionSize + FrameSize());
  info.ptMaxTrackSize = ToWin32(TPoint{minMax_.Right, minMax_.Bottom} + FrameSize());
}

TRect TCustomWPForm::SnapFormBounds(SizingEdge edge, TRect bounds) {
  const bool sizing = edge != SizingEdge::None;
  if (sizing) {
    int width = bounds.Width();
    int height = bounds.Height();
    CanResize(width, height);
    bounds = ResizedAt(bounds, edge, width, height);
  }
  if (ScreenSnap && !IsKeyDown(VK_MENU)) bounds = SnapToNeighbours(edge, bounds);
  return sizing ? SnapToGrid(edge, bounds) : bounds;
}

TPoint TCustomWPForm::SnapFormPosition(TPoint position) {
  const TRect bounds = TRect::Sized(position.X, position.Y, Width(), Height());
  return SnapFormBounds(SizingEdge::None, bounds).TopLeft();
}

TRect TCustomWPForm::SnapToNeighbours(SizingEdge edge, const TRect& bounds) const {
  const bool moving = edge == SizingEdge::None;
  const TRect reference = moving ? bounds : WithDraggedSides(kOutOfReach, edge, bounds);
  TRect snapped = reference;
  TPoint reach{SnapBuffer, SnapBuffer};
  const auto snapTo = [&](const TRect& to) { SnapRect(snapped, reference, to, reach.X, reach.Y); };

  for (const TCustomWPForm* form : SnappingPartners(*this)) snapTo(form->BoundsRect());
  const auto [left, top, right, bottom] = ContainerOf(bounds);
  snapTo({-kFar, top, left, bottom});
  snapTo({left, -kFar, right, top});
  snapTo({right, top, kFar, bottom});
  snapTo({left, bottom, right, kFar});
  if (moving) return snapped;

  // Along an axis that has a grid, the grid decides.
  const SizingEdge free = EdgeOf(SizingSnap.X <= 1 ? Across(edge) : AxisEnd::None,
                                 SizingSnap.Y <= 1 ? Down(edge) : AxisEnd::None);
  return WithDraggedSides(bounds, free, snapped);
}

// Dragging a side leaves the height alone, so a captionized form stays so.
TRect TCustomWPForm::SnapToGrid(SizingEdge edge, const TRect& bounds) const {
  const TPoint smallest = minMax_.TopLeft() + FrameSize();
  const int height = Down(edge) == AxisEnd::None
                         ? bounds.Height()
                         : NearestOnGrid(bounds.Height(), smallest.Y, SizingSnap.Y);
  return ResizedAt(bounds, edge, NearestOnGrid(bounds.Width(), smallest.X, SizingSnap.X), height);
}

void TCustomWPForm::Sizing(TMessage& message) {
  message.Result = TRUE;
  if (message.WParam > WMSZ_BOTTOMRIGHT) return;  // a maximized window is being pulled loose
  const auto edge = static_cast<SizingEdge>(message.WParam);
  RECT& proposed = *message.Pointer<RECT>();

  // A child form snaps in its parent's coordinates. The corner that stays put tells how the
  // message's differ from those.
  TRect bounds = FromWin32(proposed);
  const TRect held = ResizedAt(BoundsRect(), edge, bounds.Width(), bounds.Height());
  const TPoint shift = Parent() ? bounds.TopLeft() - held.TopLeft() : TPoint{};
  bounds = SnapFormBounds(edge, bounds.Offset(-shift.X, -shift.Y));
  proposed = ToWin32(bounds.Offset(shift.X, shift.Y));

  const bool resized = bounds.Width() != Width() || bounds.Height() != Height();
  if (resized && Parent() && Options.Has(wpNoFlickerSizing) && !sizingLock_) {
    sizingLock_ = LockDrawing(Parent()->WindowHandle());
    if (sizingLock_) PostMessageW(WindowHandle(), kSizingDoneMessage, 0, 0);
  }
}

void TCustomWPForm::SizingDone() {
  sizingLock_.reset();
  if (Parent()) Parent()->Update();
}

TPoint TCustomWPForm::ClampFormPosition(const TRect& bounds) const {
  if (Parent() && Parent()->DockSite) return bounds.TopLeft();
  const TRect area = Parent() ? Parent()->ClientRect() : desktop;
  return {Limited(bounds.Left, area.Left - bounds.Width() + kKeptWidth, area.Right - kKeptWidth),
          Limited(bounds.Top, area.Top - kTopEdgeLeeway, area.Bottom - kTopEdgeLeeway)};
}

void TCustomWPForm::CorrectPosition(WINDOWPOS& pos) {
  const TPoint position = pos.flags & SWP_NOMOVE ? BoundsRect().TopLeft() : TPoint{pos.x, pos.y};
  const TPoint size = pos.flags & SWP_NOSIZE ? TPoint{Width(), Height()} : TPoint{pos.cx, pos.cy};
  const bool minimized = IsIconic(WindowHandle());
  const bool maximized = IsPlacementMaximized();

  // A minimized window stays where the system parks it, which is off the screen.
  TRect bounds = TRect::Sized(position.X, position.Y, size.X, size.Y);
  if (!minimized) {
    const TPoint clamped = ClampFormPosition(bounds);
    bounds = TRect::Sized(clamped.X, clamped.Y, size.X, size.Y);
  }
  if (maximized) bounds = ContainerOf(bounds);

  pos.x = bounds.Left;
  pos.y = bounds.Top;
  pos.cx = bounds.Width();
  pos.cy = bounds.Height();
  if (bounds.TopLeft() != position) pos.flags &= ~UINT{SWP_NOMOVE};
  if (TPoint{pos.cx, pos.cy} != size) pos.flags &= ~UINT{SWP_NOSIZE};

  if (const bool hasFrame = !minimized && !maximized; hasFrame != hasFrame_) {
    pos.flags |= SWP_NOCOPYBITS;
    SelectBorder(hasFrame);
  }
}

}  // namespace tidewell
