/*
 * Gives the editor's controls their fonts, colours and drawing styles. The public functions each
 * dress one kind of control, and they share a few constants and helpers: ApplyFont for text,
 * StyleRuler for knobs and sliders, and StyleToggle for buttons. They set whole option sets and
 * looks instead of adding to them, so whatever a single control needs beyond its style has to be
 * set after the call.
 */
#include "editor/editor_look.h"

namespace tidewell {
namespace {

// A TColor holds blue, green and red from the high byte down, so this is red FF, green A8 and blue
// 30. The cell painters write the same orange as 0xFFA830 in a TPixelColor.
constexpr TColor kOrange{0x30A8FF};
constexpr int kHotSide = 6;
constexpr TFXSpeed kGentleAttack = 64;

constexpr FontStyle kHeadingFont{.Name = L"OpenSans-CondLight",
                                 .Height = 11,
                                 .Aspect = 1.4f,
                                 .Weight = 0.65f,
                                 .Italic = 0.2f,
                                 .XSpacing = 0.65};
constexpr FontStyle kBracketFont{.Name = L"Cuprum.ttf", .Height = 11, .Aspect = 1.1f};
// Names only the font; ApplyFont leaves everything else but the colour at its default.
constexpr FontStyle kArrowFont{L"P_QVGlyphs"};
constexpr FontStyle kEnableFont{
    .Name = L"QVGlyphsEx.qvfont", .Height = 12, .Aspect = 0.96f, .Filter = QFF_Sharper};

// Holds what global and bank knobs have in common. The arguments are the three things in which
// they differ.
constexpr TKnobLook KnobLook(TVectorWheelRailStyle rail, TVectorWheelCapStyle cap, float gearSize) {
  TKnobLook look{.PauseStepStyle = VWPS_None,
                 .RailStyle = rail,
                 .CapStyle = cap,
                 .PointerStyle = VWP_LongLine,
                 .FillColor = clWhite,
                 .FillPressedColor = kOrange,
                 .GearColor = TKnobLook::kSlate.Opaque(),
                 .CapColor = TKnobLook::kSlate,
                 .GearSize = gearSize,
                 .CapSize = 1,
                 .DentSize = 0.4f,
                 .GearShadowSize = 0.1f,
                 .CapShadowSize = 0.2f,
                 // A quarter turn is left open at the bottom. These are the nearest singles to
                 // 5π/4 and 7π/4, which single-precision arithmetic would not reach.
                 .StartAngle = 3.926990747451782f,
                 .EndAngle = 5.497786998748779f};
  return look;
}

// RulerPan is left out on purpose, as it differs between sliders: StyleSlider fills it in on a
// copy.
constexpr TSliderLook kSliderLook{.PauseStepStyle = VSPS_None,
                                  .RulerStyle = VSRU_RulerIn,
                                  .HandleStyle = VSH_ClassicChromed,
                                  .FillColor = kOrange,
                                  .FillPressedColor = kOrange,
                                  .HandleColor = TColor{0x3C3735},
                                  .RailSize = 2,
                                  .RailPressedSize = 2,
                                  .HandleSize = 15,
                                  .HandleSizeAspect = 1.2f,
                                  .HandleMiddle = 0.7f,
                                  .ShadowSize = 0.2f};

// Knobs ask for 6 big steps and no small ones, sliders for 2 and 8. The hot sides are set here
// too, so a slider that needs another value gets it after its style.
void StyleRuler(TBaseVectorWheel& wheel, int bigSteps, int smallSteps) {
  wheel.SetRulerBigSteps(bigSteps);
  wheel.SetRulerSmallSteps(smallSteps);
  wheel.SetHotSideX(kHotSide);
  wheel.SetHotSideY(kHotSide);
  wheel.FXWhen = FX_OnDemand;
}

// A frameless button that toggles as it is pressed.
void StyleToggle(TCustomQuickBtn& button) {
  // Replaces the button's options, including any that were set before.
  button.SetOptions({tbDirectClick, tbHasDownGlyph, tbTransparent});
  button.SetStyle(FS_Transparent);
  button.SetFXType(FX_Blend);
}

}  // namespace

// The control first stops following its parent's font, and its own font is then reset. A member
// that the style leaves empty therefore means the default and not a leftover, and a second call
// fully replaces the first. The tests ask whether a member is present, so a value of 0 would still
// be applied.
void ApplyFont(TQuickGraphicControl& control, const FontStyle& style, TColor color) {
  control.SetParentFont(false);
  TQuickFont& font = control.QuickFont();
  font.SetDefaults();
  font.SetName(style.Name);
  if (style.Height) font.SetHeight(*style.Height);
  if (style.Aspect) font.SetAspect(*style.Aspect);
  if (style.Italic) font.SetItalic(*style.Italic);
  if (style.Filter) font.SetFilter(*style.Filter);
  if (style.Weight) font.SetWeight(*style.Weight);
  if (style.XSpacing) font.SetXSpacing(*style.XSpacing);
  font.SetColor(color);
}

// A filled plate with a rounded top, made to sit directly on its section's bevel.
void StyleHeading(TQuickLabel& label) {
  label.SetOptions({loVCenterUpper, loNoClicks, loNoMoveUp});
  label.SetAlignment(taCenter);
  label.SetStyle(QL_RoundedTop);
  label.SetColor(TColor{0x685F56});
  label.SetEnabled(false);
  ApplyFont(label, kHeadingFont, kDimTextColor);
}

// Unlike a heading it has no plate, and the caller picks the colour, since captions stand both in
// the header and in the sections.
void StyleCaption(TQuickLabel& label, TColor color) {
  label.SetOptions({loVCenterUpper, loTransparent, loNoClicks, loNoMoveUp});
  label.SetAlignment(taCenter);
  label.SetEnabled(false);
  ApplyFont(label, kCaptionFont, color);
}

void StyleBracket(TQuickLabel& label) {
  // loAutoSize takes the size from the caption, which is why the layout gives brackets only a left
  // and a top.
  label.SetOptions({loAutoSize, loTransparent});
  ApplyFont(label, kBracketFont, TColor{0x544B42});
}

void StyleRoutingArrow(TQuickLabel& label) {
  label.SetOptions({loVCenter, loTransparent, loNoMoveUp, loHCenter});
  label.SetAnchors({akTop});
  label.SetColor(TColor{0x3D382F});
  // A code point from the private use area, which has a shape only in a glyph font. The caption
  // and kArrowFont have to be changed together.
  label.SetCaption(L"\uF037");
  ApplyFont(label, kArrowFont, TColor{0x4B4B4B});
}

// The rail takes its colour automatically, so there is no colour to pass. AddKnobs has to notify
// the knob afterwards, because the automatic options are switched on only here.
void StyleGlobalKnob(TVectorWheel& knob) {
  knob.SetVectorOptions({vwFillRail, vwAutoRailColor, vwAutoGearOutColor});
  knob.SetLook(KnobLook(VWR_InterFillIn, VWC_GearGlow, 0.7f));
  StyleRuler(knob, 6, 0);
}

void StyleBankKnob(TVectorWheel& knob, TColor railColor) {
  knob.SetVectorOptions(vwAutoGearOutColor);
  knob.SetLook(KnobLook(VWR_SolidRulerOut, VWC_Chrome6, 0.6f));
  // KnobLook sets no rail colour, so the section's own follows once the look is in place.
  knob.SetRailColor(railColor);
  StyleRuler(knob, 6, 0);
}

void StyleSlider(TVectorSlider& slider, float rulerPan) {
  TSliderLook look = kSliderLook;
  look.RulerPan = rulerPan;
  slider.SetLook(look);
  slider.SetVectorOptions({vwSnapRuler, vwSnapHandle, vwFillRail});
  slider.SetRailColor(TColor{0x958C84});
  slider.SetCursor(crHandPoint);
  StyleRuler(slider, 2, 8);
}

void StyleFilterTypeWheel(TVectorDigiWheel& wheel) {
  // Names two members and leaves the others of the look at their defaults. AddFilters later
  // changes the style of the feedback filter's wheel.
  wheel.SetLook({.ArrowStyle = VDWA_None, .TextAlign = ttaLeft});
  wheel.SetColor(TColor{0x574E45});
  wheel.FXWhen = FX_OnDemand;
  ApplyFont(wheel, kFilterFont, TColor{0xDCD3C9});
}

void StyleSwitch(TCustomQuickBtn& button) {
  StyleToggle(button);
  button.SetCursor(crHandPoint);
}

// The last of three layers: StyleToggle makes the button toggle, StyleSwitch adds the hand cursor,
// and this adds the colour and the slower attack.
void StylePaintedSwitch(TQuickBtn& button) {
  StyleSwitch(button);
  button.SetColor(TColor{0xB8B0A6});
  button.FXAttack = kGentleAttack;
}

void StyleEnableButton(TVectorCheckBox& button, const TBtnCorners& corners) {
  StyleToggle(button);
  // Comes after StyleToggle and repeats its FS_Transparent, so the button stays frameless under
  // the new look. The corners are the caller's, as one bank differs from the others.
  button.SetLook({.Style = FS_Transparent,
                  .Corners = corners,
                  .BorderStyleEx = {bsxSingle, bsxOpaque},
                  .TextAlign = ttaCenter,
                  .Spacing = 0,
                  .ExtraColor = clNone});
  button.SetColor(kPanelColor);
  button.CheckOnColor = kOrange;
  button.FXAttack = kGentleAttack;
  ApplyFont(button, kEnableFont, TColor{0xF0EFEE});
}

}  // namespace tidewell
