/*
 * Holds a knob's look and turns positions into angles and clicks into values. Setters store what
 * they are given, derive what depends on it and then invalidate. A change of the rail, gear or
 * parent colour can end in SetGearOutColor, which keeps the outline and its light in step. Layout
 * changes pass through UpdateOutsideRect, which remembers the area last measured so that the old
 * one can be repainted. Hit testing and clicks share the circle from GetCentreRadius.
 */
#include "controls/knobs/vector_wheel.h"

#include <algorithm>
#include <cmath>

#include "core/base/arithmetic.h"
#include "core/base/color.h"
#include "platform/gui/system_colors.h"

namespace tidewell {
namespace {

constexpr TVectorWheelDentCount kMostDents = 28;

// Of SetColorByIndex.
constexpr int kFillColorIndex = 0;
constexpr int kFillPressedColorIndex = 1;
constexpr int kGearColorIndex = 2;
constexpr int kCapColorIndex = 3;
constexpr int kCapPressedColorIndex = 4;

// Shares of a colour's luminance.
constexpr int kOutlineShade = 80;
constexpr int kOutlineLight = 112;
constexpr float kOutlineLightSaturation = 1.5f;

// A gear is contrasted with the parent's background. Without a gear the cap is outlined instead,
// against the rail colour if a gauge lies behind it and against the background otherwise.
TColor AutoOutline(const TKnobLook& look, TColor railColor, TColor backColor) {
  constexpr int kSoft = 60;
  constexpr int kOnGauge = 90;
  constexpr int kOfGear = 100;
  if (look.GearStyle != VWG_None) return ContrastShadow(look.GearColor, backColor, kOfGear, kSoft);
  if (look.HasGauge()) return ContrastShadow(look.CapColor, railColor, kSoft, kOnGauge);
  return ContrastShadow(look.CapColor, backColor, kSoft, kSoft);
}

}  // namespace

TVectorWheel::TVectorWheel() {
  ChangeQuickFlags({qfNoCanvasDC, qfTransparent});
  TVectorWheel::SetRailColor(TKnobLook::kSlate);
  UpdateOutsideRect();
}

// Leaves while it can still tell how far it has painted.
TVectorWheel::~TVectorWheel() {
  Destroying();
  SetParent(nullptr);
}

void TVectorWheel::SetLook(const TKnobLook& look) {
  look_ = look;
  look_.GearColor = look.GearColor.Opaque();
  // At least one dent and at most kMostDents are kept, whatever the caller asks for.
  look_.DentCount = std::clamp<TVectorWheelDentCount>(look.DentCount, 1, kMostDents);
  LayoutChanged();
  Invalidate();
}

void TVectorWheel::SetColorByIndex(int index, TColor color) {
  switch (index) {
    case kFillColorIndex: look_.FillColor = color; break;
    case kFillPressedColorIndex: look_.FillPressedColor = color; break;
    case kGearColorIndex:
      look_.GearColor = color.Opaque();
      SetGearOutColor(gearOutColor_);
      break;
    case kCapColorIndex: look_.CapColor = color; break;
    case kCapPressedColorIndex: look_.CapPressedColor = color; break;
    default: return;
  }
  Invalidate();
}

// Rail, gear and cap take the one colour; the fill colours and the pressed cap colour stay as they
// are.
void TVectorWheel::SetColor(TColor color) {
  SetRailColor(color);
  SetColorByIndex(kGearColorIndex, color);
  SetColorByIndex(kCapColorIndex, color);
}

void TVectorWheel::SetRailColor(TColor color) {
  TBaseVectorWheel::SetRailColor(color);
  // An automatic outline follows the parent's colour alone.
  if (!VectorOptions().Has(vwAutoGearOutColor)) {
    SetGearOutColor(ColorShiftByLuminance(color, -kOutlineShade));
  }
}

void TVectorWheel::SetGearOutColor(TColor color) {
  HlsColor light = ColorToHSL(ColorShiftByLuminance(color, kOutlineLight));
  // Saturation is capped at full: 0.5 becomes 0.75, but 0.8 would give 1.2 and becomes 1.
  light.Saturation = std::min(light.Saturation * kOutlineLightSaturation, 1.0f);
  gearOutColor_ = color.Opaque();
  gearOutLightColor_ = HSLToColor(light).Opaque();
  Invalidate();
}

void TVectorWheel::FollowBackColor(TColor backColor) {
  TBaseVectorWheel::FollowBackColor(backColor);
  UpdateAutoGearOutColor();
}

void TVectorWheel::UpdateAutoGearOutColor() {
  // Without a parent there is no background to contrast with, so the outline stays as it was.
  if (!VectorOptions().Has(vwAutoGearOutColor) || !Parent()) return;
  SetGearOutColor(AutoOutline(look_, RailColor(), ColorToRGB(GetParentBackColor(*this))));
}

// An endless full circle has no end to fill from, so the arc is a window of halfWidth to either
// side of the value. Otherwise it spans from the anchor to the value. From is the larger angle in
// both branches if halfWidth is not negative, which the sector drawing and the lit tick test rely
// on.
TKnobArc TVectorWheel::GetArcAngles(float position, float halfWidth) const {
  const float angle = look_.AngleAt(position);
  if (Options().Has(wwEndless) && look_.IsFullCircle()) {
    return {angle + halfWidth, angle - halfWidth};
  }
  const float anchor = look_.AngleAt(FillAnchor());
  return {std::max(angle, anchor), std::min(angle, anchor)};
}

PauseStepMode TVectorWheel::GetPauseStepMode() const {
  return look_.PauseStepStyle > VWPS_None ? PauseMarksMode() : PauseStepMode::None;
}

void TVectorWheel::LayoutChanged() { UpdateOutsideRect(); }

void TVectorWheel::UpdateOutsideRect() {
  const TRect outside = MeasureOutsideRect();
  if (outside == outsideRect_) return;
  // Invalidated once with the old rectangle and once with the new, so that what was painted
  // outside a shrinking area is cleared too.
  InvalidateControl();
  outsideRect_ = outside;
  InvalidateControl();
}

void TVectorWheel::Resize() {
  FitRaisedCap();
  TBaseVectorWheel::Resize();
}

// A negative dent makes a press grow the cap; this one takes it to the full width. A look that is
// set keeps its own dent until the next resize.
void TVectorWheel::FitRaisedCap() {
  if (!VectorOptions().Has(vwRaiseCap)) return;
  // With width 50 and cap size 0.8 the cap rests at 40 and the dent is (40 - 50) / 40 = -0.25;
  // growing 40 by a quarter gives 50. The minimum of 1 keeps the division below from dividing by
  // zero.
  const int atRest = std::max(Round(static_cast<float>(Width()) * look_.CapSize), 1);
  look_.DentSize = static_cast<float>(atRest - Width()) / static_cast<float>(atRest);
}

// An odd size has a pixel at its centre and an even one has not, and the design relies on which.
void TVectorWheel::ChangeScale(int multiplier, int divisor) {
  const int before = Width();
  // The inherited call may destroy the wheel, so no member is read after it until this has been
  // checked.
  const Weak alive(this);
  TBaseVectorWheel::ChangeScale(multiplier, divisor);
  if (!alive || WithParityOf(Width(), before) == Width()) return;
  SetBoundsKeepAlign(*this, Left(), Top(), WithParityOf(Width(), before),
                     WithParityOf(Height(), before));
}

void TVectorWheel::WndProc(TMessage& message) {
  if (message.Msg == CM_HITTEST && PreciseHitTest()) {
    message.Result = Solid() && IsNearCircle(message.Point());
  } else {
    TBaseVectorWheel::WndProc(message);
  }
}

TVectorWheel::Circle TVectorWheel::GetCentreRadius() const {
  // Measured between pixel centres: a 41 by 41 wheel covers pixels 0 to 40, with centre 20 and
  // radius 20.
  return {static_cast<float>(Width() - 1) / 2,
          static_cast<float>(std::min(Width(), Height()) - 1) / 2};
}

bool TVectorWheel::IsNearCircle(TPoint pos) const {
  const Circle circle = GetCentreRadius();
  const auto fromCenter = [&](int coord, int hotSide) {
    // The hot side is taken off each axis before the distance is measured. With centre and radius
    // 20 and a hot side of 4, x = 45 on the centre row leaves 25 - 4 = 21, which just hits because
    // of the extra pixel.
    return std::max(std::abs(coord - double{circle.Center}) - hotSide, 0.0);
  };
  return std::hypot(fromCenter(pos.X, HotSideX()), fromCenter(pos.Y, HotSideY())) <=
         circle.Radius + 1;
}

void TVectorWheel::SetPressed(bool pressed) {
  // Compared before the inherited call, while Pressed() still answers the old state.
  if (pressed != Pressed()) Invalidate();
  TBaseVectorWheel::SetPressed(pressed);
}

std::optional<TCustomWheel::ClickedValue> TVectorWheel::ClickToValue(TPoint pos) {
  if (Options().Has(wwNoRightClick)) return std::nullopt;
  const float center = GetCentreRadius().Center;
  float turned = look_.StartAngle - VectorAngle(static_cast<float>(pos.X) - center,
                                                static_cast<float>(pos.Y) - center);
  // Angles fall as the knob turns clockwise, so a click just before the start comes out negative:
  // -0.5 becomes about 5.78, nearly a whole turn on.
  if (turned < 0) turned += 2 * TKnobLook::kPi;
  // A zero sweep would divide by zero.
  return ClickedValue{ValueAtShare(look_.Sweep() > 0 ? turned / look_.Sweep() : 1)};
}

int TVectorWheel::GetIncZone(int y) {
  if (!Options().Has(wwIncMode)) return 0;
  // The zone reaches beyond the circle by the hot side at both top and bottom.
  return IncZoneWithin(y, -HotSideY(), std::min(Width(), Height()) + HotSideY(),
                       DefaultDispMetrics);
}

void TVectorWheel::RandomizeLook() {
  TKnobLook look = look_;
  look.PauseStepStyle = RandomStyle(VWPS_Ruler);
  look.RailStyle = std::max(RandomStyle(VWR_RulerInVesko), VWR_RulerIn);
  look.GearStyle = RandomStyle(VWG_Dented);
  look.GearTexture = RandomStyle(VWGT_BevelledGlossy);
  look.CapStyle = std::max(RandomStyle(VWC_Flat), VWC_SoftBump);
  look.PointerStyle = RandomStyle(VWP_LongLineVesko);
  // The ruler on a dish is kept only together with its matching cap; with another cap the rail
  // becomes a gauge.
  if (look.RailStyle == VWR_RulerInVesko && look.CapStyle != VWC_BevelledVesko) {
    look.RailStyle = VWR_Gauge;
  }
  look.GearSize = look.RailStyle == VWR_Line ? 1 : 0.9f - 0.2f * RandomShare();
  look.CapSize = 1 - 0.2f * RandomShare();
  look.DentSize = 0.3f * RandomShare();
  look.PointerDentSize = RandomShare();
  look.DentGap = 2 * RandomShare() - 1;
  look.DentCount = static_cast<TVectorWheelDentCount>(3 + RandomBelow(10));
  RandomizeFill(look.FillColor, look.FillPressedColor);
  SetLook(look);

  SetVectorOptions(
      VectorOptions().With(vwPointerOnCap, RandomBelow(2)).With(vwFillRuler, RandomBelow(2)));
  // Two rulers in three are plain.
  constexpr Flags<RulerShape> kShapes[] = {
      RulerShape::Growing, RulerShape::Waisted, {}, {}, {}, {}};
  const int bigSteps = 1 + RandomBelow(8);
  // Integer division keeps the ruler to 16 intervals at most: 3 big steps get 5 small ones each,
  // 15 in all.
  BuildRuler(bigSteps, 16 / bigSteps, kShapes[RandomBelow(std::size(kShapes))]);
  if (look.RailStyle == VWR_RulerInVesko) {
    // Comes after SetLook and the options, since the outline is derived from this colour unless
    // vwAutoGearOutColor is set.
    SetRailColor(look.CapColor);
    SetRailRingColor(look.CapColor);
  }
}

}  // namespace tidewell
