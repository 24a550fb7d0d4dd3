#pragma once

// What controls of one kind have in common, wherever they lie.

#include <optional>

#include "controls/buttons/vector_check_box.h"
#include "controls/decor/quick_label.h"
#include "controls/knobs/vector_wheel.h"
#include "controls/selectors/digi_wheel.h"
#include "controls/sliders/vector_slider.h"

namespace tidewell {

inline constexpr TColor kPanelColor{0x938A82};
inline constexpr TColor kHeaderTextColor{0xDAD8D3};
inline constexpr TColor kSectionTextColor{0xDBD9D5};
inline constexpr TColor kDimTextColor{0xC3BFB9};

// Whatever is left out stays as the named face or preset has it.
struct FontStyle {
  const wchar_t* Name;
  std::optional<float> Height, Aspect, Weight, Italic;
  std::optional<double> XSpacing;
  std::optional<TQFFilter> Filter;
};

inline constexpr FontStyle kCaptionFont{L"P_SmallBold"};
inline constexpr FontStyle kBankNumberFont{.Name = L"Arial", .Height = 14, .Italic = 0.3f};
inline constexpr FontStyle kFilterFont{.Name = L"Arial", .Height = 12, .Italic = 0.2f};
inline constexpr FontStyle kTempoFont{.Name = L"Arial", .Height = 9};
inline constexpr FontStyle kOversampleFont{.Name = L"arial",
                                           .Height = 10,
                                           .Aspect = 0.7f,
                                           .Weight = 0.65f,
                                           .Italic = 0.2f,
                                           .XSpacing = 0.65,
                                           .Filter = QFF_Sharper};

void ApplyFont(TQuickGraphicControl& control, const FontStyle& style, TColor color = kNoFontColor);

void StyleHeading(TQuickLabel& label);
void StyleCaption(TQuickLabel& label, TColor color);
void StyleBracket(TQuickLabel& label);
void StyleRoutingArrow(TQuickLabel& label);

void StyleGlobalKnob(TVectorWheel& knob);
void StyleBankKnob(TVectorWheel& knob, TColor railColor);
void StyleSlider(TVectorSlider& slider, float rulerPan);
void StyleFilterTypeWheel(TVectorDigiWheel& wheel);

// A frameless button that toggles as it is pressed, under a hand.
void StyleSwitch(TCustomQuickBtn& button);
// One of those whose picture the editor draws.
void StylePaintedSwitch(TQuickBtn& button);
void StyleEnableButton(TVectorCheckBox& button, const TBtnCorners& corners);

}  // namespace tidewell
