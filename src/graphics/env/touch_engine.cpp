/*
 * Keeps one point per finger and lets controls react to batches of touch input. Process updates or
 * creates the point for each input, and Land ties it to a control. DispatchTouches then walks the
 * list in runs of points with the same control and calls DoTouch for each run that changed, with
 * runStart_ and runCount_ marking the run that the control may read. RetirePoints closes every
 * dispatch by dropping finished points and marking the rest as delivered, which the next Process
 * relies on.
 */
#include "graphics/env/touch_engine.h"

#include <memory>
#include <vector>

#include "core/base/optional_functions.h"
#include "core/base/rounding.h"
#include "core/base/scope_guard.h"
#include "graphics/env/disp_metrics.h"
#include "platform/gui/pointer.h"

namespace tidewell {
namespace {

using TouchFlags = Flags<TouchFlag>;

constexpr TouchFlags kContact{TouchFlag::Move, TouchFlag::Down, TouchFlag::Up};
constexpr TouchFlags kEvent = kContact.With({TouchFlag::InRange, TouchFlag::Primary});
// These bits are stripped from incoming flags, so that only the engine can set them.
constexpr TouchFlags kOurs{TouchFlag::FirstForControl, TouchFlag::Dispatched, TouchFlag::Unchanged};

constinit std::unique_ptr<TTouchEngine> engine;

TouchFlags FlagsOf(const TOUCHINPUT& input) {
  return TouchFlags::FromBits(input.dwFlags).Without(kOurs);
}

bool IsHovering(TouchFlags flags) {
  return flags.Has(TouchFlag::InRange) && !flags.HasAny(kContact);
}

TouchVector FromHundredths(double x, double y) {
  // The system reports hundredths of a pixel: 12345 is 123.45.
  return {static_cast<float>(x * 0.01), static_cast<float>(y * 0.01)};
}

TControl* FindTouchTarget(TPoint screenPos) {
  TControl* control = FindDragTarget(screenPos, false);
  return control && control->ControlStyle.Has(csTouch) ? control : nullptr;
}

void Record(TTouchPoint& point, const TOUCHINPUT& input, TouchVector position) {
  const TouchVector contact = input.dwMask & TOUCHINPUTMASKF_CONTACTAREA
                                  ? FromHundredths(input.cxContact, input.cyContact)
                                  : TouchVector{-1, -1};
  // Compared before the point is overwritten below. The new state leaves out Dispatched, which
  // marks the event as waiting until RetirePoints sets that flag again.
  const bool unchanged = (point.State & kEvent) == (FlagsOf(input) & kEvent) &&
                         point.Position == position && point.Contact == contact;
  point.State = FlagsOf(input)
                    .With(TouchFlag::FirstForControl, point.IsFirstForControl())
                    .With(TouchFlag::Unchanged, unchanged);
  point.Position = position;
  point.Contact = contact;
  point.Time = input.dwTime;
}

}  // namespace

void TTouchPoint::ResetOriginOnDown() {
  // Down is set only until the dispatch that delivers it ends, so a control has to call this from
  // that DoTouch.
  if (!IsDown()) return;
  Origin = Position;
  OriginTime = Time;
  OriginTimeCopy = Time;
}

std::optional<TouchVector> TTouchPoint::GetDelta() const {
  if (!State.HasAny(kContact)) return std::nullopt;
  const float scale = MainDispMetrics.TrueScale;
  // At a scale of 1.5, a way of 30 pixels counts as 20.
  return TouchVector{(Position.X - Origin.X) / scale, (Position.Y - Origin.Y) / scale};
}

void TTouchEngine::ProcessTouchMessage(TWinControl& window, const TMessage& message) {
  Capture(window);
  const auto handle = reinterpret_cast<HTOUCHINPUT>(message.LParam);
  // Set up before anything can return early, so the handle is closed even when reading fails.
  const ScopeExit close([handle] {
    if (const auto closeHandle = OptionalFunctions.CloseTouchInputHandle) closeHandle(handle);
  });
  const auto read = OptionalFunctions.GetTouchInputInfo;
  const UINT count = LOWORD(message.WParam);
  std::vector<TOUCHINPUT> inputs(count);
  if (!read || !read(handle, count, inputs.data(), sizeof(TOUCHINPUT))) return;
  try {
    ProcessTouchInputs(window, inputs);
  } catch (...) {
    // A control that fails at a touch loses that one; the next message finds the engine whole.
  }
}

void TTouchEngine::ProcessTouchInputs(TWinControl& window, std::span<const TOUCHINPUT> inputs) {
  Capture(window);
  const HWND handle = window.WindowHandle();
  for (const TOUCHINPUT& input : inputs) Process(handle, input);
  // One dispatch serves the whole batch, so a control with two moving fingers normally gets a
  // single DoTouch.
  DispatchTouches();
}

TTouchPoint* TTouchEngine::LeadingPoint() {
  // Land puts later fingers behind those already on the control, so the first one heads its run.
  // When it lifts, no other inherits the flag, and this gives null until a finger lands on the
  // empty control. Outside a dispatch it is null as well.
  return runCount_ > 0 && GetTouchPoint(0).IsFirstForControl() ? &GetTouchPoint(0) : nullptr;
}

void TTouchEngine::Reset() {
  window_ = {};
  points_.SetCount(0);
}

// Only the window is watched; with it goes all hope of hearing that the fingers have lifted.
void TTouchEngine::Notification(TComponent&) { Reset(); }

void TTouchEngine::Capture(TWinControl& window) {
  if (window_ == &window) return;
  // Fingers already tracked stay when the window changes; only the watch for its destruction
  // moves.
  if (window_) window_->RemoveFreeNotification(*this);
  window_ = &window;
  window.FreeNotification(*this);
}

void TTouchEngine::Process(HWND window, const TOUCHINPUT& input) {
  // Two events of one finger reach its control one after the other.
  TTouchPoint* point = FindPoint(input.dwID);
  // If a batch holds both the Down and the Up of a finger, the Down is delivered here before the
  // Up overwrites it. The dispatch may delete the point, so it has to be looked up again.
  if (point && !point->State.Has(TouchFlag::Dispatched)) {
    DispatchTouches();
    point = FindPoint(input.dwID);
  }

  const TouchVector exact = FromHundredths(input.x, input.y);
  const TPoint physical{Round(exact.X), Round(exact.Y)};
  POINT logical = ToWin32(physical);
  if (const auto convert = OptionalFunctions.PhysicalToLogicalPoint) convert(window, &logical);
  TPoint pixel = FromWin32(logical);

  const TouchFlags flags = FlagsOf(input);
  // Only going down or hovering picks a control. A finger that moves or lifts stays with the one
  // it landed on, even outside its bounds, and one that was never seen to land is ignored.
  if (flags.Has(TouchFlag::Down) || IsHovering(flags)) point = Land(point, input, pixel);
  if (!point) return;
  if (point->Control) pixel = point->Control->ScreenToClient(pixel);
  // The conversions work on whole pixels, so the fraction lost in rounding is put back afterwards:
  // 123.7 was rounded to 124, and if that becomes client pixel 12, the result is 12 - 0.3 = 11.7.
  const auto withFraction = [](int whole, float from, int rounded) {
    return static_cast<float>(whole) + (from - static_cast<float>(rounded));
  };
  Record(*point, input,
         {withFraction(pixel.X, exact.X, physical.X), withFraction(pixel.Y, exact.Y, physical.Y)});
}

TTouchPoint* TTouchEngine::FindPoint(std::uint32_t id) const {
  for (const auto& point : points_) {
    if (point->Id == id) return point.get();
  }
  return nullptr;
}

// Gives a finger to the control under it; a new one joins that control's others.
TTouchPoint* TTouchEngine::Land(TTouchPoint* known, const TOUCHINPUT& input, TPoint screenPos) {
  TControl* target = FindTouchTarget(screenPos);
  TTouchPoint* point = known;
  if (!point) {
    // Looks for the target's last finger, to insert the new one right behind it. With fingers on
    // A, A, B, another on A goes in at index 2, which keeps both runs whole.
    int last = points_.Count() - 1;
    while (last >= 0 && points_[last]->Control != target) --last;
    point = points_.Insert(last >= 0 ? last + 1 : points_.Count());
    *point = {};
    point->Id = input.dwID;
    point->State.Set(TouchFlag::FirstForControl,
                     target && last < 0 && FlagsOf(input).Has(TouchFlag::Down));
  }
  point->Control = target;
  return point;
}

void TTouchEngine::DispatchTouches() {
  // Runs even when a DoTouch throws, so that no point is left half delivered.
  const ScopeExit retire([this] { RetirePoints(); });
  for (int start = 0, end = 0; start < points_.Count(); start = end) {
    TControl* control = points_[start]->Control.get();
    bool changed = false;
    for (end = start; end < points_.Count() && points_[end]->Control == control; ++end) {
      // One changed finger is enough for the control to be called, and it then sees the whole run,
      // unchanged fingers included.
      changed |= !points_[end]->State.Has(TouchFlag::Unchanged);
    }
    if (!control || !changed) continue;
    runStart_ = start;
    runCount_ = end - start;
    control->DoTouch();
  }
}

void TTouchEngine::RetirePoints() {
  runCount_ = 0;
  // Goes backwards, so that a deletion does not shift the points still to be visited.
  for (int index = points_.Count() - 1; index >= 0; --index) {
    TTouchPoint& point = *points_[index];
    // Hovering points last for one dispatch only, and the next hover event lands afresh. Points
    // without a control go too.
    if (!point.Control || point.IsUp() || IsHovering(point.State)) {
      points_.Delete(index);
    } else {
      // A finger that then rests sends Move events, which now match the stored state and count as
      // unchanged if position and contact are the same.
      if (point.IsDown()) point.State = point.State.Without(TouchFlag::Down).With(TouchFlag::Move);
      point.State.Set(TouchFlag::Dispatched);
    }
  }
}

TTouchEngine& TouchEngine() { return *engine; }

void StartTouchEngine() { engine = std::make_unique<TTouchEngine>(); }

void StopTouchEngine() { engine.reset(); }

}  // namespace tidewell
