#include "graphics/fonts/font_library.h"

#include <gtest/gtest.h>

#include "core/base/scope_guard.h"
#include "graphics/dib/dib.h"
#include "graphics/env/quick_cursors.h"
#include "graphics/fonts/font_presets.h"
#include "graphics/fonts/thread_jobs.h"
#include "windows/menus/popup_menu.h"

namespace tidewell {
namespace {

// Tests here reload the font library, which the font of the menus' look must not live through.
struct WithoutMenus : testing::Environment {
  void SetUp() override { DoneQuickPopup(); }
  void TearDown() override { InitQuickPopup(); }
};
const auto* const withoutMenus = testing::AddGlobalTestEnvironment(new WithoutMenus);

TEST(FontLibrary, WithoutItTextIsNothingAndThePointerIsTheSystems) {
  const ScopeExit restore([] {
    InitQuickFonts();
    CreateQuickCursors();
  });
  TQuickFont font;
  ASSERT_GT(font.MeasureText(L"Delay").Width, 0);
  FreeQuickCursors();  // and the cursor font, which must not live through the library
  DoneQuickFonts();
  ASSERT_FALSE(GetModuleHandleW(L"ViduvOrizEridu_x64.dll"));

  font.SetItalic(0.5f);  // the next use drops a font object that has outlived the library
  EXPECT_EQ(font.MeasureText(L"Delay").Width, 0);
  EXPECT_EQ(font.GetItalicShift(), 0);
  TDIB bitmap(40, 20, 32, Storage::MemoryOnly);
  EXPECT_EQ(bitmap.DrawText(font, L"Delay", {2, 3, 40, 20}, TextFlags::ReturnLayout, {}, 256),
            (TRect{2, 3, 2, 3}));

  EXPECT_FALSE(AcquireThreadJobs(kOneJobPerThread, 0, {}));
  EXPECT_FALSE(AcquireSharedAnimTimer());
  CreateQuickCursors();
  EXPECT_EQ(Screen().Cursors[crDefault], LoadCursorW(nullptr, IDC_ARROW));
}

// A font asks for its font object once after each change, and a nil answer is an answer: the
// library that comes back serves the font only from its next change on.
TEST(FontLibrary, AFontAsksAgainOnlyAfterAChange) {
  const ScopeExit restore([] {
    InitQuickFonts();
    CreateQuickCursors();
  });
  FreeQuickCursors();
  DoneQuickFonts();
  TQuickFont font;
  EXPECT_EQ(font.MeasureText(L"Delay").Width, 0);

  InitQuickFonts();
  EXPECT_EQ(font.MeasureText(L"Delay").Width, 0);
  EXPECT_EQ(font.GetBodyHeight(), 0);
  font.SetHeight(20);
  EXPECT_GT(font.MeasureText(L"Delay").Width, 0);
  EXPECT_GT(font.GetBodyHeight(), 0);
}

}  // namespace
}  // namespace tidewell
