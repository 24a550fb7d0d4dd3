/*
 * Tests how a glass form scales its pixels by opacity and when it asks the system for a glass
 * frame. The second test replaces entries of the OptionalFunctions table with lambdas that record
 * their arguments, so the outcome does not depend on the desktop's real composition state.
 * ScopedValue puts the table and the animation level back at the end.
 */
#include "windows/forms/glass_form.h"

#include "core/base/optional_functions.h"
#include "form_testing.h"
#include "graphics/env/gui_settings.h"

namespace tidewell {
namespace {

TEST(GlassForm, ScalesAllChannelsOfWhatWasPaintedByItsOpacity) {
  const StoppedAnimClock clock;
  TBaseGlassForm form;
  form.SetColor(TColor{0x1C3C7C});  // inactive, so 4 lighter
  form.OnPaint = [&](TComponent&) {
    form.Canvas().Bitmap()->FillRectAlpha({0, 0, 2, 2}, TPixelColor{0xFFFFFFFF});
  };
  form.ShowNoActivate();
  // The colour is stored as blue, green, red: 4 more per channel gives red 0x80, green 0x40, blue
  // 0x20. Opacity 128 halves these along with alpha, as premultiplied pixels require.
  const struct {
    std::uint8_t Opacity;
    std::uint32_t Painted, Background;
  } cases[] = {{255, 0xFFFFFFFF, 0xFF804020}, {128, 0x80808080, 0x80402010}, {0, 0, 0}};
  for (const auto& [opacity, painted, background] : cases) {
    form.SetOpacity(opacity);
    EXPECT_EQ(Render(form)->GetPixel(0, 0).Bits, painted);
    EXPECT_EQ(Render(form)->GetPixel(5, 0).Bits, background);
  }
  form.Paint();  // without a bitmap, the handler above would crash
}

TEST(GlassForm, AloneExtendsTheGlassFrameAndOnlyWhereItCanShow) {
  // Static, because lambdas that serve as plain function pointers cannot capture locals.
  static TRect glass;
  static BOOL composed;
  composed = TRUE;
  const StoppedAnimClock clock;
  const ScopedValue level(FancyAnimations, 1);
  const ScopedValue system(OptionalFunctions, {});
  OptionalFunctions.DwmIsCompositionEnabled = [](BOOL* enabled) {
    *enabled = composed;
    return S_OK;
  };
  OptionalFunctions.DwmExtendFrameIntoClientArea = [](HWND, const MARGINS* by) {
    glass = {by->cxLeftWidth, by->cyTopHeight, by->cxRightWidth, by->cyBottomHeight};
    return S_OK;
  };

  TVectorForm plain;
  ShowFramed(plain, {100, 100, 300, 300}, 4);
  // A glass form inside another form must not extend any frame, so the record stays empty.
  ShowFramed(plain.AddControl<TBaseGlassForm>(), {10, 10, 90, 90}, 4);
  EXPECT_EQ(glass, TRect{});

  struct : TBaseGlassForm {
    using TBaseGlassForm::BlurResetPending;
  } form;
  const auto glassAfterUpdate = [&](bool force = false) {
    form.UpdateGlassFrame(force);
    return glass;
  };
  form.SetWindowBorder({1, 2, 3, 4});
  EXPECT_EQ(glass, (TRect{1, 2, 3, 4}));
  EXPECT_EQ(form.FormOpacity(), 242);
  form.SheetOfGlass = true;
  form.Show();
  FinishAnimations();
  // Margins of -1 ask DWM for glass across the whole window.
  EXPECT_EQ(glass, AllSides(-1));
  EXPECT_EQ(form.FormOpacity(), 250);

  static int blurResets;
  blurResets = 0;
  OptionalFunctions.DwmEnableBlurBehindWindow = [](HWND, const DWM_BLURBEHIND* blur) {
    blurResets += !blur->fEnable;
    return S_OK;
  };
  form.BlurResetPending = true;
  EXPECT_EQ(form.FormOpacity(), 234);
  form.SetMaximized(true);
  EXPECT_EQ(glass, TRect{});
  form.SetMaximized(false);
  EXPECT_EQ(glass, AllSides(-1));

  // The glass has changed twice since the flag was set, but the reset may go out only once.
  EXPECT_EQ(blurResets, 1);

  FancyAnimations = 0;
  EXPECT_EQ(glassAfterUpdate(), TRect{});
  // Forcing overrides the animation level, but neither wpNoGlass nor disabled composition, as the
  // next cases show.
  EXPECT_EQ(glassAfterUpdate(true), AllSides(-1));
  form.Options.Set(wpNoGlass);
  EXPECT_EQ(glassAfterUpdate(true), TRect{});
  form.Options.Clear(wpNoGlass);
  composed = FALSE;
  EXPECT_EQ(glassAfterUpdate(true), TRect{});
  EXPECT_EQ(form.FormOpacity(), 256);
}

}  // namespace
}  // namespace tidewell
