#include "graphics/frames/frame_look.h"

#include <algorithm>
#include <utility>

#include "core/base/color.h"

namespace tidewell {
namespace {

constexpr TColor kTwoColorPadBody{0x47423A};
constexpr float kLitRim = 14.4f;

struct Shading {
  ShadeRamp Rim;
  ShadeRamp Face;
  float ExtraRimWidth = 0;  // in line widths
  // The border is darker than both its neighbours, by at least these 256ths.
  int BelowBackground = 60;
  int BelowRim = 60;
};

struct ShadingRow {
  TBtnFrameStyle Style;
  Shading Up;
  Shading Down = Up;
};

// A style without a row is shaded like the first.
constexpr ShadingRow kShadings[] = {
    {FS_Sober,
     {{18.4f, -6, -0.2f}, {4, -14, 0.1f}},
     {{-18, -22, -0.1f}, {-4, -16, 0.2f}, 0.1f, 60, 35}},
    {FS_SoberDarkBottom,
     {{18.4f, -22, -0.2f}, {4, -14, 0.1f}, 0, 60, 35},
     {{-18, -26, -0.1f}, {-4, -16, 0.2f}, 0.2f, 60, 35}},
    {FS_Pad2Color, {{18.4f, -22, -0.2f}, {4, -14, 0.1f}, 0, 60, 35}},
    {FS_Channel,
     {{11.2f, -19.4f}, {0.4f, -10.4f}, 0, 70, 60},
     {{-20.4f, -23.6f, -0.1f}, {-6.4f, -13.6f, 0.2f}, 0.2f, 70, 60}},
    {FS_SoberCombo, {{43.44f, 19.7f}, {9, -9}, 0, 50, 50}},
    {FS_DistinctArrow, {{43.44f, 19.7f}, {9, -9}, 0, 50, 50}},
    {FS_SoberFlat, {{0, kLitRim}}, {.Rim = {0, -14}, .BelowRim = 35}},
    {FS_SoberLight, {{0, kLitRim}}},
    {FS_SoberGlass, {{0, kLitRim}}},
    {FS_ColorBtn, {{0, kLitRim}}},
    {FS_DigiWheel, {{0, -20}}},
    {FS_SoberSunken, {{0, -20}}},
    {FS_PanelTab, {.BelowRim = 43}, {}},
    {FS_SoberLightFill},
    {FS_SoberPlain},
    {FS_SoberPlainFadeIn},
};

Shading ShadingOf(const TBtnFrameParams& params) {
  const ShadingRow* row = std::ranges::find(kShadings, params.Style, &ShadingRow::Style);
  if (row == std::end(kShadings)) row = kShadings;
  Shading shading = params.Amount > 0 ? row->Down : row->Up;
  const bool darkBottom = params.Style == FS_SoberDarkBottom || params.Style == FS_Pad2Color;
  if (darkBottom && params.Border.Has(bsxGradient)) shading.BelowRim = 85;
  return shading;
}

TColor BaseColor(const TBtnFrameParams& params) {
  if (params.Style == FS_Pad2Color) return kTwoColorPadBody;
  if (params.Style != FS_Pad || params.ExtraColor == clBlack) return params.Color;
  if (params.Flash > 0) return ColorAddAmount(params.ExtraColor, Round(params.Flash * 96));
  const auto mix = [&](int down, int up) {
    return std::clamp(Round(down * params.Amount + up * (1 - params.Amount)), 0, 255);
  };
  return TColor::FromChannels(mix(params.Color.Red(), params.ExtraColor.Red()),
                              mix(params.Color.Green(), params.ExtraColor.Green()),
                              mix(params.Color.Blue(), params.ExtraColor.Blue()));
}

void SetOpacity(FrameLook& look, int alpha) {
  look.Color = look.Color.WithAlpha(std::clamp(alpha, 0, 255));
  look.Visible = alpha > 0;
}

void SetUpPad(FrameLook& look, const TBtnFrameParams& params) {
  const float lineWidth = params.Metrics->LineWidthF;
  const auto thickness = static_cast<float>(Round(lineWidth * 0.8));
  const bool broad = params.Border.HasAny(kDoubleBorders);
  const float longest = std::max(params.Rect.Width(), params.Rect.Height());
  look.RimWidth = lineWidth + (broad ? Round((longest - lineWidth) * 0.04)
                                     : (lineWidth - thickness) * params.Amount + 0.15f);
  look.BorderRoom = params.Metrics->LineWidth;
  const float darkening = broad ? params.Amount * 18 + 6 : params.Amount * 4 + 20;
  look.Border = BorderLook{.Color = ColorAddAmount(look.Color, -Round(look.Step * darkening)),
                           .Base = ToRenderer(params.BackColor),
                           .Thickness = thickness};
}

// An outline is all rim, and the overlap under the missing face adds to its width.
void SetUpOutline(FrameLook& look, const TBtnFrameParams& params) {
  if (params.Style == FS_SoberOutline) {
    SetOpacity(look, 255 - Round(params.Amount * 160));
  } else if (params.Style != FS_SoberOutlineColor) {
    SetOpacity(look, Round(params.Amount * 255));
  }
  const float width = params.Border.Has(bsxDouble) ? params.Metrics->ScaleFloat(1.6f)
                                                   : params.Metrics->LineWidthF + 0.3f;
  look.RimWidth = static_cast<float>(width - kSeamOverlap);
}

// What the table of shadings cannot say: rims of other widths, and looks that follow the amount.
void AdjustForStyle(FrameLook& look, const TBtnFrameParams& params) {
  constexpr float kNarrowestDarkRim = 1.1f;
  const float amount = params.Amount;
  const float pressed = std::max(amount, 0.0f);
  const auto lighten = [&](float levels) {
    look.Color = ColorAddAmount(look.Color, Round(levels));
  };
  switch (params.Style) {
    case FS_SoberCombo:
    case FS_DistinctArrow:
      for (float* steps : {&look.Rim.From, &look.Rim.To, &look.Face.From, &look.Face.To}) {
        *steps += amount * 16;
      }
      break;
    case FS_SoberDarkBottom:
    case FS_Pad2Color: look.RimWidth = std::max(look.RimWidth, kNarrowestDarkRim); break;
    case FS_SoberFlat: lighten(amount > 0 ? look.Step * -5 : 0); break;
    case FS_SoberLight:
      lighten(look.Step * 10 * pressed);
      look.Step *= pressed / 2 + 1;
      break;
    case FS_SoberGlass:
      lighten(amount * 20);
      look.RimWidth += static_cast<float>(0.1 - kSeamOverlap);
      break;
    case FS_SoberLightFill:
      look.Color = ColorScaleRGBA(look.Color, Round(amount * 128) + 256);
      break;
    case FS_SoberPlain: lighten(amount * -5 * look.Step); break;
    case FS_SoberPlainFadeIn: SetOpacity(look, Round(amount * 255)); break;
    default: break;
  }
}

bool IsRimless(TBtnFrameStyle style) {
  return style == FS_SoberLightFill || style == FS_SoberPlain || style == FS_SoberPlainFadeIn ||
         style == FS_PanelTab;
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
  BorderLook border = besideRim(look.Rim.To);
  if (opaque && flags.Has(bsxGradient)) border.TopColor = besideRim(look.Rim.From).Color;

  const float lineWidth = params.Metrics->LineWidthF;
  const bool staysRaised = params.Style == FS_SoberCombo || params.Style == FS_DistinctArrow ||
                           params.Style == FS_Pad2Color;
  border.Thickness = lineWidth;
  // A double border casts its shadow at rest; an amount that has faded back to −0 is at rest too.
  if (flags.Has(bsxDoubleOutline)) {
    border.Thickness = 2 * lineWidth;
  } else if (flags.HasAny(kDoubleBorders) && (params.Amount == 0 || staysRaised)) {
    border.ShadowDrop = lineWidth * (flags.Has(bsxDoubleAlt) ? 0.8f : 0.25f);
    border.Thickness = 2 * lineWidth - border.ShadowDrop;
  }
  return border;
}

void SetUpShaded(FrameLook& look, const TBtnFrameParams& params) {
  const Shading shading = ShadingOf(params);
  const float lineWidth = params.Metrics->LineWidthF;
  look.Face = shading.Face;
  look.Rim = shading.Rim;
  look.RimWidth = IsRimless(params.Style) ? 0 : lineWidth * (1 + shading.ExtraRimWidth);
  AdjustForStyle(look, params);

  if (params.Border.Empty()) return;
  look.BorderRoom = params.Metrics->LineWidth;
  if (params.Border.HasAny({bsxRoom, bsxBlackFill})) return;
  if (params.Border.HasAny(kDoubleBorders)) look.BorderRoom *= 2;
  look.Border = BorderOf(look, shading, params);
}

}  // namespace

float ShadeStepOf(TRendererColor color) {
  return (0.299f * color.Red() + 0.587f * color.Green() + 0.114f * color.Blue()) / 256 * 3.85f;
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
