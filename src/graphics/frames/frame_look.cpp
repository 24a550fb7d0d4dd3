#include "graphics/frames/frame_look.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/base/color.h"

namespace tidewell {
namespace {

constexpr TColor kTwoColorPadBody{0x47423A};

// An amount that has faded back to −0 still counts as moving: only +0 is at rest.
bool IsAtRest(float amount) { return amount == 0 && !std::signbit(amount); }

TColor BaseColor(const TBtnFrameParams& params) {
  if (params.Style == FS_Pad2Color) return kTwoColorPadBody;
  if (params.Style != FS_Pad || params.ExtraColor == clBlack) return params.Color;
  if (params.Flash > 0) return ColorAddAmount(params.ExtraColor, Round(params.Flash * 96));
  // Clamped: an amount beyond 0..1 would carry a channel over into its neighbour.
  const auto mix = [&](int down, int up) {
    return std::clamp(Round(down * params.Amount + up * (1 - params.Amount)), 0, 255);
  };
  return TColor::FromChannels(mix(params.Color.Red(), params.ExtraColor.Red()),
                              mix(params.Color.Green(), params.ExtraColor.Green()),
                              mix(params.Color.Blue(), params.ExtraColor.Blue()));
}

// Clamped: an amount beyond 0..1 would give a negative alpha, which wraps round to a strong one.
void SetOpacity(FrameLook& look, int alpha, bool visible = true) {
  look.Color = look.Color.WithAlpha(std::clamp(alpha, 0, 255));
  look.Visible = visible;
}

// How a shaded style darkens and lightens its colour, in shade steps (see ShadeStepOf). The rim
// runs from J at the top to M at the bottom, the face from I + 9 to I − 9 (I + 5.4 to I − 5.4 for
// the channel); both ramps bend by their Curve.
struct Shading {
  ShadeRamp Rim;
  ShadeRamp Face;
  float WiderRim = 0;  // in line widths
  // The border is darker than both its neighbours, by at least these 256ths: K and L.
  int BelowBackground = 60;
  int BelowRim = 60;
};

struct ShadingRow {
  TBtnFrameStyle Style;
  Shading Up;  // the amount at most 0
  Shading Down = Up;
};

// The faces of I = −5, the usual one, up and pressed.
constexpr ShadeRamp kRaisedFace{.From = 4, .To = -14, .Curve = 0.1f};
constexpr ShadeRamp kPressedFace{.From = -4, .To = -16, .Curve = 0.2f};
// I = 0: the combo box's, which its amount lifts as a whole (see ShadingOf).
constexpr ShadeRamp kComboFace{.From = 9, .To = -9};
constexpr ShadeRamp kComboRim{.From = 43.44f, .To = 19.7f};
constexpr ShadeRamp kLitRim{.To = 14.4f};
constexpr ShadeRamp kDarkRim{.To = -20};

// A style without a row is shaded like the first. The colour and rim width rules are in
// AdjustForStyle and RimWidthOf.
constexpr ShadingRow kShadings[] = {
    {.Style = FS_Sober,
     .Up = {.Rim = {.From = 18.4f, .To = -6, .Curve = -0.2f}, .Face = kRaisedFace},
     .Down = {.Rim = {.From = -18, .To = -22, .Curve = -0.1f},
              .Face = kPressedFace,
              .WiderRim = 0.1f,
              .BelowRim = 35}},
    {.Style = FS_SoberDarkBottom,
     .Up = {.Rim = {.From = 18.4f, .To = -22, .Curve = -0.2f}, .Face = kRaisedFace, .BelowRim = 35},
     .Down = {.Rim = {.From = -18, .To = -26, .Curve = -0.1f},
              .Face = kPressedFace,
              .WiderRim = 0.2f,
              .BelowRim = 35}},
    {.Style = FS_Pad2Color,
     .Up = {.Rim = {.From = 18.4f, .To = -22, .Curve = -0.2f},
            .Face = kRaisedFace,
            .BelowRim = 35}},
    {.Style = FS_Channel,
     .Up = {.Rim = {.From = 11.2f, .To = -19.4f},
            .Face = {.From = 0.4f, .To = -10.4f},
            .BelowBackground = 70},
     .Down = {.Rim = {.From = -20.4f, .To = -23.6f, .Curve = -0.1f},
              .Face = {.From = -6.4f, .To = -13.6f, .Curve = 0.2f},
              .WiderRim = 0.2f,
              .BelowBackground = 70}},
    {.Style = FS_SoberCombo,
     .Up = {.Rim = kComboRim, .Face = kComboFace, .BelowBackground = 50, .BelowRim = 50}},
    {.Style = FS_DistinctArrow,
     .Up = {.Rim = kComboRim, .Face = kComboFace, .BelowBackground = 50, .BelowRim = 50}},
    {.Style = FS_SoberFlat, .Up = {.Rim = kLitRim}, .Down = {.Rim = {.To = -14}, .BelowRim = 35}},
    {.Style = FS_SoberLight, .Up = {.Rim = kLitRim}},
    {.Style = FS_SoberGlass, .Up = {.Rim = kLitRim}},
    {.Style = FS_ColorBtn, .Up = {.Rim = kLitRim}},
    {.Style = FS_DigiWheel, .Up = {.Rim = kDarkRim}},
    {.Style = FS_SoberSunken, .Up = {.Rim = kDarkRim}},
    {.Style = FS_PanelTab, .Up = {}},  // see ShadingOf
    {.Style = FS_SoberLightFill, .Up = {}},
    {.Style = FS_SoberPlain, .Up = {}},
    {.Style = FS_SoberPlainFadeIn, .Up = {}},
};

// The row of the style, with what follows the amount and the border.
Shading ShadingOf(const TBtnFrameParams& params) {
  const ShadingRow* row = std::ranges::find(kShadings, params.Style, &ShadingRow::Style);
  if (row == std::end(kShadings)) row = kShadings;
  Shading shading = params.Amount > 0 ? row->Down : row->Up;
  switch (params.Style) {
    case FS_SoberCombo:
    case FS_DistinctArrow:
      // I := A × 16, which lifts both ramps.
      for (float* steps :
           {&shading.Rim.From, &shading.Rim.To, &shading.Face.From, &shading.Face.To}) {
        *steps += params.Amount * 16;
      }
      break;
    case FS_SoberDarkBottom:
    case FS_Pad2Color:
      if (params.Border.Has(bsxGradient)) shading.BelowRim = 85;
      break;
    case FS_PanelTab:
      if (IsAtRest(params.Amount)) shading.BelowRim = 43;
      break;
    default: break;
  }
  return shading;
}

// G: the rim's width, inside the border and its room.
float RimWidthOf(const TBtnFrameParams& params, const Shading& shading) {
  constexpr float kNarrowestDarkRim = 1.1f;
  const float lineWidth = params.Metrics->LineWidthF;
  switch (params.Style) {
    case FS_SoberLightFill:
    case FS_SoberPlain:
    case FS_SoberPlainFadeIn:
    case FS_PanelTab: return 0;
    case FS_SoberGlass: return static_cast<float>(lineWidth - 0.60710678118);
    case FS_Pad2Color: return std::max(lineWidth, kNarrowestDarkRim);
    case FS_SoberDarkBottom:
      if (params.Amount <= 0) return std::max(lineWidth, kNarrowestDarkRim);
      break;
    default: break;
  }
  return lineWidth + lineWidth * shading.WiderRim;
}

// C and F: what the table of shadings cannot say, the looks that follow the amount.
void AdjustForStyle(FrameLook& look, const TBtnFrameParams& params) {
  const float amount = params.Amount;
  const auto lighten = [&](float levels) {
    look.Color = ColorAddAmount(look.Color, Round(levels));
  };
  switch (params.Style) {
    case FS_SoberFlat:
      if (amount > 0) lighten(look.Step * -5);
      break;
    case FS_SoberLight:
      if (amount > 0) {
        lighten(look.Step * 10 * amount);
        look.Step *= amount * 0.5f + 1;
      }
      break;
    case FS_SoberGlass: lighten(amount * 20); break;
    case FS_SoberLightFill:
      look.Color = ColorScaleRGBA(look.Color, Round(amount * 128) + 256);
      break;
    case FS_SoberPlain: lighten(amount * -5 * look.Step); break;
    case FS_SoberPlainFadeIn: SetOpacity(look, Round(amount * 255), !IsAtRest(amount)); break;
    default: break;
  }
}
void SetUpPad(FrameLook& look, const TBtnFrameParams& params) {
  const float lineWidth = params.Metrics->LineWidthF;
  const auto thickness = static_cast<float>(Round(lineWidth * 0.8));
  const bool broad = params.Border.HasAny(kDoubleBorders);
  const float longest = std::max(params.Rect.Width(), params.Rect.Height());
  look.RimWidth = lineWidth + (broad ? Round((longest - lineWidth) * 0.04)
                                     : Round(lineWidth - thickness) * params.Amount + 0.15f);
  look.BorderRoom = params.Metrics->LineWidth;
  const float darkening = broad ? params.Amount * 18 + 6 : params.Amount * 4 + 20;
  look.Border = BorderLook{.Color = ColorAddAmount(look.Color, -Round(look.Step * darkening)),
                           .Base = ToRenderer(params.BackColor),
                           .Thickness = thickness};
}

// An outline is all rim, and the overlap under the missing face adds to its width.
void SetUpOutline(FrameLook& look, const TBtnFrameParams& params) {
  const float amount = params.Amount;
  if (params.Style == FS_SoberOutline) {
    SetOpacity(look, 255 - Round(amount * 160));
  } else if (params.Style != FS_SoberOutlineColor) {
    SetOpacity(look, Round(amount * 255), !IsAtRest(amount));
  }
  const TDispMetrics& metrics = *params.Metrics;
  look.RimWidth =
      static_cast<float>(params.Border.Has(bsxDouble) ? metrics.ScaleFloat(1.6f) - kSeamOverlap
                                                      : metrics.LineWidthF - 0.40710678118000004);
}

BorderLook BorderOf(const FrameLook& look, const Shading& shading, const TBtnFrameParams& params) {
  const TQuickBorderStyleEx flags = params.Border;
  const bool opaque = flags.HasAny({bsxOpaque, bsxColor});
  const auto besideRim = [&](float rimSteps) {
    TColor base = params.BackColor;
    TColor other = ColorAddAmount(ToColor(look.Color), Round(rimSteps * look.Step));
    if (flags.Has(bsxColor)) std::swap(base, other);
    const auto darken = opaque ? ContrastShadow : ContrastVeil;
    const TColor color = darken(base, other, shading.BelowBackground, shading.BelowRim);
    return BorderLook{.Color = ToRenderer(color), .Base = ToRenderer(base)};
  };
  BorderLook border = besideRim(shading.Rim.To);
  if (opaque && flags.Has(bsxGradient)) border.TopColor = besideRim(shading.Rim.From).Color;

  const float lineWidth = params.Metrics->LineWidthF;
  const bool staysRaised = params.Style == FS_SoberCombo || params.Style == FS_DistinctArrow ||
                           params.Style == FS_Pad2Color;
  border.Thickness = lineWidth;
  // A double border casts its shadow at rest, and always under the styles that stay raised.
  if (flags.Has(bsxDoubleOutline)) {
    border.Thickness = 2 * lineWidth;
  } else if (flags.HasAny(kDoubleBorders) && (IsAtRest(params.Amount) || staysRaised)) {
    const bool alt = flags.Has(bsxDoubleAlt);
    border.ShadowDrop = lineWidth * (alt ? 0.8f : 0.25f);
    border.Thickness = lineWidth * (alt ? 1.2f : 1.75f);
  }
  return border;
}

void SetUpShaded(FrameLook& look, const TBtnFrameParams& params) {
  const Shading shading = ShadingOf(params);
  look.Face = shading.Face;
  look.Rim = shading.Rim;
  look.RimWidth = RimWidthOf(params, shading);
  AdjustForStyle(look, params);

  if (params.Border.Empty()) return;
  look.BorderRoom = params.Metrics->LineWidth;
  if (params.Border.HasAny({bsxRoom, bsxBlackFill})) return;
  if (params.Border.HasAny(kDoubleBorders)) look.BorderRoom *= 2;
  look.Border = BorderOf(look, shading, params);
}

}  // namespace

float ShadeStepOf(TRendererColor color) {
  // The luminance weights 0.299, 0.587 and 0.114 over 256, each in single precision.
  constexpr double kRed = 0.299f / 256;
  constexpr double kGreen = 0.587f / 256;
  constexpr double kBlue = 0.114f / 256;
  constexpr double kLevelsPerLuminance = 3.85;
  const double luminance = kRed * color.Red() + kGreen * color.Green() + kBlue * color.Blue();
  return static_cast<float>(luminance * kLevelsPerLuminance);
}

FrameLook LookOf(const TBtnFrameParams& params) {
  FrameLook look{.Color = ToRenderer(BaseColor(params)).Opaque()};
  look.Step = ShadeStepOf(look.Color);
  if (params.Style == FS_Pad) {
    SetUpPad(look, params);
  } else if (IsOutlineStyle(params.Style)) {
    SetUpOutline(look, params);
  } else if (params.Style != FS_TitleBar) {
    SetUpShaded(look, params);
  }
  return look;
}

}  // namespace tidewell
