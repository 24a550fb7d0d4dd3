// The classic fader cap: a rim, an upper and a lower end that slope towards a band in the middle,
// and a marking on the band.

#include <algorithm>

#include "controls/sliders/handle_scene.h"
#include "graphics/dib/dib_scopes.h"

namespace tidewell {
namespace {

struct FaderCap {
  TRectF Box;
  Columns Rim;
  Columns Ends;
  Columns Band;
  float BandTop;
  float BandBottom;
  float RestingBandHeight;
  float Pinch;
  float Border;
  float Bevel;  // its width
  TPointF Corner;
};

// The outline of one end, as its bevel or as the face inside it. It runs along the edge, the row
// furthest from the band, curves round the corners down the sides to the shoulders, and curves in
// to its seam on the band, short of the sides by the pinch.
struct CapEnd {
  float Left;
  float Right;
  float Edge;
  float Shoulder;  // where the corners end and the sides begin
  float Seam;
  float Pinch;
  float Tuck;     // how far in from the sides the curves toward the seam take their control points
  float CornerX;  // across, from each side to where the edge begins
  bool Empty;     // the end has no room between its edge and its seam, or between its sides
};

bool Opens(const HandleScene& scene) {
  return scene.Look.PointerStyle == VSP_Opening || scene.Look.PointerStyle == VSP_Opening2;
}

FaderCap ShapeCap(const HandleScene& scene) {
  const TSliderLook& look = scene.Look;
  const float width = scene.Box.Width();
  const float height = scene.Box.Height();
  const float restingEnd = Round(height * look.HandleMiddle / 2);
  const float opening = Opens(scene) ? scene.Pose.Press * scene.Line : 0;
  const bool soft = look.HandleStyle != VSH_ClassicChromed;
  const float endLength = restingEnd + (soft ? scene.Pose.Press : 0) - 2 * opening;

  FaderCap cap;
  cap.Box = scene.Box.Inflated(0, opening - scene.Squeeze(height));
  cap.BandTop = scene.Box.Top + endLength;
  cap.BandBottom = scene.Box.Bottom - endLength;
  cap.RestingBandHeight = height - 2 * restingEnd;
  cap.Pinch = std::max(Round(width * look.HandlePinch) - 0.5f, 0.0f);
  cap.Border = Round(width * look.HandleBorder) - 0.1f + (soft ? scene.Squeeze(width) : 0);
  cap.Bevel = std::max(scene.Thin, 1.2f);

  const Columns inside = Columns{cap.Box.Left, cap.Box.Right}.Widened(-scene.Line);
  cap.Rim = inside.Widened(-std::min(cap.Border, 0.5f));
  cap.Ends = inside.Widened(-cap.Border);
  cap.Band = cap.Ends.Widened(-cap.Pinch);
  cap.Corner.Y = std::min(width, height) * look.HandleCornerSize;
  cap.Corner.X =
      std::min(cap.Corner.Y * look.HandleCornerAspect, (cap.Ends.Width() - cap.Bevel) / 2);
  return cap;
}

void FillSoftBox(const VectorPen& pen, const TRectF& box, TPointF corner) {
  const auto [left, top, right, bottom] = box;
  // Held to half the box: longer corners would cross and fold the outline.
  const float across = std::min(corner.X, box.Width() / 2);
  const float down = std::min(corner.Y, box.Height() / 2);
  pen.Begin({left, top + down})
      .QuadraticTo({left, top}, {left + across, top})
      .LineTo({right - across, top})
      .QuadraticTo({right, top}, {right, top + down})
      .LineTo({right, bottom - down})
      .QuadraticTo({right, bottom}, {right - across, bottom})
      .LineTo({left + across, bottom})
      .QuadraticTo({left, bottom}, {left, bottom - down})
      .Fill();
}

void DrawShadowAndRim(const HandleScene& scene, const FaderCap& cap) {
  const TDispMetrics& metrics = scene.Pose.Metrics;
  const auto corner = [&](float growth, float extra) {
    return TPointF{growth * cap.Corner.X, growth * cap.Corner.Y}.Offset(cap.Border + extra,
                                                                        cap.Border + extra);
  };
  TRectF shadow = cap.Box.Inflated(-metrics.ScaleFloat(1.0f / 3), 0);
  shadow.Bottom += scene.Pose.ShadowSize - 0.3f;
  scene.Pen.SetFill(kDropShadow);
  FillSoftBox(scene.Pen, shadow, corner(1.25f, metrics.ScaleFloat(2)));

  const float inset = scene.Line - metrics.ScaleFloat(0.5f);
  const TRectF rim = cap.Rim.Between(cap.Box.Top + inset, cap.Box.Bottom - inset);
  scene.Pen.SetFill(BetweenRows(rim.Top, rim.Bottom), scene.Lit({0, -48, -0.5f}));
  FillSoftBox(scene.Pen, rim, corner(1.2f, metrics.ScaleFloat(0.5f)));
}

void DrawBand(const HandleScene& scene, const FaderCap& cap) {
  const bool chromed = scene.Look.HandleStyle == VSH_ClassicChromed;
  scene.Pen.SetFill(BetweenRows(cap.BandTop, cap.BandBottom),
                    scene.Lit(chromed ? Lighting{60, 24} : Lighting{56, -8}));
  scene.Pen.FillRect(cap.Band.Between(cap.BandTop - 1, cap.BandBottom + 1));
}

// How the light falls on one end, from its edge to the band.
struct EndFinish {
  float PinchShare;  // how much of the pinch the light stops short of the band
  Lighting Bevel;
  Lighting Face;
};

constexpr EndFinish kUpperFinishes[] = {
    /* Classic        */ {1.0f / 3, {48, 92}, {5, 80}},
    /* ClassicAlt     */ {0.8f, {60, 84, 1}, {16, 80, 0.5f}},
    /* ClassicChromed */ {0, {60, 80}},
};
constexpr EndFinish kLowerFinishes[] = {
    /* Classic        */ {1.0f / 3, {22, -64}, {-5, -89}},
    /* ClassicAlt     */ {0.8f, {24, -64}, {24, -96, 0.5f}},
    /* ClassicChromed */ {0, {96, -20, -1}},
};

ThreeColorRamp ChromeFace(const HandleScene& scene, bool upper) {
  constexpr auto kEased = RampFlags::EaseInOut;
  if (upper) return {scene.Shade(-16), scene.Shade(88), scene.Shade(8), -0.1f, 0.1f, kEased};
  return {scene.Shade(64), scene.Shade(-16), scene.Shade(-96), 0.2f, -0.4f, kEased};
}

void FillEnd(const VectorPen& pen, const CapEnd& end) {
  // An end without room would turn inside out, and draw a mirror image beyond the cap.
  if (end.Empty) return;
  const float left = end.Left;
  const float right = end.Right;
  pen.Begin({left, end.Shoulder})
      .QuadraticTo({left, end.Edge}, {left + end.CornerX, end.Edge})
      .LineTo({right - end.CornerX, end.Edge})
      .QuadraticTo({right, end.Edge}, {right, end.Shoulder})
      .QuadraticTo({right - end.Tuck, end.Seam}, {right - end.Pinch, end.Seam})
      .LineTo({left + end.Pinch, end.Seam})
      .QuadraticTo({left + end.Tuck, end.Seam}, {left, end.Shoulder})
      .Close()
      .Fill();
}

float Lessened(float size, float by) { return std::max(size - by, 0.0f); }

// The upper end's bevel runs from the top of the inner box, grown by half the bevel, to the band.
CapEnd UpperBevel(const HandleScene& scene, const FaderCap& cap) {
  const float halfBevel = cap.Bevel / 2;
  const float edge = cap.Box.Top + scene.Line;
  const float cornerY = cap.Corner.Y + halfBevel;
  return {.Left = cap.Ends.Left,
          .Right = cap.Ends.Right,
          .Edge = edge,
          .Shoulder = edge + cornerY,
          .Seam = cap.BandTop,
          .Pinch = cap.Pinch + halfBevel,
          .Tuck = halfBevel,
          .CornerX = cap.Corner.X + halfBevel,
          .Empty = cap.Ends.Width() <= 0 || cap.BandTop <= edge};
}

// Its face lies a bevel's width inside it, with corners and pinch smaller by as much.
CapEnd UpperFace(const CapEnd& bevel, const FaderCap& cap) {
  const float width = cap.Bevel;
  const float edge = bevel.Edge + width;
  const float seam = bevel.Seam - width;
  const float cornerY = Lessened(bevel.Shoulder - bevel.Edge, width);
  return {.Left = bevel.Left + width,
          .Right = bevel.Right - width,
          .Edge = edge,
          .Shoulder = edge + cornerY,
          .Seam = seam,
          .Pinch = Lessened(bevel.Pinch, width),
          .Tuck = 0,
          .CornerX = Lessened(bevel.CornerX, width),
          .Empty = bevel.Right - bevel.Left <= 2 * width || seam <= edge};
}

// The lower end is the mirror image, but that its curves into the band start a whole bevel in.
CapEnd LowerBevel(const HandleScene& scene, const FaderCap& cap) {
  const float halfBevel = cap.Bevel / 2;
  const float edge = cap.Box.Bottom - scene.Line;
  const float cornerY = cap.Corner.Y + halfBevel;
  return {.Left = cap.Ends.Left,
          .Right = cap.Ends.Right,
          .Edge = edge,
          .Shoulder = edge - cornerY,
          .Seam = cap.BandBottom,
          .Pinch = cap.Pinch + halfBevel,
          .Tuck = cap.Bevel,
          .CornerX = cap.Corner.X + halfBevel,
          .Empty = cap.Ends.Width() <= 0 || cap.BandBottom >= edge};
}

// Its face keeps the bevel's corners.
CapEnd LowerFace(const CapEnd& bevel, const FaderCap& cap) {
  const float width = cap.Bevel;
  const float edge = bevel.Edge - width;
  const float seam = bevel.Seam + width;
  const float cornerY = bevel.Edge - bevel.Shoulder;
  return {.Left = bevel.Left + width,
          .Right = bevel.Right - width,
          .Edge = edge,
          .Shoulder = edge - cornerY,
          .Seam = seam,
          .Pinch = Lessened(bevel.Pinch, width),
          .Tuck = 0,
          .CornerX = bevel.CornerX,
          .Empty = bevel.Right - bevel.Left <= 2 * width || seam >= edge};
}

// The light of the upper end runs from its edge down to the band, less half the bevel and a share
// of the pinch; that of the lower end from half a pixel above its edge up to half a pixel beyond
// its seam and the same share of the pinch.
LinearSpan UpperSlope(const FaderCap& cap, const CapEnd& end, const EndFinish& finish) {
  return BetweenRows(end.Edge, cap.BandTop - cap.Bevel / 2 - finish.PinchShare * end.Pinch);
}

LinearSpan LowerSlope(const CapEnd& end, const EndFinish& finish) {
  return BetweenRows(end.Edge - 0.5f, end.Seam + 0.5f + finish.PinchShare * end.Pinch);
}

// The alternative cap's faces are lit from the middle of their edges, as far as the band less the
// pinch's share. Upward from the upper edge that distance would be negative, so the upper face
// takes it downward; a distance that comes to less than a pixel would make the spread divide by
// nearly nothing.
RadialSpan HollowLight(const CapEnd& face, float distance) {
  const float reach = std::max(distance, 1.0f);
  return RadialSpan{
      {(face.Left + face.Right) / 2, face.Edge}, reach, (face.Right - face.Left) / reach};
}

void DrawEnd(const HandleScene& scene, const FaderCap& cap, bool upper) {
  const TVectorSliderHandleStyle style = scene.Look.HandleStyle;
  const EndFinish& finish = (upper ? kUpperFinishes : kLowerFinishes)[style - VSH_Classic];
  const auto slope = [&](const CapEnd& end) {
    return upper ? UpperSlope(cap, end, finish) : LowerSlope(end, finish);
  };

  const CapEnd bevel = upper ? UpperBevel(scene, cap) : LowerBevel(scene, cap);
  scene.Pen.SetFill(slope(bevel), scene.Lit(finish.Bevel));
  FillEnd(scene.Pen, bevel);

  const CapEnd face = upper ? UpperFace(bevel, cap) : LowerFace(bevel, cap);
  if (style == VSH_ClassicAlt) {
    const float share = finish.PinchShare * face.Pinch;
    const float distance =
        upper ? (face.Seam - share) - face.Edge : face.Edge - (face.Seam + share);
    LitColor light = scene.Lit(finish.Face);
    // The glint at the top of the upper face is as bright on a dark cap as on a light one.
    if (upper) light.Light.From = finish.Face.From;
    scene.Pen.SetFill(HollowLight(face, distance), light);
  } else if (style == VSH_ClassicChromed) {
    scene.Pen.SetFill(slope(face), ChromeFace(scene, upper));
  } else {
    scene.Pen.SetFill(slope(face), scene.Lit(finish.Face));
  }
  FillEnd(scene.Pen, face);
}

// A slit that a press widens, to let the fill colour shine out.
void DrawOpening(const HandleScene& scene, const FaderCap& cap) {
  const float press = scene.Pose.Press;
  const float middle = scene.PointerRow + scene.Thin / 2;
  const float widening =
      std::max(0.1f * (cap.BandBottom - cap.BandTop + cap.Bevel) - scene.Thin, scene.Thin);
  const float halfSlit = 0.75f * scene.Thin + press * widening;
  scene.Band(cap.Rim, halfSlit - scene.Thin / 2,
             {kOpaqueBlack.WithAlpha(0xA0), kOpaqueBlack.WithAlpha(0x80)});
  if (press <= 0) return;

  const auto glow = [&](float reach, float drop, float curve, BlendMode mode) {
    const TRendererColor light = scene.Pose.FillColor;
    scene.Pen.SetFill(
        RadialSpan{{cap.Rim.Center(), middle + drop}, reach, cap.Rim.Width() / 2 / reach},
        ColorRamp{light.WithAlpha(Round(press * 255)), light.WithAlpha(0), curve});
    scene.Pen.FillRect(cap.Rim.Between(middle - reach, middle + reach), mode);
  };
  const float core = 0.7f * halfSlit;
  if (scene.Look.PointerStyle == VSP_Opening2) {
    glow(6 * core, scene.Thin / 2, -0.4f, BlendMode::HardLight);
  }
  glow(core, 0, 0, BlendMode::Screen);
}

void DrawHoles(const HandleScene& scene, const FaderCap& cap) {
  const float pitch = 0.28f * cap.Band.Width();
  const float radius = 0.35f * pitch;
  for (const float offset : {-pitch, 0.0f, pitch}) {
    const TPointF center{cap.Band.Center() + offset, scene.PointerRow + scene.Thin / 2};
    scene.Pen.SetFill(RadialSpan{center.Offset(0, -radius / 2), 1.5f * radius},
                      scene.Lit({-48, 80, 0.4f}));
    scene.Pen.FillCircle(center, radius);
  }
}

// Ribs for a finger to grip, each a dark line with a glint below it.
void DrawGrid(const HandleScene& scene, const FaderCap& cap) {
  const Columns ribs = cap.Band.Widened(-0.1f * cap.Band.Width());
  const auto stripe = [&](float top, float height, TDIBPixelMode mode, float levels) {
    const int grey = Round(levels * scene.Contrast);
    const ScopedPixelMode scope(scene.Pen.Bitmap(), mode);
    scene.Pen.Bitmap().FillRectF(ribs.Between(top, top + height),
                                 TPixelColor::FromChannels(grey, grey, grey), kFullAlpha,
                                 CoverageCurve::Heavy);
  };
  const float room = cap.BandBottom - cap.BandTop + cap.Bevel + 2 * scene.Pose.Press + 0.25f;
  const int count = Round(room / (4 * scene.Thin));
  const float firstTop = scene.PointerRow + scene.Thin - Round(count * scene.Thin);
  for (int rib = 0; rib < count; ++rib) {
    const float top = firstTop + 2 * rib * scene.Thin;
    stripe(top, scene.Thin, TDIBPixelMode::Subtract, 48);
    stripe(top + scene.Thin, 1, TDIBPixelMode::Add, 16);
  }
}

void DrawMarking(const HandleScene& scene, const FaderCap& cap) {
  constexpr ColorRamp kBand{kOpaqueBlack.WithAlpha(0xE0), kOpaqueBlack.WithAlpha(0x78), -0.5f};
  const float bandMargin =
      std::min(scene.Pose.Metrics.IntScale, Round(0.1 * cap.RestingBandHeight));
  const Columns wide = cap.Band.Widened(cap.Pinch / 2);
  const float dot = 0.1f * cap.Band.Width();
  switch (scene.Look.PointerStyle) {
    case VSP_None:
    case VSP_ColorDots: return;
    case VSP_CarvedLine: return scene.Groove(wide);
    case VSP_FullCarvedLine: return scene.Groove(cap.Rim);
    case VSP_CarvedLine2: return scene.Engraving(wide, 96);
    case VSP_Band:
      return scene.Band(cap.Band.Widened(-0.12f * cap.Band.Width()), bandMargin, kBand);
    case VSP_FullBand: return scene.Band(cap.Rim, bandMargin, kBand);
    case VSP_Opening:
    case VSP_Opening2: return DrawOpening(scene, cap);
    case VSP_SideDots:
      scene.Groove({cap.Band.Left - cap.Pinch / 4, cap.Band.Left + dot});
      return scene.Groove({cap.Band.Right - dot, cap.Band.Right + cap.Pinch / 4});
    case VSP_Grid: return DrawGrid(scene, cap);
    case VSP_Holes: return DrawHoles(scene, cap);
    case VSP_ColorLine: return scene.InlaidColorLine(wide, cap.Band);
  }
}

}  // namespace

void DrawFaderCap(const HandleScene& scene) {
  const FaderCap cap = ShapeCap(scene);
  DrawShadowAndRim(scene, cap);
  DrawBand(scene, cap);
  // The ends join their lines in limited mitres; the marking, and what follows, in the initial
  // round joins.
  scene.Pen.Renderer().SetLineJoin(Join::LimitedMiter);
  DrawEnd(scene, cap, true);
  DrawEnd(scene, cap, false);
  scene.Pen.Renderer().SetLineJoin(Join::Round);
  DrawMarking(scene, cap);
}

}  // namespace tidewell
