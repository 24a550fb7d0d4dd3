#include "controls/panels/scroller.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "controls/base/invalidation.h"
#include "controls/base/quick_input.h"
#include "controls/panels/scroller_buttons.h"
#include "controls/panels/scroller_painter.h"
#include "core/base/arithmetic.h"
#include "graphics/dib/dib_scopes.h"
#include "graphics/env/auto_repeat.h"
#include "graphics/env/gui_settings.h"
#include "platform/gui/system_colors.h"

namespace tidewell {
namespace {

constexpr int kMaxPages = 10'000;

// In design pixels.
constexpr float kSmallestKnob = 11;
constexpr float kComfortableKnob = 22;
constexpr float kNumberMargins = 16;
constexpr float kGripPitch = 3;
constexpr float kFingerReach = 24;  // how far beside a selection a press still takes its edge
constexpr float kMouseReach = 2;

}  // namespace

// The arrows come after the knob, so that they lie on top where its reach overlaps them.
TQuickScroller::TQuickScroller()
    : knob_(AddControl<TQuickScrollerHandle>(*this)),
      startArrow_(AddControl<TQuickScrollerBtn>(*this, -1)),
      endArrow_(AddControl<TQuickScrollerBtn>(*this, +1)) {
  ChangeQuickFlags({qfNoFlicker, qfTouchTarget});
  NeedQuickFont();
  SetColor(clSilver);  // which styles the buttons
}

TQuickScroller::~TQuickScroller() { StopAutoRepeatFor(this); }

void TQuickScroller::SetOptions(TNumBarOptions options) {
  options_ = options;
  if (!options.Has(nbCanSelect)) selMin_ = 0;
  knob_.SetCaption({});
  knob_.SetOptions(knob_.Options().With(tbTextCenterUpper, options.Has(nbShowNumber)));
  Layout();
}

void TQuickScroller::SetOrientation(TTrackBarOrientation orientation) {
  orientation_ = orientation;
  // Re-styled, not only re-tagged: the arrows would keep the old orientation's corners.
  StyleButtons();
}

void TQuickScroller::SetArrowsWidth(int width) {
  arrowsWidth_ = width;
  Layout();
}

void TQuickScroller::SetStyle(TQuickScrollerStyle style) {
  style_ = style;
  SetTransparent(!IsOpaqueStyle(style));
  StyleButtons();
}

void TQuickScroller::SetBtnStyle(TBtnFrameStyle style) {
  btnStyle_ = style == FS_Transparent ? FS_VectorTransparent : style;
  StyleButtons();
}

const std::wstring& TQuickScroller::Text() const { return knob_.Caption(); }

void TQuickScroller::SetText(std::wstring text) { knob_.SetCaption(std::move(text)); }

TColor TQuickScroller::GetBackColor() const {
  return style_ == ssSoberOpaque ? Color() : GetParentBackColor(*this);
}

ScrollerLook TQuickScroller::Look() {
  return {.Style = style_,
          .BtnStyle = btnStyle_,
          .Options = options_,
          .Orientation = orientation_,
          .BlackBorder = BorderStyle() == bsBlack,
          .Shades = CalcShadePair(Color(), kBevelShade),
          .Highlight = QuickFont().Color(),
          .PageCell = track_.PageCell,
          .PageCount = PageCount(),
          .Metrics = Metrics()};
}

// The knob's border has a say in the layout.
void TQuickScroller::StyleButtons() {
  const ScrollerLook look = Look();
  startArrow_.Restyle(look);
  endArrow_.Restyle(look);
  knob_.Restyle(look);
  Layout();
}

void TQuickScroller::Paint() {
  const int line = Metrics().LineWidth;
  const TRect client = OrientedClient();
  const TRect track{track_.Start - line, client.Top, track_.Start + track_.Length + line,
                    client.Bottom};
  if (OnPaintKnob && options_.Has(nbPaint_Background)) {
    return Fire(OnPaintKnob, *this, Canvas(), Oriented(track, orientation_), ScrollerPart::Track,
                Focused());
  }
  if (TDIB* bitmap = Canvas().Bitmap()) {
    // Pages that do not fit, and the track's end lines on a bar too short for them, run past it.
    const ScopedClip inside(*bitmap, GetSizeRect());
    const TRect knob = knob_.Visible() ? Oriented(knob_.BoundsRect(), orientation_) : TRect{};
    PaintScrollerTrack(*bitmap, Look(), {client, track, knob, Focused()});
  }
}

void TQuickScroller::WndProc(TMessage& message) {
  const Weak alive(this);
  switch (message.Msg) {
    case WM_GETDLGCODE: message.Result = DLGC_WANTARROWS; return;
    case WM_CONTEXTMENU: return DefaultContextMenu(*this, message);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      if (TabStop) Invalidate();
      if (std::exchange(keyScrolling_, false) && message.Msg == WM_KILLFOCUS) Release();
      break;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE: UpdateKnobHover(); break;
    case CM_COLORCHANGED:
      // Converted once, here, so that a system colour reads back as the colour that is drawn.
      // Storing it comes back here with nothing left to convert.
      StoreColor(ColorToRGB(Color()));
      if (alive) StyleButtons();
      break;
    case CM_ENABLEDCHANGED: Layout(); break;
  }
  if (alive) TQuickBorderedControl::WndProc(message);
}

// The painting options go in without the Options setter, which would wipe the knob's loaded Text.
void TQuickScroller::Loaded() {
  options_.Set({nbPaint_Arrows, nbPaint_Handle});
  TQuickBorderedControl::Loaded();
}

void TQuickScroller::Resize() {
  const Weak alive(this);
  Layout();
  if (alive) TQuickBorderedControl::Resize();
}

void TQuickScroller::ChangeScale(int multiplier, int divisor) {
  // Taken before the new bounds are laid out, which widens an arrows-only bar's arrows already:
  // scaled again, they would grow twice over.
  const int given = arrowsWidth_;
  const Weak alive(this);
  TQuickBorderedControl::ChangeScale(multiplier, divisor);
  if (!alive || multiplier == divisor) return;
  const int line = Metrics().LineWidth;
  const int arrowsWidth = multiplier * (given - line) / divisor + line;
  // Horizontal bars only: a vertical bar's Width is its thickness, which two arrows would bloat.
  if (options_.Has(nbArrowsOnly) && orientation_ == trHorizontal) SetWidth(2 * arrowsWidth - line);
  if (alive) SetArrowsWidth(arrowsWidth);
}

int TQuickScroller::PageCount() const {
  // A page size of 0 would make the count infinite.
  if (pageSize_ == 0) return 1;
  // Capped, for painting walks every page: a huge range over small pages would hang it.
  return Round(ScrollSpan{0, kMaxPages}.Limit(Max() / pageSize_)) + 1;
}

void TQuickScroller::Layout() {
  if (IsLoading() || !HandleAllocated()) return;
  LayOutTrack();
  InvalidateQuickWindow(*this);
  // Hiding an arrow that is held ends the gesture, which fires events.
  const Weak alive(this);
  startArrow_.SetVisible(HasArrows());
  if (alive) endArrow_.SetVisible(HasArrows());
  if (alive) SizeKnob();
}

bool TQuickScroller::HasArrows() const {
  const bool fit = OrientedClient().Width() >= 2 * arrowsWidth_ - Metrics().LineWidth;
  return Enabled() && !options_.Has(nbHideArrows) && (fit || options_.Has(nbCanSelect));
}

void TQuickScroller::LayOutTrack() {
  const int line = Metrics().LineWidth;
  const int length = OrientedClient().Width();
  const int thickness = OrientedClient().Height();
  const bool pages = options_.Has(nbPages);
  track_.PageCell = thickness;
  // These three are held at 0: a bar shorter than its pages or arrows would make them negative.
  if (pages) arrowsWidth_ = std::max(0, length - PageCount() * thickness) / 2;
  if (options_.Has(nbArrowsOnly)) arrowsWidth_ = (length + line) / 2;

  const TRect arrow{0, 0, arrowsWidth_, thickness};
  startArrow_.SetBoundsRect(Oriented(arrow, orientation_));
  endArrow_.SetBoundsRect(Oriented(arrow.Offset(length - arrowsWidth_, 0), orientation_));

  // A knob with a border shares that line with the arrow beside it.
  const int gap = knob_.BorderStyle() == bsNone ? line : 0;
  track_.Start = HasArrows() ? arrowsWidth_ + gap : line;
  track_.Length =
      std::max(0, pages ? PageCount() * thickness - 2 * gap : length - 2 * track_.Start);
}

int TQuickScroller::NaturalKnobSize(int least) {
  const double room = track_.Length + 2 * Metrics().LineWidth;
  const double units = reach_.Length();
  int size = 0;
  if (options_.Has(nbPages)) {
    size = track_.PageCell;
  } else if (options_.Has(nb1To1KnobWidth)) {
    size = Round(room) - Round(units);
  } else {
    size = Round(room / (units + 1));
  }
  if (!options_.Has(nbShowNumber)) return std::max(size, least);
  const int widest = Round(std::max(std::abs(Min()), std::abs(Max())));
  const int text = QuickFont().MeasureText(std::to_wstring(widest)).Width;
  return std::max(size, Metrics().ScaleRound(text + kNumberMargins));
}

void TQuickScroller::SizeKnob() {
  if (!Parent()) return;
  const int ends = 2 * Metrics().LineWidth;
  const int room = track_.Length + ends;
  const int least = options_.Has(nbReversed)
                        ? 0
                        : std::clamp(Round(room * 2.0 / 3), Metrics().ScaleRound(kSmallestKnob),
                                     Metrics().ScaleRound(kComfortableKnob));
  const Weak alive(this);
  int size = ends;
  if (!options_.Has(nbCanSelect)) {
    size = NaturalKnobSize(least);
    Fire(OnSetKnobWidth, *this, size);
    if (!alive) return;
    size = std::min(size, room);
    if (options_.Has(nbSnapKnobWidth) && style_ == ssDefault) {
      size -= (size + ends) % Metrics().ScaleRound(kGripPitch);
    }
  }
  // Held at 0: a range longer than the track would make a one-to-one knob negative.
  track_.KnobSize = std::max(size, 0);
  track_.KnobLength = track_.KnobSize - ends;
  knob_.SetVisible(Enabled() && least < track_.Length);
  if (alive) ChangePosition(position_);
}

void TQuickScroller::PlaceKnob() {
  const int line = Metrics().LineWidth;
  const double start = reach_.Limit(position_);
  track_.KnobStart = PositionToPixel(start);
  int reach = 0;
  if (options_.Has(nbCanSelect)) {
    const int shortest = 3 * line;
    const int end = PositionToPixel(reach_.Limit(start + selLength_));
    track_.KnobStart = std::min(track_.KnobStart, track_.Start + track_.Length - shortest);
    track_.KnobSize = std::max(end - track_.KnobStart, shortest) + 2 * line;
    reach =
        Metrics().ScaleRound(InputDeviceType == InputDevice::Touch ? kFingerReach : kMouseReach);
  }

  const TRect knob{0, 0, track_.KnobSize, OrientedClient().Height()};
  const TRect bounds = Oriented(knob.Offset(track_.KnobStart - line, 0), orientation_);
  // The default track is edged a line beyond the knob; that line would stay behind.
  const int edge = style_ == ssDefault ? line : 0;
  InvalidateQuickWindowRect(*this, knob_.BoundsRect().Inflated(edge, edge));
  InvalidateQuickWindowRect(*this, bounds.Inflated(edge, edge));
  knob_.SetBoundsRect(bounds);
  knob_.HotRect = Oriented(knob.Inflated(reach, 0), orientation_);
  if (options_.Has(nbShowNumber)) knob_.SetCaption(std::to_wstring(Round(position_)));
}

int TQuickScroller::PositionToPixel(double position) const {
  if (reach_.Length() <= 0) return track_.Start;
  return track_.Start + Round(track_.Travel() / reach_.Length() * (position - reach_.Low));
}

double TQuickScroller::PixelToPosition(int pixel) const {
  if (track_.Travel() <= 0) return position_;  // zero travel would divide by zero
  return reach_.Low + (pixel - track_.Start) * reach_.Length() / track_.Travel();
}

}  // namespace tidewell
