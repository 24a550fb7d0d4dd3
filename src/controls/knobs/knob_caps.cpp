// The cap in the middle of a knob. Light comes from above.

#include <algorithm>

#include "controls/knobs/knob_painter.h"
#include "core/base/color.h"
#include "graphics/dib/dib_scopes.h"

namespace tidewell {
namespace {

using enum SegmentFlag;

constexpr auto kEased = RampFlags::EaseInOut;

// Each style is a function that draws the cap and may shorten the pointer's track on it.
class CapPainter {
 public:
  // Holds references to the scene and the cap, so both must outlive it; Cap() needs it for a
  // single Draw(). The pointer's track ends at the bevel unless a style sets another limit.
  CapPainter(const KnobScene& scene, const CapShape& cap)
      : scene_(scene), pen_(scene.Pen), cap_(cap), track_{.Limit = cap.BevelRadius} {}

  PointerTrack Draw();

 private:
  LitColor Lit(const Lighting& light) const { return {color_, light}; }
  TRendererColor Shade(int levels) const { return ColorAddAmount(color_, levels); }
  // For styles whose contrast follows the brightness of the cap.
  LitColor Toned(const Lighting& light) const { return Lit(light.Times(tone_)); }

  // Centred on the top edge with the whole diameter as its radius, so the ramp starts at the
  // highest point of the cap and, at an aspect of 1, ends at the lowest.
  RadialSpan FromTop(float aspect = 1) const {
    return {scene_.Above(cap_.Radius), 2 * cap_.Radius, aspect};
  }
  LinearSpan UpperHalf() const { return {scene_.Above(cap_.Radius), scene_.Center}; }
  LinearSpan Downward() const { return {scene_.Above(cap_.Radius), scene_.Below(cap_.Radius)}; }

  void Bump(const GradientSpan& faceSpan, const GradientRamp& face, const GradientSpan& bevelSpan,
            const GradientRamp& bevel, float growth = 0) const;
  // Rays of light between two radii: Paint covers what is there, Shine adds to it.
  void Paint(float inner, float outer, TRendererColor color, float opacity,
             const RingSegments& rays) const;
  void Shine(float inner, float outer, TRendererColor color, float opacity,
             const RingSegments& rays) const;
  RingSegments Grooves(RingSegments rays, float depth) const;
  TRendererColor FacetColor() const;
  float PolishedEdge();

  void SoftBump(const RadialSpan& faceSpan, const Lighting& face) const;
  void GearBump(const Lighting& bevel) const;
  void GearHole() const;
  void GearChrome() const;
  void GearGlow() const;
  void GearGlass() const;
  void Bevelled();
  void BevelledWithLip();
  void Chrome(TRendererColor reflected, float shine, const RingSegments& rays) const;
  void TurnedChrome() const;
  void PolishedChrome();
  void TintedChrome() const;
  void SatinChrome();
  void ColorRing();
  void LEDRing() const;

