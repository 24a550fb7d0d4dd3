// Bounds, alignment, anchors and rescaling, of both control classes.

#include "platform/gui/layout.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "core/base/rect.h"
#include "platform/gui/win_control.h"

namespace tidewell {
namespace {

// Moving children may ask for another pass. Layouts that never settle are cut short.
constexpr int kMaxAlignPasses = 4;

struct Span {
  int Start;
  int End;
};

// One axis of anchoring: `placed` is where the control lay in a parent of length `was`.
Span AnchoredSpan(Span current, Span placed, int was, int now, bool holdsStart, bool holdsEnd) {
  const int length = current.End - current.Start;
  const int end = placed.End + now - was;
  if (holdsStart && holdsEnd) return {placed.Start, std::max(placed.Start, end)};
  if (holdsEnd) return {end - length, end};
  if (holdsStart || was <= 0) return current;
  const int start = (MulDiv(placed.Start + placed.End, now, was) - length) / 2;
  return {start, start + length};
}

// Of controls aligned alike, the one already nearest to their side comes first.
std::pair<TAlign, int> AlignOrder(const Weak<TControl>& control) {
  const TRect& bounds = control->BoundsRect();
  switch (control->Align()) {
    case alTop: return {alTop, bounds.Top};
    case alBottom: return {alBottom, -bounds.Bottom};
    case alLeft: return {alLeft, bounds.Left};
    case alRight: return {alRight, -bounds.Right};
    default: return {control->Align(), 0};
  }
}

TMargins MarginsInForce(const TControl& control) {
  return control.AlignWithMargins() ? control.Margins() : TMargins{};
}

// Puts a control against its side of `free`, and takes the space that it ends up with out of that.
void Dock(const Weak<TControl>& control, TRect& free) {
  const TAlign side = control->Align();
  const TRect wanted = control->BoundsWithMargins();
  TRect slot = free;
  if (side == alTop) slot.Bottom = slot.Top + wanted.Height();
  if (side == alBottom) slot.Top = slot.Bottom - wanted.Height();
  if (side == alLeft) slot.Right = slot.Left + wanted.Width();
  if (side == alRight) slot.Left = slot.Right - wanted.Width();

  const TRect bounds = ShrunkBy(slot, MarginsInForce(*control));
  control->SetBoundsAligning(TRect::Sized(bounds.Left, bounds.Top, std::max(0, bounds.Width()),
                                          std::max(0, bounds.Height())));
  if (!control) return;

  const TRect taken = control->BoundsWithMargins();
  if (side == alTop) free.Top += taken.Height();
  if (side == alBottom) free.Bottom -= taken.Height();
  if (side == alLeft) free.Left += taken.Width();
  if (side == alRight) free.Right -= taken.Width();
}

// Edges are scaled rather than sizes, so that controls that touched still do.
TRect Scaled(TRect rect, int multiplier, int divisor) {
  for (auto* edge : {&rect.Left, &rect.Top, &rect.Right, &rect.Bottom}) {
    *edge = MulDiv(*edge, multiplier, divisor);
  }
  return rect;
}

}  // namespace

void TControl::SetBounds(int left, int top, int width, int height) {
  CanResize(width, height);
  const TRect bounds = TRect::Sized(left, top, width, height);
  if (bounds == bounds_) return;

  const Weak alive(this);
  if (visible_) InvalidateControl();
  UpdateBounds(bounds);
  if (visible_) InvalidateControl();
  Perform(WM_WINDOWPOSCHANGED);
  if (alive) RequestAlign();
  if (alive && !IsLoading()) Resize();
}

void TControl::SetBoundsRect(const TRect& bounds) {
  SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
}

void TControl::SetBoundsAligning(const TRect& bounds) {
  const Weak alive(this);
  const bool wasAligning = ControlState.Has(csAligning);
  ControlState.Set(csAligning);
  SetBoundsRect(bounds);
  if (alive) ControlState.Set(csAligning, wasAligning);
}

void TControl::UpdateBounds(const TRect& bounds) {
  bounds_ = bounds;
  if (!ControlState.Has(csAligning)) UpdateAnchorRule();
}

void TControl::SetClientSize(int width, int height) {
  SetBounds(Left(), Top(), Width() - ClientWidth() + width, Height() - ClientHeight() + height);
}

void TControl::Resize() { Fire(OnResize, *this); }

void TControl::Loaded() { Resize(); }

void TControl::RequestAlign() {
  if (parent_) parent_->Realign();
}

void TControl::SetAlign(TAlign align) {
  if (std::exchange(align_, align) == align) return;
  UpdateAnchorRule();
  RequestAlign();
}

void TControl::SetAnchors(TAnchors anchors) {
  anchors_ = anchors;
  UpdateAnchorRule();
}

void TControl::SetMargins(const TMargins& margins) {
  if (std::exchange(margins_, margins) != margins) RequestAlign();
}

void TControl::SetAlignWithMargins(bool on) {
  if (std::exchange(alignWithMargins_, on) != on) RequestAlign();
}

TRect TControl::BoundsWithMargins() const { return GrownBy(bounds_, MarginsInForce(*this)); }

void TControl::UpdateAnchorRule() {
  if (parent_) anchorRule_ = {bounds_, {parent_->ClientWidth(), parent_->ClientHeight()}};
}

TRect TControl::AnchoredBounds(TPoint parentSize) const {
  const auto& [placed, was] = anchorRule_;
  const Span across =
      AnchoredSpan({bounds_.Left, bounds_.Right}, {placed.Left, placed.Right}, was.X, parentSize.X,
                   anchors_.Has(akLeft), anchors_.Has(akRight));
  const Span down = AnchoredSpan({bounds_.Top, bounds_.Bottom}, {placed.Top, placed.Bottom}, was.Y,
                                 parentSize.Y, anchors_.Has(akTop), anchors_.Has(akBottom));
  return {across.Start, down.Start, across.End, down.End};
}

void TControl::ScaleBy(int multiplier, int divisor) {
  const Weak alive(this);
  const TPoint position = bounds_.TopLeft();
  ChangeScale(multiplier, divisor);
  if (alive) SetBounds(position.X, position.Y, Width(), Height());
}

void TControl::ChangeScale(int multiplier, int divisor) {
  if (multiplier == divisor) return;
  margins_ = Scaled(margins_, multiplier, divisor);

  const Weak alive(this);
  SetBoundsRect(Scaled(bounds_, multiplier, divisor));
  if (!alive || parentFont_ || !font_) return;
  TFont font = *font_;
  font.Height = MulDiv(font.Height, multiplier, divisor);
  SetFont(font);
}

void TWinControl::ChangeScale(int multiplier, int divisor) {
  if (multiplier == divisor) return;
  const Weak alive(this);
  DisableAlign();
  padding_ = Scaled(padding_, multiplier, divisor);
  TControl::ChangeScale(multiplier, divisor);
  if (!alive) return;
  for (const auto& child : Snapshot(Controls())) {
    if (child) child->ChangeScale(multiplier, divisor);
    if (child) child->UpdateAnchorRule();
  }
  if (alive) EnableAlign();
}

void TWinControl::Loaded() {
  const Weak alive(this);
  // The bounds that were loaded belong together, whatever order they came in.
  for (TControl* child : Controls()) child->UpdateAnchorRule();
  Realign();
  if (alive) TControl::Loaded();
}

void TWinControl::SetPadding(const TMargins& padding) {
  if (std::exchange(padding_, padding) != padding) Realign();
}

void TWinControl::SetAutoSize(bool on) {
  if (std::exchange(autoSize_, on) != on) Realign();
}

void TWinControl::EnableAlign() {
  if (--alignLocks_ == 0 && alignPending_) Realign();
}

void TWinControl::Realign() {
  alignPending_ = true;
  if (AlignDisabled() || IsLoading() || IsDestroying()) return;

  const Weak alive(this);
  DisableAlign();
  for (int pass = 0; pass < kMaxAlignPasses && std::exchange(alignPending_, false); ++pass) {
    AlignControls();
    if (alive && autoSize_) FitToChildren();
    if (!alive) return;
  }
  alignPending_ = false;
  EnableAlign();
}

void TWinControl::AlignControls() {
  std::vector<Weak<TControl>> movers;
  for (TControl* child : Controls()) {
    const bool moves =
        child->align_ == alNone ? child->anchors_ != TAnchors{akLeft, akTop} : child->Visible();
    if (moves) movers.emplace_back(child);
  }
  if (movers.empty()) return;
  std::ranges::stable_sort(movers, {}, AlignOrder);

  const TRect client = ClientRect();
  const auto placeCustom = OnAlignPosition;
  TRect free = ShrunkBy(client, padding_);
  for (const auto& child : movers) {
    if (!child) continue;
    if (child->align_ == alNone) {
      child->SetBoundsAligning(child->AnchoredBounds({client.Right, client.Bottom}));
    } else if (child->align_ == alCustom) {
      TRect bounds = child->BoundsRect();
      Fire(placeCustom, *child, bounds, free);
      if (child) child->SetBoundsAligning(bounds);
    } else {
      Dock(child, free);
    }
  }
}

TRect TWinControl::GetControlExtents() const {
  constexpr int kFar = std::numeric_limits<int>::max();
  TRect extents{kFar, kFar, 0, 0};
  for (const TControl* child : Controls()) {
    if (child->Visible()) extents = Enclosure(extents, child->BoundsWithMargins());
  }
  return extents;
}

// A length that the control's own alignment dictates is left alone.
void TWinControl::FitToChildren() {
  const TRect extents = GetControlExtents();
  if (RectIsEmpty(extents) || Align() == alClient) return;
  const bool spansWidth = Align() == alTop || Align() == alBottom;
  const bool spansHeight = Align() == alLeft || Align() == alRight;
  SetClientSize(spansWidth ? ClientWidth() : extents.Right + padding_.Right,
                spansHeight ? ClientHeight() : extents.Bottom + padding_.Bottom);
}

}  // namespace tidewell
