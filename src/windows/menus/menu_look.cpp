/*
 * Computes the colours, fonts and pixel sizes that a menu is drawn with, and keeps the default
 * look that windows copy. LoadDefaults() sets fonts and colours and leaves the sizes to
 * SetMetrics(), which derives them from one scale. The colour setters compute a full palette from
 * a few given colours. The default look lives from CreateDefaultMenuLook() to
 * FreeDefaultMenuLook(), and in between the settings events change it in place.
 */
#include "windows/menus/menu_look.h"

#include <algorithm>
#include <memory>

#include "core/base/color.h"
#include "core/base/optional_functions.h"
#include "graphics/env/disp_metrics.h"
#include "graphics/env/gui_settings.h"

namespace tidewell {
namespace {

constexpr TColor kDefaultBackground{0xC7C2B9};
constexpr TColor kDefaultHighlight{0x756C5E};
constexpr float kTextHeight = 11;
// At this scale, 9/11, the text is 9 pixels high; SetMetrics() goes no lower.
constexpr float kLeastScale = 9 / kTextHeight;
constexpr float kLineSpacing = 1.25f;

constinit std::unique_ptr<TQuickMenuProp> defaultLook;

constexpr TRect AllSides(int width) { return {width, width, width, width}; }

}  // namespace

// The base assignment copies the plain values, including the icon column measured so far and
// OpenLeft. The fonts are assigned one by one.
void TQuickMenuProp::Assign(const TQuickMenuProp& source) {
  MenuColorsAndSizes::operator=(source);
  TextFont.AssignFont(source.TextFont);
  DefaultFont.AssignFont(source.DefaultFont);
  SmallFont.AssignFont(source.SmallFont);
  ShortcutFont.AssignFont(source.ShortcutFont);
  GlyphFont.AssignFont(source.GlyphFont);
  SmallGlyphFont.AssignFont(source.SmallGlyphFont);
}

void TQuickMenuProp::LoadDefaults() {
  TextFont.SetName(PopupDispMetrics.Scale >= 2 ? L"P_NormalLight" : L"P_Normal");
  // The three fonts start as copies, so the name of TextFont must be set before this, and their
  // own weights and slants after it.
  for (TQuickFont* font : {&DefaultFont, &SmallFont, &ShortcutFont}) font->AssignFont(TextFont);
  DefaultFont.SetWeight(0.5f);
  SmallFont.SetWeight(0.2f);
  SmallFont.SetXSpacing(SmallFont.Weight() + 0.3);
  ShortcutFont.SetItalic(0.75f);
  ShortcutFont.SetAspect(0.97f);
  ShortcutFont.SetWeight(0.25f);
  GlyphFont.SetName(L"P_QVGlyphs");
  SmallGlyphFont.SetName(L"P_QVGlyphs");

  SetColors(kDefaultBackground, kDefaultHighlight, ColorMode::Tinted);
  // Reads the fade mode, so UpdateMenuFadeMode() has to run before the defaults are loaded.
  Alpha = MenuFadeMode == MenuFade::None ? 255 : 251;
  AlphaStep = 40;
  MinWidth = 0;
  TextIndent = 0;
  SetMetrics(PopupDispMetrics.Scale);
}

void TQuickMenuProp::SetMetrics(float scale) {
  Scale = std::max(scale, kLeastScale);
  const float enlarged = std::max(Scale, 1.0f);  // text may shrink, but nothing around it does

  TextFont.SetHeight(Scale * kTextHeight);
  DefaultFont.SetHeight(Scale * kTextHeight);
  // Shortcuts are four fifths as high as captions, but not below 14 pixels unless the captions
  // are. A scale of 1 gives 11, the caption's own height; 1.5 gives 14 instead of 13.2; and 2
  // gives 17.6. TextFont must have its new height by now.
  ShortcutFont.SetHeight(std::max(Scale * kTextHeight * 0.8f, std::min(TextFont.Height(), 14.0f)));
  SmallFont.SetHeight(Scale * 9);
  GlyphFont.SetHeight(enlarged * 16);
  SmallGlyphFont.SetHeight(enlarged * 9);

  GutterWidth = ArrowWidth = Round(GlyphFont.Height());
  ItemHeight = TextFont.GetLineHeight(kLineSpacing);
  TitleHeight = SmallFont.GetLineHeight(kLineSpacing);
  Margins = AllSides(Round(Scale * 2));
  Border = std::max(2, Round(enlarged * 1.4));
  BreakGap = Round(enlarged * 0.6);
  TitleIndent = SeparatorPad = NarrowGutter = Round(enlarged * 3);
  SeparatorThickness = std::max(1, Round(enlarged * 0.45));
  ShortcutGap = Round(enlarged * 22);
  IconPad = NarrowArrow = Round(enlarged * 8);
  // Icons measured at the old scale no longer count, so the items have to be measured again after
  // this.
  IconColumn = 0;
}

void TQuickMenuProp::SetColors(TColor background, TColor highlight, ColorMode mode) {
  SetColorSet(background, highlight, clBlack, ColorAddAmount(highlight, 136), mode);
}

void TQuickMenuProp::SetColorSet(TColor background, TColor highlight, TColor text,
                                 TColor highlightText, ColorMode mode) {
  FrameColor = ColorAddAmount(background, -168);
  Background = background;
  Highlight = highlight;
  TextColor = text;
  HighlightText = highlightText;
  // The namespace is spelled out because the member BlendColors() hides the free function here.
  HoverTint = tidewell::BlendColors(highlight, background, 32);
  // ColorMode::Keep matches neither branch, so disabled text and separators keep the colours they
  // had.
  if (mode == ColorMode::Black) {
    DisabledText = tidewell::BlendColors(text, background, 58);
    SeparatorColor = clBlack;
    SeparatorText = tidewell::BlendColors(background, clBlack, 192);
  } else if (mode == ColorMode::Tinted) {
    DisabledText = SeparatorColor = tidewell::BlendColors(highlight, background, 110);
    SeparatorText = ColorAddAmount(SeparatorColor, 68);
  }
}

void TQuickMenuProp::SetColorsFromBase(TColor base, TColor highlight) {
  const int luminance = ColorLuminance(base);
  // Darkens by the luminance less 32, but by 164 at most: a luminance of 180 gives -148, and 220
  // gives -164 instead of -188. The separator and disabled shades are offsets from this amount and
  // stay a fixed step lighter.
  const int toBackground = std::max(32 - luminance, -164);
  Background = ColorAddAmount(base, toBackground);
  Highlight = highlight;
  FrameColor = ColorAddAmount(base, 16 - luminance);
  SeparatorColor = ColorAddAmount(base, toBackground + 20);
  SeparatorText = ColorAddAmount(base, toBackground + 112);
  TextColor = ColorAddAmount(base, 16);
  HighlightText = ColorAddAmount(highlight, 152);
  DisabledText = ColorAddAmount(base, toBackground + 24);
  HoverTint = ColorAddAmount(Background, 6);
  // A later SetMetrics() would bring the margins back, so the scale has to be set first.
  Margins = {};
  Alpha = 236;
}

// Each text colour fades towards the colour it is drawn on, so the backgrounds must be final.
// Calls add up: 128 twice leaves a quarter of the contrast.
void TQuickMenuProp::BlendColors(int amount) {
  TextColor = tidewell::BlendColors(TextColor, Background, amount);
  DisabledText = tidewell::BlendColors(DisabledText, Background, amount);
  SeparatorText = tidewell::BlendColors(SeparatorText, SeparatorColor, amount);
  HighlightText = tidewell::BlendColors(HighlightText, Highlight, amount);
}

TQuickMenuProp& DefaultMenuLook() { return *defaultLook; }

void UpdateMenuFadeMode() {
  if (!MenuTransparency || FancyAnimations <= 0) {
    // With a mode of None, LoadDefaults() makes windows opaque. Where the DWM exists, composition
    // decides; without it, the stepped fade is used.
    MenuFadeMode = MenuFade::None;
  } else if (HasDwmApi()) {
    MenuFadeMode = IsDwmCompositionEnabled() ? MenuFade::Animated : MenuFade::None;
  } else {
    MenuFadeMode = MenuFade::Stepped;
  }
}

void CreateDefaultMenuLook() {
  UpdateMenuFadeMode();
  defaultLook = std::make_unique<TQuickMenuProp>();
  defaultLook->LoadDefaults();

  SettingsEvents.OnMenuFadeChange = UpdateMenuFadeMode;
  SettingsEvents.OnMenuDefaultsChange = [] { defaultLook->LoadDefaults(); };
  SettingsEvents.OnAnimationLevelChange = [] {
    defaultLook->Margins = AllSides(FancyAnimations < 3 ? 0 : 2);
  };
}

void FreeDefaultMenuLook() {
  // The handlers go first, since two of them dereference the look that is freed last.
  SettingsEvents.OnMenuFadeChange = nullptr;
  SettingsEvents.OnMenuDefaultsChange = nullptr;
  SettingsEvents.OnAnimationLevelChange = nullptr;
  defaultLook.reset();
}

}  // namespace tidewell