  // The initialisers further down read scene_ and cap_, and members are initialised in the order
  // of their declaration, so these two have to stay above them.
  const KnobScene& scene_;
  const VectorPen& pen_;
  const CapShape& cap_;
  PointerTrack track_;
  const TRendererColor color_ = scene_.CapColor;
  const TRendererColor fill_ = scene_.Pose.FillColor;
  const float tone_ = RelativeBrightness(color_);
  const float press_ = scene_.Pose.Press;
  const float line_ = scene_.Line;
  const float top_ = cap_.TopRadius() + 0.5f;  // as the outer radius of a ring
};

// The painters that are not const are those that change track_, so it is read only after the
// switch. VWC_Nothing and VWC_GearOutline draw nothing here and just set a limit.
PointerTrack CapPainter::Draw() {
  const float radius = cap_.Radius;
  const RingSegments glints{.Count = 2, .Style = {Squared, FadeInward}, .Bias = -0.2f * press_};
  switch (scene_.Look.CapStyle) {
    case VWC_None:
      // A half-transparent ring just inside the edge: with a radius of 20 and a line of 2 it runs
      // from 17.5 to 20.5.
      scene_.Ring(radius + 0.5f - 1.5f * line_, radius + 0.5f, kOpaqueBlack, 0.5f);
      break;
    case VWC_Nothing:
    // No cap stands in the way, so the pointer may run past the cap's radius, by 5 with a line of
    // 6.
    case VWC_GearOutline: track_.Limit = radius + line_ * 5 / 6; break;
    case VWC_SoftBump: SoftBump(FromTop(), {24, -28, 0.05f}); break;
    case VWC_SoftBump2:
      // This gradient starts at the bottom edge, so its dark level comes first, and the cap is
      // still lightest at the top.
      SoftBump({scene_.Below(radius), 2 * radius, 4.0f / 3}, {-28, 24, 0.25f});
      break;
    case VWC_SofterBump:
      Bump(FromTop(2), Lit({12, -20, 0, kEased}), UpperHalf(), Lit({48, -32}));
      break;
    case VWC_GearBumpIn: GearBump({-12, -16, 1}); break;
    case VWC_GearBumpOut: GearBump({64, -18, -0.5f}); break;
    case VWC_GearHole: GearHole(); break;
    case VWC_GearChrome: GearChrome(); break;
    case VWC_GearGlow: GearGlow(); break;
    case VWC_GearGlass: GearGlass(); break;
    case VWC_Bevelled: Bevelled(); break;
    case VWC_BevelledVesko: BevelledWithLip(); break;
    // VWC_Chrome and VWC_Chrome6 share a painter and differ in the colour that their ramps run
    // towards: the light one of the outline or the cap's own.
    case VWC_Chrome: Chrome(scene_.Pose.OutlineLightColor, 0.25f, glints); break;
    case VWC_Chrome6: Chrome(color_, 0.25f, glints); break;
    case VWC_Chrome2: PolishedChrome(); break;
    case VWC_Chrome3: TintedChrome(); break;
    case VWC_Chrome4: TurnedChrome(); break;
    case VWC_Chrome5: SatinChrome(); break;
    case VWC_ColorRing: ColorRing(); break;
    case VWC_LEDRing: LEDRing(); break;
    case VWC_Flat: scene_.Disc(cap_.TopRadius(), color_); break;
  }
  return track_;
}

void CapPainter::Bump(const GradientSpan& faceSpan, const GradientRamp& face,
                      const GradientSpan& bevelSpan, const GradientRamp& bevel,
                      float growth) const {
  // BevelledDisc() takes the face from the pen's fill and the bevel from its line, so both are set
  // first. `growth` widens the radius of the face, while the bevel keeps its width.
  pen_.SetFill(faceSpan, face);
  pen_.SetLine(bevelSpan, bevel);
  pen_.BevelledDisc(scene_.Center, cap_.FaceRadius() + growth, cap_.BevelWidth);
}

void CapPainter::Paint(float inner, float outer, TRendererColor color, float opacity,
                       const RingSegments& rays) const {
  pen_.SegmentedRing(scene_.Center, inner, outer, color, opacity, rays);
}

void CapPainter::Shine(float inner, float outer, TRendererColor color, float opacity,
                       const RingSegments& rays) const {
  const ScopedPixelMode additive(pen_.Bitmap(), TDIBPixelMode::Add);
  Paint(inner, outer, color, opacity, rays);
}

// Turned metal, with grooves no finer than the lines of the display.
RingSegments CapPainter::Grooves(RingSegments rays, float depth) const {
  rays.Style.Set(Grooved);
  // A line of 1 would give 1.6 and is held to 1; a line of 2 gives 0.8, so the grooves get coarser
  // along with the lines.
  rays.WaveFrequency = std::min(1.6f / line_, 1.0f);
  rays.WaveAmount = depth;
  return rays;
}

void CapPainter::SoftBump(const RadialSpan& faceSpan, const Lighting& face) const {
  Bump(faceSpan, Lit(face), UpperHalf(),
       Lit(scene_.HasGear() ? Lighting{52, -12} : Lighting{60, -8}));
}

// Of one piece with the gear, so it covers the rim's place too.
void CapPainter::GearBump(const Lighting& bevel) const {
  // Both styles share this face and differ in the bevel: one that is dark at the top looks pressed
  // in under light from above, and one that is bright there looks raised.
  Bump(FromTop(1.3f), Lit({24, -28, 0, kEased}), UpperHalf(), Lit(bevel), line_);
}

void CapPainter::GearHole() const {
  const float face = cap_.FaceRadius();
  // Light from above leaves the upper part of a hollow in the dark, so the face and the bevel both
  // start dark and grow lighter downward, the reverse of a raised cap.
  Bump(RadialSpan{scene_.Above(face), 2 * face, 2}, Lit({-32, -8}), Downward(), Lit({-44, 8}));
}

void CapPainter::GearChrome() const {
  pen_.SetFill(FromTop(), Lit({20, -32}));
  pen_.FillCircle(scene_.Center, cap_.TopRadius());
  Shine(0, top_, kOpaqueWhite, 0.5f + 0.15f * press_,
        Grooves({2, {Squared, FadeInward}, kHalfTurn / 7}, 0.15f + 0.15f * press_));
  // The mode that Shine() set ended with its call, so the rim light needs a scope of its own.
  const ScopedPixelMode additive(pen_.Bitmap(), TDIBPixelMode::Add);
  scene_.Ring(top_ - 1.5f * line_, top_ + 0.1f, kOpaqueWhite, 0.08f + 0.03f * press_);
}

void CapPainter::GearGlow() const {
  const float outer = cap_.Radius + 0.5f;
  const float inner = outer - 1.5f * line_;
  {
    // This scope has to close before the ring below: black that is added changes nothing, so the
    // ring must cover instead. No face is filled, and the gear stays visible inside.
    const ScopedPixelMode additive(pen_.Bitmap(), TDIBPixelMode::Add);
    pen_.RimShade(scene_.Center, inner + 0.5f, kOpaqueWhite, 0.2f + 0.05f * press_);
  }
  scene_.Ring(inner, outer, kOpaqueBlack, 0.5f);
}

void CapPainter::GearGlass() const {
  // Insets the glass by a twentieth of the radius, held between one pixel and one line, and by one
  // pixel more: a radius of 40 with a line of 3 gives 40 - 2 - 1 = 37. std::clamp() requires the
  // line to be at least 1.
  const float radius = cap_.Radius - Round(std::clamp(0.05f * cap_.Radius, 1.0f, line_)) - 1;
  const float outer = radius + 0.5f;
  const TRendererColor glass = Shade(32);
  // Both ends are translucent, so the gear shows through, and more so in the middle, where the
  // alpha is 160 against 192 further out.
  pen_.SetFill(
      RadialSpan{scene_.Center, 0.9f * radius},
      ColorRamp{BlendColors(fill_, glass, 128).WithAlpha(160), glass.WithAlpha(192), 0, kEased});
  pen_.FillCircle(scene_.Center, radius);
  // The start angle depends on the value's angle, so the coloured rays at the rim move as the knob
  // turns.
  Shine(outer - 1.3f * line_, outer, fill_, 0.6f + 0.1f * press_,
        {.Count = 5,
         .Style = Eased,
         .StartAngle = kHalfTurn / 2 - scene_.Pose.ValueAngle,
         .Bias = 0.3f});

  // A gloss on the upper half. With `outer` at 40 the ellipse reaches from 36 above the centre to
  // 4 below it, and the white has faded out by 6 above, so the lower end of the ellipse leaves no
  // visible edge.
  pen_.SetFill(LinearSpan{scene_.Above(0.75f * outer), scene_.Above(0.15f * outer)},
               ColorRamp{kOpaqueWhite.WithAlpha(48), kOpaqueWhite.WithAlpha(0), 0.2f});
  pen_.FillEllipse(scene_.Above(0.4f * outer), 0.6f * outer, 0.5f * outer, BlendMode::Overlay);
}

// A facet that slopes towards the value is brightest at the top, and dims fastest on the sides.
TRendererColor CapPainter::FacetColor() const {
  // Runs from -1 for a value at the top through 0 at the side to 1 at the bottom. With a tone of 1
  // these give 76, 32 and -12 levels. Halfway between side and bottom, the square turns 0.5 into
  // 0.75, and the result is 32 - 33 = -1.
  float lowness = std::abs(scene_.QuartersFromTop()) - 1;
  if (lowness > 0) lowness = 1 - (1 - lowness) * (1 - lowness);
  return Shade(32 - Round(44 * tone_ * lowness));
}

void CapPainter::Bevelled() {
  constexpr float kFacetReach = 1.25f;  // radians on each side of the value
  Bump(Downward(), Toned({8, -16, -0.5f}), Downward(), Toned({44, -32, -0.5f}));

  const TRendererColor facet = FacetColor().WithAlpha(96);
  // A quarter turn of the value takes this angle through a half turn, so the facet's gradient
  // turns twice as fast as the knob: when the value has gone from the top to the side, its bright
  // and dark ends have changed places.
  const float brightSide = kHalfTurn / 2 - scene_.QuartersFromTop() * kHalfTurn;
  pen_.SetFill(LinearSpan{scene_.At(cap_.Radius, brightSide), scene_.At(-cap_.Radius, brightSide)},
               ColorRamp{facet, ColorAddAmount(facet, -Round(96 * tone_)), 0, kEased});
  const float radius = cap_.Radius - line_;
  const float angle = scene_.Pose.ValueAngle;
  scene_.BeginArc(radius, {angle + kFacetReach, angle - kFacetReach}).Fill();
  // The filled arc is closed by a chord, which lies cos(1.25) = 0.315 of the radius from the
  // centre. The pointer starts just there, so this factor has to follow any change of kFacetReach.
  track_.Start = 0.31f * radius;  // where the facet begins
}

// A round plateau, with a lip that slopes from it to the edge at the value.
void CapPainter::BevelledWithLip() {
  constexpr float kLipReach = 1;  // radians on each side of the value
  Bump(Downward(), Toned({12, -56, -0.5f}), Downward(), Toned({20, -43, -0.5f}));

  const float radius = cap_.Radius - line_;
  const float plateau = 0.8f * radius;
  const float angle = scene_.Pose.ValueAngle;
  const TRendererColor lip = FacetColor();
  pen_.SetFill(RadialSpan{scene_.AtValue(cap_.Radius), cap_.Radius, 1.5f},
               ColorRamp{lip, ColorAddAmount(lip, -Round(16 * tone_)), 0, kEased});
  // The ends lie 0.8 * sin(1) = 0.673 of the radius to each side of the value's direction, so the
  // arc needs at least that radius to span them. At 0.69 the shorter arc has its crown at about
  // 0.97, just inside the edge.
  pen_.Begin(scene_.At(plateau, angle + kLipReach))
      .ArcTo(scene_.At(plateau, angle - kLipReach), 0.69f * radius, Winding::Clockwise)
      .Fill();

  const TRendererColor middle = Shade(-Round(8 * tone_));
  pen_.SetFill(RadialSpan{scene_.Center, cap_.Radius, 1.5f},
               ColorRamp{middle, ColorAddAmount(middle, Round(6 * tone_)), 0, kEased});
  // Subtracting a whole turn sends the arc the long way round, through about 4.28 radians. The
  // chord that closes it is the one the lip starts from, so plateau and lip meet without a gap.
  scene_.BeginArc(plateau, {angle - kLipReach, angle + kLipReach - kWholeTurn}).Fill();
  // Along the value's direction the lip begins at the chord, 0.8 * cos(1) = 0.43 of the radius
  // out, so the pointer lies wholly on the lip.
  track_.Start = 0.71f * radius;
}

void CapPainter::Chrome(TRendererColor reflected, float shine, const RingSegments& rays) const {
  Bump(FromTop(), ColorRamp{Shade(20), ColorAddAmount(reflected, -32)}, UpperHalf(),
       ColorRamp{Shade(56), ColorAddAmount(reflected, -12)});
  Shine(0, top_, kOpaqueWhite, shine + 0.05f * press_, rays);
}

// Lit by levels of its own colour, where the other chromes blend towards what they reflect.
void CapPainter::TurnedChrome() const {
  Bump(FromTop(), Lit({20, -32}), UpperHalf(), Lit({56, -12}));
  // Pressing shifts the start angle by up to 0.09 radians and lowers the bias, so the reflection
  // moves a little under the finger.
  const RingSegments rays{.Count = 2,
                          .Style = {Squared, Eased, FadeInward},
                          .StartAngle = kHalfTurn / 4 - 0.09f * press_,
                          .Bias = -0.1f * press_};
  Shine(0, top_, kOpaqueWhite, 0.4f + 0.05f * press_, Grooves(rays, 0.2f));
}

// Lays the ground for a face inside a polished edge, and answers where that edge begins.
float CapPainter::PolishedEdge() {
  // Covers the whole cap, so it has to run before the face and the edge are painted.
  scene_.Disc(top_, color_);
  // With a radius of 40 and a line of 1 the edge is Round(max(2, 2.4) + 0.5) = 3 pixels wide. A
  // whole number keeps the half pixel of top_ in the result, which the track's limit then takes
  // off again, so the pointer stays on the face.
  const float edge = top_ - Round(std::max(2 * line_, 0.06f * cap_.Radius) + 0.5f);
  track_.Limit = edge - 0.5f;
  return edge;
}

void CapPainter::PolishedChrome() {
  const float edge = PolishedEdge();
  // The face reaches one line beyond `edge`. Both passes add light, so that strip receives the
  // light of both.
  Shine(0, edge + line_, kOpaqueWhite, 0.2f + 0.04f * press_,
        {.Count = 3, .Style = {Linear, Eased}, .Bias = 0.2f - 0.2f * press_});
  Shine(edge, top_, kOpaqueWhite, 0.25f + 0.05f * press_,
        {.Count = 5, .Style = Eased, .Bias = 0.1f});
}

void CapPainter::TintedChrome() const {
  scene_.Disc(cap_.BevelRadius + 0.5f, Shade(-16));
  Paint(0, top_ - line_ * 4 / 3,
        ColorAddAmount(scene_.Pose.OutlineLightColor, 34 + Round(16 * press_)), 1,
        {.Count = 2,
         .Style = {Eased, FadeInward},
         .StartAngle = kHalfTurn / 3 - 0.09f * press_,
         .Bias = -0.1f * press_});
  // Stroked last, so that the rays of the face do not lie on top of the bevel.
  pen_.SetLine(UpperHalf(), Lit({16, -28}));
  pen_.BeginCircle(scene_.Center, cap_.BevelRadius).Stroke(cap_.BevelWidth);
}

void CapPainter::SatinChrome() {
  const float edge = PolishedEdge();
  Paint(0, edge + line_, Shade(48), 1,
        {.Count = 2, .Style = {Eased, Sideways}, .Bias = 0.4f * press_});
  // Covers the line by which the face runs under the edge, but at an opacity of 0.7 still lets
  // some of it through.
  Paint(edge, top_, Shade(96 + Round(32 * press_)), 0.7f,
        {.Count = 6, .Style = {Linear, Eased}, .Bias = 0.3f});
}

void CapPainter::ColorRing() {
  scene_.Disc(cap_.TopRadius(), Shade(-48));
  Paint(0, top_, BlendColors(fill_, color_, Round(64 * press_)), 1,
        {.Count = 2, .Style = {Eased, FadeInward}, .StartAngle = kHalfTurn / 3});
  // The ring grows as the knob is pressed: with a line of 3 it is 4 pixels wide at rest and 7 at a
  // press of 1. The track's limit moves inward with it and keeps the pointer a line and a half
  // pixel clear.
  const float inner = top_ - line_ * (press_ + 4.0f / 3);
  scene_.Ring(inner, top_, BlendColors(fill_, color_, 64 + Round(96 * press_)));
  track_.Limit = inner - 0.5f - line_;
}

void CapPainter::LEDRing() const {
  // Two thirds of the light at rest, and all of it at a press of 1.
  const float glow = (2 + press_) / 3;
  scene_.Disc(top_, color_);
  Shine(0, top_ - line_, fill_, 0.9f * glow, {.Count = 3, .Style = {Squared, FadeInward}});
  // Starts one line inside the end of the light above, so the two add up along that line.
  Shine(top_ - 2 * line_, top_, fill_, glow,
        {.Count = 5, .StartAngle = 2.1f * kHalfTurn - scene_.Pose.ValueAngle});
}

// The others are set into the gear, or made of it.
bool CastsShadow(TVectorWheelCapStyle style) {
  // The hollow styles pass this test as well, which is why HasDarkRing() asks IsHollow()
  // separately.
  return style != VWC_GearBumpIn && style != VWC_GearBumpOut && style != VWC_GearHole &&
         style != VWC_GearGlow && style != VWC_GearGlass;
}

bool IsHollow(TVectorWheelCapStyle style) {
  return style == VWC_None || style == VWC_Nothing || style == VWC_GearOutline;
}

// A dark gap that parts a solid cap from its gear.
bool HasDarkRing(const KnobScene& scene) {
  const TVectorWheelCapStyle style = scene.Look.CapStyle;
  // VWC_BevelledVesko gets its ring even without a gear; the other styles need one.
  return style == VWC_BevelledVesko || (scene.HasGear() && !IsHollow(style) && CastsShadow(style));
}

// Answers how far below the centre it reaches.
float DrawShadow(const KnobScene& scene, const CapShape& cap) {
  const float radius = cap.Radius - scene.Line;
  // A cap without room inside its line would cast its shadow upward.
  if (scene.Look.CapShadowSize <= 0 || !CastsShadow(scene.Look.CapStyle) || radius <= 0) return 0;
  // With a radius of 20 and a shadow size of 0.5 the ellipse reaches 30 down, so 10 of it extend
  // below that radius.
  const float depth = radius * (1 + scene.Look.CapShadowSize);
  const TPointF left = scene.Center.Offset(-radius, 0);
  scene.Pen.SetFill(kDropShadow);
  // The lower half of an ellipse, closed by the line through the centre.
  scene.Pen.Begin(left)
      .HalfEllipseTo(scene.Center.Offset(radius, 0), radius, depth, Winding::CounterClockwise)
      .Close()
      .Fill();
  return depth;
}

}  // namespace

PointerTrack KnobPainter::Cap(const CapShape& cap) {
  // A knob narrower than its lines gives a negative cap radius, from which every ring and path of
  // the cap would be drawn.
  if (cap.Radius <= 0) return cap.GearTrack.value_or(PointerTrack{});
  // DrawShadow() runs before Cover() as its argument, and answers 0 when there is no shadow. The
  // dark ring follows and the cap comes last, so that it lies over the inner part of both.
  Cover(cap.RimRadius + 0.5f, DrawShadow(scene_, cap));
  if (HasDarkRing(scene_)) scene_.Ring(cap.BevelRadius, cap.RimRadius, kOpaqueBlack, 0.6f);
  const PointerTrack onCap = CapPainter(scene_, cap).Draw();
  // A track supplied by the gear wins over the one from the cap's style, but the cap is drawn in
  // either case.
  return cap.GearTrack.value_or(onCap);
}

}  // namespace tidewell
