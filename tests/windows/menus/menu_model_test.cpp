/*
 * Checks how a menu's look derives its sizes and colors, how the animation and transparency
 * settings choose the fade mode, and how flags change an item's clicks and shortcuts. No menu
 * window opens here. The first two tests work on a look of their own, while the third changes
 * global state and has to put it back.
 */
#include <gtest/gtest.h>

#include "core/base/optional_functions.h"
#include "core/base/scope_guard.h"
#include "graphics/env/gui_settings.h"
#include "windows/menus/menu_look.h"
#include "windows/menus/popup_menu.h"

namespace tidewell {
namespace {

using ColorMode = TQuickMenuProp::ColorMode;

TEST(MenuLook, OnlyTextShrinksAndEverythingGrows) {
  TQuickMenuProp look;
  look.LoadDefaults();
  look.SetMetrics(0.5f);
  EXPECT_FLOAT_EQ(look.TextFont.Height(), 9);
  EXPECT_EQ(look.Margins, (TRect{2, 2, 2, 2}));
  EXPECT_EQ(look.GutterWidth, 16);
  EXPECT_EQ(look.ShortcutGap, 22);

  look.SetMetrics(2);
  EXPECT_FLOAT_EQ(look.DefaultFont.Height(), 22);
  // 0.8 of the default font's height: 22 * 0.8 = 17.6.
  EXPECT_FLOAT_EQ(look.ShortcutFont.Height(), 17.6f);
  EXPECT_EQ(look.Border, 3);
  EXPECT_EQ(look.ArrowWidth, 32);
}

TEST(MenuLook, DerivesItsColors) {
  TQuickMenuProp look;
  look.SetColors(TColor{0xC7C2B9}, TColor{0x756C5E}, ColorMode::Tinted);
  EXPECT_EQ(look.TextColor, clBlack);
  EXPECT_EQ(look.HighlightText, TColor{0xFDF4E6});
  EXPECT_EQ(look.FrameColor, TColor{0x1F1A11});
  EXPECT_EQ(look.DisabledText, TColor{0xA39D91});
  EXPECT_EQ(look.SeparatorText, TColor{0xE7E1D5});

  look.SetColors(TColor{0x808080}, clWhite, ColorMode::Keep);
  // Keep leaves this color as the call before derived it, although the background is another one
  // now.
  EXPECT_EQ(look.DisabledText, TColor{0xA39D91});
  look.SetColors(TColor{0x808080}, clWhite, ColorMode::Black);
  EXPECT_EQ(look.SeparatorText, TColor{0x606060});

  look.SetColorsFromBase(TColor{0xC0C0C0}, TColor{0x404040});
  EXPECT_EQ(look.Background, TColor{0x202020});
  EXPECT_EQ(look.TextColor, TColor{0xD0D0D0});
  look.BlendColors(128);
  // Halfway between the text and the background: (0xD0 + 0x20) / 2 = 0x78.
  EXPECT_EQ(look.TextColor, TColor{0x787878});
}

TEST(MenuLook, FollowsTheSettingsAndTheDesktop) {
  // The table is copied here, before the test replaces an entry, and goes back first because the
  // setters after it work out the fade mode anew.
  const ScopeExit restore([system = OptionalFunctions] {
    OptionalFunctions = system;
    SetMenuTransparency(true);
    SetFancyAnimations(kDefaultAnimationLevel);
    DefaultMenuLook().LoadDefaults();
  });
  OptionalFunctions.DwmIsCompositionEnabled = nullptr;
  SetFancyAnimations(1);
  EXPECT_EQ(MenuFadeMode, MenuFade::Stepped);
  EXPECT_EQ(DefaultMenuLook().Margins, TRect{});

  OptionalFunctions.DwmIsCompositionEnabled = [](BOOL* on) { return *on = TRUE, S_OK; };
  SetFancyAnimations(3);
  EXPECT_EQ(MenuFadeMode, MenuFade::Animated);
  EXPECT_EQ(DefaultMenuLook().Margins.Left, 2);
  SetInputDeviceType(InputDeviceType, true);
  EXPECT_EQ(DefaultMenuLook().Alpha, 251);

  SetMenuTransparency(false);
  EXPECT_EQ(MenuFadeMode, MenuFade::None);
}

TEST(QuickMenuItem, FlagsChangeWhatAPlainItemWouldDo) {
  TQuickPopupMenu menu;
  int clicks = 0;
  AddQuickMenuItem(menu.Items(), -1, L"First");
  TQuickMenuItem& item = AddQuickMenuItem(menu.Items(), -1, L"-3 dB", [&](auto&) { ++clicks; });
  EXPECT_EQ(item.MenuIndex(), 1);
  // The leading "-" makes a title even of "-3 dB", until qmfNormalCaption has the caption taken
  // literally.
  EXPECT_TRUE(IsTitle(item));
  item.Flags = qmfNormalCaption;
  EXPECT_FALSE(item.IsLine());

  item.RadioItem = item.AutoCheck = true;
  item.Click();
  item.Click();
  // The second click finds the radio item already checked and does not reach the handler.
  EXPECT_EQ(clicks, 1);

  item.ShortCut = {'D', ssCtrl};
  item.Visible = false;
  EXPECT_EQ(menu.Items().FindShortCut(item.ShortCut), nullptr);
  item.Flags = qmfClickIfInvisible;
  EXPECT_EQ(menu.Items().FindShortCut(item.ShortCut), &item);
}

}  // namespace
}  // namespace tidewell
