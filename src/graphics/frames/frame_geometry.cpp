#include "graphics/frames/frame_geometry.h"

#include <algorithm>

#include "graphics/dib/dib.h"

namespace tidewell {
namespace {

// How far a corner reaches along the shape, for each unit across it.
constexpr double kNotchDepth = 0.37091717720031736;
constexpr double kPointLength = 0.824260393778483;
constexpr float kSkewSlant = 0.6590990320875273f;
constexpr float kAltSkewSlant = 0.7121320427833697f;
constexpr float kThird = 1.0f / 3;
constexpr float kTwoThirds = 2.0f / 3;
constexpr float kDropLength = kTwoThirds;

struct HalfSize {
  explicit HalfSize(const TRectF& rect) : Width(rect.Width() / 2), Height(rect.Height() / 2) {}
  bool Empty() const { return Least <= 0; }

  float Width;
  float Height;
  float Least = std::min(Width, Height);
};

float Whole(double size) { return static_cast<float>(Round(size)); }

// `body` is the rectangle that the earlier corners have left.
TCornerShape CornerShape(TBtnCornerStyle style, const HalfSize& half, const TRectF& body,
                         const TDispMetrics& metrics) {
  using enum CornerKind;
  const auto circle = [](float radius, float factor = 1) {
    return TCornerShape{radius, radius, Round, factor};
  };
  // Not below 0: a negative radius turns the corners inward into loops, which on the thin halves
  // of a two-colour pad reach out beyond the frame.
  const float pad = std::max(half.Least - metrics.ScaleRound(1), 0.0f);
  const float bulge = static_cast<float>(metrics.ScaleRound(4));
  const float bean = metrics.ScaleFloat(11);
  const float dropWidth = std::min(half.Width, half.Height * kDropLength);
  const float dropHeight = std::min(half.Height, half.Width * kDropLength);
  const auto notch = [](float across) { return Whole(across * -kNotchDepth) + 0.15f; };

  // clang-format off
  switch (style) {
    case BC_Rounded_Light:     return circle(metrics.Scale * kThird);
    case BC_Rounded_Medium:    return circle(metrics.Scale * 3.5f);
    case BC_Rounded_Full:
    case BC_Rounded_Full_MoreRoom: return circle(half.Least);
    case BC_Rounded_Full_H:    return circle(half.Height);
    case BC_Rounded_Full_V:    return circle(half.Width);
    case BC_Rounded_Rel_Light: return circle(half.Least / 16);
    case BC_Balloon_Light:     return circle(half.Least * kThird, 0);
    case BC_Balloon_Medium:    return circle(half.Least * kTwoThirds, 0);
    case BC_Balloon_Full:      return {half.Width, half.Height, Round, 0.5f};
    case BC_CRT:               return {half.Width, half.Height, Round, 0};
    case BC_Pad_Soft:          return {pad, pad, SoftCut, 0.92f};
    case BC_Pad_Light:         return {pad, pad, Pad, 0.92f};
    case BC_Pad_Medium:        return {pad, pad, Pad, 0.84f};
    case BC_Pad_Full:          return {pad, pad, Pad, 0.76f};
    case BC_Pad_Cut:           return {half.Least * 0.4f, half.Least * 0.4f, SoftCut, 1.0f / 3};
    case BC_Bulge_H:           return {bulge, half.Least, Round, 2.0f / 3};
    case BC_Bulge_V:           return {half.Least, bulge, Round, 2.0f / 3};
    case BC_Drop_H:            return {dropWidth, half.Height, Round};
    case BC_Drop_V:            return {half.Width, dropHeight, Round};
    case BC_Bean:              return {half.Width, half.Height, Round, 0.15f};
    case BC_Bean_H:            return {dropWidth, half.Height, Round, 0.15f};
    case BC_Bean_V:            return {half.Width, dropHeight, Round, 0.15f};
    case BC_Bean_Alt_H:        return {std::min(bean, half.Least), std::min(bean, half.Height), Round, 0.15f};
    case BC_Cushion_Light_H:   return {std::min(half.Width, half.Height * 0.4f), half.Height, Round, 0};
    case BC_Cushion_Medium_H:  return {std::min(half.Width, half.Height / 2), half.Height, Round, 0.1f};
    case BC_Drop_In_H:         return {-dropWidth, half.Height, Round};
    case BC_Arrow_In_H:        return {notch(half.Height), half.Height, ArrowInH, 0.45f};
    case BC_Arrow_In_V:        return {half.Width, notch(half.Width), ArrowInV, 0.45f};
    case BC_Arrow_Out_H:       return {Whole(half.Height * kPointLength), half.Height, ArrowOutH, 0.225f};
    case BC_Arrow_Out_V:       return {half.Width, Whole(half.Width * kPointLength), ArrowOutV, 0.225f};
    case BC_Skew_H:            return {body.Height() * kSkewSlant, body.Height(), SkewH, 0.3f};
    case BC_Skew_V:            return {body.Width(), body.Width() * kSkewSlant, SkewV, 0.3f};
    case BC_AltSkew_H:         return {body.Height() * kAltSkewSlant, body.Height(), AltSkewH, 0.3f};
    case BC_AltSkew_V:         return {body.Width(), body.Width() * kAltSkewSlant, AltSkewV, 0.3f};
    case BC_SharpSkew_H:       return {body.Height() / 2, body.Height(), Cut};
    case BC_SharpSkew_V:       return {body.Width(), body.Width() / 2, Cut};
    default:                   return {};
  }
  // clang-format on
}

// A corner with a negative radius juts out of the body, which gives way so that it fits the frame.
void MakeRoom(TRectF& body, const TRectF& frame, CornerIndex index, const TCornerShape& corner) {
  if (index == kTopLeft || index == kBottomLeft) {
    body.Left = std::max(body.Left, frame.Left - corner.RadiusX);
  } else {
    body.Right = std::min(body.Right, frame.Right + corner.RadiusX);
  }
  if (index == kTopLeft || index == kTopRight) {
    body.Top = std::max(body.Top, frame.Top - corner.RadiusY);
  } else {
    body.Bottom = std::min(body.Bottom, frame.Bottom + corner.RadiusY);
  }
}

struct Inset {
  float X = 0;
  float Y = 0;
};

// The room that a corner takes from the content.
Inset CornerInset(TBtnCornerStyle style, const HalfSize& half) {
  if (half.Empty()) return {};
  switch (style) {
    case BC_Rounded_Full: return {half.Least / 4, half.Least / 4};
    case BC_Rounded_Full_MoreRoom: return {half.Least * 0.1f, half.Least * 0.1f};
    case BC_Rounded_Full_H:
    case BC_Arrow_Out_H: return {.X = half.Height / 4};
    case BC_Rounded_Full_V:
    case BC_Arrow_Out_V: return {.Y = half.Width * kThird};
    case BC_Drop_H: return {.X = half.Least * kDropLength / 4};
    case BC_Drop_V: return {.Y = half.Least * kDropLength / 4};
    case BC_Drop_In_H: return {.X = half.Least * kDropLength};
    case BC_Arrow_In_H: return {.X = Whole(half.Height * kNotchDepth)};
    case BC_Arrow_In_V: return {.Y = Whole(half.Width * kNotchDepth)};
    case BC_Skew_H:
    case BC_AltSkew_H:
    case BC_SharpSkew_H: return {.X = half.Height * 0.6f};
    case BC_Skew_V:
    case BC_AltSkew_V:
    case BC_SharpSkew_V: return {.Y = half.Width * 0.6f};
    default: return {};
  }
}

// The share of a corner's radius that does not count as straight.
float CurvedShare(TBtnCornerStyle style) {
  if (style >= BC_Bean && style <= BC_Bean_Alt_H) return 0;
  return style == BC_Arrow_Out_H ? 0.85f : 1;
}

}  // namespace

TRoundRectPathShape CalcCornerGeometry(const TBtnFrameParams& params) {
  TRoundRectPathShape shape{params.Rect};
  const HalfSize half(params.Rect);
  if (half.Empty()) return shape;
  for (const CornerIndex index : {kTopLeft, kTopRight, kBottomRight, kBottomLeft}) {
    shape.Corners[index] = CornerShape(params.Corners[index], half, shape.Rect, *params.Metrics);
    MakeRoom(shape.Rect, params.Rect, index, shape.Corners[index]);
  }
  return shape;
}

void AddFramePath(const TBtnFrameParams& params, TDIB& bitmap) {
  bitmap.AddRoundRectPath(CalcCornerGeometry(params));
}

bool FrameContainsPoint(const TBtnFrameParams& params, TDIB& bitmap, int x, int y) {
  AddFramePath(params, bitmap);
  return bitmap.GetRenderer().PathContains(x, y);
}

void CalcFrameInnerRect(TBtnFrameParams& params) {
  // Makes an edge that lies halfway between two pixels round inward.
  constexpr float kTieBreak = 1.0f / 65536;
  const HalfSize half(params.Rect);
  const auto inset = [&](CornerIndex index) { return CornerInset(params.Corners[index], half); };
  params.Rect.Left += std::max(inset(kTopLeft).X, inset(kBottomLeft).X) + kTieBreak;
  params.Rect.Right -= std::max(inset(kTopRight).X, inset(kBottomRight).X) + kTieBreak;
  params.Rect.Top += std::max(inset(kTopLeft).Y, inset(kTopRight).Y) + kTieBreak;
  params.Rect.Bottom -= std::max(inset(kBottomRight).Y, inset(kBottomLeft).Y) + kTieBreak;
}

TFrameSpan GetFrameTextSpan(const TBtnFrameParams& params, bool vertical) {
  const TRoundRectPathShape shape = CalcCornerGeometry(params);
  const auto curved = [&](CornerIndex index) {
    const TCornerShape& corner = shape.Corners[index];
    return (vertical ? corner.RadiusY : corner.RadiusX) * CurvedShare(params.Corners[index]);
  };
  if (vertical)
    return {shape.Rect.Top + curved(kTopRight), shape.Rect.Bottom - curved(kBottomRight)};
  return {shape.Rect.Left + curved(kBottomLeft), shape.Rect.Right - curved(kBottomRight)};
}

}  // namespace tidewell
